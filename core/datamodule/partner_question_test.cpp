// The partner question of an account that concerns a partner, on a GmbH & Co. KG with the GmbH
// as general partner and two limited partners.
#include "core/datamodule/partner_question.h"

#include "core/datamodule/account_opening.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class PartnerQuestionTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        module->setgsform(211);
        const auto satz = [](const QString &name, const QString &haftung) {
            return QStringList{u"01.01.2026"_s, QString(), name,    u"1198012345678"_s,
                               QString(),       QString(), haftung, u"0"_s,
                               u"1"_s,          u"1"_s,    u"1"_s,  u"1"_s,
                               u"1"_s,          QString()};
        };
        writePartnerRecord(module->books(), 1, satz(u"Muster Verwaltungs GmbH"_s, u"0"_s));
        writePartnerRecord(module->books(), 2, satz(u"Hans Muster"_s, u"1"_s));
        writePartnerRecord(module->books(), 3, satz(u"Erika Muster"_s, u"1"_s));
        module->books().exec(u"DELETE FROM K"_s);
        // 2050 concerns a partner and names none, as the chart creates it; 2051 names partner 3;
        // 1800 concerns no partner.
        module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, BilposFlag) VALUES"
                             u" (2050, 1, 'Kommandit-Kapital', 2),"
                             u" (2051, 1, 'Kommandit-Kapital Erika', 3 * 65536 + 2),"
                             u" (1800, 1, 'Bank', 0)"_s);
        module->K.refresh();
    }
    int flag(int konto)
    {
        return module->books()
            .selectValue(u"SELECT BilposFlag FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
            .toInt();
    }
};

TEST_F(PartnerQuestionTest, AnAccountConcerningAPartnerAsksWhichOne)
{
    EXPECT_EQ(gesellschafterliste(*module),
              (QStringList{u"0 Entfällt"_s, u"1 VH Muster Verwaltungs GmbH"_s,
                           u"2 TH Hans Muster"_s, u"3 TH Erika Muster"_s}));
    auto &dialoge = zelto::testing::scriptedDialogs();
    dialoge.chooseOption(2);
    EXPECT_TRUE(gesellschafterErfragen(*module, 2050));
    ASSERT_EQ(dialoge.shown().size(), 1);
    EXPECT_EQ(dialoge.shown().first().text,
              u"Welchen Gesellschafter betrifft das Konto 2050 (Kommandit-Kapital)?"_s);
    EXPECT_EQ(dialoge.shown().first().current, 1);
    EXPECT_EQ(flag(2050), 2 * 65536 + 2);
}

TEST_F(PartnerQuestionTest, NothingIsAskedWhereThereIsNothingToChoose)
{
    // Cancelled, or "0 Entfällt": the account stays without a partner.
    auto &dialoge = zelto::testing::scriptedDialogs();
    dialoge.cancelChoice();
    EXPECT_FALSE(gesellschafterErfragen(*module, 2050));
    dialoge.chooseOption(0);
    EXPECT_FALSE(gesellschafterErfragen(*module, 2050));
    EXPECT_EQ(flag(2050), 2);
    // A partner already named, an account of no partner, an unknown account: no question.
    EXPECT_FALSE(gesellschafterErfragen(*module, 2051));
    EXPECT_FALSE(gesellschafterErfragen(*module, 1800));
    EXPECT_FALSE(gesellschafterErfragen(*module, 4711));
    // A corporation has no partner records to choose from, the KGaA neither.
    module->setgsform(213);
    EXPECT_FALSE(gesellschafterErfragen(*module, 2050));
    module->setgsform(300);
    EXPECT_FALSE(gesellschafterErfragen(*module, 2050));
    EXPECT_EQ(gesellschafterliste(*module), QStringList{u"0 Entfällt"_s});
    EXPECT_EQ(dialoge.shown().size(), 2);
    EXPECT_EQ(flag(2051), 3 * 65536 + 2);
}

// A chart account marked as concerning a partner asks which one, whether the account automation
// creates it for a booking or a run creates it through the one account-creation path.
TEST_F(PartnerQuestionTest, AChartAccountCreatedForABookingOrARunAsksItsPartner)
{
    const std::pair<int, std::function<void(int)>> wege[] = {
        {2500, [this](int nr) { module->ktonew(nr, false); }},
        {2510,
         [this](int nr) {
             kontoAnlegen(*module, {.nr = nr, .art = kontoart::bilanz, .bezeichnung = {}});
         }},
    };
    for (const auto &[nr, anlegen] : wege) {
        SCOPED_TRACE(nr);
        module->books().exec(
            u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, ABP, Pass, PBP, BP, Klasse, Ust, VG,"
            u" GF1, GF2, GF3, GF4, DATEV, Kalk, EA, NewBP, NewAkt, NewPass, BPFlag) VALUES (3, 1,"
            u" ?, 'Privatentnahmen allgemein', 210204, 26, 210204, 26, 210204, 25, 0, 0, 1, 1, 1,"
            u" 1, '', 0, 210110, '2115000501', '', '', 2)"_s,
            QVariantList{nr});
        module->holeglobalwerte();
        auto &dialoge = zelto::testing::scriptedDialogs();
        const auto vorher = dialoge.shown().size();
        dialoge.chooseOption(2);
        anlegen(nr);
        ASSERT_EQ(dialoge.shown().size(), vorher + 1);
        EXPECT_EQ(
            dialoge.shown().last().text,
            u"Welchen Gesellschafter betrifft das Konto %1 (Privatentnahmen allgemein)?"_s.arg(nr));
        EXPECT_EQ(flag(nr), 2 * 65536 + 2);
    }
}

} // namespace
} // namespace zelto::datamodule
