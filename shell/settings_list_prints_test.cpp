#include "shell/settings_list_prints.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

class SettingsListPrintTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        fake.printer.outputFile = folder.filePath(u"liste.pdf"_s);
        rw.setDestination(report::dPrinter);
    }
    void TearDown() override
    {
        b1.reset();
        OpenClientTest::TearDown();
    }

    QStringList seiten() const
    {
        EXPECT_EQ(report::testing::qpdfCheck(fake.printer.outputFile), QString());
        return report::testing::readPdfLayout(fake.printer.outputFile);
    }
    // The lines of a page that hold text, their blanks run together.
    void kostenstellen(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i)
            module->books().exec(u"INSERT INTO EMD (Art, ab, texta, textb, descr) VALUES"
                                 u" (?, 0, ?, ?, 'Kostenstelle')"_s,
                                 {250 + i, u"K%1"_s.arg(i + 1), u"Stelle %1"_s.arg(i + 1)});
    }
    void drucken()
    {
        b1->KS.open();
        b1->KA.open();
        erfolgsobjekteDrucken(rw, u"Muster GmbH"_s,
                              ansichtszeilen(b1->KS, {u"Art"_s, u"TextB"_s, u"TextA"_s}),
                              ansichtszeilen(b1->KA, {u"Art"_s, u"TextB"_s}));
    }

    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    report::TReportWorks rw;
    std::unique_ptr<datamodule::TD_B1> b1;
};

TEST_F(SettingsListPrintTest, AllFiftyTwoTextMacrosFitOnOnePage)
{
    QList<QStringList> makros;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        makros << QStringList{QString(QChar(c)), u"Makro groß "_s + QChar(c)};
    for (char16_t c = u'a'; c <= u'z'; ++c)
        makros << QStringList{QString(QChar(c)), u"Makro klein "_s + QChar(c)};
    textmakrosDrucken(rw, u"Muster GmbH"_s, makros);

    const QStringList s = seiten();
    ASSERT_EQ(s.size(), 1);
    const QStringList z = report::testing::pageLines(s[0]);
    ASSERT_EQ(z.size(), 53) << s[0].toStdString();
    EXPECT_EQ(z[0], u"Liste der Textbausteine"_s);
    EXPECT_EQ(z[1], u"A Makro groß A"_s);
    EXPECT_EQ(z[26], u"Z Makro groß Z"_s);
    EXPECT_EQ(z[27], u"a Makro klein a"_s);
    EXPECT_EQ(z[52], u"z Makro klein z"_s);
    EXPECT_EQ(fake.printer.jobTitle, u"Textmakros Muster GmbH"_s);
}

// The view's rows as the grid shows them: the letter of each macro number.
TEST_F(SettingsListPrintTest, TheMacroRowsAreReadAsTheGridShowsThem)
{
    module->books().exec(u"DELETE FROM EMD WHERE Art >= 800 AND Art < 900"_s);
    module->books().exec(u"INSERT INTO EMD (Art, ab, texta, textb) VALUES (801, 0, '', 'Bank'),"
                         u" (851, 0, '', 'bar')"_s);
    b1->TM.open();
    b1->TM.last();
    EXPECT_EQ(ansichtszeilen(b1->TM, {u"Art"_s, u"TextB"_s}),
              (QList<QStringList>{{u"B"_s, u"Bank"_s}, {u"b"_s, u"bar"_s}}));
    EXPECT_EQ(b1->TM.fieldByName(u"TextB"_s).asString(), u"bar"_s);
}

TEST_F(SettingsListPrintTest, FiftyCostCentresAPageAndTheCostTypesOnANewPage)
{
    kostenstellen(51);
    module->books().exec(u"INSERT INTO EMD (Art, ab, textb) VALUES (503, 0, 'Material')"_s);
    drucken();

    const QStringList s = seiten();
    ASSERT_EQ(s.size(), 3);
    const QStringList eins = report::testing::pageLines(s[0]);
    ASSERT_EQ(eins.size(), 51);
    EXPECT_EQ(eins[0], u"Liste der Erfolgsstellen Muster GmbH"_s);
    EXPECT_EQ(eins[1], u"50 Stelle 1 K1"_s);
    EXPECT_EQ(eins[50], u"99 Stelle 50 K50"_s);
    EXPECT_EQ(report::testing::pageLines(s[1]),
              (QStringList{u"Liste der Erfolgsstellen Muster GmbH"_s, u"100 Stelle 51 K51"_s}));
    EXPECT_EQ(report::testing::pageLines(s[2]),
              (QStringList{u"Liste der Erfolgsarten Muster GmbH"_s, u"3 Material"_s}));
    EXPECT_EQ(fake.printer.jobTitle, u"Erfolgsstellen und Erfolgsarten Muster GmbH"_s);
}

// The EU rates and the business number share the range of the cost centres; they are no cost
// centres.
TEST_F(SettingsListPrintTest, WithoutCostObjectsOnlyTheHeadingsArePrinted)
{
    module->books().exec(u"DELETE FROM EMD WHERE Art >= 200 AND Art < 800"_s);
    module->seteinstellung(240, 0, u"DE123456789"_s, u"Wirtschafts-Id-Nr"_s);
    module->seteinstellung(205, 42005, u"21"_s, u"EU Steuersatz"_s);
    drucken();

    const QStringList s = seiten();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(report::testing::pageLines(s[0]),
              QStringList{u"Liste der Erfolgsstellen Muster GmbH"_s});
    EXPECT_EQ(report::testing::pageLines(s[1]),
              QStringList{u"Liste der Erfolgsarten Muster GmbH"_s});
}

} // namespace
} // namespace zelto::shell
