// The lines for accounts without a position (see unplaced_accounts.h).

#include "statements/unplaced_accounts.h"

#include "core/routines/amounts.h"
#include "platform/db/database.h"

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

// Like its three siblings, the line is a function-local static: it is built on the first call and
// lives until the program ends, so callers may keep the reference.
const OhnePositionZeile &ohnePositionAktiva()
{
    static const OhnePositionZeile z{199999, 100000, u"ohne Bilanzposition"_s};
    return z;
}

const OhnePositionZeile &ohnePositionPassiva()
{
    static const OhnePositionZeile z{299999, 200000, u"ohne Bilanzposition"_s};
    return z;
}

const OhnePositionZeile &ohnePositionGuv()
{
    static const OhnePositionZeile z{399999, 300000, u"ohne GuV-Position"_s};
    return z;
}

const OhnePositionZeile &ohnePositionEuer()
{
    static const OhnePositionZeile z{599999, 500000, u"ohne EÜR-Position"_s};
    return z;
}

// One conditional INSERT does the check and the creation, so calling this before each use adds no
// second row. The parameter ?1 serves as the new number and as the existence test, and ?3 fills
// both Kurz and Text.
void ohnePositionAnlegen(db::Database &books, const OhnePositionZeile &zeile)
{
    // A level-1 line of its own, shown with its amount (no parts below it).
    books.exec(u"INSERT INTO BIL (Bilpos, Standard, ZARirur, KR08, StehtUnter, Ebene, Darstellung,"
               u" Anlagenspiegel, Fristen, Detailausweis, Kurz, Text, Textstaerke, Vergleich,"
               u" Summe, F1, F2, F3, Benutzt)"
               u" SELECT ?1, 0, 0, 0, ?2, 1, 0, 0, 0, 0, ?3, ?3, 1, 0, 0, 0, 0, 0, 0"
               u" WHERE NOT EXISTS (SELECT 1 FROM BIL WHERE Bilpos = ?1)"_s,
               QVariantList{zeile.bilpos, zeile.stehtUnter, zeile.text});
}

// The argument is pasted into the SQL as an expression, not bound as a value. When it yields NULL,
// the comparison matches no row, so NOT EXISTS is true and an account without a position
// qualifies.
QString ohneStatementposition(const QString &position)
{
    return u"NOT EXISTS (SELECT 1 FROM BIL WHERE BIL.Bilpos = "_s + position + u")"_s;
}

QString statementkonto()
{
    return u"Ktonr NOT IN (9000, 9999)"_s;
}

QString guvkontoOhnePosition()
{
    // COALESCE makes a NULL Abp count as 0; a plain comparison with NULL would drop the account.
    return u"(Ktoart = 2 AND COALESCE(Abp, 0) = 0)"_s;
}

QString ohnePositionMeldung(int konto, int position, double betrag, const OhnePositionZeile &zeile)
{
    const QString ausweis =
        routines::betragtext(betrag) + u" unter \""_s + zeile.text + u"\" ausgewiesen"_s;
    // Position 0 means none is stored; another number is named in the message, because the layout
    // lacks that row.
    if (position == 0)
        return u"Konto "_s + QString::number(konto) + u" hat keine Position, "_s + ausweis;
    return u"Konto "_s + QString::number(konto) + u": Position "_s + QString::number(position) +
           u" fehlt in der Bilanzgliederung, "_s + ausweis;
}

} // namespace zelto::statements
