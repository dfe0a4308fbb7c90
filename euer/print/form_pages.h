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

// Page 1: head, general part, income and the first expenses, with the carry-over.
void formularseite1(report::TReportWorks &rw, const Formulardaten &d);
// Page 2: the carry-over, the further expenses and "Summe Betriebsausgaben" (Kz 199).
void formularseite2(report::TReportWorks &rw, const Formulardaten &d);

} // namespace zelto::euer
