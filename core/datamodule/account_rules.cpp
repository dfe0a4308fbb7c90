// Account rules of `K`: the defaults of a new account, the flags and standard groups derived from
// its balance-sheet positions, the matchcode, the positions of profit-and-loss accounts, the
// group of a new personal account, and the loan master row of a loan account.

#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/loan_tables.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"

#include <algorithm>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kontoartGuV = 2;
constexpr int kontoartKontokorrent = 3;
constexpr int kontoartDarlehen = 4;
constexpr int kontoartAnlage = 5;

bool istEine(int wert, std::initializer_list<int> werte)
{
    return std::find(werte.begin(), werte.end(), wert) != werte.end();
}

bool zwischen(int wert, int von, int bis)
{
    return wert >= von && wert <= bis;
}

} // namespace

void TD_B1::wireAccountRules()
{
    K.onNewRecord = [this](db::DataSet &ds) { KNewRecord(ds); };
    K.beforePost = [this](db::DataSet &ds) { KBeforePost(ds); };
    K.afterPost = [this](db::DataSet &ds) { KAfterPost(ds); };
    K.beforeDelete = [this](db::DataSet &ds) { KBeforeDelete(ds); };
    K.afterOpen = [this](db::DataSet &ds) {
        ds.fieldByName(u"Vkto"_s).onValidate = [this](db::Field &f) { KVKTOValidate(f); };
        wireAccountTexts(ds);
    };
}

void TD_B1::KNewRecord(db::DataSet &dataSet)
{
    const auto set = [&](const QString &name, const QVariant &value) {
        dataSet.fieldByName(name).setValue(value);
    };
    set(u"Ktoart"_s, 1);
    for (const QString &name :
         {u"Vkto"_s, u"Isvkto"_s, u"Ustvorgabe"_s, u"Landstatus"_s, u"Abzugsverfahren"_s,
          u"Klasse"_s, u"Xwert"_s, u"Ywert"_s, u"Kalkulation"_s, u"BilposFlag"_s})
        set(name, 0);
    set(u"Ustart"_s, 1);
    for (const QString &name :
         {u"Barzahlung"_s, u"Zahlung"_s, u"Vstanzahlung"_s, u"Ustanzahlung"_s, u"Anlage"_s})
        set(name, false);
    set(u"Matchcode"_s, QString());
    set(u"Datev"_s, QString());
}

