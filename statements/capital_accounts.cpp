// The capital accounts of the year-end closing (see capital_accounts.h).

#include "statements/capital_accounts.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "platform/db/query.h"

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

// Finds capital accounts in `K` by standard group (`Pbp`) or by position (`NewBilpos`), and
// requests a new one through `getstandardkapitalkonto` when the caller needs it. Lookup and
// creation are separate functions with parallel case distinctions, so a changed group or position
// usually has to be changed in both. `getkapkonto` looks in the journal first and falls back to
// creation by legal form.
int rechtsformgruppe(datamodule::TD_C1 &c1)
{
    return datamodule::rechtsformgruppe(c1.getgsform());
}

// Accounts with their descriptions from `K` by a condition with bound values, in account order.
QList<Kapitalkandidat> konten(datamodule::TD_C1 &c1, const QString &bedingung,
                              const QVariantList &werte)
{
    db::Query q(c1.books(), u"SELECT Ktonr FROM K WHERE "_s + bedingung + u" ORDER BY Ktonr"_s);
    // Values bind by index to `:p0`, `:p1` and so on, so their order must follow the placeholders
    // in `bedingung`.
    for (int i = 0; i < werte.size(); ++i)
        q.setParam(u"p"_s + QString::number(i), werte[i]);
    q.open();
    QList<Kapitalkandidat> ergebnis;
    for (; !q.eof(); q.next()) {
        const int konto = q.field(0).asInteger();
        ergebnis.append({konto, c1.getbezeichnung(konto, 0)});
    }
    return ergebnis;
}

QString kapitalposition(const QString &ebp)
{
    // Keeps the first seven characters and replaces the rest: "2114000130" becomes "2114000171".
    return ebp.left(7) + u"171"_s;
}

int mitGruppe(datamodule::TD_C1 &c1, int sbp)
{
    return c1.getstandardkapitalkonto(c1.getkr(), sbp, {});
}

int mitPosition(datamodule::TD_C1 &c1, const QString &newbp)
{
    // The group argument is -1 here because the position alone identifies the account; `mitGruppe`
    // does the reverse and leaves the position empty.
    return c1.getstandardkapitalkonto(c1.getkr(), -1, newbp);
}

} // namespace

bool nachStandardgruppen(datamodule::TD_C1 &c1)
{
    return rechtsformgruppe(c1) == 4 || c1.isEA();
}

QList<Kapitalkandidat> kapitalkandidaten(datamodule::TD_C1 &c1, const Unterkonto &u)
{
    switch (u.art) {
    case 0:
        return konten(c1, u"Pbp = 22"_s, {});
    case 1:
        return konten(c1, u"Pbp = 23"_s, {});
    case 10:
        return konten(c1, u"NewBilpos = :p0"_s, {kapitalposition(u.ebp)});
    default:
        return {};
    }
}

int kapitalkontoAnlegen(datamodule::TD_C1 &c1, const Unterkonto &u)
{
    switch (u.art) {
    case 0:
        return mitGruppe(c1, 22);
    case 1:
        return mitGruppe(c1, 23);
    case 10:
        return mitPosition(c1, kapitalposition(u.ebp));
    default:
        return 0;
    }
}

int kapitalkontoStartwert(datamodule::TD_C1 &c1, const Unterkonto &u,
                          QList<Kapitalkandidat> &kandidaten)
{
    // The list is replaced in every case, so a caller can tell the two meanings of 0 apart: an
    // empty list means no account was created, several entries mean the user must choose.
    kandidaten = kapitalkandidaten(c1, u);
    if (kandidaten.isEmpty())
        return kapitalkontoAnlegen(c1, u);
    if (kandidaten.size() == 1)
        return kandidaten.front().konto;
    return 0;
}

QString kapitalkontoFrage(datamodule::TD_C1 &c1, const Unterkonto &u)
{
    return u"Über welches Kapitalkonto soll das Konto Nr. "_s + QString::number(u.konto) + u" ("_s +
           c1.getbezeichnung(u.konto, 0) + u") abgerechnet werden?"_s;
}

QList<Kapitalkandidat> ergebniskapitalkonten(datamodule::TD_C1 &c1)
{
    // Accounts of both groups are accepted here, although creation settles on just one of them, 26
    // or 22.
    if (nachStandardgruppen(c1))
        return konten(c1, u"Pbp IN (22, 26)"_s, {});
    switch (rechtsformgruppe(c1)) {
    case 1:
        return konten(c1, u"NewBilpos = :p0"_s, {u"2113000171"_s});
    case 2:
        return konten(c1, u"NewBilpos IN (:p0, :p1, :p2)"_s,
                      {u"2114000171"_s, u"2115000171"_s, u"2182000001"_s});
    case 3:
        return konten(c1, u"NewBilpos IN (:p0, :p1)"_s, {u"2194000171"_s, u"2183000171"_s});
    default:
        return {};
    }
}

int ergebniskapitalkontoAnlegen(datamodule::TD_C1 &c1)
{
    const int gruppe = rechtsformgruppe(c1);
    // Group 4 is tested before cash basis, so an association on cash basis gets an account of
    // group 26, not 22.
    if (gruppe == 4)
        return mitGruppe(c1, 26);
    if (c1.isEA())
        return mitGruppe(c1, 22);
    switch (gruppe) {
    case 1:
        return mitPosition(c1, u"2113000171"_s);
    case 2:
        return mitPosition(c1, u"2114000171"_s);
    case 3:
        // A corporation carries the year's result forward as profit carried forward: the chart
        // has an account of that position (SKR03 860, SKR04 2970), none of the year's result.
        return mitPosition(c1, u"2183000171"_s);
    default:
        return 0;
    }
}

int getkapkonto(datamodule::TD_C1 &c1, double dat)
{
    // Rows are ordered by `Zaehler`, not by date, so the first match is the one with the lowest
    // counter, even if another row has an earlier `Belegdatum`.
    db::Query q(c1.books(), u"SELECT Soll, Haben FROM J WHERE Belegdatum >= :d"
                            u" AND (Soll = 9999 OR Haben = 9999) ORDER BY Zaehler"_s);
    q.setParam(u"d"_s, dat);
    q.open();
    for (; !q.eof(); q.next()) {
        const int soll = q.field(0).asInteger();
        // Takes the side opposite 9999: debit 9999 with credit 2000 and debit 2000 with credit
        // 9999 both give 2000. A row with 9999 on both sides gives 9999 and is skipped below.
        const int gegen = soll == 9999 ? q.field(1).asInteger() : soll;
        bool zahlung = false;
        if (gegen != 9999 && c1.getktoart(gegen, zahlung) == 1)
            return gegen;
    }
    const int gruppe = rechtsformgruppe(c1);
    if (gruppe == 4)
        return mitGruppe(c1, 26);
    // Unlike `ergebniskapitalkontoAnlegen`, cash basis requests group 22 only for legal-form
    // groups 1 and 2. This must return before the call below, which would request it for the other
    // groups too.
    if (c1.isEA())
        return gruppe == 1 || gruppe == 2 ? mitGruppe(c1, 22) : 0;
    return ergebniskapitalkontoAnlegen(c1);
}

} // namespace zelto::statements
