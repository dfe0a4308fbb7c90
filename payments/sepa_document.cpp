/*
 * Turns a list of orders into one payment message held as text. Each order goes through `pruefen`,
 * the accepted ones are added up in whole cents, and one `XmlSchreiber` then writes header,
 * payment block and transactions front to back. Refused orders come back with their reason, and
 * `inhalt` stays empty when no order is left. The own side is not checked while building, so
 * `sepaAuftraggeberFehler` has to be asked first. The ids of a file derive from the one `moment`,
 * and nothing is kept between calls.
 */
#include "payments/sepa_document.h"

#include "core/routines/banking_days.h"
#include "core/routines/dates.h"
#include "core/routines/iban.h"
#include "core/routines/sepa_text.h"
#include "platform/db/day_number.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

const QString crlf = u"\r\n"_s;

// The document written front to back: the elements still open on a stack.
class XmlSchreiber {
public:
    // The declaration has no line break of its own: each start tag brings its CR LF in front, so
    // nothing precedes the declaration.
    XmlSchreiber() { text_ = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s; }

    // `attribute` goes in unchanged, so it must bring its leading blank and its quotes, as in `
    // Ccy="EUR"`. Each call needs a later `zu` or the final `ende`.
    void auf(const QString &name, const QString &attribute = {})
    {
        text_ += crlf + u'<' + name + attribute + u'>';
        offen_.append(name);
    }
    // The name comes from the stack, which must not be empty here. One `zu` too few raises no
    // error; it nests the elements that follow one level too deep.
    void zu() { text_ += u"</"_s + offen_.takeLast() + u'>'; }
    // Leaves the stack alone. Only `wert` is transliterated; name and attribute are written as
    // given.
    void element(const QString &name, const QString &wert, const QString &attribute = {})
    {
        text_ += crlf + u'<' + name + attribute + u'>' + routines::SepaText(wert) + u"</"_s + name +
                 u'>';
    }
    // Nested elements each holding the next, the last one with the text.
    void kette(const QStringList &namen, const QString &wert)
    {
        // The last name is left out of both loops because `element` opens and closes it itself.
        // `SvcLvl`, `Cd` with "SEPA" gives SvcLvl holding Cd holding SEPA, and the stack ends as
        // it began. At least one name is required.
        for (qsizetype i = 0; i + 1 < namen.size(); ++i)
            auf(namen[i]);
        element(namen.last(), wert);
        for (qsizetype i = 0; i + 1 < namen.size(); ++i)
            zu();
    }
    QByteArray ende()
    {
        // Closes what the callers left open, innermost first, so the root elements need no `zu` of
        // their own.
        while (!offen_.isEmpty())
            zu();
        return (text_ + crlf).toUtf8();
    }

private:
    QString text_;
    QStringList offen_;
};

// A text as the messages take it: transliterated, blanks around and doubled inside dropped (the
// account records carry them, "Alpha KG " or " ER503"), at most `laenge` characters.
QString sepaFeld(const QString &text, int laenge)
{
    // Transliteration comes before the cut because it can lengthen a text ("ü" becomes "ue"), and
    // the limit counts the characters written. The cut can fall just behind a blank, which the
    // last `trimmed` removes.
    return routines::SepaText(text).simplified().left(laenge).trimmed();
}

QString name70(const QString &name)
{
    return sepaFeld(name, 70);
}

// The largest amount of one order the banks' subset takes, in cents.
constexpr qint64 hoechstbetrag = 99'999'999'999;

// The SEPA scheme countries by the first two letters of their IBANs: the member states of the
// European Union and of the European Economic Area, Switzerland, the United Kingdom, Monaco,
// San Marino, the Vatican, Andorra and Gibraltar. Territories without their own IBAN prefix use
// their state's.
const QStringList &sepaLaender()
{
    static const QStringList laender{
        u"AT"_s, u"BE"_s, u"BG"_s, u"CY"_s, u"CZ"_s, u"DE"_s, u"DK"_s, u"EE"_s, u"ES"_s, u"FI"_s,
        u"FR"_s, u"GR"_s, u"HR"_s, u"HU"_s, u"IE"_s, u"IT"_s, u"LT"_s, u"LU"_s, u"LV"_s, u"MT"_s,
        u"NL"_s, u"PL"_s, u"PT"_s, u"RO"_s, u"SE"_s, u"SI"_s, u"SK"_s, u"IS"_s, u"LI"_s, u"NO"_s,
        u"CH"_s, u"GB"_s, u"MC"_s, u"SM"_s, u"VA"_s, u"AD"_s, u"GI"_s};
    return laender;
}

