// The one-time upgrades of a client file (see client_upgrades.h).

#include "core/datamodule/client_upgrades.h"

#include "core/datamodule/account_opening.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/settings_rows.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int matchcodeLength = 20;

// The intra-EU acquisition and § 13b accounts of the standard charts (2 SKR03, 3 SKR04) as the
// chart gave them before it taxed them on the net amount: name, VAT automatic (`Ustart`) and
// proposed rate (`Ustvorgabe`). A number without a name kept its row; it only gained its key
// account.
struct FruehereZeile {
    int kr;
    int nr;
    const char16_t *name;
    int ustart;
    int ustvorgabe;
};

constexpr FruehereZeile erwerbskonten[] = {
    {2, 3110, u"Leist.v.ausländ.Untern. 7% VSt.u.7%USt.", 1, 2},
    {2, 3115,
     u"Leistungen eines im Ausland ansässigen Unternehmers 7 % Vorsteuer und 7 % "
     u"Umsatzsteuer",
     1, 2},
    {2, 3120, u"Leist.v.ausländ.Untern. 19 % VSt.u.19 %USt.", 1, 1},
    {2, 3123,
     u"Sonstige Leistungen eines im anderen EU-Land ansässigen Unternehmers 19 % "
     u"Vorsteuer und 19 % Umsatzs",
     1, 1},
    {2, 3125,
     u"Leistungen eines im Ausland ansässigen Unternehmers 19 % Vorsteuer und 19 % "
     u"Umsatzsteuer",
     1, 1},
    {2, 3130,
     u"Bauleistungen eines im Inland ansässigen Unternehmers ohne Vorsteuer und 7 % "
     u"Umsatzsteuer",
     1, 2},
    {2, 3135,
     u"Leistungen eines im Ausland ansässigen Unternehmers ohne Vorsteuer und 7 % "
     u"Umsatzsteuer",
     1, 2},
    {2, 3140,
     u"Bauleistungen eines im Inland ansässigen Unternehmers ohne Vorsteuer und 19 % "
     u"Umsatzsteuer",
     1, 1},
    {2, 3145,
     u"Leistungen eines im Ausland ansässigen Unternehmers ohne Vorsteuer und 19 % "
     u"Umsatzsteuer",
     1, 1},
    {2, 3160, nullptr, 0, 0},
    {2, 3165, nullptr, 0, 0},
    {2, 3420, u"Innergemein.Erwerb 7% VorSt u. Ust", 1, 2},
    {2, 3425, u"Innergem.Erwerb 16% VorSt u. Ust", 1, 1},
    {2, 3430, nullptr, 0, 0},
    {2, 3435, nullptr, 0, 0},
    {2, 3440, u"Innergem.Erwerb v.Neufahrz.v.Lief.o.USt.Identnr.16%VSt.u.16%USt.", 1, 1},
    {2, 3553, nullptr, 0, 0},
    {2, 3560, nullptr, 0, 0},
    {3, 5420, u"Innergemein.Erwerb 7% VorSt u. Ust", 1, 2},
    {3, 5425, u"Innergem.Erwerb 19% VorSt u. Ust", 1, 1},
    {3, 5430, u"lnnergemeinschaftlicher Erwerb ohne Vorsteuerabzug und 7% Umsatzsteuer", 0, 0},
    {3, 5435, u"lnnergemeinschaftlicher Erwerb ohne Vorsteuerabzug und 16% Umsatzsteuer", 0, 0},
    {3, 5440, u"Innergem.Erwerb v.Neufahrz.v.Lief.o.USt-IdNr. 19%VSt.u.19%USt.", 1, 1},
    {3, 5910,
     u"Bauleistungen eines im Inland ansässigen Unternehmers 7% Vorsteuer und 7% "
     u"Umsatzsteuer",
     1, 2},
    {3, 5915, u"Leist.v.ausländ.Untern. 7% VSt.u.7%USt.", 1, 2},
    {3, 5920,
     u"Bauleistungen eines im Inland ansässigen Unternehmers 16% Vorsteuer und 16% "
     u"Umsatzsteuer",
     1, 1},
    {3, 5925, u"Leist.v.ausländ.Untern. 19% VSt.u.19%USt.", 1, 1},
    {3, 5930,
     u"Bauleistungen eines im Inland ansässigen Unternehmers ohne Vorsteuer und 7% "
     u"Umsatzsteuer",
     1, 2},
    {3, 5935,
     u"Leistungen eines im Ausland ansässigen Unternehmers ohne Vorsteuer und 7% "
     u"Umsatzsteuer",
     1, 2},
    {3, 5940,
     u"Bauleistungen eines im Inland ansässigen Unternehmers ohne Vorsteuer und 16% "
     u"Umsatzsteuer",
     1, 1},
    {3, 5945,
     u"Leistungen eines im Ausland ansässigen Unternehmers ohne Vorsteuer und 16% "
     u"Umsatzsteuer",
     1, 1},
};

