// Figures of the accounts for a period into the work columns of `K` (see account_work_values.h).

#include "statements/account_work_values.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <vector>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

// Computes the opening, turnover and closing figures of accounts and stores them in selectable
// columns of `K`. The writer reads the chosen accounts into memory, builds one UPDATE from the
// non-empty column names, then fetches each account's figures and runs that statement with them.
// The shortcut for accounts without turnover needs a strict comparison: a last booking exactly on
// `von` still belongs to the period, so its turnovers are read.
Arbeitswerte arbeitswerte(datamodule::TD_C1 &c1, int konto, double letztebuchung, double saldo,
                          double von, double bis)
{
    Arbeitswerte w;
    if (von > letztebuchung) {
        w.anfang = w.ende = saldo;
        return w;
    }
    c1.getumsdata(konto, von, bis, w.anfang, w.soll, w.haben, w.ende, false, false);
    return w;
}

Arbeitsspalten alleArbeitsspalten()
{
    return {u"Aanfang"_s, u"Asoll"_s, u"Ahaben"_s, u"Aende"_s};
}

Arbeitsspalten umsaetzeInAnfangUndEnde()
{
    return {QString(), u"Aanfang"_s, u"Aende"_s, QString()};
}

QList<int> arbeitswerteschreiben(datamodule::TD_C1 &c1, const QString &bedingung,
                                 const QVariantMap &parameter, double von, double bis,
                                 const Arbeitsspalten &spalten, std::optional<double> rundungsdatum)
{
    db::Database &books = c1.books();
    struct Konto {
        int nr;
        double letztebuchung;
        double saldo;
    };
    // The accounts are collected first, so that the query on `K` is gone before the loop below
    // updates the same table.
    std::vector<Konto> konten;
    {
        db::Query q(books, u"SELECT Ktonr, Letztebuchung, Saldo FROM K WHERE "_s + bedingung +
                               u" ORDER BY Ktonr"_s);
        // The keys of `parameter` must match the placeholder names used in `bedingung`.
        for (auto it = parameter.begin(); it != parameter.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        for (; !q.eof(); q.next())
            konten.push_back(
                {q.field(0).asInteger(), q.field(1).asDateTime(), q.field(2).asFloat()});
    }

    QStringList zuweisungen;
    QList<int> reihenfolge; // which figure each parameter carries: 0 opening .. 3 closing
    const QString *namen[] = {&spalten.anfang, &spalten.soll, &spalten.haben, &spalten.ende};
    for (int i = 0; i < 4; ++i) {
        if (namen[i]->isEmpty())
            continue;
        zuweisungen << *namen[i] + u" = ?"_s;
        reihenfolge << i;
    }
    // For `umsaetzeInAnfangUndEnde` this gives "UPDATE K SET Aanfang = ?, Aende = ? WHERE Ktonr =
    // ?" with `reihenfolge` {1, 2}. At least one column name must be set, otherwise the SET list
    // is empty.
    const QString update = u"UPDATE K SET "_s + zuweisungen.join(u", "_s) + u" WHERE Ktonr = ?"_s;

    QList<int> fehlend;
    for (const Konto &k : konten) {
        const Arbeitswerte w = arbeitswerte(c1, k.nr, k.letztebuchung, k.saldo, von, bis);
        const double werte[] = {w.anfang, w.soll, w.haben, w.ende};
        QVariantList args;
        for (int i : reihenfolge)
            args << (rundungsdatum ? routines::rundebetragdatum(werte[i], *rundungsdatum)
                                   : werte[i]);
        // The account number goes last because its placeholder follows those of the SET list.
        args << k.nr;
        if (books.exec(update, args) == 0)
            fehlend << k.nr;
    }
    return fehlend;
}

} // namespace zelto::statements