// Each order is rounded to whole cents before adding, so the control sums equal the sum of the
// printed amounts. 19.99 * 100 can land just below 1999 as a double; rounding gives 1999 where
// truncation would give 1998.
qint64 cent(double betrag, double faktor)
{
    return std::llround(betrag * faktor * 100);
}

// 12549 gives "125.49" and 5 gives "0.05". Meant for amounts from zero up: a negative remainder
// would bring a second sign, and `pruefen` lets none through.
QString betrag(qint64 cent)
{
    return QString::number(cent / 100) + u'.' + u"%1"_s.arg(cent % 100, 2, 10, QChar(u'0'));
}

// `simplified` first turns tabs and line breaks into blanks, so that removing blanks catches them
// too. A text of blanks alone becomes empty and then counts as missing.
QString kompakt(const QString &text)
{
    return text.simplified().remove(u' ').toUpper();
}

// Tests the form only: 8 characters, or 11 with the branch part, in capitals. Callers pass the
// compacted text and deal with an empty one beforehand, since that does not match.
bool bicGueltig(const QString &bic)
{
    static const QRegularExpression muster(u"^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"_s);
    return muster.match(bic).hasMatch();
}

// The characters of the SEPA identifiers (mandate reference: no blank).
bool kennungGueltig(const QString &text)
{
    static const QRegularExpression muster(u"^[A-Za-z0-9+?/:().,'-]{1,35}$"_s);
    return muster.match(text).hasMatch();
}

// Three digits are the least width, not a limit: 7 gives "007", 1000 gives "1000".
QString laufnummer(int n)
{
    return u"%1"_s.arg(n, 3, 10, QChar(u'0'));
}

// The element of a BIC: renamed in the messages of 2019.
QString bicElement(SepaFormat format)
{
    return format == SepaFormat::iso2019 ? u"BICFI"_s : u"BIC"_s;
}

// The agent of a bank: its BIC, or "NOTPROVIDED" without one.
void institut(XmlSchreiber &x, const QString &name, const QString &bic, SepaFormat format)
{
    // Opens two elements and closes two, so the caller's stack is unchanged. `bic` must arrive
    // compacted, since only a truly empty one leads to "NOTPROVIDED".
    x.auf(name);
    x.auf(u"FinInstnId"_s);
    if (bic.isEmpty())
        x.kette({u"Othr"_s, u"Id"_s}, u"NOTPROVIDED"_s);
    else
        x.element(bicElement(format), bic);
    x.zu();
    x.zu();
}

// Leaves `Document` open, so that everything written afterwards lies inside it until `ende`.
void dokument(XmlSchreiber &x, SepaFormat format, bool lastschriften)
{
    const QString ns = u"urn:iso:std:iso:20022:tech:xsd:"_s + sepaNachricht(format, lastschriften);
    x.auf(u"Document"_s, u" xmlns=\""_s + ns +
                             u"\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                             u" xsi:schemaLocation=\""_s +
                             ns + u' ' + sepaNachricht(format, lastschriften) + u".xsd\""_s);
}

// Count and sum describe the whole file and stand before the first transaction, so the caller must
// have settled which orders go in.
void gruppenkopf(XmlSchreiber &x, const SepaAuftraggeber &a, int anzahl, qint64 summe)
{
    x.auf(u"GrpHdr"_s);
    x.element(u"MsgId"_s, u"MID-"_s + sepaStempel(a.moment));
    x.element(u"CreDtTm"_s, sepaErstellzeit(a.moment));
    x.element(u"NbOfTxs"_s, QString::number(anzahl));
    x.element(u"CtrlSum"_s, betrag(summe));
    x.kette({u"InitgPty"_s, u"Nm"_s}, name70(a.inhaber));
    x.zu();
}

// The reason an order cannot be carried, empty when it can.
QString pruefen(const Zahlungsauftrag &z, double faktor, bool lastschrift)
{
    // The tests run in a fixed order and the first failure is the reason reported. The amount is
    // judged in cents after the factor: 0.004 at factor 1 rounds to 0 and is refused.
    const qint64 betrag = cent(z.betrag, faktor);
    if (betrag <= 0)
        return u"Betrag 0 oder kleiner"_s;
    if (betrag > hoechstbetrag)
        return u"Betrag über 999.999.999,99"_s;
    const QString iban = kompakt(z.iban);
    if (iban.isEmpty())
        return u"keine IBAN"_s;
    if (!routines::isValidIban(iban))
        return u"IBAN ungültig"_s;
    const QString bic = kompakt(z.bic);
    if (!bic.isEmpty() && !bicGueltig(bic))
        return u"BIC ungültig"_s;
    // The country is read from an IBAN already found valid. A Turkish IBAN passes with a BIC and
    // fails without one, a German one passes either way.
    if (bic.isEmpty() && !sepaLand(iban.left(2)))
        return u"IBAN außerhalb des SEPA-Raums ohne BIC"_s;
    // Judged on the name as it would be written, since a text can be empty after cleaning though
    // the record is not.
    if (name70(z.inhaber).isEmpty())
        return u"kein Kontoinhaber"_s;
    // The first character of `mref` is the mandate status, the rest the reference: "EREF-1" is
    // tested as "REF-1". "FREF 6" fails for the blank inside, a lone "F" because nothing is left.
    if (lastschrift && !kennungGueltig(z.mref.mid(1).trimmed()))
        return u"Mandatsreferenz ungültig"_s;
    if (lastschrift && z.unterschrift <= 0)
        return u"kein Datum der Unterschrift"_s;
    return {};
}

