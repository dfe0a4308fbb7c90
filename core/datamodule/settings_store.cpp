// The numbered settings store: `EMD` (per client) and `EUD` (per user), keyed by number, valid-from
// date and `texta`. A number holds one row (a plain setting) or a dated series; a dated read
// returns the row with the greatest valid-from date not after the date asked for (ties: the
// greatest `texta`), a date before 1 January 1950 standing for now. Dates are day numbers in the
// `ab` field (0 = no date, valid from the earliest date); the asked date is a date-time, so a row
// valid from today counts for "now".
//
// Reads run as statements on the database of the books (`aliasname`), so they neither move nor
// disturb the shared cursors `EMD` and `EUD`; writes go through those data sets, whose failed
// post cancels the change and raises the silent stop (`EUDPostError`). Pictures are stored as
// PNG in `bild`.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/legal_forms.h"
#include "core/datamodule/partner_records.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QBuffer>
#include <QDateTime>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Numbers that hold a dated series and keep every row when the tables are opened.
constexpr const char16_t *seriesNumbers =
    u"2, 3, 15, 16, 17, 18, 19, 41, 42, 45, 46, 47, 48, 49, 51, 111, 112, 113, 117, 118, 123, "
    "201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, "
    "219, 220, 221, 222, 223, 224, 225, 226, 227, 228";

constexpr int perUserSwitch = 1000000;

double now()
{
    return db::dateTimeNumber(QDateTime::currentDateTime());
}

// A date before 1 January 1950 (0 included) reads as now.
double effectiveDate(double ab)
{
    static const int earliest = db::dayNumber(QDate(1950, 1, 1));
    return ab < earliest ? now() : ab;
}

// Opens `q` on the row of `art` valid at `ab`, with the columns asked for; empty when no row
// qualifies.
void openDatedRow(db::Query &q, const QString &columns, int art, double ab)
{
    q.setSql(u"SELECT "_s + columns +
             u" FROM emd WHERE art = :art AND ab <= :ab ORDER BY ab DESC, texta DESC LIMIT 1"_s);
    q.setParam(u"art"_s, art);
    q.setParam(u"ab"_s, effectiveDate(ab));
    q.open();
}

} // namespace

// Before `EMD` opens: a table of an older program version gains the fields it lacks (the
// picture `bild`), its rows kept.
void TD_C1::EMDBeforeOpen(db::DataSet &dataSet)
{
    auto &table = static_cast<db::Table &>(dataSet);
    if (!table.exists())
        return;
    db::TableDef def = schema::EMD();
    def.name = table.tableName();
    dataSet.database().restructureTable(def);
}

// After `EMD` or `EUD` opened:
//   1. every plain setting of the opened table keeps only its first row in key order (the one
//      the undated readers use); numbers holding a dated series keep all rows, and a partner,
//      parent or business-id record counts apart from a cost type or centre of its number;
//   2. the currency table `wfarray` from `EMD` 3;
//   3. the legal form of the client from `EMD` 5 (and its group `gsfk`).
// A legal form that is not a number leaves the master-data value as it is, rather than failing
// the opening over one bad setting.
void TD_C1::EMDAfterOpen(db::DataSet &dataSet)
{
    auto &table = static_cast<db::Table &>(dataSet);
    const QString name = db::quoteIdentifier(table.tableName());

    // Step 1:
    const int removed = dataSet.database().exec(
        u"DELETE FROM "_s + name + u" WHERE art NOT IN ("_s + QString::fromUtf16(seriesNumbers) +
        u") AND rowid <> (SELECT f.rowid FROM "_s + name + u" AS f WHERE f.art = "_s + name +
        u".art AND "_s + partnerRecordRowSql(u"f."_s) + u" = "_s +
        partnerRecordRowSql(name + u'.') + u" ORDER BY f.ab, f.texta, f.rowid LIMIT 1)"_s);
    if (removed > 0)
        dataSet.refresh();

    // Step 2:
    waehrungenladen();

    // Step 3:
    const QVariant form =
        books().selectValue(u"SELECT texta FROM emd WHERE art = :art ORDER BY ab, texta LIMIT 1"_s,
                            QVariantMap{{u"art"_s, 5}});
    if (form.isValid()) {
        bool ok = false;
        const int code = form.toString().trimmed().toInt(&ok);
        if (ok) {
            gesellschaftsform = qint16(code);
            gsfk = qint16(rechtsformgruppe(code));
        }
    }
}

int TD_C1::geteinstellung(int art, double ab)
{
    db::Query q(books());
    openDatedRow(q, u"texta"_s, art, ab);
    if (q.isEmpty())
        return 0;
    bool ok = false;
    const int value = q.field(0).asString().trimmed().toInt(&ok);
    return ok ? value : 0;
}

// `unterart` is 0 for every caller: the value as stored, `textb` preferred (it holds values
// longer than `texta`).
QString TD_C1::geteinstellungstr(int art, int, double ab)
{
    db::Query q(books());
    openDatedRow(q, u"texta, textb"_s, art, ab);
    if (q.isEmpty())
        return {};
    const QString textb = q.field(1).asString();
    return textb.isEmpty() ? q.field(0).asString() : textb;
}

