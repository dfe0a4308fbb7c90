// The official pages of the Anlage EÜR form, each in the layout of the statement year. Each draws
// on the current page of a started document: its frame, its pre-printed text with row and Kz
// numbers, then the values.
#pragma once

namespace zelto::report {
class TReportWorks;
}

namespace zelto::euer {

struct Formulardaten;

// The layouts of page 1; every year after 2014 prints the 2014 layout.
enum class Layout1 { ab2014, von2010bis2013, j2009, j2008, j2007, bis2006 };
Layout1 layout1(int jahr);

// The layouts of page 2.
enum class Layout2 { ab2014, von2010bis2013, von2008bis2009, j2007, bis2006 };
Layout2 layout2(int jahr);

// The layouts of page 3(4).
enum class Layout3 { ab2015, j2014, von2012bis2013, von2010bis2011, j2009, j2008, j2007, bis2006 };
Layout3 layout3(int jahr);

// The layouts of the interest-deduction page.
enum class Layout4 { ab2012, von2008bis2011, bis2007 };
Layout4 layout4(int jahr);

// Page 1: head, general part, income and the first expenses, with the carry-over.
void formularseite1(report::TReportWorks &rw, const Formulardaten &d);
// Page 2: the carry-over, the further expenses and "Summe Betriebsausgaben" (Kz 199).
void formularseite2(report::TReportWorks &rw, const Formulardaten &d);
// Page 3(4): the profit, the supplementary data on reserves, withdrawals and deposits.
void formularseite3(report::TReportWorks &rw, const Formulardaten &d);
// The interest-deduction page ("Anlage SZE" from 2012).
void formularseite4(report::TReportWorks &rw, const Formulardaten &d);

} // namespace zelto::euer