void verwendung(XmlSchreiber &x, const Zahlungsauftrag &z)
{
    // With no text left after cleaning the whole `RmtInf` is omitted, not written empty.
    if (const QString text = sepaFeld(z.verwendung, 140); !text.isEmpty())
        x.kette({u"RmtInf"_s, u"Ustrd"_s}, text);
}

} // namespace

QString sepaNachricht(SepaFormat format, bool lastschriften)
{
    // `iso2019` leaves the switch for the last return. The name returned feeds both the namespace
    // and the schema location, so it must match the published spelling exactly.
    switch (format) {
    case SepaFormat::iso2009:
        return lastschriften ? u"pain.008.001.02"_s : u"pain.001.001.03"_s;
    case SepaFormat::dk2013:
        return lastschriften ? u"pain.008.003.02"_s : u"pain.001.003.03"_s;
    case SepaFormat::iso2019:
        break;
    }
    return lastschriften ? u"pain.008.001.08"_s : u"pain.001.001.09"_s;
}

QStringList sepaFormatTexte()
{
    return {u"pain.001.001.09 / pain.008.001.08 (seit November 2025)"_s,
            u"pain.001.001.03 / pain.008.001.02 (2016 bis 2025)"_s,
            u"pain.001.003.03 / pain.008.003.02 (bis 2016)"_s};
}

bool sepaLand(const QString &land)
{
    return sepaLaender().contains(land.toUpper());
}

QString sepaStempel(const QDateTime &moment)
{
    // Transaction ids use just the first 14 digits and put their running number where the zeros
    // stand; message and block ids keep all 17.
    return moment.toString(u"yyyyMMddHHmmss"_s) + u"000"_s;
}

QString sepaErstellzeit(const QDateTime &moment)
{
    // Converted before formatting, because the "Z" is merely appended: 14:07:09.042 in Berlin in
    // winter is written as 13:07:09.042Z.
    return moment.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s) + u'Z';
}

QString sepaAuftraggeberFehler(const SepaAuftraggeber &a, bool lastschriften)
{
    // Reports the first problem found. An empty BIC is accepted because `institut` has an element
    // for that case, and the creditor identifier matters only for direct debits.
    if (!routines::isValidIban(kompakt(a.iban)))
        return u"Die eigene IBAN \"%1\" ist ungültig. Bitte prüfen Sie die Bankverbindung unter "
               u"\"Einstellungen - Mandant\"."_s.arg(a.iban);
    if (!a.bic.isEmpty() && !bicGueltig(kompakt(a.bic)))
        return u"Der eigene BIC \"%1\" ist ungültig. Bitte prüfen Sie die Bankverbindung unter "
               u"\"Einstellungen - Mandant\"."_s.arg(a.bic);
    if (routines::SepaText(a.inhaber).trimmed().isEmpty())
        return u"Bitte geben Sie den Kontoinhaber an."_s;
    if (lastschriften && !routines::isValidCreditorId(a.glaeubigerId))
        return u"Die Gläubiger-Identifikationsnummer \"%1\" ist ungültig. Bitte prüfen Sie sie "
               u"unter \"Einstellungen - Mandant\"."_s.arg(a.glaeubigerId);
    return {};
}