void TD_C1::geteinstellunggraphic(int art, double ab, QImage &p)
{
    db::Query q(books());
    openDatedRow(q, u"bild"_s, art, ab);
    if (q.isEmpty())
        return;
    QImage image;
    if (image.loadFromData(q.field(0).asBlob()))
        p = image;
}

double TD_C1::geteinstellungdatum(int art)
{
    const QVariant ab =
        books().selectValue(u"SELECT ab FROM emd WHERE art = :art ORDER BY ab, texta LIMIT 1"_s,
                            QVariantMap{{u"art"_s, art}});
    return ab.isValid() ? ab.toDouble() : 0;
}

// Puts `EMD` on the row a writer of `art` changes: with a real date the row of exactly that
// date, otherwise the first row of the number; a new row when there is none (valid from the
// date, or from today).
void TD_C1::editSettingRow(int art, double ab)
{
    EMD.setIndexName(u"idxPrimaryKey"_s);
    const bool dated = ab >= 1;
    const int day = dated ? int(ab) : db::dayNumber(QDate::currentDate());
    const bool found = dated ? EMD.findKey({art, day}) : EMD.findKey({art});
    if (found) {
        EMD.edit();
        return;
    }
    EMD.append();
    EMD.fieldByName(u"Art"_s).setValue(art);
    EMD.fieldByName(u"ab"_s).setValue(day);
}

void TD_C1::seteinstellung(int art, double ab, const QString &wert, const QString &beschreibung)
{
    editSettingRow(art, ab);
    EMD.fieldByName(u"texta"_s).setValue(wert);
    EMD.fieldByName(u"textb"_s).setValue(wert);
    if (!beschreibung.isEmpty())
        EMD.fieldByName(u"descr"_s).setValue(beschreibung);
    EMD.post();
}

void TD_C1::seteinstellungGraphic(int art, double ab, const QImage &p, const QString &beschreibung)
{
    editSettingRow(art, ab);
    if (!p.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        p.save(&buffer, "PNG");
        EMD.fieldByName(u"bild"_s).setValue(png);
    }
    if (!beschreibung.isEmpty())
        EMD.fieldByName(u"descr"_s).setValue(beschreibung);
    EMD.post();
}

bool TD_C1::getnachuserspeichern()
{
    if (Fnus == 0) {
        const QVariant value =
            books().selectValue(u"SELECT texta FROM emd WHERE art = :art ORDER BY ab, texta"_s,
                                QVariantMap{{u"art"_s, perUserSwitch}});
        Fnus = value.isValid() && value.toString() == u"TRUE"_s ? 2 : 1;
    }
    return Fnus == 2;
}

void TD_C1::setNachUserSpeichern(bool wert)
{
    db::Database &database = books();
    const QString text = wert ? u"TRUE"_s : u"FALSE"_s;
    const QVariant exists = database.selectValue(u"SELECT texta FROM emd WHERE art = :art"_s,
                                                 QVariantMap{{u"art"_s, perUserSwitch}});
    if (exists.isValid()) {
        database.exec(u"UPDATE emd SET texta = :texta WHERE art = :art"_s,
                      QVariantMap{{u"texta"_s, text}, {u"art"_s, perUserSwitch}});
    } else {
        database.exec(u"INSERT INTO emd (art, ab, texta, textb, descr) "
                      "VALUES (:art, :ab, :texta, NULL, :descr)"_s,
                      QVariantMap{{u"art"_s, perUserSwitch},
                                  {u"ab"_s, db::dayNumber(QDate::currentDate())},
                                  {u"texta"_s, text},
                                  {u"descr"_s, u"Nach User speichern"_s}});
    }
    EMD.refresh();
    Fnus = wert ? 2 : 1;
}

std::optional<TD_C1::UserSetting> TD_C1::readUserSetting(int nummer)
{
    const bool perUser = getnachuserspeichern();
    db::Query q(perUser ? userBooks() : books());
    q.setSql(u"SELECT texta, textb FROM "_s + (perUser ? u"eud"_s : u"emd"_s) +
             u" WHERE art = :art ORDER BY ab, texta LIMIT 1"_s);
    q.setParam(u"art"_s, perUser ? nummer : perUserSwitch + nummer);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return UserSetting{q.field(0).asString(), q.field(1).asString()};
}

void TD_C1::writeUserSetting(int nummer, const QString &texta, const std::optional<QString> &textb,
                             const QString &beschreibung)
{
    const auto write = [&](db::Table &table, int art) {
        table.setIndexName(u"idxPrimaryKey"_s);
        if (table.findKey({art})) {
            table.edit();
        } else {
            table.append();
            table.field(0).setValue(art);
        }
        table.fieldByName(u"texta"_s).setValue(texta);
        if (textb)
            table.fieldByName(u"textb"_s).setValue(*textb);
        if (!beschreibung.isEmpty())
            table.fieldByName(u"descr"_s).setValue(beschreibung);
        table.post();
    };
    write(EUD, nummer);
    write(EMD, perUserSwitch + nummer);
}

} // namespace zelto::datamodule
