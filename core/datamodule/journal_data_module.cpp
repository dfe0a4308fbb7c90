// Creation of the journal data module, its data sets and events, `postall` and `SetJournalsatz`.

#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_table_rules.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

TD_B1::TD_B1(TD_C1 &c1)
    : J(c1.books(), u"J"_s), K(c1.books(), u"K"_s), JA(c1.books()), J2(c1.books(), u"J"_s),
      K2(c1.books(), u"K"_s), KLISTE(c1.books(), u"K"_s), KTNLISTE(c1.books()),
      KTNANZAHL(c1.books()), KTNLISTE1(c1.books()), KTOBLATT(c1.books(), u"ktoblatt"_s),
      QUERY2(c1.books()), OPLISTE(c1.books()), MAHN(c1.books(), u"MAHN"_s),
      DTA(c1.books(), u"DTA"_s), BM(c1.books(), u"BM"_s), FATexte(c1.books(), u"FATexte"_s),
      BIL(c1.books(), u"BIL"_s), TM(c1.books(), u"EMD"_s), WAEHRUNGEN(c1.books(), u"EMD"_s),
      SYSWAEHRUNG(c1.books(), u"EMD"_s), KS(c1.books(), u"EMD"_s), KA(c1.books(), u"EMD"_s),
      KtoGr(c1.books(), u"EMD"_s), KtoKl(c1.books(), u"EMD"_s), USTST(c1.books(), u"USTST"_s),
      USTCASES(c1.books(), u"ustcases"_s), USTBMKTN(c1.books(), u"USTBMKTN"_s),
      USTSAKTN(c1.books(), u"ustsaktn"_s), m_c1(c1)
{
    J.setIndexName(u"idxPrimaryKey"_s);
    K.setIndexName(u"idxPrimaryKey"_s);
    // The names and balances of the two accounts of a row, filled by the display rules.
    J.addCalculatedField(u"SollBez"_s, db::FieldType::String, 60);
    J.addCalculatedField(u"HabenBez"_s, db::FieldType::String, 60);
    J.addCalculatedField(u"SollSaldo"_s, db::FieldType::Float);
    J.addCalculatedField(u"HabenSaldo"_s, db::FieldType::Float);
    wireEvents();
    D_B1DataSets();
    D_B1Create();
    D_B1 = this;
}

TD_B1::~TD_B1()
{
    if (D_B1 == this)
        D_B1 = nullptr;
    try {
        sbaufraeumen();
    } catch (const std::exception &) {
        // An unfinished compound booking that cannot be discarded stays; closing goes on.
    }
    for (db::DataSet *dataSet : dataSets()) {
        try {
            dataSet->close();
        } catch (const std::exception &) {
            // A data set refusing to close must not keep the client from closing.
        }
    }
}

// Creation:
//   1. the data sets are on the database of the books (in memory mode "MEMORY"), given at
//      construction;
//   2. no abandoned row, no pending flags;
//   3. `J`, `K`, `KLISTE`, `DTA` and `BM` opened when their tables exist;
//   4. today as the default document date, no compound booking.
void TD_B1::D_B1Create()
{
    // Step 2:
    appendnr = -1;
    neuerrecord = false;
    saldenneubuchen = false;
    jainprocess = false;
    // Step 3:
    for (db::Table *table : {&J, &K, &KLISTE, &DTA, &BM})
        openIfExists(*table);
    // Step 4:
    lastbelegdatum = routines::heute();
    sb_saldendifferenz = 0;
    sb_merker = -1;
    stornierenbuchung = false;
    makrobuchung = false;
}

void TD_B1::openIfExists(db::Table &table)
{
    if (table.exists())
        table.open();
}

// The posting rules of a row attach to `J.beforePost` and `J.afterPost`.
void TD_B1::wireEvents()
{
    J.afterOpen = [this](db::DataSet &ds) { JAfterOpen(ds); };
    J.onNewRecord = [this](db::DataSet &ds) { JNewRecord(ds); };
    J.beforeCancel = [this](db::DataSet &ds) { JBeforeCancel(ds); };
    J.afterScroll = [this](db::DataSet &ds) { JAfterScroll(ds); };
    // A failed store drops the pending change silently; the data set is back on its stored row.
    const auto dropOnError = [](db::DataSet &, const db::DbError &, db::DataAction &action) {
        action = db::DataAction::Abort;
    };
    J.onPostError = dropOnError;
    K.onPostError = dropOnError;
    wireBookingRules();
    wireAccountRules();
}

