/*
 * Prints the fixed parts of a one-page letter onto a report. A caller starts with `beginLetter`,
 * prints the letterhead and the sender block, keeps its text above `lowestLine` and hands that
 * same value to `printBankFooter`, so that text and footer agree on the boundary. The report's
 * current font is shared state: the letterhead, sender block and footer each select their own and
 * do not restore the earlier one, so a caller must set its font again before printing running
 * text.
 */
#include "core/letters/letter_frame.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::letters {

namespace {

QString setting(datamodule::TD_C1 &c1, int art)
{
    return c1.geteinstellungstr(art, 0, 0);
}

// A bank as the footer prints it: bank name, IBAN and BIC.
QString footerLine(datamodule::TD_C1 &c1, int bank, int iban, int bic)
{
    return setting(c1, bank) + u" IBAN "_s + setting(c1, iban) + u" BIC "_s + setting(c1, bic);
}

} // namespace

// Contacts without a value stay in the list and are skipped only when printed. The gap is the
// space above a line, so 0.5 sets the eMail and USt-Id-Nr. lines apart from what precedes them.
Sender clientSender(datamodule::TD_C1 &c1)
{
    return {c1.getname1(),
            c1.getname2(),
            c1.getstrasse(),
            c1.getplz() + u" "_s + c1.getort(),
            {{u"Telefon "_s, setting(c1, 22), 0.3},
             {u"Telefax "_s, setting(c1, 23), 0.3},
             {u"eMail "_s, setting(c1, 24), 0.5},
             {u"USt-Id-Nr. "_s, setting(c1, 25), 0.5}}};
}

void text(report::TReportWorks &rw, double x, double y, const QString &s)
{
    rw.GoToXY(x, y);
    rw.Print(s);
}

// Leaves the font regular whatever it was before, so it does not suit text inside a longer bold
// passage.
void bold(report::TReportWorks &rw, double x, double y, const QString &s)
{
    rw.FontBold();
    text(rw, x, y, s);
    rw.FontRegular();
}

// The width is measured with bold switched on, since a regular measurement would not match the
// text that `bold` prints.
double boldWidth(report::TReportWorks &rw, const QString &s)
{
    rw.FontBold();
    const double width = rw.GetTextLength(s);
    rw.FontRegular();
    return width;
}

void beginLetter(report::TReportWorks &rw, const QString &title)
{
    rw.setTitle(title);
    rw.setUnits(report::uMM);
    rw.setOrientation(report::poPortrait);
    rw.setLeftMargin(1);
    rw.setTopMargin(1);
    rw.setRightMargin(1);
    rw.setBottomMargin(1);
    // Comes last, so that title, units, orientation and margins are already set when the document
    // starts.
    rw.StartDoc();
}

double lowestLine(datamodule::TD_C1 &c1)
{
    const int banks = int(!setting(c1, 36).isEmpty()) + int(!setting(c1, 76).isEmpty());
    // Gives 26.8 without a bank, 26.4 with one and 26.0 with two.
    return 27 - 0.2 - 0.4 * banks;
}

void printLetterhead(report::TReportWorks &rw, const Sender &sender)
{
    rw.SetFont(u"Arial"_s, 16);
    rw.FontBold();
    text(rw, 1.5, 0, sender.name1);
    text(rw, 1.5, 1, sender.name2);
    rw.FontRegular();
}

double printSenderBlock(report::TReportWorks &rw, const Sender &sender, const QString &date)
{
    rw.SetFont(u"Arial"_s, 6);
    QString line = sender.name1 + u"   "_s;
    if (sender.name2.size() < 15)
        line += sender.name2 + u"   "_s;
    text(rw, 1.5, 3.9, line + sender.street + u"   "_s + sender.town);

    rw.SetFont(u"Arial"_s, 8);
    // Measured after the change to Arial 8, the size the block is printed in. The date counts
    // although it is not printed here, so that the caller can put it at the returned x without
    // passing 18: a widest text of 4.2 gives x = 13.8.
    double widest = std::max(
        {rw.GetTextLength(sender.street), rw.GetTextLength(sender.town), rw.GetTextLength(date)});
    for (const ContactLine &c : sender.contacts)
        widest = std::max(widest, rw.GetTextLength(c.label + c.value));
    const double x = 18 - widest;
    text(rw, x, 3.9, sender.street);
    bold(rw, x, 4.2, sender.town);
    double y = 4.5;
    for (const ContactLine &c : sender.contacts) {
        if (c.value.isEmpty())
            continue;
        // The gap is added only for lines that are printed, so a missing one leaves no hole: with
        // all four filled they stand at 4.8, 5.1, 5.6 and 6.1; without a fax number eMail moves up
        // to 5.3.
        y += c.gap;
        text(rw, x, y, c.label + c.value);
    }
    return x;
}

// Both IBANs: "Bankverbindungen" with both banks; one IBAN: "Bankverbindung"; then, unless both
// were printed, the bank with an account number (bank 1 first).
void printBankFooter(report::TReportWorks &rw, datamodule::TD_C1 &c1, double lowest)
{
    rw.SetFont(u"Arial"_s, 8);
    rw.SetPen(Qt::black, 1, Qt::SolidLine);
    rw.GoToXY(1, lowest - 0.2);
    rw.LineTo(19, lowest - 0.2);
    const bool iban1 = !setting(c1, 39).isEmpty();
    const bool iban2 = !setting(c1, 79).isEmpty();
    const QString bank1 = footerLine(c1, 38, 39, 40);
    const QString bank2 = footerLine(c1, 78, 79, 69);
    if (iban1 && iban2) {
        bold(rw, 1.5, 26.1, u"Bankverbindungen"_s);
        // The two trailing blanks are measured but not printed; they make the space after the
        // heading, and both banks align at this x.
        const double x = 1.5 + boldWidth(rw, u"Bankverbindungen  "_s);
        text(rw, x, 26.1, bank1);
        text(rw, x, 26.5, bank2);
        return;
    }
    // Without any IBAN there is no heading, and the bank starts at the left edge of the footer
    // text.
    double x = 1.5;
    if (iban1 || iban2) {
        bold(rw, 1.5, 26.4, u"Bankverbindung"_s);
        x += boldWidth(rw, u"Bankverbindung  "_s);
    }
    if (!setting(c1, 36).isEmpty())
        text(rw, x, 26.4, bank1);
    else if (!setting(c1, 76).isEmpty())
        text(rw, x, 26.4, bank2);
}

} // namespace zelto::letters
