#include "accounts/account_sheet_export.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/os/code_page.h"
#include "platform/os/replacing_file.h"

#include <QDir>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr int eroeffnungskonto = 9000;

// A text as one field: ";" becomes ","; line breaks and (with the tab separator) tabs become
// blanks.
QString feld(QString text, QChar trennzeichen)
{
    text.replace(u';', u',');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    if (trennzeichen == u'\t')
        text.replace(u'\t', u' ');
    return text;
}

// The document number and the cost-object text are written as stored unless they hold the
// separator or a line break, which would add a field or a line.
QString gespeichert(const QString &text, QChar trennzeichen)
{
    if (!text.contains(trennzeichen) && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    return feld(text, trennzeichen);
}

} // namespace

QString kontoblattDateiname(int konto)
{
    return QString::number(konto) + u".ktoblatt"_s;
}

QByteArray kontoblattDatei(int konto, const QList<Kontoblattzeile> &zeilen,
                           const Kontoblattexport &format)
{
    const QChar s = format.trennzeichen;
    const double f = format.waehrungsfaktor;
    QString text;
    if (format.ueberschriften) {
        text += QStringList{u"Buchung"_s, u"Datum"_s,    u"Beleg"_s, u"Kommentar"_s, u"Gegenkto."_s,
                            u"KER"_s,     u"USt-Satz"_s, u"Soll"_s,  u"Haben"_s,     u"Saldo"_s}
                    .join(s) +
                u"\r\n"_s;
    }
    for (const Kontoblattzeile &z : zeilen) {
        const QStringList felder = {
            QString::number(z.nummer),
            routines::datumtext(z.datum),
            gespeichert(z.beleg, s),
            feld(z.kommentar, s),
            feld(z.gegenkonto, s),
            gespeichert(z.erfolgsrechnung, s),
            routines::betragtext(z.ust * 100),
            routines::absbetragtext(z.soll * f),
            routines::absbetragtext(z.haben * f),
            konto == eroeffnungskonto ? QString() : routines::saldotext(z.saldo * f),
        };
        text += felder.join(s) + u"\r\n"_s;
    }
    return os::toWindows1252(text);
}

// The file replaces the target in one step (os::ErsetzendeDatei). A run of thousands of files is
// not synced file by file: a write error shows at the write or the close.
std::optional<QString> dateiSchreiben(const QString &pfad, const QByteArray &inhalt)
{
    os::ErsetzendeDatei datei(pfad);
    if (datei.schreiben(inhalt) && datei.abschliessen())
        return std::nullopt;
    return u"Die Datei \""_s + QDir::toNativeSeparators(pfad) +
           u"\" konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner beschreibbar ist und "
           u"ob auf dem Datenträger genug Platz frei ist."_s;
}

} // namespace zelto::accounts
