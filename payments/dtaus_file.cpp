#include "payments/dtaus_file.h"

#include "core/routines/amounts.h"
#include "platform/db/day_number.h"
#include "platform/os/code_page.h"

#include <QDate>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

QString feld(const QString &text, int breite)
{
    return text.left(breite).leftJustified(breite, u' ');
}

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

// Upper case in the characters of Windows-1252: one byte per character, so the widths of the
// record hold in bytes; a character outside the code page becomes "?".
QString satztext(const QString &text)
{
    return os::fromWindows1252(os::toWindows1252(routines::grossumlaut(text)));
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

bool dtausBankdatenPassen(const Zahlungsauftrag &z)
{
    return z.blz.size() == 8 && hatZiffer(z.blz) && z.konto.size() <= 10 && hatZiffer(z.konto);
}

QString dtausAuftraggeberFehler(const DtausAuftraggeber &a)
{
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
        const QString name = satztext(z.inhaber).left(54);
        const QString zweck = satztext(z.verwendung).left(54);
        QString erweiterungen;
        if (name.size() > 27)
            erweiterungen += u"01"_s + feld(name.mid(27), 27);
        if (zweck.size() > 27)
            erweiterungen += u"02"_s + feld(zweck.mid(27), 27);
        const int teile = int(erweiterungen.size() / 29);
        QString c = u"0"_s + QString::number(187 + 29 * teile) + u"C"_s + eigeneBlz + zahl(blz, 8) +
                    zahl(konto, 10) + zahl(0, 13) + (a.lastschriften ? u"05"_s : u"51"_s) +
                    u"000"_s + u" "_s + zahl(dm ? cent : 0, 11) + eigeneBlz +
                    zahl(eigenesKonto, 10) + zahl(dm ? 0 : cent, 11) + leer(3) + feld(name, 27) +
                    leer(8) + inhaber + feld(zweck, 27) + kennzeichen + leer(2) + u"0"_s +
                    QString::number(teile) + erweiterungen;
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
    datei.inhalt = os::toWindows1252(text);
    return datei;
}

} // namespace zelto::payments
