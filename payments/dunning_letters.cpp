/*
 * Turns one row of the dunning list into a printed letter or a court-order draft, and records a
 * printed stage in the database. mahnfallAus reads the row into a Mahnfall, which either printing
 * function takes; neither of them calls mahnungVermerken, so recording is a separate step for the
 * caller. Both printers pass text through ersetzeplatzhalter, which looks up dates, fees, interest
 * and bank details as it goes. Amounts stay in their stored form until they are formatted, where
 * the currency factor is applied. Settings are fetched from TD_C1 by number.
 */
#include "payments/dunning_letters.h"

#include "core/letters/letter_frame.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "report/report_works.h"

#include <QImage>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// The marker that getmahntext is compared against to recognise a stage without a text.
const QString leererText = u"(LEER)"_s;

QString einstellung(datamodule::TD_C1 &c1, int art)
{
    return c1.geteinstellungstr(art, 0, 0);
}

double zahl(datamodule::TD_C1 &c1, int art)
{
    return c1.geteinstellung(art, 0);
}

// Expects a stored amount and converts it here. A value already multiplied by the factor would be
// converted twice.
QString betrag(const datamodule::TD_C1::Waehrung &w, double wert)
{
    return w.name + u" "_s + routines::betragtext(wert * w.faktor);
}

// The shortest general form with up to 15 significant digits, decimal comma.
QString zahltext(double wert)
{
    // 15 digits hide the binary remainder of a product: 0.07 * 100 is 7.000000000000001 as a
    // double and prints as "7".
    return QString::number(wert, 'g', 15).replace(u'.', u',');
}

// A bank in the form of the letters: with an IBAN "IBAN: ..., BIC: ...", else account, bank and
// bank code.
QString bankverbindung(datamodule::TD_C1 &c1, int konto, int blz, int bank, int iban, int bic)
{
    // The IBAN alone decides the form; the BIC is not tested and may come out empty.
    const QString i = einstellung(c1, iban);
    if (!i.isEmpty())
        return u"IBAN: "_s + i + u", BIC: "_s + einstellung(c1, bic);
    return einstellung(c1, konto) + u" bei "_s + einstellung(c1, bank) + u" (BLZ: "_s +
           einstellung(c1, blz) + u")"_s;
}

QString bankverbindung1(datamodule::TD_C1 &c1)
{
    return bankverbindung(c1, 36, 37, 38, 39, 40);
}

QString bankverbindung2(datamodule::TD_C1 &c1)
{
    return bankverbindung(c1, 76, 77, 78, 79, 69);
}

// Steps 3 and 4 of the letter: letterhead, sender line and the right block; the x of the right
// block.
double briefkopf(report::TReportWorks &rw, datamodule::TD_C1 &c1, int stil, int datum)
{
    const QString datumtext = routines::datumtext(datum);
    // On letter paper nothing is printed here; only the x is worked out that makes the date end at
    // 18. The font must be set first, because the text length depends on it.
    if (stil & Briefbogen) {
        rw.SetFont(u"Arial"_s, 10);
        return 18 - rw.GetTextLength(datumtext);
    }
    const letters::Sender absender = letters::clientSender(c1);
    // Standardkopf is not tested: a style with neither Briefbogen nor Grafikkopf gets the standard
    // letterhead. With Grafikkopf and no stored picture the head stays empty, but the sender block
    // is still printed.
    if (stil & Grafikkopf) {
        QImage bild;
        c1.geteinstellunggraphic(94, 0, bild);
        if (!bild.isNull())
            rw.StretchGraphic(0, 0, zahl(c1, 91) / 10, zahl(c1, 90) / 10, bild);
    } else {
        letters::printLetterhead(rw, absender);
    }
    return letters::printSenderBlock(rw, absender, datumtext);
}

} // namespace

// Reads the row the data set stands on and does not move it. Customer and invoice number are read
// first because the reference is looked up from both. A stage below 1 counts as 1.
Mahnfall mahnfallAus(db::DataSet &mahn, datamodule::TD_C1 &c1)
{
    Mahnfall f;
    f.re = mahn.fieldByName(u"Re"_s).asInteger();
    f.kunde = mahn.fieldByName(u"Kunde"_s).asInteger();
    f.referenz = c1.getklartext(f.kunde, f.re);
    f.verzug = mahn.fieldByName(u"Verzug"_s).asDate();
    f.edat = mahn.fieldByName(u"Edat"_s).asDate();
    f.m1dat = mahn.fieldByName(u"1Mdat"_s).asDate();
    f.stufe = std::max(1, mahn.fieldByName(u"Mahnart"_s).asInteger());
    f.mahnbetrag = mahn.fieldByName(u"Mahnbetrag"_s).asFloat();
    f.mahndatum = mahn.fieldByName(u"mahndatum"_s).asDate();
    f.tage = mahn.fieldByName(u"Tage"_s).asInteger();
    return f;
}