void TD_B1::JAfterOpen(db::DataSet &dataSet)
{
    static const QStringList required = {u"Zaehler"_s,      u"Belegdatum"_s,    u"Buchungsdatum"_s,
                                         u"Soll"_s,         u"Haben"_s,         u"Nettobetrag"_s,
                                         u"Bruttobetrag"_s, u"Ustsatz"_s,       u"Ustart"_s,
                                         u"UStSollkonto"_s, u"USthabenkonto"_s, u"Steuerbetrag"_s};
    for (const QString &name : required)
        dataSet.fieldByName(name).required = true;
    dataSet.fieldByName(u"Zaehler"_s).setDisplayLabel(u"Buchung"_s);
    dataSet.fieldByName(u"Belegdatum"_s).setDisplayLabel(u"Datum"_s);
    dataSet.fieldByName(u"Ustsatz"_s).setDisplayLabel(u"USt"_s);
    dataSet.fieldByName(u"UStSollkonto"_s).setDisplayLabel(u"StKto S"_s);
    dataSet.fieldByName(u"USthabenkonto"_s).setDisplayLabel(u"StKto H"_s);
    for (const QString &hidden : {u"Buchungsdatum"_s, u"Ustart"_s, u"Art"_s})
        dataSet.fieldByName(hidden).visible = false;
    dataSet.fieldByName(u"Beleg"_s).alignment = Qt::AlignRight | Qt::AlignVCenter;

    db::Field &belegdatum = dataSet.fieldByName(u"Belegdatum"_s);
    belegdatum.onSetText = [this](db::Field &f, const QString &text) {
        JBelegdatumSetText(f, text);
    };
    belegdatum.onValidate = [this](db::Field &f) { JBelegdatumValidate(f); };
    dataSet.fieldByName(u"Soll"_s).onValidate = [this](db::Field &f) { JSollValidate(f); };
    dataSet.fieldByName(u"Haben"_s).onValidate = [this](db::Field &f) { JHabenValidate(f); };
    wireJournalTexts(dataSet);
}

void TD_B1::postall()
{
    for (db::Table *table : tables()) {
        if (table->state() != db::DataSetState::Edit && table->state() != db::DataSetState::Insert)
            continue;
        try {
            table->post();
        } catch (const std::exception &) {
            // A row that cannot be stored stays with its data set; the others still go.
        }
    }
    for (db::DataSet *dataSet : m_c1.dataSets()) {
        if (!dataSet->active() || !dataSet->canModify())
            continue;
        try {
            dataSet->refresh();
        } catch (const std::exception &) {
            // Refreshing is a courtesy to the next reader; a failure changes no data.
        }
    }
}

void TD_B1::SetJournalsatz(TJournalsatz &js)
{
    const auto text = [this](const QString &name) {
        return J.fieldByName(name).asString().left(journalsatzTextMax);
    };
    const auto integer = [this](const QString &name) { return J.fieldByName(name).asInteger(); };
    const auto number = [this](const QString &name) { return J.fieldByName(name).asFloat(); };
    js.zaehler = integer(u"Zaehler"_s);
    js.belegdatum = J.fieldByName(u"Belegdatum"_s).asDateTime();
    js.buchungsdatum = J.fieldByName(u"Buchungsdatum"_s).asDateTime();
    js.beleg = J.fieldByName(u"Beleg"_s).asString().left(6);
    js.soll = integer(u"Soll"_s);
    js.haben = integer(u"Haben"_s);
    js.netto = number(u"Nettobetrag"_s);
    js.brutto = number(u"Bruttobetrag"_s);
    js.ustsatz = number(u"Ustsatz"_s);
    js.ustart = integer(u"Ustart"_s);
    js.erfolgsrechnung = text(u"Erfolgsrechnung"_s);
    js.Kommentar = text(u"Kommentar"_s);
    js.ustsoll = integer(u"UStSollkonto"_s);
    js.usthaben = integer(u"USthabenkonto"_s);
    js.steuerbetrag = number(u"Steuerbetrag"_s);
    js.art = quint16(integer(u"Art"_s));
    js.bmimhaben = qint16(integer(u"Bmih"_s));
    const auto vkto = [this](int kto) {
        const Kontodaten *konto = m_c1.kontodaten(kto);
        return konto ? konto->vkto : 0;
    };
    js.sollvkto = vkto(js.soll);
    js.habenvkto = vkto(js.haben);
    if (js.sollvkto == js.habenvkto) {
        js.sollvkto = 0;
        js.habenvkto = 0;
    }
}

} // namespace zelto::datamodule
