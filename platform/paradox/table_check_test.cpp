#include "platform/paradox/table_check.h"

#include "platform/paradox/paradox_table.h"
#include "platform/paradox/testing/damaged_tables.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::paradox;
using namespace zelto::paradox::testing;

namespace {

QString checkHome()
{
    return qEnvironmentVariable("ZELTO_HOME");
}

} // namespace

TEST(ParadoxTableCheck, AnIntactTableReadsEveryRecordOfItsBlocks)
{
    const QString file = checkHome() + u"/GUT.DB"_s;
    writeSmallTable(file);
    const CheckedTable checked = checkTable(file);
    EXPECT_EQ(checked.records, 300);
    EXPECT_GT(checked.blocks.size(), 3);

    const auto table = openTable(file);
    ASSERT_EQ(table->recordCount(), 300);
    for (int n : {0, 45, 46, 150, 299})
        EXPECT_EQ(table->record(n), smallRecord(n + 1)) << n;
    EXPECT_EQ(table->record(10), smallRecord(11)); // back to an earlier block
}

TEST(ParadoxTableCheck, AnEmptyTablePasses)
{
    const QString file = checkHome() + u"/LEER.DB"_s;
    writeSmallTable(file, 0);
    EXPECT_EQ(openTable(file)->recordCount(), 0);
}

// Every kind of damage is refused before pxlib sees the file, with the table and the fault named,
// whether the primary index lies beside the table or not.
TEST(ParadoxTableCheck, ADamagedTableIsRefusedWithWhatIsWrong)
{
    for (bool withIndex : {true, false}) {
        for (const DamageCase &c : damageCases()) {
            const QString file = checkHome() + u'/' + QString::fromLatin1(c.name) + u".DB"_s;
            writeSmallTable(file);
            if (!withIndex) {
                ASSERT_TRUE(
                    QFile::remove(checkHome() + u'/' + QString::fromLatin1(c.name) + u".PX"_s));
            }
            ASSERT_TRUE(damageFile(file, c.damage));
            try {
                openTable(file)->record(0);
                ADD_FAILURE() << c.name << " was read";
            } catch (const ParadoxError &e) {
                EXPECT_TRUE(e.message().startsWith(u"Die Paradox-Tabelle \""_s +
                                                   QDir::toNativeSeparators(file) +
                                                   u"\" ist beschädigt: "_s))
                    << qPrintable(e.message());
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fault)))
                    << qPrintable(e.message());
            }
        }
    }
}

TEST(ParadoxTableCheck, AFileThatIsNoTableIsRefused)
{
    const QString file = checkHome() + u"/FREMD.DB"_s;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keine Paradox-Tabelle");
    f.close();
    try {
        checkTable(file);
        ADD_FAILURE();
    } catch (const ParadoxError &e) {
        EXPECT_TRUE(e.message().contains(u"kürzer als der Kopf einer Tabelle"_s))
            << qPrintable(e.message());
    }
}
