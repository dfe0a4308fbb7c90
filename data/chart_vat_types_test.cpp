// The VAT of bookings on fresh clients of the shipped charts: the automatic revenue or expense
// account decides the VAT type of a pair, whatever money, receivable or payable account stands
// on the other side, and only automatic accounts propose a rate.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/tbuchung.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Automatik {
    int nr;
    int ust; // 1 input tax, 2 output tax
    int vg;  // the proposed rate key
};

class ChartVatTypesTest : public DataModuleTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
        module = std::make_unique<TD_C1>();
        module->kontenrahmen = qint16(GetParam());
        module->oeffnen();
    }
    void TearDown() override
    {
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
    }

    // Every account of the client's chart created from the chart, as the booking of it would.
    void alleKontenAnlegen()
    {
        db::Query q(module->books(),
                    u"SELECT Nr FROM Rahmen WHERE KR = :kr AND Art = 1 ORDER BY Nr"_s);
        q.setParam(u"kr"_s, GetParam());
        q.open();
        for (; !q.eof(); q.next()) {
            const int nr = q.field(0).asInteger();
            if (nr != 9000 && nr != 9999)
                module->ktonew(nr, true);
        }
    }

    std::vector<int> konten(const QString &where)
    {
        std::vector<int> result;
        db::Query q(module->books(),
                    u"SELECT Ktonr FROM K WHERE "_s + where + u" ORDER BY Ktonr"_s);
        q.open();
        for (; !q.eof(); q.next())
            result.push_back(q.field(0).asInteger());
        return result;
    }

    quint16 typ(int soll, int haben, quint16 &vg)
    {
        qint16 bmimhaben = 0;
        qint16 erfart = 0;
        QString erfvg;
        const double datum = module->getwjstart() + 40;
        return module->getkombiustart(datum, soll, haben, module->getUStVerfahren(datum), vg,
                                      bmimhaben, erfart, erfvg);
    }

    QTemporaryDir configHome;
    std::unique_ptr<TD_C1> module;
};

// Every money, receivable and payable account of the chart against every automatic revenue or
// expense account, on either side: input tax (2) for an input-tax account, output tax (4) for an
// output-tax account, with the automatic account's rate key.
TEST_P(ChartVatTypesTest, EveryFinancialAccountKeepsTheVatOfEveryAutomaticAccount)
{
    ASSERT_EQ(module->getUStVerfahren(module->getwjstart()), 1);
    alleKontenAnlegen();
    // Money, receivable and payable accounts; not the VAT accounts among the settlement
    // accounts (a VAT refund claim against a revenue is no sale).
    const std::vector<int> finanzkonten =
        konten(u"Zahlung <> 0 AND Ktonr NOT IN (SELECT Nr FROM Rahmen WHERE Art = 1 AND"
               u" KR = %1 AND EA > 399999)"_s.arg(GetParam()));
    std::vector<Automatik> automatik;
    {
        db::Query q(module->books(), u"SELECT Ktonr, Ustart, Ustvorgabe FROM K WHERE Ktoart = 2"
                                     u" AND Datev LIKE '%A%' ORDER BY Ktonr"_s);
        q.open();
        for (; !q.eof(); q.next())
            automatik.push_back(
                {q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asInteger()});
    }
    // Cash, bank, receivables and payables are among them.
    const std::vector<int> geld = konten(u"Barzahlung <> 0"_s);
    EXPECT_GE(geld.size(), 2u);
    EXPECT_GE(finanzkonten.size(), 20u);
    EXPECT_GE(automatik.size(), 80u);

    int paare = 0;
    for (const Automatik &a : automatik) {
        const quint16 erwartet = a.ust == 2 ? 4 : 2;
        for (const int f : finanzkonten) {
            SCOPED_TRACE(testing::Message() << "automatic " << a.nr << ", financial " << f);
            quint16 vg = 0;
            EXPECT_EQ(typ(f, a.nr, vg), erwartet);
            EXPECT_EQ(vg, a.vg);
            EXPECT_EQ(typ(a.nr, f, vg), erwartet);
            EXPECT_EQ(vg, a.vg);
            ++paare;
        }
    }
    EXPECT_GT(paare, 1000);
}

// Rent and office supplies against the bank: input tax may be typed, none is proposed.
TEST_P(ChartVatTypesTest, AccountsWithoutAutomaticProposeNoRate)
{
    const bool skr03 = GetParam() == 2;
    const int bank = skr03 ? 1200 : 1800;
    module->ktonew(bank, true);
    for (const int konto : {skr03 ? 4210 : 6310, skr03 ? 4930 : 6815}) {
        SCOPED_TRACE(konto);
        module->ktonew(konto, true);
        ASSERT_TRUE(module->Ktoexists(konto));
        quint16 vg = 99;
        EXPECT_EQ(typ(konto, bank, vg), 2);
        EXPECT_EQ(vg, 0);
    }
}