// Every occurrence of each placeholder is replaced, in the order of the letters' rules; a value
// put in is not searched again for its own placeholder.
QString ersetzeplatzhalter(datamodule::TD_C1 &c1, const QString &vorlage, const Mahnfall &fall,
                           const datamodule::TD_C1::Waehrung &w)
{
    QString s = vorlage;
    s.replace(u"RECHNUNGSNUMMER"_s, fall.referenz);
    s.replace(u"RECHNUNGSDATUM"_s,
              routines::datumtext(int(c1.getrechnungsdat(fall.kunde, fall.re))));
    s.replace(u"FAELLIGKEITSDATUM"_s, routines::datumtext(fall.verzug));
    // Default begins on the day after the due date, so this is one day later than
    // FAELLIGKEITSDATUM.
    s.replace(u"VERZUGDATUM"_s, routines::datumtext(fall.verzug + 1));
    s.replace(u"ERINNERUNGSDATUM"_s, routines::datumtext(fall.edat));
    s.replace(u"1MAHNUNGSDATUM"_s, routines::datumtext(fall.m1dat));
    s.replace(u"MAHNBETRAG"_s, betrag(w, fall.mahnbetrag));
    // Stays 0 unless the text names a fee. `gebuehr` keeps the last fee found, so with both
    // placeholders in the text MAHNSUMME counts the second fee and not their sum.
    double gebuehr = 0;
    for (int art : {1, 2}) {
        const QString platzhalter = u"GEBUEHR%1MAHNUNG"_s.arg(art);
        if (s.contains(platzhalter)) {
            gebuehr = c1.getmg(art);
            s.replace(platzhalter, betrag(w, gebuehr));
        }
    }
    double zinsen = 0;
    if (s.contains(u"ZINSENPLUS"_s)) {
        double satz = 0;
        // `satz` is filled by the call as a fraction, which is why it is multiplied by 100 for the
        // text.
        const double i = c1.getzinsen(fall.kunde, qint16(fall.tage), fall.mahnbetrag, satz);
        if (i > 0) {
            zinsen = i;
            s.replace(u"ZINSENPLUS"_s, u"zuzüglich bisher aufgelaufener Verzugszinsen ("_s +
                                           zahltext(satz * 100) + u" %p.a.) in Höhe von "_s +
                                           betrag(w, i));
        } else {
            // Without interest the placeholder goes together with the character before it, so no
            // double blank remains: in "Betrag ZINSENPLUS bis" it stands at 7, 11 characters go
            // from 6 on, and "Betrag bis" is left. At the start of the text only its own 10
            // characters go. The search resumes one place back, where the rest has moved up.
            for (qsizetype at = s.indexOf(u"ZINSENPLUS"_s); at >= 0;
                 at = s.indexOf(u"ZINSENPLUS"_s, std::max<qsizetype>(at - 1, 0))) {
                const qsizetype von = std::max<qsizetype>(at - 1, 0);
                s.remove(von, at + 10 - von);
            }
        }
    }
    // Has to follow the fee and interest steps, which set the two addends. With 100 due, 2.50
    // interest and a fee of 5 it shows 107.50, but 100 if the text names neither. Where the
    // placeholders stand in the text makes no difference.
    s.replace(u"MAHNSUMME"_s, betrag(w, fall.mahnbetrag + zinsen + gebuehr));
    // The numbered names come before the plain one, which is their beginning. Replaced first,
    // BANKVERBINDUNG would also match inside BANKVERBINDUNG2 and leave a stray "2" behind the bank
    // details.
    s.replace(u"BANKVERBINDUNG1"_s, bankverbindung1(c1));
    s.replace(u"BANKVERBINDUNG2"_s, bankverbindung2(c1));
    s.replace(u"BANKVERBINDUNG"_s, bankverbindung1(c1));
    s.replace(u"LETZTEFRIST"_s, routines::datumtext(fall.mahndatum + c1.getmahnabstand()));
    s.replace(u"EIGENERNAME"_s, einstellung(c1, 27));
    return s;
}