// An account of the ledger as the upgrade reads it.
struct Konto {
    int ktoart = 0;
    int ustart = 0;
    int ustvorgabe = 0;
    QString bezeichnung;
    QString matchcode;
};

// What the upgrade would change on one account.
struct Aenderung {
    std::optional<int> ustart;
    std::optional<int> ustvorgabe;
    QString bezeichnung;
    QString matchcode;
    std::optional<int> schluessel;
};

QHash<int, Konto> kontenLesen(db::Database &books)
{
    QHash<int, Konto> konten;
    db::Rows rows(books, u"SELECT Ktonr, Ktoart, Ustart, Ustvorgabe, Bezeichnung, Matchcode"
                         u" FROM K"_s);
    while (rows.next())
        konten.insert(rows.integer(0), {rows.integer(1), rows.integer(2), rows.integer(3),
                                        rows.text(4), rows.text(5)});
    return konten;
}

std::optional<int> schluesselDesRahmens(db::Database &books, int kr, int nr)
{
    const QVariant akt = books.selectValue(
        u"SELECT akt FROM rahmen WHERE kr = ? AND art = 5 AND nr = ?"_s, QVariantList{kr, nr});
    return akt.isValid() ? std::optional<int>(akt.toInt()) : std::nullopt;
}

bool hatSchluesselkonto(db::Database &books, int nr)
{
    return books.selectValue(u"SELECT 1 FROM USTBMKTN WHERE Konto = ?"_s, QVariantList{nr})
        .isValid();
}

// The acquisition and § 13b accounts of the client's chart that differ from today's chart row
// where they still hold the old one; accounts the ledger lacks only get their key account.
void erwerbskontenVormerken(TD_C1 &c1, const QHash<int, Konto> &konten,
                            QHash<int, Aenderung> &aenderungen,
                            QList<std::pair<int, int>> &neueSchl)
{
    db::Database &books = c1.books();
    for (const FruehereZeile &z : erwerbskonten) {
        if (z.kr != c1.kontenrahmen)
            continue;
        std::optional<int> schl = schluesselDesRahmens(books, z.kr, z.nr);
        if (schl && hatSchluesselkonto(books, z.nr))
            schl.reset();
        const auto konto = konten.constFind(z.nr);
        if (konto == konten.cend()) {
            if (schl)
                neueSchl << std::pair{z.nr, *schl};
            continue;
        }
        const std::optional<TD_C1::StandardKonto> heute = rahmenkonto(c1, z.nr);
        if (!heute)
            continue;
        Aenderung a;
        a.schluessel = schl;
        if (z.name) {
            const QString alt = QString::fromUtf16(z.name);
            if (konto->ustart == z.ustart && konto->ustvorgabe == z.ustvorgabe &&
                (heute->ust != z.ustart || heute->vg != z.ustvorgabe)) {
                a.ustart = heute->ust;
                a.ustvorgabe = heute->vg;
            }
            if (konto->bezeichnung == alt && heute->bez != alt) {
                a.bezeichnung = heute->bez;
                if (konto->matchcode == routines::grossumlaut(alt).left(matchcodeLength))
                    a.matchcode = routines::grossumlaut(heute->bez).left(matchcodeLength);
            }
        }
        if (a.ustart || a.bezeichnung.size() || a.schluessel)
            aenderungen.insert(z.nr, a);
    }
}

