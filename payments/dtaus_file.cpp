/*
 * Builds a payment file in memory from one ordering party and a list of orders, as one string of
 * fixed-width fields that is turned into bytes at the very end. Each order is either written and
 * added to the control sums or set aside with a reason, so the trailer has to follow the loop. The
 * helpers cut, pad and map values to exact widths, because a field's position is the sum of the
 * widths before it. The check of the ordering party is separate: the builder does not call it, so
 * a caller that needs it runs it first.
 */
#include "payments/dtaus_file.h"

#include "core/routines/amounts.h"
#include "platform/db/day_number.h"
#include "platform/os/code_page.h"

#include <QDate>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// Exactly `breite` characters: longer text loses its right end, shorter text is filled with
// blanks. One character more or less would shift the fields behind it.
QString feld(const QString &text, int breite)
{
    return text.left(breite).leftJustified(breite, u' ');
}

// Zeros fill the left, so 4711 at width 10 gives 0000004711. A value with more digits than
// `breite` keeps its last ones, which holds the record length.
QString zahl(qint64 wert, int breite)
{
    return u"%1"_s.arg(wert, breite, 10, QChar(u'0')).right(breite);
}

QString ziffern(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c.isDigit())
            result += c;
    }
    return result;
}

bool hatZiffer(const QString &text)
{
    return !ziffern(text).isEmpty();
}

// A text in the character set of the records: capital letters, digits, the blank and
// . , & - / + * $ %. Umlauts and ß are written out ("AE", "SS"), so no byte depends on the
// banks' German code table; other accented letters lose their accent, any other character
// becomes a blank, and blanks around and doubled inside are dropped: "Müller & Söhne (Köln)"
// is "MUELLER & SOEHNE KOELN".
QString satztext(const QString &text)
{
    static const QString zeichen = u" .,&-/+*$%"_s;
    QString result;
    // The result can be longer than the input (Ü gives two letters) or shorter (dropped blanks),
    // so cutting to a field width must come after this mapping.
    for (const QChar c : routines::grossumlaut(text)) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || zeichen.contains(c)) {
            result += c;
            continue;
        }
        // Canonical decomposition splits É into E and its accent. The first character is the base
        // letter, and it stays if it lies between A and Z.
        const QString zerlegt = QString(c).normalized(QString::NormalizationForm_D);
        const QChar basis = zerlegt.isEmpty() ? QChar(u' ') : zerlegt.front().toUpper();
        result += basis >= u'A' && basis <= u'Z' ? basis : QChar(u' ');
    }
    return result.simplified();
}

QString leer(int breite)
{
    return QString(breite, u' ');
}

} // namespace

qint64 dtausCent(double betrag, double faktor)
{
    return qint64(std::nearbyint(betrag * 100 * faktor));
}

// Lengths count characters, not digits: "3000 000" passes with its blank and is later written as
// 03000000.
bool dtausBankdatenPassen(const Zahlungsauftrag &z)
{
    return z.blz.size() == 8 && hatZiffer(z.blz) && z.konto.size() <= 10 && hatZiffer(z.konto);
}

// The first failed check decides the message: currency and date, then bank code, then account
// number. Blanks around the account number are tolerated, around the bank code they are not.
QString dtausAuftraggeberFehler(const DtausAuftraggeber &a)
{
    // The mark was replaced by the euro on 1 January 2002; banks take no amounts in marks since.
    if (a.faktor > 0.99 && db::dateOfDayNumber(a.datum).year() > 2001)
        return u"Eine DTAUS-Datei in DM kann nach dem 31.12.2001 nicht erzeugt werden: seit dem "
               u"1. Januar 2002 nehmen die Banken nur Beträge in Euro an. Bitte wählen Sie die "
               u"Währung Euro."_s;
    const QString bank = a.bankname.isEmpty() ? a.blz : a.bankname;
    if (a.blz.size() != 8 || ziffern(a.blz) != a.blz)
        return u"Die Bankleitzahl \"%1\" der Bank \"%2\" hat nicht 8 Ziffern. Bitte prüfen Sie "
               u"die Bankverbindung unter \"Einstellungen - Mandant\"."_s.arg(a.blz, bank);
    const QString konto = a.konto.trimmed();
    if (konto.isEmpty() || konto.size() > 10 || ziffern(konto) != konto)
        return u"Die Kontonummer \"%1\" der Bank \"%2\" ist keine Zahl mit höchstens 10 Ziffern. "
               u"Bitte prüfen Sie die Bankverbindung unter \"Einstellungen - Mandant\"."_s.arg(
                   a.konto, bank);
    return {};
}

