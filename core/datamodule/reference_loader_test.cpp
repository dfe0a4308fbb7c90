/*
 * Runs hole() against small text files that writeReserve puts into the reserve folder and checks
 * either the stored rows or the error raised. SetUp creates and opens the database first, because
 * the tables and queries of the test bodies work on that connection. TearDown destroys the module
 * before the base fixture, which supplies the client and its folder, is torn down. Bad lines
 * surface as db::DbError, whose message ends with the text of the row reader that failed.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class ReferenceLoaderTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        module = std::make_unique<TD_C1>();
        module->zeltov23->createFile();
        module->zeltov23->open();
    }
    void TearDown() override
    {
        module->schliessen();
        module->schliessen2();
        module.reset();
        DataModuleTest::TearDown();
    }
    // WriteOnly empties an existing file, so a second call with the same name replaces the
    // content. The file is closed when the function returns, which flushes it before the loader
    // reads it.
    void writeReserve(const QString &name, const QByteArray &content)
    {
        QFile file(client.tempvz() + u"/reserve/"_s + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<TD_C1> module;
};

TEST_F(ReferenceLoaderTest, TheDepreciationTableIsFoundWhateverTheCaseOfItsName)
{
    writeReserve(u"abschtab.txt"_s, "Büromöbel;13;7,69\nPkw;6;16\nOhne Satz;0\n");
    db::Table abschtab(*module->zeltov23, u"abschtab"_s);
    try {
        module->hole(u"ABSCHTAB"_s, abschtab);
        ADD_FAILURE() << "a line without its rate was stored";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().endsWith(u"ist in Zeile 3 fehlerhaft: Das Feld 3 fehlt (die Zeile "
                                         "hat 2 Felder)."_s))
            << e.message().toStdString();
    }
    // The table stays created; the load of the failed file is not half stored.
    EXPECT_TRUE(module->zeltov23->tableExists(u"abschtab"_s));
    EXPECT_EQ(module->zeltov23->selectValue(u"SELECT COUNT(*) FROM abschtab"_s).toInt(), 0);

    // The failed load left the table behind; dropping it lets the second load start without one,
    // as the first did.
    module->zeltov23->deleteTable(u"abschtab"_s);
    writeReserve(u"abschtab.txt"_s, "Büromöbel;13;7,69\nPkw;6;16\n");
    module->hole(u"ABSCHTAB"_s, abschtab);
    EXPECT_TRUE(abschtab.active());
    EXPECT_EQ(abschtab.recordCount(), 2);
    ASSERT_TRUE(abschtab.findKey({u"Büromöbel"_s}));
    // The fixed-asset register reads the rate as a whole number: a fraction gives 0.
    EXPECT_EQ(abschtab.fieldByName(u"Proz"_s).asInteger(), 0);
    ASSERT_TRUE(abschtab.findKey({u"Pkw"_s}));
    EXPECT_EQ(abschtab.fieldByName(u"Proz"_s).asInteger(), 16);
}

TEST_F(ReferenceLoaderTest, ARepeatedBalancePositionOverwritesTheEarlierOne)
{
    writeReserve(u"BIL.txt"_s, "100;1;0;0;0;1;0;Falsch;Falsch;Falsch;A;Alt;0;0;0;0;0;0;0\n"
                               "200;1;0;0;0;1;0;Falsch;Falsch;Falsch;B;Zwei;0;0;0;0;0;0;0\n"
                               "100;2;0;0;0;1;0;Wahr;Falsch;Falsch;A;Neu;0;1,5;0;0;0;0;0\n");
    module->hole(u"BIL"_s, module->BIL);
    EXPECT_EQ(module->BIL.recordCount(), 2);
    ASSERT_TRUE(module->BIL.findKey({100}));
    EXPECT_EQ(module->BIL.fieldByName(u"Text"_s).asString(), u"Neu"_s);
    EXPECT_EQ(module->BIL.fieldByName(u"Standard"_s).asInteger(), 2);
    EXPECT_TRUE(module->BIL.fieldByName(u"Anlagenspiegel"_s).asBoolean());
    EXPECT_DOUBLE_EQ(module->BIL.fieldByName(u"Vergleich"_s).asFloat(), 1.5);
}

TEST_F(ReferenceLoaderTest, ACountryOfTheEuNeedsAValidRate)
{
    // All nine fields are present, so the failure comes from the unreadable last one; a lenient
    // read would have turned it into 0.
    writeReserve(u"Laender.txt"_s, "F;Frankreich;1;Euro;EUR;;0033;FR;zwanzig\n");
    try {
        module->hole(u"Laender"_s, module->Laender);
        ADD_FAILURE() << "an invalid rate was stored";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().endsWith(u"'zwanzig' ist kein gültiger Gleitkommawert."_s))
            << e.message().toStdString();
    }
    // Browse means that no half-filled record is left pending in the module's table after the
    // exception.
    EXPECT_EQ(module->Laender.state(), db::DataSetState::Browse);
}

TEST_F(ReferenceLoaderTest, AnUnknownKindIsRefused)
{
    // Unlike the known kind in the first test, a refused kind leaves no table behind.
    db::Table table(*module->zeltov23, u"Sonstiges"_s);
    EXPECT_THROW(module->hole(u"Sonstiges"_s, table), db::DbError);
    EXPECT_FALSE(module->zeltov23->tableExists(u"Sonstiges"_s));
}

} // namespace
} // namespace zelto::datamodule
