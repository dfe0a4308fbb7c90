/*
 * Loads the number lists of one chart into string sets, which the lookups search by an account's
 * decimal text.
 */
#include "exchange/datev/datev_account_lists.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// Lines as written, without their line end; blanks around a number do not count.
QSet<QString> liste(const QString &datei)
{
    QSet<QString> zeilen;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return zeilen;
    while (!f.atEnd()) {
        // trimmed() also strips the CR of a CR LF ending; otherwise "8400\r" would not match
        // "8400".
        const QString zeile = QString::fromLatin1(f.readLine()).trimmed();
        if (!zeile.isEmpty())
            zeilen.insert(zeile);
    }
    return zeilen;
}

} // namespace

DatevKontenlisten datevKontenlistenLaden(const QString &programmordner, const QString &kontenrahmen)
{
    DatevKontenlisten l;
    // Compared as text, so "3" is not taken for "03".
    if (kontenrahmen != u"03"_s && kontenrahmen != u"04"_s)
        return l;
    const QString ende = u"_SKR"_s + kontenrahmen + u".lst"_s;
    l.automatik = liste(programmordner + u"/auto"_s + ende);
    l.sammel = liste(programmordner + u"/sammel"_s + ende);
    l.reserviert = liste(programmordner + u"/reserviert"_s + ende);
    return l;
}

} // namespace zelto::exchange