DtausDatei dtausDatei(const DtausAuftraggeber &a, const QList<Zahlungsauftrag> &auftraege)
{
    DtausDatei datei;
    const bool dm = a.faktor > 0.99;
    const QString kennzeichen = dm ? u" "_s : u"1"_s;
    const QString inhaber = feld(satztext(a.inhaber), 27);
    const qint64 eigenesKonto = a.konto.trimmed().toLongLong();
    const QString eigeneBlz = feld(a.blz, 8);
    const QDate heute = db::dateOfDayNumber(a.datum);

    // Header record A.
    QString text = u"0128A"_s + (a.lastschriften ? u"LK"_s : u"GK"_s) + eigeneBlz + u"00000000"_s +
                   inhaber + heute.toString(u"ddMMyy"_s) + leer(4) + zahl(eigenesKonto, 10) +
                   zahl(0, 10) + leer(47) + kennzeichen;

    for (const Zahlungsauftrag &z : auftraege) {
        if (!dtausBankdatenPassen(z)) {
            datei.ausgelassen.append(
                {z, u"Bankleitzahl nicht 8 Zeichen oder Kontonummer über 10 Zeichen"_s});
            continue;
        }
        const qint64 cent = dtausCent(z.betrag, a.faktor);
        if (cent <= 0) {
            datei.ausgelassen.append({z, u"Betrag 0 oder kleiner"_s});
            continue;
        }
        const qint64 blz = ziffern(z.blz).toLongLong();
        const qint64 konto = ziffern(z.konto).toLongLong();
        // 54 characters are 27 in the main part and 27 in one extension. That keeps a record at
        // two extensions at most, or 187 + 2 * 29 = 245 of its 256 characters.
        const QString name = satztext(z.inhaber).left(54);
        const QString zweck = satztext(z.verwendung).left(54);
        // An extension part only for text beyond the first 27 characters, never a blank one.
        QString erweiterungen;
        if (const QString rest = name.mid(27).trimmed(); !rest.isEmpty())
            erweiterungen += u"01"_s + feld(rest, 27);
        if (const QString rest = zweck.mid(27).trimmed(); !rest.isEmpty())
            erweiterungen += u"02"_s + feld(rest, 27);
        // Each extension is 29 characters: a two-digit kind and 27 of text.
        const int teile = int(erweiterungen.size() / 29);
        QString c = u"0"_s + QString::number(187 + 29 * teile) + u"C"_s + eigeneBlz + zahl(blz, 8) +
                    zahl(konto, 10) + zahl(0, 13) + (a.lastschriften ? u"05"_s : u"51"_s) +
                    u"000"_s + u" "_s + zahl(dm ? cent : 0, 11) + eigeneBlz +
                    zahl(eigenesKonto, 10) + zahl(dm ? 0 : cent, 11) + leer(3) + feld(name, 27) +
                    leer(8) + inhaber + feld(zweck, 27) + kennzeichen + leer(2) + u"0"_s +
                    QString::number(teile) + erweiterungen;
        // Blanks fill the record up to two full blocks of 128, whatever its stated length.
        text += feld(c, 256);
        ++datei.summen.anzahl;
        datei.summen.cent += cent;
        datei.summen.konten += konto;
        datei.summen.bankleitzahlen += blz;
        datei.geschrieben.append(z);
    }

    // Trailer record E.
    const DtausSummen &s = datei.summen;
    text += u"0128E"_s + leer(5) + zahl(s.anzahl, 7) + zahl(dm ? s.cent : 0, 13) +
            zahl(s.konten, 17) + zahl(s.bankleitzahlen, 17) + zahl(dm ? 0 : s.cent, 13) + leer(51);
    // Windows-1252 has one byte per character, so the widths counted in characters hold in bytes
    // too.
    datei.inhalt = os::toWindows1252(text);
    return datei;
}

} // namespace zelto::payments