SepaDatei sepaUeberweisungen(const SepaAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege)
{
    // Orders are sifted and summed before any text is made, because the header already holds count
    // and total. Input order is kept.
    SepaDatei datei;
    qint64 summe = 0;
    for (const Zahlungsauftrag &z : auftraege) {
        const QString grund = pruefen(z, a.faktor, false);
        if (!grund.isEmpty()) {
            datei.ausgelassen.append({z, grund});
            continue;
        }
        datei.geschrieben.append(z);
        summe += cent(z.betrag, a.faktor);
    }
    // A file without a transaction is refused by the schema: none is written.
    if (datei.geschrieben.isEmpty())
        return datei;

    const QString stempel = sepaStempel(a.moment);
    const int anzahl = int(datei.geschrieben.size());
    const double jetzt = db::dateTimeNumber(a.moment);
    // Monday 3 March 2025 gives Tuesday 4 March. The number passed in can carry a time of day, so
    // the result is cut to the whole day.
    const int ausfuehrung =
        int(std::floor(routines::naechsterbanktag(1, a.bundesland, jetzt, a.moment)));
    XmlSchreiber x;
    dokument(x, a.format, false);
    x.auf(u"CstmrCdtTrfInitn"_s);
    gruppenkopf(x, a, anzahl, summe);
    // The schema prescribes the sequence of the elements from here on; swapping two of these lines
    // makes the file invalid. All transfers share this one block, so its count and sum repeat
    // those of the header.
    x.auf(u"PmtInf"_s);
    x.element(u"PmtInfId"_s, u"PID-"_s + stempel);
    x.element(u"PmtMtd"_s, u"TRF"_s);
    x.element(u"BtchBookg"_s, u"true"_s);
    x.element(u"NbOfTxs"_s, QString::number(anzahl));
    x.element(u"CtrlSum"_s, betrag(summe));
    x.kette({u"PmtTpInf"_s, u"SvcLvl"_s, u"Cd"_s}, u"SEPA"_s);
    // A date or a date and time since 2019: the date.
    if (a.format == SepaFormat::iso2019)
        x.kette({u"ReqdExctnDt"_s, u"Dt"_s}, routines::datumiso(ausfuehrung));
    else
        x.element(u"ReqdExctnDt"_s, routines::datumiso(ausfuehrung));
    x.kette({u"Dbtr"_s, u"Nm"_s}, name70(a.inhaber));
    x.kette({u"DbtrAcct"_s, u"Id"_s, u"IBAN"_s}, kompakt(a.iban));
    institut(x, u"DbtrAgt"_s, kompakt(a.bic), a.format);
    x.element(u"ChrgBr"_s, u"SLEV"_s);
    int n = 0;
    for (const Zahlungsauftrag &z : std::as_const(datei.geschrieben)) {
        x.auf(u"CdtTrfTxInf"_s);
        x.kette({u"PmtId"_s, u"EndToEndId"_s}, u"TID-"_s + stempel.left(14) + laufnummer(++n));
        x.auf(u"Amt"_s);
        x.element(u"InstdAmt"_s, betrag(cent(z.betrag, a.faktor)), u" Ccy=\"EUR\""_s);
        x.zu();
        // A creditor without a BIC gets no agent element at all, unlike the own bank and the
        // debtors of a direct debit, which go through `institut`.
        if (!kompakt(z.bic).isEmpty())
            x.kette({u"CdtrAgt"_s, u"FinInstnId"_s, bicElement(a.format)}, kompakt(z.bic));
        x.kette({u"Cdtr"_s, u"Nm"_s}, name70(z.inhaber));
        x.kette({u"CdtrAcct"_s, u"Id"_s, u"IBAN"_s}, kompakt(z.iban));
        verwendung(x, z);
        x.zu();
    }
    datei.inhalt = x.ende();
    return datei;
}

