// Held balances and turnovers (see held_ledger_writes.h).

#include "core/datamodule/held_ledger_writes.h"

#include "platform/db/command.h"
#include "platform/db/database.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows one statement takes at most. A statement takes 1, 2, 4, ... of them; a piece of another
// size is filled up with rows of -0.0.
constexpr size_t formen = 6;
constexpr size_t proAnweisung = size_t(1) << (formen - 1);
constexpr size_t slots = 4;

// The statement shape (its number of rows) for `n` rows, and its place in the list of texts.
size_t form(size_t n)
{
    return std::bit_ceil(n);
}
size_t formNr(size_t n)
{
    return size_t(std::countr_zero(form(n)));
}

// "?1 + ?2 + ... " for `n` rows of four amounts from parameter `ab` on.
QString summanden(size_t n, int ab)
{
    QStringList teile;
    for (size_t k = 0; k < n * slots; ++k)
        teile << u"?"_s + QString::number(ab + int(k));
    return teile.join(u" + "_s);
}

QString p(size_t nr)
{
    return u"?"_s + QString::number(nr);
}

// The statement texts for 1, 2, 4, ... rows.
template <typename Make> std::array<QString, formen> texte(Make make)
{
    std::array<QString, formen> t;
    for (size_t i = 0; i < formen; ++i)
        t[i] = make(size_t(1) << i);
    return t;
}

const QString &saldoText(size_t n)
{
    static const auto t = texte([](size_t n) -> QString {
        const size_t letzte = n * slots + 1;
        const size_t erste = letzte + 1;
        return u"UPDATE K SET Saldo = Saldo + "_s + summanden(n, 1) +
               u", Letztebuchung = CASE WHEN Letztebuchung = 0 OR Letztebuchung < "_s + p(letzte) +
               u" THEN "_s + p(letzte) + u" ELSE Letztebuchung END"_s +
               u", Erstebuchung = CASE WHEN Erstebuchung = 0 OR Erstebuchung > "_s + p(erste) +
               u" THEN "_s + p(erste) + u" ELSE Erstebuchung END WHERE Ktonr = "_s + p(erste + 1);
    });
    return t[formNr(n)];
}

const QString &eroeffnungText(size_t n)
{
    static const auto t = texte([](size_t n) -> QString {
        return u"UPDATE K SET Ebwert = Ebwert + "_s + summanden(n, 1) + u", Saldo = Saldo + "_s +
               summanden(n, 1) + u" WHERE Ktonr = "_s + p(n * slots + 1);
    });
    return t[formNr(n)];
}

const QString &umsatzText(size_t n)
{
    static const auto t = texte([](size_t n) -> QString {
        const int je = int(n * slots);
        return u"UPDATE KUMSATZ SET Soll = Soll + "_s + summanden(n, 1) + u", Haben = Haben + "_s +
               summanden(n, 1 + je) + u", Abschluss = Abschluss + "_s + summanden(n, 1 + 2 * je) +
               u" WHERE Ktonr = "_s + p(3 * je + 1) + u" AND Jahr = "_s + p(3 * je + 2) +
               u" AND Monat = "_s + p(3 * je + 3);
    });
    return t[formNr(n)];
}

// Binds `spalte` of every row of `teil` from parameter `ab` on; the next free parameter.
// The rows that fill a piece up to its shape bind -0.0, which leaves every sum exactly as it
// was (x + -0.0 is x for every x, -0.0 included).
template <typename Row>
int binden(db::Command &c, int ab, const std::vector<const Row *> &teil,
           std::array<double, 4> Row::*spalte)
{
    for (const Row *r : teil) {
        for (double x : r->*spalte)
            c.bind(ab++, x);
    }
    for (size_t k = teil.size() * slots; k < form(teil.size()) * slots; ++k)
        c.bind(ab++, -0.0);
    return ab;
}

} // namespace

HeldLedgerWrites &HeldLedgerWrites::of(db::Database &books)
{
    if (auto *writer = dynamic_cast<HeldLedgerWrites *>(books.deferredWrites()))
        return *writer;
    auto writer = std::make_unique<HeldLedgerWrites>(books);
    HeldLedgerWrites &result = *writer;
    books.setDeferredWrites(std::move(writer));
    return result;
}

HeldLedgerWrites::HeldLedgerWrites(db::Database &books)
    : DeferredWrites(
          books, {{u"K"_s, {u"Saldo"_s, u"Ebwert"_s, u"Erstebuchung"_s, u"Letztebuchung"_s}, false},
                  {u"KUMSATZ"_s, {u"Soll"_s, u"Haben"_s, u"Abschluss"_s}, true}})
{}