// Steps: title and page (1), footer top (2), letterhead (3), date (4), address (5), footer (6),
// reference (7), stage (8), salutation (9), body over as many pages as it needs (10), stamp (11),
// end (12).
bool mahnungDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Mahnfall &fall,
                    const datamodule::TD_C1::Waehrung &w, int stil)
{
    // Tested before beginLetter, so a return of false leaves `rw` untouched.
    const QString vorlage = c1.getmahntext(qint16(fall.stufe), 0);
    if (vorlage == leererText)
        return false;
    const QString datumtext = routines::datumtext(fall.mahndatum);
    // Step 1:
    letters::beginLetter(rw, u"Mahnung "_s + fall.referenz + u"-"_s + QString::number(fall.kunde));
    // Step 2:
    const double p = letters::lowestLine(c1);
    // Steps 3 and 4:
    const double xr = briefkopf(rw, c1, stil, fall.mahndatum);
    // The same font in which briefkopf measured the date for letter paper; another one would move
    // its right end.
    rw.SetFont(u"Arial"_s, 10);
    letters::text(rw, xr, 7.2, datumtext);
    // Step 5:
    for (int zeile = 1; zeile <= 4; ++zeile)
        letters::text(rw, 1.5, 4.7 + 0.4 * (zeile - 1), c1.getAdressZeile(zeile, fall.kunde));
    // Step 6:
    if (!(stil & Briefbogen))
        letters::printBankFooter(rw, c1, p);
    // Steps 7 to 9:
    rw.SetFont(u"Arial"_s, 10);
    letters::bold(rw, 1.5, 9.5,
                  u"Rechnung Nr. "_s + fall.referenz + u"; Ihre Kunden-Nr.: "_s +
                      QString::number(fall.kunde));
    const QString stufen[] = {u"Zahlungserinnerung"_s, u"1. Mahnung"_s, u"2. Mahnung"_s};
    // The clamp keeps the index inside the three titles for a stage outside 1 to 3.
    letters::bold(rw, 1.5, 10.2, stufen[std::clamp(fall.stufe, 1, 3) - 1]);
    letters::text(rw, 1.5, 11.5, c1.getBriefAnrede(fall.kunde));
    // Step 10:
    double ende = 12.7;
    // printwrapped returns the text that did not fit above `p - 2`, and `ende` takes the height at
    // which the printed part stopped. An empty rest means the letter fits on one page.
    QString rest =
        rw.printwrapped(ersetzeplatzhalter(c1, vorlage, fall, w), 1.5, 16, 12.7, 0.5, ende, p - 2);
    while (!rest.isEmpty()) {
        // The page number is read before NewPage, so the next page is the current number plus 1.
        // After NewPage the current number is already the right one.
        rw.GotoY(27.5);
        rw.PrintRight(u"/... "_s + QString::number(rw.PageNum() + 1));
        rw.NewPage();
        rw.SetFont(u"Arial"_s, 10);
        letters::bold(rw, 1.5, 0, c1.getname1());
        letters::bold(rw, 1.5, 0.5, c1.getname2());
        letters::text(rw, 1.5, 1.4,
                      u"Seite "_s + QString::number(rw.PageNum()) + u" zum Schreiben vom "_s +
                          datumtext);
        // Later pages carry only three short lines at the top, so the text starts at 3.4 instead
        // of 12.7.
        rest = rw.printwrapped(rest, 1.5, 16, 3.4, 0.5, ende, p - 2);
    }
    // Step 11:
    const double y = ende + 0.5;
    if (stil & Stempel) {
        const double hoehe = zahl(c1, 95) / 10;
        QImage stempel;
        c1.geteinstellunggraphic(99, 0, stempel);
        // The stamp is left out when it would come closer than 0.4 to the footer. With the footer
        // at 26 and a height of 3, the text must end early enough for `y` to be below 22.6.
        if (!stempel.isNull() && y < p - hoehe - 0.4)
            rw.StretchGraphic(1.8, y, 1.8 + zahl(c1, 96) / 10, y + hoehe, stempel);
    }
    // Step 12:
    rw.EndDoc();
    return true;
}