// The accounts among `aenderungen` whose journal rows the VAT automatic could tax differently
// after the change: a row that carries VAT, or one booked against an account whose VAT automatic
// is admitted or is itself about to change. (A row against an account that is "Nicht
// zugelassen" gets no VAT whatever the other side says.)
QSet<int> kontenMitBuchungen(db::Database &books, const QHash<int, Konto> &konten,
                             const QHash<int, Aenderung> &aenderungen)
{
    const auto zugelassen = [&konten](int nr) {
        const auto k = konten.constFind(nr);
        return k != konten.cend() && k->ustart != 0;
    };
    QSet<int> gesperrt;
    db::Rows rows(books, u"SELECT Soll, Haben, UStSollkonto, USthabenkonto, Ustsatz,"
                         u" Steuerbetrag FROM J"_s);
    while (rows.next()) {
        const int soll = rows.integer(0);
        const int haben = rows.integer(1);
        const bool mitSteuer =
            std::abs(rows.number(4)) > 0.00001 || std::abs(rows.number(5)) > 0.000001;
        const auto pruefen = [&](int konto, int gegen) {
            if (aenderungen.contains(konto) &&
                (mitSteuer || zugelassen(gegen) || aenderungen.contains(gegen)))
                gesperrt.insert(konto);
        };
        pruefen(soll, haben);
        pruefen(haben, soll);
        for (const int steuerkonto : {rows.integer(2), rows.integer(3)}) {
            if (aenderungen.contains(steuerkonto))
                gesperrt.insert(steuerkonto);
        }
    }
    return gesperrt;
}

// Stage 1: the VAT automatic of personal accounts and today's rows of the acquisition and § 13b
// accounts.
void stufe1(TD_C1 &c1)
{
    db::Database &books = c1.books();
    const QHash<int, Konto> konten = kontenLesen(books);
    QHash<int, Aenderung> aenderungen;
    for (auto it = konten.cbegin(); it != konten.cend(); ++it) {
        if (it->ktoart == kontoart::kontokorrent && it->ustart == 0) {
            Aenderung zulassen;
            zulassen.ustart = 1;
            aenderungen.insert(it.key(), zulassen);
        }
    }
    QList<std::pair<int, int>> neueSchl;
    erwerbskontenVormerken(c1, konten, aenderungen, neueSchl);

    const QSet<int> gesperrt = kontenMitBuchungen(books, konten, aenderungen);
    for (auto it = aenderungen.cbegin(); it != aenderungen.cend(); ++it) {
        if (gesperrt.contains(it.key()))
            continue;
        const Aenderung &a = *it;
        const QVariant nr = it.key();
        if (a.ustart)
            books.exec(u"UPDATE K SET Ustart = ? WHERE Ktonr = ?"_s, QVariantList{*a.ustart, nr});
        if (a.ustvorgabe)
            books.exec(u"UPDATE K SET Ustvorgabe = ? WHERE Ktonr = ?"_s,
                       QVariantList{*a.ustvorgabe, nr});
        if (!a.bezeichnung.isEmpty())
            books.exec(u"UPDATE K SET Bezeichnung = ? WHERE Ktonr = ?"_s,
                       QVariantList{a.bezeichnung, nr});
        if (!a.matchcode.isEmpty())
            books.exec(u"UPDATE K SET Matchcode = ? WHERE Ktonr = ?"_s,
                       QVariantList{a.matchcode, nr});
        if (a.schluessel)
            neueSchl << std::pair{it.key(), *a.schluessel};
    }
    for (const auto &[konto, schl] : neueSchl)
        books.exec(u"INSERT INTO USTBMKTN (Konto, Schl) VALUES (?, ?)"_s,
                   QVariantList{konto, schl});
}

int datenstand(db::Database &books)
{
    const std::optional<StoredSetting> row = firstSettingRow(books, datenstandNummer);
    if (!row)
        return 0;
    return storedInteger(row->texta).value_or(0);
}

} // namespace

void einmaligAktualisieren(TD_C1 &c1)
{
    db::Database &books = c1.books();
    const int stand = datenstand(books);
    if (stand >= aktuellerDatenstand)
        return;
    {
        db::Transaction tx(books);
        if (stand < 1)
            stufe1(c1);
        upsertFirstRow(c1.EMD, datenstandNummer, [](db::Table &table, bool) {
            table.fieldByName(u"texta"_s).setValue(QString::number(aktuellerDatenstand));
            table.fieldByName(u"descr"_s).setValue(u"Datenstand"_s);
        });
        tx.commit();
    }
    for (db::Table *table : {&c1.K, &c1.USTBMKTN}) {
        if (table->active())
            table->refresh();
    }
}

} // namespace zelto::datamodule