// Before an account is stored:
//   1. a tax account is in every profit-and-loss statement;
//   2. an imputed account is not admitted for the VAT automatic;
//   3. a loan account gets its loan master row;
//   4. the standard groups of both positions;
//   5. the payment, prepayment and fixed-asset flags from the current positions;
//   6. the matchcode from the name unless the user typed one;
//   7. profit-and-loss and fixed-asset accounts have one position;
//   8. a personal account without group becomes a supplier or a customer.
void TD_B1::KBeforePost(db::DataSet &dataSet)
{
    const auto field = [&](const QString &name) -> db::Field & {
        return dataSet.fieldByName(name);
    };
    const int ktonr = field(u"Ktonr"_s).asInteger();
    const int ktoart = field(u"Ktoart"_s).asInteger();
    const bool steuerkonto = m_c1.ustfallfuer(ktonr) != 0;

    // Step 1:
    if (steuerkonto)
        field(u"Kalkulation"_s).setAsInteger(0);
    // Step 2:
    const int kalkulation = field(u"Kalkulation"_s).asInteger();
    if (kalkulation > 1) {
        field(u"Ustart"_s).setAsInteger(0);
        field(u"Ustvorgabe"_s).setAsInteger(0);
    }
    // Step 3:
    if (ktoart == kontoartDarlehen) {
        db::Database &database = m_c1.books();
        if (!database.tableExists(u"DK"_s))
            database.createTable(schema::DK());
        const QVariant vorhanden = database.selectValue(u"SELECT 1 FROM DK WHERE Ktonr = :k"_s,
                                                        QVariantMap{{u"k"_s, ktonr}});
        if (!vorhanden.isValid()) {
            const int heute = routines::heute();
            database.exec(u"INSERT INTO DK (Ktonr, Summe, Disagio, Zinsen30, Vorauszahlungen,"
                          " Zinsen_ab, Zinstermine, Tilgung, Tilgungstermine, Betrag1Tilgung,"
                          " Tilgung_ab, BetragTilgung)"
                          " VALUES (?, 0, 0, 1, 'K', ?, 'V', 'E', 'V', 0, ?, 0)"_s,
                          QVariantList{ktonr, heute, heute});
        }
    }
    // Step 4:
    const int a = m_c1.getstandard(field(u"Aktivbilpos"_s).asInteger());
    const int p = m_c1.getstandard(field(u"Passivbilpos"_s).asInteger());
    field(u"Abp"_s).setAsInteger(a);
    field(u"Pbp"_s).setAsInteger(p);
    // Step 5:
    if (kalkulation < 2) {
        const int f = m_c1.getstandard(field(u"Bilpos"_s).asInteger());
        field(u"Barzahlung"_s).setAsBoolean(f == 20 || f == 34);
        field(u"Zahlung"_s)
            .setAsBoolean((zwischen(f, 13, 16) || f == 20 || zwischen(f, 33, 40)) && !steuerkonto);
        field(u"Vstanzahlung"_s).setAsBoolean(istEine(f, {2, 6, 12}) || istEine(a, {2, 6, 12}));
        field(u"Ustanzahlung"_s).setAsBoolean(f == 35 || p == 35);
        field(u"Anlage"_s).setAsBoolean(istEine(f, {1, 3, 4, 5, 7}));
    } else {
        for (const QString &name :
             {u"Barzahlung"_s, u"Zahlung"_s, u"Vstanzahlung"_s, u"Ustanzahlung"_s, u"Anlage"_s})
            field(name).setAsBoolean(false);
    }
    // Step 6:
    const QString matchcode = field(u"Matchcode"_s).asString();
    const QString bezeichnung = field(u"Bezeichnung"_s).asString();
    const bool klammern = matchcode.contains(u'[') && matchcode.contains(u']');
    if ((matchcode.isEmpty() || klammern) && !bezeichnung.isEmpty())
        field(u"Matchcode"_s).setAsString(routines::grossumlaut(bezeichnung));
    // Step 7:
    if (ktoart == kontoartGuV || ktoart == kontoartAnlage) {
        const int aktiv = field(u"Aktivbilpos"_s).asInteger();
        field(u"Passivbilpos"_s).setAsInteger(aktiv);
        field(u"Bilpos"_s).setAsInteger(aktiv);
        field(u"Pbp"_s).setAsInteger(field(u"Abp"_s).asInteger());
    }
    // Step 8:
    if (ktoart == kontoartKontokorrent && field(u"Klasse"_s).asInteger() == 0) {
        const bool lieferant =
            field(u"Passivbilpos"_s).asInteger() == field(u"Bilpos"_s).asInteger();
        field(u"Klasse"_s).setAsInteger(lieferant ? 101 : 100);
    }
}

void TD_B1::KAfterPost(db::DataSet &)
{
    AccountWindow *fenster = accountWindow();
    if (fenster && !fenster->automatik())
        ui::postWindowMessage(fenster->messageTarget(), WM_KONTONEULADEN, 0, 0);
}

// Before a loan account is removed its rows leave every loan table that exists. A client without
// loan tables removes the account all the same; the plan rows of `dkziti`, which the ledger
// always has, go even when the other tables are missing.
void TD_B1::KBeforeDelete(db::DataSet &dataSet)
{
    if (dataSet.fieldByName(u"Ktoart"_s).asInteger() != kontoartDarlehen)
        return;
    const int ktonr = dataSet.fieldByName(u"Ktonr"_s).asInteger();
    db::Database &database = m_c1.books();
    for (const QString &tabelle : schema::darlehenstabellen()) {
        if (database.tableExists(tabelle))
            database.exec(u"DELETE FROM "_s + db::quoteIdentifier(tabelle) + u" WHERE ktonr = :k"_s,
                          QVariantMap{{u"k"_s, ktonr}});
    }
}

void TD_B1::KVKTOValidate(db::Field &field)
{
    if (field.asInteger() > 0)
        saldenneubuchen = true;
}

} // namespace zelto::datamodule