// Uses the row's figures but no stored stage text, so unlike mahnungDrucken it has no case in
// which nothing is made.
void mahnbescheidDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, const Mahnfall &fall,
                         const datamodule::TD_C1::Waehrung &w)
{
    letters::beginLetter(rw,
                         u"Mahnbesch. "_s + fall.referenz + u"-"_s + QString::number(fall.kunde));
    rw.SetFont(u"Arial"_s, 14);
    letters::bold(rw, 1.5, 0, u"Entwurf für Mahnbescheid"_s);
    rw.SetFont(u"Arial"_s, 10);
    letters::bold(rw, 1.5, 1.6, u"Antragsgegner"_s);
    for (int zeile = 1; zeile <= 3; ++zeile)
        letters::text(rw, 1.5, 2.6 + 0.4 * (zeile - 1), c1.getAdressZeile(zeile, fall.kunde));
    // The fourth address line is set apart in bold, so the loop above stops at three.
    letters::bold(rw, 1.5, 4.0, c1.getAdressZeile(4, fall.kunde));
    letters::bold(rw, 1.5, 7.5, u"Antragsteller"_s);
    letters::text(rw, 1.5, 8.2,
                  c1.getname1() + u" "_s + c1.getname2() + u", "_s + c1.getstrasse() + u" in "_s +
                      c1.getplz() + u"  "_s + c1.getort());
    letters::text(rw, 1.5, 8.9,
                  u"Bankverbindung: Konto "_s + einstellung(c1, 36) + u"  BLZ "_s +
                      einstellung(c1, 37));
    letters::bold(rw, 1.5, 10, u"macht gegen Sie"_s);
    letters::bold(rw, 1.5, 10.8, u"folgenden Anspruch geltend"_s);
    letters::text(rw, 1.5, 11.5,
                  ersetzeplatzhalter(
                      c1,
                      u"Warenkauf/Leistungsinanspruchnahme wie Rechnung Nr. RECHNUNGSNUMMER vom "
                      u"RECHNUNGSDATUM"_s,
                      fall, w));
    letters::bold(rw, 1.5, 13.5, u"Hauptforderung"_s);
    letters::text(rw, 1.5, 13.9, betrag(w, fall.mahnbetrag));
    letters::bold(rw, 1.5, 14.3, u"Nebenforderung"_s);
    // The fee of the second dunning letter, taken whether or not such a letter was printed.
    letters::text(rw, 1.5, 14.7, betrag(w, c1.getmg(2)));
    letters::bold(rw, 6.5, 15.5, u"Zinsen"_s);
    double satz = 0;
    // Must run before the line is put together, because it also fills `satz`. Unlike in the
    // letters, interest of 0 is still printed here.
    const double zinsen = c1.getzinsen(fall.kunde, qint16(fall.tage), fall.mahnbetrag, satz);
    // Rate and interest are already in the text; the pass through ersetzeplatzhalter is there for
    // VERZUGDATUM.
    letters::text(rw, 6.5, 15.9,
                  ersetzeplatzhalter(
                      c1, zahltext(satz * 100) + u"% seit dem VERZUGDATUM = "_s + betrag(w, zinsen),
                      fall, w));
    rw.EndDoc();
}

// Writes to the one row named by invoice and customer. Printing a letter again when the row is no
// longer due keeps the first date but stores the new style.
void mahnungVermerken(datamodule::TD_C1 &c1, int re, int kunde, int stufe, int stil, int heute)
{
    // Names that begin with a digit are not plain SQL identifiers and need the quotes. The names
    // are joined into the statement because a column cannot be a bound parameter; they come from
    // these fixed tables only.
    static const char16_t *const datum[] = {u"Edat", u"\"1Mdat\"", u"\"2Mdat\"", u"MBdat"};
    static const char16_t *const form[] = {u"Eform", u"\"1Mform\"", u"\"2Mform\""};
    // Stages 1 to 4 become index 0 to 3, and values outside are drawn to the nearest end. Index 3
    // has a date column but no style column, hence the test below.
    const int i = std::clamp(stufe, 1, 4) - 1;
    // The CASE reads Faellig as it was before the update, although the same statement sets it to
    // 0. Doing both in one statement keeps the date and the flag in step.
    QString sql = u"UPDATE MAHN SET "_s + QString::fromUtf16(datum[i]) +
                  u" = CASE WHEN Faellig THEN :heute ELSE "_s + QString::fromUtf16(datum[i]) +
                  u" END"_s;
    if (i < 3)
        sql += u", "_s + QString::fromUtf16(form[i]) + u" = :stil"_s;
    sql += u", Faellig = 0 WHERE Re = :re AND Kunde = :kunde"_s;
    c1.books().exec(
        sql,
        QVariantMap{{u"heute"_s, heute}, {u"stil"_s, stil}, {u"re"_s, re}, {u"kunde"_s, kunde}});
}

} // namespace zelto::payments
