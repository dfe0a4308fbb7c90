// The partners' capital development: contexts per partner and liability class, the eight amounts,
// and the shares of the net income simulated while the year is open.
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "ebilanz/document_test_support.h"
#include "platform/db/day_number.h"
#include "platform/testing/test_seams.h"

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;
namespace {

// The tests compare dialog texts as whole strings, so the wording and the line breaks must match
// the shown message exactly.
const QString simuliert =
    u"Die Kapitalkontenentwicklung wird simuliert. \r\nDie Gewinn-/ Verlustverteilung erfolgt "
    u"nach\r\nden angegebenen Schlüsseln. Schließen Sie das\r\nJahr ab bevor Sie die E-Bilanz "
    u"echtversenden."_s;
// Same text as the one Angaben::bericht() shows for an annual report whose year is still open.
const QString endgueltig = u"Der Bericht wird als \"endgültig\" abgegeben, auch wenn\r\nder "
                           u"Jahresabschluss noch nicht durchgeführt wurde."_s;

class CapitalFactsTest : public EbilanzFixture {
protected:
    void SetUp() override
    {
        // The base class comes first because the next line already uses module. Code 210 is a
        // partnership, the form whose partner records count.
        EbilanzFixture::SetUp();
        module->setgsform(210);
    }
    void partner(int n, const QString &haftung, const QString &austritt = {})
    {
        // Fourteen lines are needed, since nimmtTeil() takes a partner only with more than 13. The
        // pairs 1 and 3 make a share of one third, and an empty austritt means that the partner
        // has not left.
        datamodule::writePartnerRecord(module->books(), n,
                                       {u"01.01.2020"_s, austritt, u"Partner %1"_s.arg(n),
                                        u"1234567890123"_s, u"98765432109"_s, QString(), haftung,
                                        u"0"_s, u"1"_s, u"3"_s, u"1"_s, u"3"_s, QString::number(n),
                                        QString()});
    }
    // The share of the result ("incomeShare") per partner context "D-KKE-<n>-AKTJAHR".
    static QStringList anteile(const Dokument &d)
    {
        QStringList z;
        // The filter drops the contexts per liability class: "LIMITED" is also part of
        // "UNLIMITED", so one test covers both and one total per partner is left.
        for (const Element &e : fakten(d, u"table.kke.sumEquityAccounts.sumYearEnd.incomeShare"_s))
            if (!e.attribute.value(u"contextRef"_s).contains(u"LIMITED"_s))
                z << e.attribute.value(u"contextRef"_s) + u'|' + e.text;
        return z;
    }
    static Kapitalkonten konten(int anzahl)
    {
        Kapitalkonten kk;
        kk.resize(size_t(anzahl));
        // Only the second amount is set. The year-end total stays 0 here, so a value of 31000.00
        // in the document must come from the simulation.
        for (auto &e : kk)
            e = {0, 1000, 0, 0, 0, 0, 0, 0};
        return kk;
    }
};

TEST_F(CapitalFactsTest, SimulatedSharesAddUpToTheNetIncome)
{
    for (int n = 1; n <= 3; ++n)
        partner(n, u"0"_s);
    position(u"3000000000"_s, -90000);
    const Dokument d = baue(2024, false, konten(3));
    EXPECT_EQ(anteile(d), (QStringList{u"D-KKE-1-AKTJAHR|30000.00"_s, u"D-KKE-2-AKTJAHR|30000.00"_s,
                                       u"D-KKE-3-AKTJAHR|30000.00"_s}));
    // The simulation notice comes first, before the company data are written and raise the second
    // message.
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(), (QStringList{simuliert, endgueltig}));
    // The year-end capital follows the share: 1000 + 30000.
    const QList<Element> ende = fakten(d, u"table.kke.sumEquityAccounts.sumYearEnd"_s);
    ASSERT_FALSE(ende.isEmpty());
    EXPECT_EQ(ende.first().text, u"31000.00"_s);

    // The new amount replaces the -90000. 100000 / 3 is 33333.33 after rounding, and the last
    // partner gets 100000 - 2 * 33333.33 = 33333.34, so that the sum is exact.
    position(u"3000000000"_s, -100000);
    EXPECT_EQ(anteile(baue(2024, false, konten(3))),
              (QStringList{u"D-KKE-1-AKTJAHR|33333.33"_s, u"D-KKE-2-AKTJAHR|33333.33"_s,
                           u"D-KKE-3-AKTJAHR|33333.34"_s}));
}

