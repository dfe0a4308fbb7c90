#include "core/datamodule/vat_table_rules.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_queries.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <cmath>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// The default tax-account rows of a new rate index: the case and whose account it takes
// (3 output tax, 4 input tax, 0 none).
struct DefaultRow {
    int fall;
    int kontoVonFall;
};
constexpr DefaultRow defaultRows[] = {
    {16, 3}, {17, 3}, {18, 3}, {19, 3}, {24, 3}, {29, 4}, {30, 4}, {31, 4}, {41, 0}, {42, 0},
    {53, 0}, {55, 0}, {62, 4}, {63, 3}, {73, 3}, {74, 3}, {76, 3}, {79, 3}, {72, 4},
};

// The VAT procedure codes of setting 2 in the order of the settings dialog's choice list.
struct Verfahren {
    int code;
    const char16_t *text;
};
constexpr Verfahren verfahren[] = {
    {0, u"Keine"},
    {1, u"Soll (Standard)"},
    {6, u"Soll (§23 UStG)"},
    {7, u"Soll (§23a UStG)"},
    {2, u"Ist (Standard)"},
    {16, u"Ist (§23 UStG)"},
    {17, u"Ist (§23a UStG)"},
    {3, u"Pauschal (§24 UStG)"},
};

QString tabelle(const db::Table &table)
{
    return db::quoteIdentifier(table.tableName());
}

} // namespace

VatTableRules::VatTableRules(TD_C1 &c1, db::Table &USTST, db::Table &USTCASES, db::Table &USTBMKTN,
                             db::Table &USTSAKTN)
    : m_c1(c1), m_ustst(USTST), m_ustcases(USTCASES), m_ustbmktn(USTBMKTN), m_ustsaktn(USTSAKTN)
{
    m_ustst.onNewRecord = [this](db::DataSet &ds) { USTSTNewRecord(ds); };
    m_ustst.onFilterRecord = [this](db::DataSet &ds, bool &accept) {
        USTSTFilterRecord(ds, accept);
    };
    m_ustst.setFiltered(true);
    m_ustst.beforePost = [this](db::DataSet &ds) { USTSTBeforePost(ds); };
    m_ustst.afterPost = [this](db::DataSet &ds) { USTSTAfterPost(ds); };
    m_ustst.beforeDelete = [this](db::DataSet &ds) { USTSTBeforeDelete(ds); };
    // The stored row being edited, which the test for a second rate of its date passes over.
    m_ustst.beforeEdit = [this](db::DataSet &ds) { m_satzzeile = ds.bookmark().rowId; };
    m_ustst.beforeInsert = [this](db::DataSet &) { m_satzzeile = 0; };
    m_ustst.afterOpen = [](db::DataSet &ds) {
        db::Field &satz = ds.fieldByName(u"Satz"_s);
        satz.onGetText = USTSTSatzGetText;
        satz.onSetText = USTSTSatzSetText;
    };

    m_ustcases.afterOpen = [](db::DataSet &ds) {
        ds.fieldByName(u"UStKonto"_s).onGetText = USTCASESUSTKONTOGetText;
    };

    if (!m_ustbmktn.active() && !m_ustbmktn.findField(u"bez"_s))
        m_ustbmktn.addCalculatedField(u"bez"_s, db::FieldType::String, 60);
    m_ustbmktn.onCalcFields = [this](db::DataSet &ds) { USTBMKTNCalcFields(ds); };
    m_ustbmktn.onNewRecord = [this](db::DataSet &ds) { USTBMKTNNewRecord(ds); };

    if (!m_ustsaktn.active() && !m_ustsaktn.findField(u"satz"_s))
        m_ustsaktn.addCalculatedField(u"satz"_s, db::FieldType::Float);
    m_ustsaktn.onCalcFields = [this](db::DataSet &ds) { USTSAKTNCalcFields(ds); };
    m_ustsaktn.onNewRecord = [this](db::DataSet &ds) { USTSAKTNNewRecord(ds); };
    m_ustsaktn.afterOpen = [](db::DataSet &ds) {
        ds.fieldByName(u"satz"_s).onGetText = USTSTSatzGetText;
    };
}

void VatTableRules::setTag(int tag)
{
    Tag = tag;
    if (m_ustst.active())
        m_ustst.refresh();
}

