// The further data sets of the journal data module: second cursors over journal and accounts,
// the account and open-item lists, the account sheet, dunning rows, payment orders, booking
// macros, filing proofs, the balance-sheet positions, the views over number ranges of the
// settings store `EMD` and the VAT tables.
//
// Each view over `EMD` shows exactly the settings numbers of its range, also rows that other
// parts of the program store there, except that the cost-centre and cost-type views leave out the
// EU rates, partner and parent records and business id sharing their numbers. The display and
// entry texts of the fields (view_texts.h) attach when a data set opens; the rules of the VAT
// tables live in vat_table_rules.h.

#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_table_rules.h"
#include "core/datamodule/view_texts.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QDate>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Number ranges of the views over `EMD`.
constexpr int kostenstelleVon = 200;
constexpr int kostenstelleBis = 499;
constexpr int kostenartVon = 500;
constexpr int kostenartBis = 799;
constexpr int waehrungenArt = 123;
constexpr int systemwaehrungArt = 3;

void onIndex(db::Table &table)
{
    table.setIndexName(u"idxPrimaryKey"_s);
}

void filtered(db::Table &table, const QString &filter)
{
    onIndex(table);
    table.setFilter(filter);
    table.setFiltered(true);
}

} // namespace

std::vector<db::Table *> TD_B1::tables()
{
    return {&J,   &K,     &J2,      &K2,    &KLISTE,   &KTNLISTE1,  &KTOBLATT,    &MAHN,
            &DTA, &BM,    &FATexte, &BIL,   &TM,       &WAEHRUNGEN, &SYSWAEHRUNG, &KS,
            &KA,  &KtoGr, &KtoKl,   &USTST, &USTCASES, &USTBMKTN,   &USTSAKTN};
}

std::vector<db::DataSet *> TD_B1::dataSets()
{
    std::vector<db::DataSet *> all = {&JA, &KTNLISTE, &KTNANZAHL, &QUERY2, &OPLISTE};
    for (db::Table *table : tables())
        all.push_back(table);
    return all;
}

