// Tests of the year-end closing on a client opened with the shipped SKR04 chart: the journal data
// module through which the closing appends its rows, an account maintenance that creates the
// capital account it is asked for (or none), and snapshots of the books.
#pragma once

#include "statements/statement_test_fixture.h"
#include "statements/year_end_closing.h"

#include "core/datamodule/account_maintenance.h"
#include "core/datamodule/journal_data_module.h"
#include "platform/db/transaction.h"

#include <memory>

namespace zelto::statements {

// Creates the capital account it is asked for under `neueNummer` (0: creates none) and records
// each request as "<standard group>|<E-Bilanz position>|<proposed name>".
class CapitalAccountMaintenance : public datamodule::AccountMaintenance {
public:
    explicit CapitalAccountMaintenance(datamodule::TD_C1 &c1) : m_c1(c1)
    {
        datamodule::accountMaintenance = this;
    }
    ~CapitalAccountMaintenance() override { datamodule::accountMaintenance = nullptr; }
    void neuesKonto(int, int) override {}
    int kapitalkonto(int standardbilpos, const QString &standardnewbilpos, const QString &,
                     const QString &neueskontoname) override
    {
        anfragen << QString::number(standardbilpos) + u'|' + standardnewbilpos + u'|' +
                        neueskontoname;
        if (neueNummer == 0)
            return 0;
        m_c1.books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Abp, Pbp, NewBilpos)"
                          u" VALUES (?, 1, ?, ?, ?, ?)"_s,
                          QVariantList{neueNummer, neueskontoname, standardbilpos, standardbilpos,
                                       standardnewbilpos});
        return neueNummer;
    }

    int neueNummer = 0;
    QStringList anfragen;

private:
    datamodule::TD_C1 &m_c1;
};

class ClosingFixture : public StatementFixture {
protected:
    void TearDown() override
    {
        b1.reset();
        StatementFixture::TearDown();
    }

    // The journal data module, once the client's accounts and bookings are in place.
    void journal()
    {
        refresh();
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }

    // A partnership with its three capital accounts 2000 (2114000171), 2050 (2115000171) and
    // 2070 (2182000001) and a profit of 10000 in 2024.
    void kommanditgesellschaft2024()
    {
        mandant(kommanditgesellschaft, {1800, 2000, 2050, 2070, 4400});
        module->setwjstart(datum(u"01.01.2024"_s));
        konto(2070, u"NewBilpos = '2182000001'"_s);
        buchungen(u"15.05.2024 1800 4400 10000,00"_s);
    }

    // The closing rows: document, debit, credit, amount, kind, date, text.
    QStringList abschlusszeilen()
    {
        return zeilen(u"SELECT Beleg, Soll, Haben, Bruttobetrag, Art, Belegdatum, Kommentar"
                      u" FROM J WHERE Art = 1024 ORDER BY Zaehler"_s);
    }

    // Journal, balances, monthly turnovers and the fiscal-year start.
    QStringList buecher()
    {
        return zeilen(u"SELECT Zaehler, Beleg, Soll, Haben, Bruttobetrag, Art FROM J"
                      u" ORDER BY Zaehler"_s) +
               zeilen(u"SELECT Ktonr, Saldo, Letztebuchung FROM K ORDER BY Ktonr"_s) +
               zeilen(u"SELECT Ktonr, Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                      u" ORDER BY Ktonr, Jahr, Monat"_s) +
               zeilen(u"SELECT Art, Ab FROM EMD WHERE Art = 122"_s);
    }

    // Balances and monthly turnovers as the rebuild makes them from the journal (rolled back).
    QStringList neugebaut()
    {
        db::Transaction tx(module->books());
        EXPECT_TRUE(module->saldenneubuchen().isEmpty());
        return zeilen(u"SELECT Ktonr, Saldo FROM K ORDER BY Ktonr"_s) +
               zeilen(u"SELECT Ktonr, Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                      u" WHERE Soll <> 0 OR Haben <> 0 OR Abschluss <> 0"
                      u" ORDER BY Ktonr, Jahr, Monat"_s);
    }
    QStringList gebucht()
    {
        return zeilen(u"SELECT Ktonr, Saldo FROM K ORDER BY Ktonr"_s) +
               zeilen(u"SELECT Ktonr, Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                      u" WHERE Soll <> 0 OR Haben <> 0 OR Abschluss <> 0"
                      u" ORDER BY Ktonr, Jahr, Monat"_s);
    }

    double saldo(int konto, const QString &tag)
    {
        return module->getsaldo(konto, datum(tag), false);
    }

    std::unique_ptr<datamodule::TD_B1> b1;
};

} // namespace zelto::statements
