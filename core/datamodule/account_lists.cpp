// Account and cost lists: the choice lists of summary accounts, cost types and cost centres, the
// next free account number, the names of account groups, classes and chart headings, and the two
// halves of a cost-object text. Reads and writes are statements of their own; no cursor moves.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/cost_object_text.h"
#include "core/datamodule/partner_records.h"
#include "core/datamodule/vat_type.h"

#include "core/datamodule/settings_rows.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Appends "<number><separator><Bezeichnung>" for the summary accounts of kind `kind` (0: all).
void addSummaryAccounts(db::Table &accounts, int kind, const QString &separator, QStringList &liste)
{
    db::Query q(accounts.database(),
                u"SELECT Ktonr, COALESCE(Bezeichnung, '') AS b FROM "_s +
                    db::quoteIdentifier(accounts.tableName()) +
                    (kind > 0 ? u" WHERE Isvkto = :kind"_s : u" WHERE Isvkto > 0"_s) +
                    u" ORDER BY Ktonr"_s);
    if (kind > 0)
        q.setParam(u"kind"_s, kind);
    q.open();
    for (; !q.eof(); q.next())
        liste << QString::number(q.fieldByName(u"Ktonr"_s).asInteger()) + separator +
                     q.fieldByName(u"b"_s).asString();
}

QString settingName(db::Database &books, int art)
{
    const std::optional<StoredSetting> row = firstSettingRow(books, art);
    return row ? row->textb : u" "_s;
}

QString chartHeading(db::Table &chart, int kr, int art, int nr)
{
    return chart.database()
        .selectValue(
            u"SELECT Text FROM "_s + db::quoteIdentifier(chart.tableName()) +
                u" WHERE KR = :kr AND Art = :art AND Nr = :nr ORDER BY Text, Akt LIMIT 1"_s,
            QVariantMap{{u"kr"_s, kr}, {u"art"_s, art}, {u"nr"_s, nr}})
        .toString();
}

// One half of a cost-object text as "3(60%) 7(40%) ": an entry with no share left is not listed
// (shares adding up to more than 100 do not wrap round into a large share).
QString costShares(QStringView part)
{
    QString result;
    for (const KostenEintrag &e : kostengruppeLesen(part)) {
        if (e.prozent > 0)
            result += QString::number(e.nummer) + u'(' + QString::number(e.prozent) + u"%) "_s;
    }
    return result;
}

} // namespace

void TD_C1::getvktnlist(qint16 fuerkontoart, QStringList &liste)
{
    liste.clear();
    if (fuerkontoart > 1)
        addSummaryAccounts(K, fuerkontoart, u"  "_s, liste);
}

void TD_C1::getvktolist(int ktoart, bool isvkto, QStringList &liste)
{
    liste.clear();
    liste << u"keine Verdichtung"_s;
    if (ktoart > 1 && !isvkto)
        addSummaryAccounts(K, ktoart, u"  "_s, liste);
}

void TD_C1::getvktoliste(QStringList &liste)
{
    liste.clear();
    liste << u"gleichgültig"_s;
    addSummaryAccounts(K, 0, u" "_s, liste);
}

int TD_C1::nextfreek(bool aufwaerts, int start)
{
    db::Database &database = K.database();
    const QString table = db::quoteIdentifier(K.tableName());
    if (start == 0) {
        const QVariant first = database.selectValue(u"SELECT MIN(Ktonr) FROM "_s + table);
        if (first.isNull() || !first.isValid())
            return 1;
        start = first.toInt();
    }
    const QString exists = u"SELECT 1 FROM "_s + table + u" WHERE Ktonr = :nr LIMIT 1"_s;
    int nr = start;
    do {
        if (aufwaerts) {
            ++nr;
        } else if (--nr < 1) {
            nr = 900000;
        }
    } while (nr >= 1 && database.selectValue(exists, QVariantMap{{u"nr"_s, nr}}).isValid());
    return nr >= 1 ? nr : start;
}

QString TD_C1::kaformat(int n)
{
    return QString::number(n).rightJustified(3, u'0') + u' ' + getkostenartkontenname(n);
}

QString TD_C1::ksformat(int n)
{
    return QString::number(n).rightJustified(3, u'0') + u' ' + getkostenstellekontenname(n, true);
}

void TD_C1::fillkakscombos(qint16 art, QStringList &liste)
{
    liste.clear();
    for (int n = 0; n <= 255; ++n)
        liste << (art > 5 ? ksformat(n) : kaformat(n));
}

QString TD_C1::getgruppennamen(int kl)
{
    return settingName(books(), 900 + kl);
}

QString TD_C1::getklassennamen(int kl)
{
    return settingName(books(), 1100 + kl);
}

QString TD_C1::getk1text(int kr, int nr)
{
    return chartHeading(Rahmen, kr, 3, nr);
}

QString TD_C1::getk2text(int kr, int nr)
{
    return chartHeading(Rahmen, kr, 2, nr);
}

QString TD_C1::getka(const QString &s)
{
    if (s.isEmpty())
        return {};
    return costShares(kostenGruppen(s).first);
}

QString TD_C1::getks(const QString &s)
{
    if (s.isEmpty())
        return {};
    return costShares(kostenGruppen(s).second);
}

void TD_C1::setkaks(int starter, int kaks, const QString &value)
{
    db::Database &database = books();
    const int art = starter + kaks;
    // A cost centre never names an EU rate row of the same number (201 to 228), and neither
    // names a partner, the parent company or the business id (partner_records.h).
    const QVariant rowId = database.selectValue(
        u"SELECT rowid FROM emd WHERE "_s + QString::fromUtf16(notEuRateRowSql) + u" AND NOT "_s +
            partnerRecordRowSql() + u" ORDER BY ab, texta, rowid LIMIT 1"_s,
        QVariantMap{{u"art"_s, art}});
    if (!rowId.isValid())
        database.exec(u"INSERT INTO emd (art) VALUES (:art)"_s, QVariantMap{{u"art"_s, art}});
    const QVariant target =
        rowId.isValid() ? rowId : database.selectValue(u"SELECT last_insert_rowid()"_s);
    QVariantMap params{
        {u"id"_s, target}, {u"textb"_s, value}, {u"descr"_s, u"Kostenart, -stelle"_s}};
    QString sql = u"UPDATE emd SET textb = :textb, descr = :descr"_s;
    if (starter == 200) {
        sql += u", texta = :texta"_s;
        params.insert(u"texta"_s, value.left(10));
    }
    database.exec(sql + u" WHERE rowid = :id"_s, params);
}

} // namespace zelto::datamodule