void TD_B1::D_B1DataSets()
{
    JA.setSql(u"SELECT * FROM J WHERE zaehler=1"_s);
    onIndex(J2);
    onIndex(K2);
    onIndex(KLISTE);
    KTNLISTE.setSql(u"SELECT ktonr, bezeichnung, bilpos, letztebuchung, saldo, matchcode FROM k"_s);
    KTNANZAHL.setSql(u"SELECT count(*) as anzahl FROM k"_s);
    KTNLISTE1.setTableName(u"ANSWER4"_s);
    KTOBLATT.setIndexFieldNames(u"Datum;Nummer;ZUS"_s);
    QUERY2.setSql(u"SELECT art, nr, text, bp, ust, ea FROM kr WHERE kr=1"_s);
    QUERY2.afterOpen = [this](db::DataSet &ds) { wireStandardChartTexts(ds, m_c1.isEA()); };
    OPLISTE.setSql(u"select op.kunde, k.bezeichnung, op.verzug, op.offen, op.ref from op, k"
                   u" where k.ktonr=op.kunde"_s);

    // The dunning list: the filter is kept for the windows that switch it on.
    MAHN.setIndexName(u"Ku"_s);
    MAHN.setFilter(u"FAELLIG AND NOT ERLEDIGT"_s);
    MAHN.addCalculatedField(u"Kundenname"_s, db::FieldType::String, 60);
    MAHN.addCalculatedField(u"Tage"_s, db::FieldType::Integer);
    MAHN.addCalculatedField(u"Mahnbetrag"_s, db::FieldType::Float);
    MAHN.addCalculatedField(u"Mahnart"_s, db::FieldType::Integer);
    MAHN.addCalculatedField(u"mahndatum"_s, db::FieldType::Date);
    MAHN.afterOpen = [this](db::DataSet &ds) { wireMahnTexts(ds, m_c1); };

    DTA.setIndexFieldNames(u"Nummer;Faellig;Referenz"_s);
    DTA.afterOpen = [this](db::DataSet &ds) { wireDtaTexts(ds, m_c1); };
    onIndex(BM);
    onIndex(FATexte);
    FATexte.afterOpen = [](db::DataSet &ds) { wireFaTexteTexts(ds); };

    // Positions come from the reference data: never added, never deleted.
    BIL.setIndexFieldNames(u"Bilpos"_s);
    BIL.afterOpen = [](db::DataSet &ds) { wireBilTexts(ds); };
    BIL.afterInsert = [](db::DataSet &ds) { ds.cancel(); };
    BIL.beforeDelete = [](db::DataSet &) { throw db::Abort(); };

    filtered(TM, u"(Art>=800) AND (Art<900)"_s);
    TM.afterInsert = [](db::DataSet &ds) { ds.cancel(); };
    filtered(WAEHRUNGEN, u"Art=123"_s);
    WAEHRUNGEN.onNewRecord = [this](db::DataSet &ds) { WAEHRUNGENNewRecord(ds); };
    WAEHRUNGEN.afterOpen = [this](db::DataSet &ds) { wireCurrencyTexts(ds, m_c1, false); };
    filtered(SYSWAEHRUNG, u"Art=3"_s);
    SYSWAEHRUNG.onNewRecord = [this](db::DataSet &ds) { SYSWAEHRUNGNewRecord(ds); };
    SYSWAEHRUNG.afterOpen = [this](db::DataSet &ds) { wireCurrencyTexts(ds, m_c1, true); };
    filtered(KS, u"(Art>=200)AND(Art<500)"_s);
    // Set before opening, so that the first rows read are already without the EU rates and the
    // business id.
    hideSharedNumberRows(KS);
    // The description marks the row as a cost centre whatever date it gets later.
    KS.afterInsert = [this](db::DataSet &ds) {
        ds.fieldByName(u"descr"_s).setAsString(u"Kostenstelle"_s);
        freieNummerAnlegen(ds, kostenstelleVon, kostenstelleBis);
    };
    filtered(KA, u"(Art>=500)AND(Art<800)"_s);
    // Without the partner and parent records.
    hideSharedNumberRows(KA);
    KA.afterInsert = [this](db::DataSet &ds) {
        freieNummerAnlegen(ds, kostenartVon, kostenartBis);
    };
    filtered(KtoGr, u"(Art>=900)AND(Art<1100)"_s);
    filtered(KtoKl, u"(Art>=1100)AND(Art<1120)"_s);
    const std::pair<db::Table *, SettingsView> settingsViews[] = {
        {&TM, SettingsView::TM},       {&KS, SettingsView::KS},       {&KA, SettingsView::KA},
        {&KtoGr, SettingsView::KtoGr}, {&KtoKl, SettingsView::KtoKl},
    };
    for (const auto &[view, kind] : settingsViews) {
        view->afterOpen = [kind](db::DataSet &ds) { wireSettingsViewTexts(ds, kind); };
    }

    // A refused store drops the pending change without a message (the data set is back on its
    // stored row).
    const auto dropOnError = [](db::DataSet &, const db::DbError &, db::DataAction &action) {
        action = db::DataAction::Abort;
    };
    for (db::Table *table : {&WAEHRUNGEN, &SYSWAEHRUNG, &KS, &KA, &KtoGr, &KtoKl, &BM, &FATexte})
        table->onPostError = dropOnError;

    // VAT tables: their rules filter the rates to one key and add the calculated fields.
    onIndex(USTST);
    USTCASES.setIndexName(u"Nr_"_s);
    USTCASES.setFilter(u"Nr>0"_s);
    USTCASES.setFiltered(true);
    USTBMKTN.setIndexName(u"nachSchl"_s);
    USTSAKTN.setIndexName(u"Fall_"_s);
    m_vatTables = std::make_unique<VatTableRules>(m_c1, USTST, USTCASES, USTBMKTN, USTSAKTN);
    const auto folgen = [this](db::DataSet &) { ustbmktnAufFall(); };
    USTCASES.afterScroll = folgen;
    USTCASES.afterPost = folgen;
    USTCASES.afterClose = folgen;
    USTBMKTN.afterOpen = folgen;
}

void TD_B1::WAEHRUNGENNewRecord(db::DataSet &dataSet)
{
    dataSet.fieldByName(u"Art"_s).setAsInteger(waehrungenArt);
    dataSet.fieldByName(u"Ab"_s).setAsDate(db::dayNumber(QDate(1950, 1, 1)));
    dataSet.fieldByName(u"TextA"_s).setAsString(u"xxx"_s);
    dataSet.fieldByName(u"WertA"_s).setAsFloat(10000);
}

void TD_B1::SYSWAEHRUNGNewRecord(db::DataSet &dataSet)
{
    dataSet.fieldByName(u"Art"_s).setAsInteger(systemwaehrungArt);
}

// The number is stored at once so that the row exists under it, then the row goes back into
// edit state for its texts. With every number of the range in use the new row is dropped.
void TD_B1::freieNummerAnlegen(db::DataSet &dataSet, int von, int bis)
{
    db::Query belegt(m_c1.books(), u"SELECT DISTINCT art FROM emd WHERE art >= :von AND"
                                   u" art <= :bis ORDER BY art"_s);
    belegt.setParam(u"von"_s, von);
    belegt.setParam(u"bis"_s, bis);
    belegt.open();
    int frei = von;
    for (; !belegt.eof() && belegt.field(0).asInteger() == frei; belegt.next())
        ++frei;
    belegt.close();
    if (frei > bis) {
        dataSet.cancel();
        return;
    }
    dataSet.fieldByName(u"Art"_s).setAsInteger(frei);
    dataSet.post();
    dataSet.edit();
}

void TD_B1::ustbmktnAufFall()
{
    if (!USTBMKTN.active())
        return;
    if (USTCASES.active() && !USTCASES.isEmpty()) {
        const int schl = USTCASES.fieldByName(u"Schl"_s).asInteger();
        USTBMKTN.setRange({schl}, {schl});
    } else {
        // No case, no accounts: an empty range.
        USTBMKTN.setRange({1}, {0});
    }
}

} // namespace zelto::datamodule