int VatTableRules::satzindex(double satz, int art)
{
    return int(std::nearbyint(satz * 1000000)) + art;
}

void VatTableRules::USTSTNewRecord(db::DataSet &dataSet)
{
    dataSet.fieldByName(u"Art"_s).setAsInteger(Tag);
}

void VatTableRules::USTSTFilterRecord(db::DataSet &dataSet, bool &accept)
{
    accept = dataSet.fieldByName(u"Art"_s).asInteger() == Tag;
}

// Storing a rate. A rate that cannot be stored is refused with a message and stays in the grid
// to be corrected or deleted:
//   1. a rate needs its valid-from date;
//   2. a negative rate, or one above 0 and below 1 %, is refused; 0 % is a real rate
//      (photovoltaic supplies since 2023);
//   3. a kind has one rate per date;
//   4. the rate index.
void VatTableRules::USTSTBeforePost(db::DataSet &dataSet)
{
    // Step 1:
    const db::Field &ab = dataSet.fieldByName(u"Ab"_s);
    if (ab.isNull() || ab.asDate() <= 0)
        throw db::DbError(u"Bitte geben Sie das Datum ein, ab dem der Steuersatz gilt."_s);
    // Step 2:
    const double satz = dataSet.fieldByName(u"Satz"_s).asFloat();
    if (satz < 0 || (satz > 0 && satz < 0.01))
        throw db::DbError(u"Ein Steuersatz von %1 % wird nicht gespeichert: ein Satz beträgt 0 % "
                          u"oder mindestens 1 %."_s.arg(prozenttext(satz)));
    // Step 3:
    const int art = dataSet.fieldByName(u"Art"_s).asInteger();
    const qint64 zeile = dataSet.state() == db::DataSetState::Edit ? m_satzzeile : 0;
    const auto *table = dynamic_cast<const db::Table *>(&dataSet);
    if (table &&
        dataSet.database()
            .selectValue(u"SELECT 1 FROM "_s + tabelle(*table) +
                             u" WHERE Art = :art AND Ab = :ab AND rowid <> :zeile LIMIT 1"_s,
                         QVariantMap{{u"art"_s, art}, {u"ab"_s, ab.asDate()}, {u"zeile"_s, zeile}})
            .isValid())
        throw db::DbError(u"Für diese Steuersatzart gibt es ab %1 schon einen Steuersatz."_s.arg(
            routines::datumttmmjjjj(ab.asDate())));
    // Step 4:
    dataSet.fieldByName(u"Schl"_s).setAsInteger(satzindex(satz, art));
}

// After storing a rate of the standard or reduced key:
//   1. other keys end here;
//   2. the tax accounts of cases 3 and 4;
//   3. the default rows of the index when it has none, all or nothing;
//   4. the tax-account view shows them.
void VatTableRules::USTSTAfterPost(db::DataSet &dataSet)
{
    // Step 1:
    if (dataSet.fieldByName(u"Art"_s).asInteger() > 2)
        return;
    // Step 2:
    db::Database &database = m_ustsaktn.database();
    const auto kontoVonFall = [this](int fall) {
        return m_ustcases.database()
            .selectValue(u"SELECT UStKonto FROM "_s + tabelle(m_ustcases) +
                             u" WHERE Schl = :s LIMIT 1"_s,
                         QVariantMap{{u"s"_s, fall}})
            .toInt();
    };
    const int konto3 = kontoVonFall(3);
    const int konto4 = kontoVonFall(4);
    // Step 3:
    const int schl = dataSet.fieldByName(u"Schl"_s).asInteger();
    const bool vorhanden = database
                               .selectValue(u"SELECT 1 FROM "_s + tabelle(m_ustsaktn) +
                                                u" WHERE Satzindex = :s LIMIT 1"_s,
                                            QVariantMap{{u"s"_s, schl}})
                               .isValid();
    if (!vorhanden) {
        db::Transaction transaction(database);
        for (const DefaultRow &row : defaultRows) {
            const int konto = row.kontoVonFall == 3 ? konto3 : (row.kontoVonFall == 4 ? konto4 : 0);
            database.exec(u"INSERT INTO "_s + tabelle(m_ustsaktn) +
                              u" (Satzindex, Fall, Konto) VALUES (:s, :f, :k)"_s,
                          QVariantMap{{u"s"_s, schl}, {u"f"_s, row.fall}, {u"k"_s, konto}});
        }
        transaction.commit();
    }
    // Step 4:
    if (m_ustsaktn.active())
        m_ustsaktn.refresh();
}