// The intra-EU acquisitions and § 13b services propose no rate: a booking without one reaches
// their key account, which computes the tax on top of the net amount at the standard rate and
// books it on the acquisition (or § 13b) tax account and, where deductible, as input tax.
TEST_P(ChartVatTypesTest, AcquisitionsAndReverseChargeServicesTaxTheNetAmount)
{
    const bool skr03 = GetParam() == 2;
    struct Fall {
        int konto;
        int schl;
        int steuerkonto; // acquisition or § 13b tax
        int vorsteuer;   // its input tax, 0 without deduction
    };
    const std::vector<Fall> faelle = skr03 ? std::vector<Fall>{{3425, 16, 1774, 1574},
                                                               {3435, 18, 1774, 0},
                                                               {3123, 79, 1787, 1578},
                                                               {3125, 73, 1787, 1578},
                                                               {3140, 56, 1787, 0}}
                                           : std::vector<Fall>{{5425, 16, 3804, 1404},
                                                               {5435, 18, 3804, 0},
                                                               {5925, 73, 3837, 1407},
                                                               {5940, 56, 3837, 0}};
    // The supplier's side: any payment account keeps the VAT of the automatic account.
    const int lieferant = skr03 ? 1200 : 1800;
    module->ktonew(lieferant, true);
    ASSERT_TRUE(module->Ktoexists(lieferant));
    const double datum = module->getwjstart() + 40;
    const double standard = module->GetUStSatz(1, datum, 0);
    ASSERT_DOUBLE_EQ(standard, 0.19);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.konto);
        module->ktonew(f.konto, true);
        ASSERT_TRUE(module->Ktoexists(f.konto));
        quint16 vg = 99;
        const quint16 art = typ(f.konto, lieferant, vg);
        EXPECT_EQ(art, 2);
        EXPECT_EQ(vg, 0);
        TBuchung b;
        b.datum = datum;
        b.soll = f.konto;
        b.haben = lieferant;
        b.uststatus = art + 256;
        qint8 stKto = 0;
        double satz = 0;
        EXPECT_EQ(module->getStSchl(b, stKto, false, satz, 0), f.schl);
        EXPECT_DOUBLE_EQ(satz, standard);
        const int fallDerSteuer = f.schl == 16 || f.schl == 18 ? f.schl : 39;
        EXPECT_EQ(module->GetSteuerkonto(quint16(fallDerSteuer), satz), f.steuerkonto);
        if (f.vorsteuer != 0) {
            EXPECT_EQ(module->GetSteuerkonto(f.schl == 16 ? 30 : 72, satz), f.vorsteuer);
        }
    }
}

// In a cash-basis statement every VAT account counts: the input tax (also of § 13b services and
// acquisitions) as an expense, the output tax (also the § 13b and acquisition tax) as income, so
// that tax computed on top of a net amount leaves the profit as it is.
TEST_P(ChartVatTypesTest, TheCashBasisCountsBothSidesOfTaxOnTop)
{
    const bool skr03 = GetParam() == 2;
    struct Fall {
        int konto;
        int ea;
    };
    const std::vector<Fall> faelle =
        skr03 ? std::vector<Fall>{{1578, 529801}, {1787, 519801}, {1574, 529801}, {1774, 519801},
                                  {1572, 529801}, {1772, 519801}, {1584, 529801}, {1784, 519801}}
              : std::vector<Fall>{{1407, 529801}, {3837, 519801}, {1404, 529801},
                                  {3804, 519801}, {1432, 529801}, {3834, 519801}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.konto);
        const QVariant ea = module->books().selectValue(
            u"SELECT EA FROM Rahmen WHERE KR = ? AND Art = 1 AND Nr = ?"_s,
            QVariantList{GetParam(), f.konto});
        EXPECT_EQ(ea.toInt(), f.ea);
        const QVariant ust = module->books().selectValue(
            u"SELECT Ust FROM Rahmen WHERE KR = ? AND Art = 1 AND Nr = ?"_s,
            QVariantList{GetParam(), f.konto});
        EXPECT_EQ(ust.toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Skr03UndSkr04, ChartVatTypesTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 2 ? std::string("SKR03") : std::string("SKR04");
                         });

} // namespace
} // namespace zelto::datamodule
