// Rows the opening writes into a client before any user input: the tax accounts of the VAT
// cases, the VAT-case patches and the rates of 2020/2021 (every opening), the first settings of
// a new client, the EU VAT rates of 2015 and their changes since, the base-amount and tax accounts
// of the chart, the position 210701 of `BIL` and the default tax accounts per rate.
//
// Conditions and order follow the opening (client_opening.cpp). Writers marked "skipped on
// failure" leave out a row that the engine refuses (a repeated account, say) and go on; the
// others end the opening with their error.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_type.h"

#include "core/datamodule/legal_forms.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QDate>

#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

int day(int year, int month, int dayOfMonth)
{
    return db::dayNumber(QDate(year, month, dayOfMonth));
}

// The rows of a query on `Rahmen` for one chart and row kind, as (nr, akt[, abp]).
std::vector<std::vector<int>> chartRows(db::Database &database, const QString &columns, int chart,
                                        int art)
{
    db::Query q(database,
                u"SELECT "_s + columns + u" FROM rahmen WHERE (kr = :kr) AND (art = :art)"_s);
    q.setParam(u"kr"_s, chart);
    q.setParam(u"art"_s, art);
    q.open();
    std::vector<std::vector<int>> rows;
    for (q.first(); !q.eof(); q.next()) {
        std::vector<int> row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.push_back(q.field(i).asInteger());
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows of a query on `Rahmen` as (nr, text).
std::vector<std::pair<int, QString>> chartTexts(db::Database &database, int chart, int art)
{
    db::Query q(database, u"SELECT nr, text FROM rahmen WHERE (kr = :kr) AND (art = :art)"_s);
    q.setParam(u"kr"_s, chart);
    q.setParam(u"art"_s, art);
    q.open();
    std::vector<std::pair<int, QString>> rows;
    for (q.first(); !q.eof(); q.next())
        rows.emplace_back(q.field(0).asInteger(), q.field(1).asString());
    return rows;
}

// Runs `write` and leaves out the row when the engine refuses it.
template <typename Fn> void skippedOnFailure(db::Table &table, Fn &&write)
{
    try {
        write();
    } catch (const db::DbError &) {
        if (table.state() != db::DataSetState::Browse)
            table.cancel();
    }
}

bool hasSetting(db::Database &database, const QString &table, int art)
{
    return database
        .selectValue(u"SELECT 1 FROM "_s + table + u" WHERE art = :art LIMIT 1"_s,
                     QVariantMap{{u"art"_s, art}})
        .isValid();
}

struct SettingRow {
    int art;
    int ab;
    QString texta;
    QString textb;
    QString descr;
    std::optional<double> werta;
};

// Seeds one setting. A row whose key is taken already (a client that lost only some of its
// settings, two chart classes in the same ten) is refused by the table, which cancels it; the
// seeding goes on, so the client still opens.
void appendSetting(db::Table &table, const SettingRow &row)
{
    try {
        table.append();
        table.fieldByName(u"Art"_s).setValue(row.art);
        table.fieldByName(u"ab"_s).setValue(row.ab);
        table.fieldByName(u"texta"_s).setValue(row.texta);
        table.fieldByName(u"textb"_s).setValue(row.textb);
        table.fieldByName(u"descr"_s).setValue(row.descr);
        if (row.werta)
            table.fieldByName(u"werta"_s).setValue(*row.werta);
        table.post();
    } catch (const db::Abort &) {
    }
}

const QString paragraph = u"\r\n\r\n"_s;

QString reminderText()
{
    return u"nach unseren Buchungsunterlagen haben Sie bisher unsere Rechnung Nr. "
           "RECHNUNGSNUMMER vom RECHNUNGSDATUM noch nicht beglichen. Wir bitten Sie deshalb, den "
           "noch ausstehenden Betrag in Höhe von MAHNBETRAG in den nächsten Tagen auf unser unten "
           "angegebenes Konto zu überweisen."_s +
           paragraph +
           u"Sollten Sie bereits vor einiger Zeit gezahlt oder die Ware nicht erhalten haben, "
           "bitten wir um unverzügliche Benachrichtigung."_s +
           paragraph +
           u"Vorsorglich teilen wir Ihnen mit, dass wir ab der 1. Mahnung Verzugszinsen "
           "berechnen. Verzug ist am VERZUGDATUM eingetreten."_s +
           paragraph + u"Mit freundlichen Grüßen"_s;
}

QString firstDunningText()
{
    return u"leider haben Sie trotz unserer Erinnerung vom ERINNERUNGSDATUM bisher unsere "
           "Forderung aus der Rechnung Nr. RECHNUNGSNUMMER vom RECHNUNGSDATUM in Höhe von "
           "MAHNBETRAG nicht beglichen. Wir bitten Sie, diesen Betrag zuzüglich einer Mahngebühr "
           "von GEBUEHR1MAHNUNG ZINSENPLUS, insgesamt also MAHNSUMME schnellstmöglich auf unser "
           "Konto Nr. BANKVERBINDUNG zu überweisen."_s +
           paragraph + u"Mit freundlichen Grüßen"_s;
}

QString secondDunningText()
{
    return u"Sie haben unsere Rechnung Nr. RECHNUNGSNUMMER vom RECHNUNGSDATUM trotz unserer "
           "Erinnerung vom ERINNERUNGSDATUM und einer 1. Mahnung vom 1MAHNUNGSDATUM bisher nicht "
           "beglichen. Sollten Sie den ausstehenden Betrag in Höhe von MAHNBETRAG, zuzüglich "
           "einer Mahngebühr in Höhe von GEBUEHR2MAHNUNG ZINSENPLUS, insgesamt also MAHNSUMME "
           "nicht bis zum LETZTEFRIST gezahlt haben, sehen wir uns gezwungen, gerichtliche "
           "Schritte gegen Sie einzuleiten."_s +
           paragraph + u"Hochachtungsvoll"_s;
}

// A VAT case as the patches write it.
struct VatCase {
    int schl;
    QString title;
    int satz;
    int konto;
    QString erlaeuterung;
    int nr;
};

enum class Patch { AddWhenMissing, Retitle, Delete, Replace, RetitleOrAdd };

} // namespace

// The tax accounts of the VAT cases from the chart (rows of kind 4), after `ustcases` was
// loaded. Skipped on failure.
void TD_C1::taxAccountsOfCases()
{
    for (const std::vector<int> &row : chartRows(books(), u"nr, akt"_s, chartOr2(), 4)) {
        skippedOnFailure(USTCASES, [&] {
            if (!USTCASES.findKey({row[0]}))
                return;
            USTCASES.edit();
            USTCASES.fieldByName(u"UStKonto"_s).setValue(row[1]);
            USTCASES.post();
        });
    }
}

// The VAT-case patches, at every opening, in their order. Case 99 takes the tax account that
// case 3 had before the patches (0 without case 3).
void TD_C1::patchVatCases()
{
    const int account3 =
        USTCASES.findKey({3}) ? USTCASES.fieldByName(u"UStKonto"_s).asInteger() : 0;

    const QString e1 = u"Ist-Steuer: \"USt nicht fällig\" an \"USt\""_s;
    const QString e2 = e1 + u" bei stpfl. innergem. Lief."_s;
    const QString x = u"Als Steuerkonten werden die Konten des Falles \"Lieferungen und sonstige "
                      "Leistungen im Inland\" verwendet. Die Angabe von Schlüsselkonten ist "
                      "obligatorisch wenn Umsätze unter diesem Schlüssel erfasst werden sollen."_s;
    const QString m = u"Dieses sind Lieferungen von Mobilfunkgeräten oder unverbauten ICs für die "
                      "Sie der Steuerschuldner sind"_s;
    const QString a =
        u"Dieses sind Leistungen ausländischer Unternehmer für die Sie der Steuerschuldner sind"_s;
    const QString s = u"Dieses sind Ihnen gelieferte sicherungsübereignete Gegenstände oder in "
                      "Zwangsversteigerung erworbene Grundstücke"_s;
    const QString b = u"Dieses sind u.a. Ihnen gelieferte Bauleistungen oder der "
                      "Grunderwerbssteuer unterliegende Gegenstände"_s;

    const std::vector<std::pair<Patch, VatCase>> patches = {
        {Patch::AddWhenMissing,
         {99, u"In anderem EU Land fällige Steuer"_s, 5, account3,
          u"Auf dieses Konto wird die Steuer gebucht, die für elektronische Dienstleistungen an "
          "Verbraucher in einem anderen EU-Land in dessen Land zu entrichten ist."_s,
          16}},
        {Patch::Retitle, {24, u"Innergem. Lieferung, im Inland steuerpflichtig"_s, 0, 0, {}, 0}},
        {Patch::Retitle,
         {25,
          u"Umsätze nach §24 UStG: steuerfr. innergem. Lieferungen an Abn. m. UStIdNr."_s,
          0,
          0,
          {},
          0}},
        {Patch::Retitle,
         {42, u"Ist-Steuer: Umsatzsteuer, nicht fällig, aus innerg. Lieferungen"_s, 0, 0, {}, 0}},
        {Patch::Retitle, {43, e1, 0, 0, {}, 0}},
        {Patch::Delete, {36, {}, 0, 0, {}, 0}},
        {Patch::Delete, {37, {}, 0, 0, {}, 0}},
        {Patch::Delete, {38, {}, 0, 0, {}, 0}},
        {Patch::Delete, {45, {}, 0, 0, {}, 0}},
        {Patch::Delete, {46, {}, 0, 0, {}, 0}},
        {Patch::Delete, {47, {}, 0, 0, {}, 0}},
        {Patch::Delete, {48, {}, 0, 0, {}, 0}},
        {Patch::Retitle, {60, e2, 0, 0, {}, 0}},
        {Patch::AddWhenMissing,
         {69, u"Altteilsteuer"_s, -1, 0,
          u"Abwicklung der Altteilsteuer in der Kfz-Wirtschaft. Die Steuer wird direkt über das "
          "angegebene Steuerkonto gebucht. Das Konto darf nicht für andere USt-Fälle verwendet "
          "werden."_s,
          14}},
        {Patch::RetitleOrAdd,
         {70, u"Unentgeltliche Wertabgaben (Sonstige Leistungen nach § 3 Abs.9a UStG)"_s, 1, -19, x,
          15}},
        {Patch::AddWhenMissing,
         {71, u"Unentgeltliche Wertabgaben (Lieferungen nach § 3 Abs. 1b UStG)"_s, 1, -19, x, 16}},
        {Patch::Replace,
         {72, u"Vorsteuerbeträge aus Leistungen im Sinne des § 13b UStG"_s, -1, -1, {}, 1007}},
        {Patch::Replace, {55, u"Erwerbe im Sinne des § 13b,2(10) UStG"_s, 1, -39, m, 413}},
        {Patch::Replace,
         {39, u"Erwerbe im Sinne des § 13b,2(10) UStG (ohne VSt Abzug)"_s, 1, -1, m, 414}},
        {Patch::Replace,
         {53, u"Erwerbe im Sinne des § 13b,2(1u.5) UStG (ohne VSt Abzug)"_s, 1, -39, a, 409}},
        {Patch::Replace, {73, u"Erwerbe im Sinne des § 13b,2(1u.5) UStG"_s, 1, -39, a, 408}},
        {Patch::Replace,
         {54, u"Erwerbe im Sinne des §13b,2(2u.3) UStG (ohne VSt Abzug)"_s, 1, -39, s, 411}},
        {Patch::Replace, {74, u"Erwerbe im Sinne des §13b,2(2u.3) UStG"_s, 1, -39, s, 410}},
        {Patch::Replace,
         {75, u"Nicht steuerbare Umsätze (Leistungsort nicht in der EU)"_s, 0, -2,
          u"Die Angabe von Schlüsselkonten ist obligatorisch"_s, 308}},
        {Patch::Replace,
         {56, u"Erwerbe im Sinne des §13b,2(2-4,6-9) UStG (ohne VSt Abzug)"_s, 1, -39, b, 413}},
        {Patch::Replace, {76, u"Erwerbe im Sinne des §13b,2(2-4,6-9) UStG"_s, 1, -39, b, 412}},
        {Patch::Replace,
         {77, u"Erzielte Umsätze i.S. §13b,2(10)"_s, 0, -2,
          u"wenn Sie Mobilfunkgeräte oder ICs steuerfrei an Unternehmer liefern"_s, 111}},
        {Patch::Replace,
         {78, u"Erzielte Umsätze i.S. §13b,2(2-4,6-9)"_s, 0, -2,
          u"wenn Sie z.B. Bauleistungen steuerfrei an Unternehmer liefern"_s, 110}},
        {Patch::Replace,
         {79, u"§13b,1 Empfangene sonstige Leistungen von EU Unternehmen"_s, 1, -39, {}, 406}},
        {Patch::Replace,
         {80,
          u"§13b,1 Empfangene sonstige Leistungen von EU Unternehmen (ohne VSt)"_s,
          1,
          -39,
          {},
          407}},
    };

    const auto append = [this](const VatCase &c, const QString &title) {
        USTCASES.append();
        USTCASES.fieldByName(u"Schl"_s).setValue(c.schl);
        USTCASES.fieldByName(u"UStFall"_s).setValue(title);
        USTCASES.fieldByName(u"Satz"_s).setValue(c.satz);
        USTCASES.fieldByName(u"UStKonto"_s).setValue(c.konto);
        USTCASES.fieldByName(u"Erläuterung"_s).setValue(c.erlaeuterung);
        USTCASES.fieldByName(u"Nr"_s).setValue(c.nr);
        USTCASES.post();
    };
    const auto retitle = [this](const QString &title) {
        USTCASES.edit();
        USTCASES.fieldByName(u"UStFall"_s).setValue(title);
        USTCASES.post();
    };

    for (const auto &[patch, c] : patches) {
        switch (patch) {
        case Patch::AddWhenMissing:
            if (!USTCASES.findKey({c.schl}))
                append(c, c.title);
            break;
        case Patch::Retitle:
            if (USTCASES.findKey({c.schl}))
                retitle(c.title);
            break;
        case Patch::Delete:
        case Patch::Replace:
            while (USTCASES.findKey({c.schl}))
                USTCASES.deleteRecord();
            if (patch == Patch::Replace)
                append(c, c.title);
            break;
        case Patch::RetitleOrAdd:
            // An existing case 70 gets the new title; a new one is added under the old title.
            if (USTCASES.findKey({c.schl}))
                retitle(c.title);
            else
                append(c, u"Unentgeltliche Wertabgaben (§ 3 Abs.9a UStG)"_s);
            break;
        }
    }
}

// The rates of July 2020 and January 2021, each when its (rate key, date) is missing.
void TD_C1::addVatRates()
{
    struct Rate {
        int art;
        int ab;
        double satz;
        int schl;
    };
    const Rate rates[] = {
        {1, day(2020, 7, 1), 0.16, 160001},
        {2, day(2020, 7, 1), 0.05, 50002},
        {1, day(2021, 1, 1), 0.19, 190001},
        {2, day(2021, 1, 1), 0.07, 70002},
    };
    for (const Rate &rate : rates) {
        if (USTST.findKey({rate.art, rate.ab}))
            continue;
        USTST.append();
        USTST.fieldByName(u"Art"_s).setValue(rate.art);
        USTST.fieldByName(u"Ab"_s).setValue(rate.ab);
        USTST.fieldByName(u"Satz"_s).setValue(rate.satz);
        USTST.fieldByName(u"Schl"_s).setValue(rate.schl);
        USTST.post();
    }
}

// Settings of a new or migrated client, after `EMD` and `EUD` are open:
//   1. when setting 3 is missing, the old settings table of the previous program generation is
//      taken over (settings_migration.cpp);
//   2. the EU VAT rates of 2015 and their changes since, when the rate row of 201 is missing;
//   3. the first settings of the client and the per-user default when setting 3 was missing and
//      no old settings were taken over;
//   4. when setting 63 is missing, the old company table is taken over, or else the report
//      header written: the designation typed for a new client, "NEUER BETRIEB" without one.
void TD_C1::seedSettings()
{
    db::Database &database = books();
    const bool hasCurrency = hasSetting(database, u"emd"_s, 3);

    // Step 1:
    const bool migrated = !hasCurrency && edatuebernehmen() == 0;

    // Step 2:
    // A cost centre 1 of an older file holds number 201 too: only a rate row counts.
    const bool hasEuRates = database
                                .selectValue(u"SELECT 1 FROM emd WHERE "_s +
                                                 QString::fromUtf16(euRateRowSql) + u" LIMIT 1"_s,
                                             QVariantMap{{u"art"_s, 201}})
                                .isValid();
    if (!hasEuRates) {
        struct EuRate {
            const char16_t *land;
            const char16_t *reduced;
            double standard;
        };
        static const EuRate euRates[] = {
            {u"BE", u"0,06", 0.21},  {u"BG", u"0,09", 0.20}, {u"CZ", u"0,10", 0.21},
            {u"DK", u"", 0.25},      {u"DE", u"0,07", 0.19}, {u"EE", u"0,09", 0.20},
            {u"EL", u"0,065", 0.23}, {u"ES", u"0,04", 0.21}, {u"FR", u"0,055", 0.20},
            {u"HR", u"0,05", 0.25},  {u"IE", u"0,09", 0.23}, {u"IT", u"0,04", 0.21},
            {u"CY", u"0,05", 0.19},  {u"LV", u"0,12", 0.21}, {u"LT", u"0,09", 0.21},
            {u"LU", u"0,03", 0.17},  {u"HU", u"0,05", 0.27}, {u"MT", u"0,05", 0.18},
            {u"NL", u"0,06", 0.21},  {u"AT", u"0,10", 0.20}, {u"PL", u"0,05", 0.23},
            {u"PT", u"0,06", 0.23},  {u"RO", u"0,09", 0.24}, {u"SI", u"0,095", 0.22},
            {u"SK", u"0,10", 0.20},  {u"FI", u"0,10", 0.24}, {u"SE", u"0,06", 0.25},
            {u"UK", u"0,05", 0.20},
        };
        int art = 201;
        for (const EuRate &rate : euRates) {
            appendSetting(EMD, {art++,
                                day(2015, 1, 1),
                                QString::fromUtf16(rate.reduced),
                                {},
                                QString::fromUtf16(rate.land),
                                rate.standard});
        }
        // The changes since 2015, each dated from its first day. The reduced rate stays the one
        // of 2015 while the member state keeps it.
        struct EuRateChange {
            int art;
            int year, month;
            const char16_t *reduced;
            double standard;
        };
        static const EuRateChange euRateChanges[] = {
            {207, 2016, 1, u"0,06", 0.23}, {207, 2016, 6, u"0,06", 0.24},
            {223, 2016, 1, u"0,09", 0.20}, {223, 2017, 1, u"0,09", 0.19},
            {219, 2019, 1, u"0,09", 0.21}, {205, 2020, 7, u"0,05", 0.16},
            {211, 2020, 9, u"0,09", 0.21}, {205, 2021, 1, u"0,07", 0.19},
            {211, 2021, 3, u"0,09", 0.23}, {216, 2023, 1, u"0,03", 0.16},
            {203, 2024, 1, u"0,12", 0.21}, {206, 2024, 1, u"0,09", 0.22},
            {216, 2024, 1, u"0,03", 0.17}, {226, 2024, 9, u"0,10", 0.255},
            {225, 2025, 1, u"0,05", 0.23}, {206, 2025, 7, u"0,09", 0.24},
            {223, 2025, 8, u"0,11", 0.21},
        };
        for (const EuRateChange &change : euRateChanges) {
            appendSetting(EMD, {change.art,
                                day(change.year, change.month, 1),
                                QString::fromUtf16(change.reduced),
                                {},
                                QString::fromUtf16(euRates[change.art - 201].land),
                                change.standard});
        }
    }

    // Step 3:
    if (!hasCurrency && !migrated) {
        const int chart = kontenrahmen;
        // A client whose books begin with the euro keeps them in euros from the start; only one
        // whose fiscal years reach before 2002 keeps the mark as its first system currency, to
        // which the euro is added when it is shown.
        const SettingRow systemwaehrung =
            wjbeginn >= day(2002, 1, 1)
                ? SettingRow{3, day(2002, 1, 1), u"EUR"_s, {}, u"Systemwaehrung"_s, 1.0}
                : SettingRow{3, day(1948, 7, 18), u"DM"_s, {}, u"Systemwaehrung"_s, 1.0};
        const std::vector<SettingRow> first = {
            {2, day(1950, 1, 1), u"1"_s, {}, u"USt-Verfahren"_s, {}},
            systemwaehrung,
            {4, 0, QString::number(kontenrahmen), {}, u"Kontenrahmen"_s, {}},
            {5, 0, QString::number(gesellschaftsform), {}, u"Gesellschaftsform"_s, {}},
            {124, 0, QString::number(laenderkennung), {}, u"Land 0=D,1=A,2=CH"_s, {}},
            {32, 0, {}, reminderText(), u"Text Zahlungserinnerung"_s, {}},
            {33, 0, {}, firstDunningText(), u"Text 1. Mahnung"_s, {}},
            {34, 0, {}, secondDunningText(), u"Text 2. Mahnung"_s, {}},
            {60, 0, u"1"_s, {}, u"§13b,4"_s, {}},
            {121, 0, abrechnung != 0 ? u"1"_s : u"0"_s, {}, u"EA Rechnung?"_s, {}},
            {122, int(wjbeginn), {}, {}, u"Beginn des Wirtschaftsjahrs"_s, {}},
        };
        for (const SettingRow &row : first)
            appendSetting(EMD, row);
        // The legal-form group and the currencies are read when `EMD` opens, before a new client
        // has settings 3 and 5.
        gsfk = qint16(rechtsformgruppe(gesellschaftsform));
        waehrungenladen();
        for (const auto &[nr, text] : chartTexts(database, chart, 2))
            appendSetting(EMD, {900 + nr, day(1950, 1, 1), {}, text, u"Kontengruppe"_s, {}});
        const std::vector<SettingRow> groups = {
            {1000, 0, {}, u"Debitoren"_s, u"Kontengruppe"_s, {}},
            {1001, 0, {}, u"Kreditoren"_s, u"Kontengruppe"_s, {}},
            {1002, 0, {}, u"Sonstige Kontokorrente"_s, u"Kontengruppe"_s, {}},
            {1010, 0, {}, u"Darlehen"_s, u"Kontengruppe"_s, {}},
            {1020, 0, {}, u"Anlagen"_s, u"Kontengruppe"_s, {}},
        };
        for (const SettingRow &row : groups)
            appendSetting(EMD, row);
        for (const auto &[nr, text] : chartTexts(database, chart, 3))
            appendSetting(EMD, {1100 + nr / 10, day(1950, 1, 1), {}, text, u"Kontenklasse"_s, {}});
        const std::vector<SettingRow> classes = {
            {1110, 0, {}, u"Kontokorrente"_s, u"Kontenklasse"_s, {}},
            {1111, 0, {}, u"Langfriste Ford. und Verb."_s, u"Kontenklasse"_s, {}},
            {1112, 0, {}, u"Anlagen"_s, u"Kontenklasse"_s, {}},
        };
        for (const SettingRow &row : classes)
            appendSetting(EMD, row);

        // New document numbers continue after the highest of the year.
        if (!hasSetting(userBooks(), u"eud"_s, 1)) {
            EUD.append();
            EUD.fieldByName(u"art"_s).setValue(1);
            EUD.fieldByName(u"ab"_s).setValue(0);
            EUD.fieldByName(u"texta"_s).setValue(u"2"_s);
            EUD.fieldByName(u"descr"_s).setValue(u"Belegfortschreibung"_s);
            EUD.post();
        }
    }

    // Step 4:
    // A client created just now is headed by the designation typed for it in "Neuer Mandant"; the
    // placeholder remains for a client without one.
    if (!hasSetting(database, u"emd"_s, 63) && betriebuebernehmen() != 0) {
        const QString kopf =
            kopfzeile.trimmed().isEmpty() ? u"NEUER BETRIEB"_s : kopfzeile.trimmed();
        appendSetting(EMD, {63, 0, {}, kopf, u"Kopfzeile"_s, {}});
    }
}

// The base-amount accounts of the tax keys (chart rows of kind 5), when `USTBMKTN` was just
// created. The chart number is read again from setting 4. Skipped on failure.
void TD_C1::fillBaseAmountAccounts()
{
    const QVariant stored = books().selectValue(u"SELECT texta FROM emd WHERE art = :art"_s,
                                                QVariantMap{{u"art"_s, 4}});
    if (stored.isValid())
        kontenrahmen = qint16(stored.toString().trimmed().toInt());
    for (const std::vector<int> &row : chartRows(books(), u"nr, akt"_s, kontenrahmen, 5)) {
        skippedOnFailure(USTBMKTN, [&] {
            USTBMKTN.append();
            USTBMKTN.fieldByName(u"Konto"_s).setValue(row[0]);
            USTBMKTN.fieldByName(u"Schl"_s).setValue(row[1]);
            USTBMKTN.post();
        });
    }
}

// The position "davon xx.xx.xxxx - xx.xx.xxxx" under 210700, at every opening when missing.
void TD_C1::addBilPosition210701()
{
    if (BIL.findKey({210701}))
        return;
    BIL.append();
    BIL.fieldByName(u"Bilpos"_s).setValue(210701);
    BIL.fieldByName(u"Standard"_s).setValue(28);
    BIL.fieldByName(u"StehtUnter"_s).setValue(210700);
    BIL.fieldByName(u"Ebene"_s).setValue(4);
    BIL.fieldByName(u"Darstellung"_s).setValue(0);
    BIL.fieldByName(u"Anlagenspiegel"_s).setValue(false);
    BIL.fieldByName(u"Fristen"_s).setValue(false);
    BIL.fieldByName(u"Detailausweis"_s).setValue(false);
    BIL.fieldByName(u"Text"_s).setValue(u"davon xx.xx.xxxx - xx.xx.xxxx"_s);
    BIL.post();
}

// The tax accounts per rate key and VAT case from the chart (rows of kind 6), when `ustsaktn`
// was just created: an existing (rate, case) row gets the account, a missing one is appended.
// Skipped on failure.
void TD_C1::fillTaxAccounts()
{
    USTSAKTN.setIndexName(u"idxPrimaryKey"_s);
    for (const std::vector<int> &row : chartRows(books(), u"nr, akt, abp"_s, chartOr2(), 6)) {
        const int fall = row[0];
        const int satzindex = row[1];
        const int konto = row[2];
        skippedOnFailure(USTSAKTN, [&] {
            if (USTSAKTN.findKey({satzindex, fall})) {
                USTSAKTN.edit();
            } else {
                USTSAKTN.append();
                USTSAKTN.fieldByName(u"Satzindex"_s).setValue(satzindex);
                USTSAKTN.fieldByName(u"Fall"_s).setValue(fall);
            }
            USTSAKTN.fieldByName(u"Konto"_s).setValue(konto);
            USTSAKTN.post();
        });
    }
    USTSAKTN.setIndexName(u"KONTO_"_s);
}

// Default tax accounts, at every opening: for every rate row of the rate keys 1 and 2 (the first
// row always), the cases below get a row in `ustsaktn` when they have none, with the tax account
// of case 3 (sales), case 4 (input tax) or 0.
void TD_C1::completeTaxAccounts()
{
    const auto accountOf = [this](int schl) {
        return USTCASES.findKey({schl}) ? USTCASES.fieldByName(u"UStKonto"_s).asInteger() : 0;
    };
    const int account3 = accountOf(3);
    const int account4 = accountOf(4);
    const auto defaultAccount = [&](int fall) -> std::optional<int> {
        switch (fall) {
        case 16:
        case 17:
        case 18:
        case 19:
        case 24:
        case 39:
        case 63:
            return account3;
        case 29:
        case 30:
        case 31:
        case 62:
        case 72:
            return account4;
        case 41:
        case 42:
            return 0;
        default:
            return std::nullopt;
        }
    };

    USTSAKTN.setIndexName(u"idxPrimaryKey"_s);
    USTST.first();
    bool firstRow = true;
    while (!USTST.eof() && (firstRow || USTST.fieldByName(u"Art"_s).asInteger() <= 2)) {
        firstRow = false;
        const int satzindex = USTST.fieldByName(u"Schl"_s).asInteger();
        for (int fall = 16; fall <= 80; ++fall) {
            const std::optional<int> konto = defaultAccount(fall);
            if (!konto || USTSAKTN.findKey({satzindex, fall}))
                continue;
            USTSAKTN.append();
            USTSAKTN.fieldByName(u"Satzindex"_s).setValue(satzindex);
            USTSAKTN.fieldByName(u"Fall"_s).setValue(fall);
            USTSAKTN.fieldByName(u"Konto"_s).setValue(*konto);
            USTSAKTN.post();
        }
        USTST.next();
    }
    USTSAKTN.refresh();
}

} // namespace zelto::datamodule