SepaDatei sepaLastschriften(const SepaAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege)
{
    SepaDatei datei;
    QList<Zahlungsauftrag> erst;
    QList<Zahlungsauftrag> folge;
    for (const Zahlungsauftrag &z : auftraege) {
        // `front` may not be called on an empty string, so a blank stands in and is refused below.
        // The comparison is case-sensitive.
        const QChar status = z.mref.isEmpty() ? QChar(u' ') : z.mref.front();
        if (status != u'E' && status != u'F' && status != u'A') {
            datei.ausgelassen.append({z, u"kein Mandatsstatus"_s});
            continue;
        }
        const QString grund = pruefen(z, a.faktor, true);
        if (!grund.isEmpty()) {
            datei.ausgelassen.append({z, grund});
            continue;
        }
        (status == u'E' ? erst : folge).append(z);
    }
    const auto nachFaelligkeit = [](const Zahlungsauftrag &l, const Zahlungsauftrag &r) {
        return l.faellig < r.faellig;
    };
    // Sorting brings equal due dates together, which the block loop relies on. It is stable, so
    // orders of one day keep their input order.
    std::stable_sort(erst.begin(), erst.end(), nachFaelligkeit);
    std::stable_sort(folge.begin(), folge.end(), nachFaelligkeit);
    // Joined after sorting, so that the list returned matches the order in the file.
    datei.geschrieben = erst + folge;
    if (datei.geschrieben.isEmpty())
        return datei;

    const QString stempel = sepaStempel(a.moment);
    qint64 summe = 0;
    for (const Zahlungsauftrag &z : std::as_const(datei.geschrieben))
        summe += cent(z.betrag, a.faktor);
    XmlSchreiber x;
    dokument(x, a.format, true);
    x.auf(u"CstmrDrctDbtInitn"_s);
    gruppenkopf(x, a, int(datei.geschrieben.size()), summe);
    int block = 0;
    int n = 0;
    // An empty list simply yields no block. `block` and `n` are declared outside and run on across
    // both lists, which keeps the ids distinct within the file.
    for (const auto &[auswahl, sequenz] :
         {std::pair{&erst, u"FRST"_s}, std::pair{&folge, u"RCUR"_s}}) {
        // The header does not advance `i`: the transaction loop below moves it to `j`, the start
        // of the next block.
        for (qsizetype i = 0; i < auswahl->size();) {
            // A block: the orders of one due date.
            const int faellig = auswahl->at(i).faellig;
            // `j` stops at the first order with another date. Follow-ups of 2 and 4 on 10 March
            // and 3 on 12 March give blocks of 6.00 and 3.00.
            qsizetype j = i;
            qint64 blocksumme = 0;
            while (j < auswahl->size() && auswahl->at(j).faellig == faellig)
                blocksumme += cent(auswahl->at(j++).betrag, a.faktor);
            x.auf(u"PmtInf"_s);
            x.element(u"PmtInfId"_s, u"PID-"_s + stempel + QString::number(++block));
            x.element(u"PmtMtd"_s, u"DD"_s);
            x.element(u"NbOfTxs"_s, QString::number(j - i));
            x.element(u"CtrlSum"_s, betrag(blocksumme));
            x.auf(u"PmtTpInf"_s);
            x.kette({u"SvcLvl"_s, u"Cd"_s}, u"SEPA"_s);
            x.kette({u"LclInstrm"_s, u"Cd"_s}, u"CORE"_s);
            x.element(u"SeqTp"_s, sequenz);
            x.zu();
            x.element(u"ReqdColltnDt"_s, routines::datumiso(faellig));
            x.kette({u"Cdtr"_s, u"Nm"_s}, name70(a.inhaber));
            x.kette({u"CdtrAcct"_s, u"Id"_s, u"IBAN"_s}, kompakt(a.iban));
            institut(x, u"CdtrAgt"_s, kompakt(a.bic), a.format);
            x.element(u"ChrgBr"_s, u"SLEV"_s);
            x.auf(u"CdtrSchmeId"_s);
            x.auf(u"Id"_s);
            x.auf(u"PrvtId"_s);
            x.auf(u"Othr"_s);
            x.element(u"Id"_s, kompakt(a.glaeubigerId));
            x.kette({u"SchmeNm"_s, u"Prtry"_s}, u"SEPA"_s);
            // Closes `Othr`, `PrvtId`, `Id` and `CdtrSchmeId`; the count must follow the four
            // `auf` calls above.
            for (int k = 0; k < 4; ++k)
                x.zu();
            for (; i < j; ++i) {
                const Zahlungsauftrag &z = auswahl->at(i);
                x.auf(u"DrctDbtTxInf"_s);
                x.kette({u"PmtId"_s, u"EndToEndId"_s},
                        u"TID-"_s + stempel.left(14) + laufnummer(++n));
                x.element(u"InstdAmt"_s, betrag(cent(z.betrag, a.faktor)), u" Ccy=\"EUR\""_s);
                x.auf(u"DrctDbtTx"_s);
                x.auf(u"MndtRltdInf"_s);
                x.element(u"MndtId"_s, z.mref.mid(1).trimmed());
                x.element(u"DtOfSgntr"_s, routines::datumiso(z.unterschrift));
                x.element(u"AmdmntInd"_s, u"false"_s);
                x.zu();
                x.zu();
                // Written for each debtor, with "NOTPROVIDED" when the order has no BIC.
                institut(x, u"DbtrAgt"_s, kompakt(z.bic), a.format);
                x.kette({u"Dbtr"_s, u"Nm"_s}, name70(z.inhaber));
                x.kette({u"DbtrAcct"_s, u"Id"_s, u"IBAN"_s}, kompakt(z.iban));
                verwendung(x, z);
                x.zu();
            }
            // `PmtInf` is closed here and not left to `ende`, since another block may follow
            // beside it.
            x.zu();
        }
    }
    datei.inhalt = x.ende();
    return datei;
}

} // namespace zelto::payments