TEST_F(CapitalFactsTest, TheLastPartnerWhoTakesPartGetsTheRemainder)
{
    for (int n = 1; n <= 2; ++n)
        partner(n, u"0"_s);
    // Partner 3 left one day before the period begins and takes no part. Partner 2 is then the
    // last one and gets 100000 - 33333.33 = 66666.67, although his own key is still one third.
    partner(3, u"0"_s, u"31.12.2023"_s);
    position(u"3000000000"_s, -100000);
    const Dokument d = baue(2024, false, konten(3));
    EXPECT_EQ(anteile(d),
              (QStringList{u"D-KKE-1-AKTJAHR|33333.33"_s, u"D-KKE-2-AKTJAHR|66666.67"_s}));
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().contains(simuliert));
    EXPECT_FALSE(text(d).contains(u"D-KKE-3-"_s));
}

TEST_F(CapitalFactsTest, AClosedYearKeepsTheEngineValues)
{
    // A current fiscal year starting in 2025 makes 2024 a closed year, which switches the
    // simulation off.
    module->setwjstart(db::dayNumber(QDate(2025, 1, 1)));
    partner(1, u"0"_s);
    position(u"3000000000"_s, -90000);
    Kapitalkonten kk = konten(1);
    // The result position says 90000 but the array says 4000 as income share, so the expected
    // 4000.00 can only come from the array.
    kk[0] = {5000, 1000, 0, 0, 0, 500, 4000, 500};
    const Dokument d = baue(2024, false, kk);
    EXPECT_EQ(anteile(d), QStringList{u"D-KKE-1-AKTJAHR|4000.00"_s});
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
    QStringList werte;
    // Collects the facts of the total context in document order, which is the order of the eight
    // amounts in the array.
    for (const Element &e : elemente(d.xml))
        if (e.attribute.value(u"contextRef"_s) == u"D-KKE-1-AKTJAHR"_s)
            werte << e.text;
    EXPECT_EQ(werte, (QStringList{u"5000.00"_s, u"1000.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
                                  u"500.00"_s, u"4000.00"_s, u"500.00"_s}));
}

TEST_F(CapitalFactsTest, LiabilityClassesAndTheirContexts)
{
    // With the year closed, no dialog interferes and only the contexts matter.
    module->setwjstart(db::dayNumber(QDate(2025, 1, 1)));
    partner(1, u"0"_s);
    partner(2, u"1"_s);
    const QString t = text(baue(2024, false, konten(2)));
    // Liability "0" leads to the UNLIMITED contexts and "1" to the LIMITED ones; the total without
    // a class is checked for partner 1.
    for (const QString &id :
         {u"D-KKE-1-AKTJAHR"_s, u"D-KKE-1-UNLIMITED-AKTJAHR"_s, u"D-KKE-1-UNLIMITED.VK-AKTJAHR"_s,
          u"D-KKE-2-LIMITED-AKTJAHR"_s, u"D-KKE-2-LIMITED.KK-AKTJAHR"_s})
        EXPECT_TRUE(t.contains(u"<xbrli:context id=\""_s + id + u"\">"_s)) << id.toStdString();
    EXPECT_TRUE(
        t.contains(u"<xbrldi:explicitMember dimension=\"de-gaap-ci:dim_kindsOfEquityAccounts\">"
                   u"de-gaap-ci:table.kke.allKindsOfEquityAccounts.limitedPartners.FK"
                   u"</xbrldi:explicitMember>"_s));
    EXPECT_TRUE(t.contains(u"\r\n<xbrldi:typedMember dimension=\"de-gaap-ci:dim_partnerKey\">\r\n"
                           u"<de-gaap-ci:dim_keyType>2</de-gaap-ci:dim_keyType>"
                           u"</xbrldi:typedMember>"_s));
    // The capital facts stand before the units.
    EXPECT_LT(t.indexOf(u"D-KKE-2-LIMITED.KK-AKTJAHR\" unitRef"_s),
              t.indexOf(u"<xbrli:unit id=\"EUR\">"_s));
}

TEST_F(CapitalFactsTest, NoCapitalDevelopmentBefore2015OrWithoutArray)
{
    partner(1, u"0"_s);
    // Each call lacks just one condition: 2014 has the array but is too early, 2018 is late enough
    // but has no array.
    EXPECT_FALSE(text(baue(2014, false, konten(1))).contains(u"D-KKE-"_s));
    EXPECT_FALSE(text(baue(2018)).contains(u"D-KKE-"_s));
}

} // namespace
} // namespace zelto::ebilanz