// Deleting a rate removes the tax-account rows of its index, unless another rate row has the
// same index (19 % valid from 2007 and again from 2021): they still serve that one.
void VatTableRules::USTSTBeforeDelete(db::DataSet &dataSet)
{
    const auto *table = dynamic_cast<db::Table *>(&dataSet);
    const int schl = dataSet.fieldByName(u"Schl"_s).asInteger();
    db::Database &database = m_ustsaktn.database();
    const int gleicheIndizes =
        table
            ? dataSet.database()
                  .selectValue(u"SELECT COUNT(*) FROM "_s + tabelle(*table) + u" WHERE Schl = :s"_s,
                               QVariantMap{{u"s"_s, schl}})
                  .toInt()
            : 1;
    if (gleicheIndizes <= 1)
        database.exec(u"DELETE FROM "_s + tabelle(m_ustsaktn) + u" WHERE Satzindex = :s"_s,
                      QVariantMap{{u"s"_s, schl}});
    if (m_ustsaktn.active())
        m_ustsaktn.refresh();
}

void VatTableRules::USTSTSatzGetText(db::Field &field, QString &text, bool)
{
    const QVariant value = field.value();
    text = value.isValid() ? prozenttext(field.asFloat()) : u"0"_s;
}

void VatTableRules::USTSTSatzSetText(db::Field &field, const QString &text)
{
    // A text that is no number is refused: with 0 % a real rate, storing 0 would turn a typing
    // error into a rate.
    const std::optional<double> satz = prozentsatz(text);
    if (!satz)
        throw db::DbError(u"„%1“ ist kein gültiger Steuersatz."_s.arg(text.trimmed()));
    field.setAsFloat(*satz);
}

void VatTableRules::USTBMKTNCalcFields(db::DataSet &dataSet)
{
    dataSet.fieldByName(u"bez"_s).setAsString(
        m_c1.getbezeichnung(dataSet.fieldByName(u"Konto"_s).asInteger(), 0));
}

void VatTableRules::USTBMKTNNewRecord(db::DataSet &dataSet)
{
    if (m_ustcases.active() && !m_ustcases.isEmpty())
        dataSet.fieldByName(u"Schl"_s).setAsInteger(m_ustcases.fieldByName(u"Schl"_s).asInteger());
}

void VatTableRules::USTSAKTNCalcFields(db::DataSet &dataSet)
{
    dataSet.fieldByName(u"satz"_s).setAsFloat(
        m_c1.getsatzfromschl(dataSet.fieldByName(u"Satzindex"_s).asInteger()));
}

void VatTableRules::USTSAKTNNewRecord(db::DataSet &)
{
    // Rows of `ustsaktn` come only from the rates and the seeding of a client.
    throw db::Abort();
}

void VatTableRules::USTCASESUSTKONTOGetText(db::Field &field, QString &text, bool displayText)
{
    const int konto = field.asInteger();
    text = !displayText || konto > 0 ? QString::number(konto) : u"entfällt"_s;
}

QStringList VatTableRules::verfahrensauswahl()
{
    QStringList texte;
    for (const Verfahren &v : verfahren)
        texte << QString::fromUtf16(v.text);
    return texte;
}

QString VatTableRules::verfahrenstext(int code)
{
    for (const Verfahren &v : verfahren) {
        if (v.code == code)
            return QString::fromUtf16(v.text);
    }
    return {};
}

std::optional<int> VatTableRules::verfahrenscode(const QString &text)
{
    for (const Verfahren &v : verfahren) {
        if (text == QString::fromUtf16(v.text))
            return v.code;
    }
    return std::nullopt;
}

void VatTableRules::USTVERFWertAGetText(db::Field &field, QString &text, bool)
{
    text = verfahrenstext(field.asInteger());
    // Other codes keep the field's own text.
    if (text.isEmpty())
        text = field.asString();
}

void VatTableRules::USTVERFWertASetText(db::Field &field, const QString &text)
{
    field.setAsInteger(verfahrenscode(text).value_or(0));
}

} // namespace zelto::datamodule
