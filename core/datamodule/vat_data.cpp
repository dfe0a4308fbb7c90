// VAT data of accounts and VAT cases: the lookups over `ustcases`, `USTST`, `USTBMKTN`,
// `ustsaktn`, `Laender`, the EU rates in `EMD` and the VAT fields of `K`, and the cache of VAT
// cases and display settings loaded by `holeglobalwerte`. Everything reads with statements of its
// own, so no cursor of a window moves.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_type.h"
#include "core/routines/amounts.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

QVariant accountField(db::Table &accounts, const QString &column, int nr)
{
    return accounts.database().selectValue(
        u"SELECT "_s + db::quoteIdentifier(column) + u" FROM "_s +
            db::quoteIdentifier(accounts.tableName()) + u" WHERE Ktonr = :nr LIMIT 1"_s,
        QVariantMap{{u"nr"_s, nr}});
}

// A colour setting: its integer, the default without a row or with a text that is no integer
// (a damaged row must not keep the client from opening).
int colourSetting(const std::optional<TD_C1::UserSetting> &row, int fallback)
{
    if (!row)
        return fallback;
    bool ok = false;
    const int value = row->texta.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

void TD_C1::holeglobalwerte()
{
    ustfallcache.clear();
    db::Query q(USTCASES.database(), u"SELECT Schl, Satz, UStKonto FROM "_s +
                                         db::quoteIdentifier(USTCASES.tableName()) +
                                         u" ORDER BY Schl"_s);
    q.open();
    for (; !q.eof(); q.next())
        ustfallcache.push_back({quint16(q.fieldByName(u"Schl"_s).asInteger()),
                                qint16(q.fieldByName(u"Satz"_s).asInteger()),
                                q.fieldByName(u"UStKonto"_s).asInteger()});
    q.close();

    journalhintergrund = colourSetting(readUserSetting(127), 15461355);
    fensterhintergrund = colourSetting(readUserSetting(128), 14610415);
    // 15-17 are shown unless hidden explicitly; 21 and 22 (raw data) only once switched on.
    const auto shownUnlessHidden = [this](int nr) {
        const std::optional<UserSetting> row = readUserSetting(nr);
        return !row || row->texta != u"1"_s;
    };
    const auto shownWhenSet = [this](int nr) {
        const std::optional<UserSetting> row = readUserSetting(nr);
        return row && row->texta != u"1"_s;
    };
    zeigeplusuebernahme = shownUnlessHidden(15);
    zeigejahresabschluss = shownUnlessHidden(16);
    zeigedatareset = shownUnlessHidden(17);
    zeigejournalrohdaten = shownWhenSet(21);
    zeigekontenrohdaten = shownWhenSet(22);
}

int TD_C1::ustfallfuer(int nr)
{
    if (nr == 0)
        return 0;
    // An account of a consolidated client (first digit the source client, then "00") counts as
    // the account it was copied from.
    const QString digits = QString::number(nr);
    if (digits.size() > 8 && digits.at(1) == u'0' && digits.at(2) == u'0')
        nr %= 100000000;
    for (const UstFall &entry : ustfallcache) {
        if (entry.ustkonto == nr)
            return entry.schl;
    }
    return isinUSTST(nr);
}

int TD_C1::isinUSTST(int nr)
{
    return vatLookup(
               u"SELECT Fall FROM ustsaktn WHERE Konto = ? ORDER BY Satzindex, Fall LIMIT 1"_s,
               {nr})
        .toInt();
}

int TD_C1::bmkontofuer(int konto)
{
    return vatLookup(u"SELECT Schl FROM USTBMKTN WHERE Konto = ? LIMIT 1"_s, {konto}).toInt();
}

QString TD_C1::getustidnr(int ktonr)
{
    const Kontodaten *konto = kontodaten(ktonr);
    if (!konto || (konto->landstatus != 2 && konto->landstatus != 4))
        return {};
    return konto->ustidnr;
}

double TD_C1::geteusteuersatz(double dat, int fremdland, int ve)
{
    // The last row not after `dat`, or the first row when all of them lie after it. Cost-centre
    // rows that share the number are no rates.
    const QString columns =
        u"SELECT werta, texta FROM emd WHERE "_s + QString::fromUtf16(euRateRowSql);
    const auto bind = [&](db::Query &q) { q.setParam(u"art"_s, 200 + fremdland); };
    db::Query q(books(), columns + u" AND ab <= :dat ORDER BY ab DESC, texta DESC LIMIT 1"_s);
    bind(q);
    q.setParam(u"dat"_s, dat);
    q.open();
    if (q.eof()) {
        q.setSql(columns + u" ORDER BY ab, texta LIMIT 1"_s);
        q.clearParams();
        bind(q);
        q.open();
        if (q.eof())
            return 0;
    }
    const double standard = q.fieldByName(u"werta"_s).asFloat();
    switch (ve) {
    case 1:
        return standard;
    case 2:
        return routines::zahlaustext(q.fieldByName(u"texta"_s).asString()).value_or(standard);
    default:
        return 0;
    }
}

quint16 TD_C1::getlandstatus(const QString &land)
{
    const QString code = land.trimmed();
    if (code.isEmpty())
        return 0;
    return quint16(Laender.database()
                       .selectValue(u"SELECT Status FROM "_s +
                                        db::quoteIdentifier(Laender.tableName()) +
                                        u" WHERE KFZ = :kfz LIMIT 1"_s,
                                    QVariantMap{{u"kfz"_s, code}})
                       .toInt());
}

quint16 TD_C1::isabzugsverfahren(int ktonr)
{
    return quint16(accountField(K, u"Abzugsverfahren"_s, ktonr).toInt());
}

qint16 TD_C1::getuststatus(int kto)
{
    return qint16(accountField(K, u"Ustart"_s, kto).toInt());
}

void TD_C1::setuststatus(int kto, qint16 value)
{
    K.database().exec(u"UPDATE "_s + db::quoteIdentifier(K.tableName()) +
                          u" SET Ustart = :v WHERE Ktonr = :nr"_s,
                      QVariantMap{{u"v"_s, value}, {u"nr"_s, kto}});
}

bool TD_C1::isustzugelassen(int kto)
{
    const Kontodaten *konto = kontodaten(kto);
    return !konto || konto->ustart != 0;
}

void TD_C1::getustartlist(int ktoart, QList<UstArtChoice> &liste)
{
    liste.clear();
    liste.append({u"Nicht zugelassen"_s, 0});
    switch (ktoart) {
    case 1:
    case 3:
    case 4:
    case 5:
        liste.append({u"Zugelassen"_s, 1});
        break;
    case 2:
        liste.append({u"Vorsteuer"_s, 1});
        liste.append({u"Umsatzsteuer"_s, 2});
        break;
    default:
        break;
    }
}

double TD_C1::getsatzfromschl(int schl)
{
    // A rate index can carry a row of rate 0 (a suspended rate) before its positive one.
    db::Query q(USTST.database(), u"SELECT Satz FROM "_s + db::quoteIdentifier(USTST.tableName()) +
                                      u" WHERE Schl = :schl ORDER BY Art, Ab"_s);
    q.setParam(u"schl"_s, schl);
    q.open();
    double last = 0;
    for (; !q.eof(); q.next()) {
        last = q.fieldByName(u"Satz"_s).asFloat();
        if (last > 0)
            return last;
    }
    return last;
}

} // namespace zelto::datamodule