void HeldLedgerWrites::saldo(int kto, bool eroeffnung, int datum, const Betraege &wert)
{
    m_eintraege.push_back(
        {eroeffnung ? Art::Eroeffnung : Art::Saldo, kto, 0, 0, datum, 0, wert, {}, {}});
}

void HeldLedgerWrites::umsatz(int kto, int jahr, int monat, int anzahl, const Betraege &soll,
                              const Betraege &haben, const Betraege &abschluss)
{
    m_eintraege.push_back({Art::Umsatz, kto, jahr, monat, 0, anzahl, soll, haben, abschluss});
}

// The held rows of each account (and of each account and month) in the order they were posted;
// consecutive rows of one kind go out together.
void HeldLedgerWrites::write(size_t from, size_t to)
{
    std::map<int, Folge> konten;
    std::map<std::tuple<int, int, int>, Folge> monate;
    for (size_t i = from; i < to; ++i) {
        const Eintrag &e = m_eintraege[i];
        if (e.art == Art::Umsatz)
            monate[{e.kto, e.jahr, e.monat}].push_back(&e);
        else
            konten[e.kto].push_back(&e);
    }
    for (const auto &[kto, folge] : konten)
        salden(folge);
    for (const auto &[schluessel, folge] : monate)
        umsaetze(folge);
}

void HeldLedgerWrites::salden(const Folge &folge)
{
    const auto zusammen = [](const Eintrag &a, const Eintrag &b) {
        return a.art == b.art && (a.art == Art::Eroeffnung || (a.datum > 0 && b.datum > 0));
    };
    for (size_t i = 0; i < folge.size();) {
        size_t j = i + 1;
        while (j < folge.size() && j - i < proAnweisung && zusammen(*folge[i], *folge[j]))
            ++j;
        const Folge teil(folge.begin() + qsizetype(i), folge.begin() + qsizetype(j));
        if (saldoSchreiben(teil) == 0) {
            // An account the ledger does not know yet is added bare, so that no amount is lost;
            // its name and positions are completed in the account maintenance.
            m_db.exec(u"INSERT INTO K (Ktonr) VALUES (?)"_s, QVariantList{teil.front()->kto});
            saldoSchreiben(teil);
        }
        i = j;
    }
}

int HeldLedgerWrites::saldoSchreiben(const Folge &teil)
{
    const Eintrag &erster = *teil.front();
    if (erster.art == Art::Eroeffnung) {
        db::Command update(m_db, eroeffnungText(teil.size()));
        const int kto = binden(update, 1, teil, &Eintrag::a);
        return update.bind(kto, erster.kto).run();
    }
    db::Command update(m_db, saldoText(teil.size()));
    const int letzte = binden(update, 1, teil, &Eintrag::a);
    const auto [frueh, spaet] =
        std::minmax_element(teil.begin(), teil.end(),
                            [](const Eintrag *a, const Eintrag *b) { return a->datum < b->datum; });
    update.bind(letzte, (*spaet)->datum).bind(letzte + 1, (*frueh)->datum);
    return update.bind(letzte + 2, erster.kto).run();
}

void HeldLedgerWrites::umsaetze(const Folge &folge)
{
    for (size_t i = 0; i < folge.size(); i += proAnweisung) {
        const Folge teil(folge.begin() + qsizetype(i),
                         folge.begin() + qsizetype(std::min(folge.size(), i + proAnweisung)));
        if (umsatzSchreiben(teil, 0) > 0)
            continue;
        // A month without a row yet: the first row's sums as the updates would have made them
        // from an empty row, the others added to it.
        const Eintrag &e = *teil.front();
        const auto summe = [&e](const Betraege &b) {
            double s = b[0];
            for (int k = 1; k < e.anzahl; ++k)
                s += b[size_t(k)];
            return s;
        };
        db::Command insert(m_db, u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll, Haben, Abschluss)"
                                 u" VALUES (?, ?, ?, ?, ?, ?)"_s);
        insert.bind(1, e.kto).bind(2, e.jahr).bind(3, e.monat);
        insert.bind(4, summe(e.a)).bind(5, summe(e.b)).bind(6, summe(e.c)).run();
        if (teil.size() > 1)
            umsatzSchreiben(teil, 1);
    }
}

int HeldLedgerWrites::umsatzSchreiben(const Folge &alle, size_t ab)
{
    const Folge teil(alle.begin() + qsizetype(ab), alle.end());
    const Eintrag &e = *teil.front();
    db::Command update(m_db, umsatzText(teil.size()));
    int n = binden(update, 1, teil, &Eintrag::a);
    n = binden(update, n, teil, &Eintrag::b);
    n = binden(update, n, teil, &Eintrag::c);
    return update.bind(n, e.kto).bind(n + 1, e.jahr).bind(n + 2, e.monat).run();
}

} // namespace zelto::datamodule
