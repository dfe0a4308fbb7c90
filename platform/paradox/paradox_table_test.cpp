#include "platform/paradox/paradox_table.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::paradox;

namespace {

QString home()
{
    return qEnvironmentVariable("ZELTO_HOME");
}

TableLayout journalLayout()
{
    TableLayout layout;
    layout.fields = {
        {u"Nr"_s, FieldType::Long, 4, 0},          {u"Text"_s, FieldType::Alpha, 30, 0},
        {u"Memo"_s, FieldType::Memo, 20, 0},       {u"Datum"_s, FieldType::Date, 4, 0},
        {u"Zeit"_s, FieldType::Time, 4, 0},        {u"Stempel"_s, FieldType::Timestamp, 8, 0},
        {u"Betrag"_s, FieldType::Money, 8, 0},     {u"Anzahl"_s, FieldType::Short, 2, 0},
        {u"Erledigt"_s, FieldType::Logical, 1, 0}, {u"Kurs"_s, FieldType::Number, 8, 0}};
    layout.keyFields = 1;
    layout.codePage = 1252;
    return layout;
}

QVariantList row(int n)
{
    return {n,
            u"Grüße Nr. %1"_s.arg(n),
            n % 2 ? u"Überweisung an Müller, ein längerer Text als der Vorspann %1"_s.arg(n)
                  : u"kurz"_s,
            QDate(2024, 3, 5).addDays(n),
            QTime(13, 30).addSecs(n),
            QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), QTimeZone::utc()),
            -1234.56 + n,
            n - 50,
            n % 3 == 0,
            0.25};
}

} // namespace

TEST(ParadoxTable, WrittenRecordsReadBackWithUmlautsMemosAndDates)
{
    const QString file = home() + u"/J.DB"_s;
    TableWriter writer(file, journalLayout());
    for (int n = 1; n <= 100; ++n)
        writer.append(row(n));
    writer.finish();

    const auto table = openTable(file);
    EXPECT_EQ(table->layout(), journalLayout());
    ASSERT_EQ(table->recordCount(), 100);
    for (int n : {1, 2, 50, 100})
        EXPECT_EQ(table->record(n - 1), row(n)) << n;
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList({u"J.DB"_s, u"J.MB"_s, u"J.PX"_s}));
}

TEST(ParadoxTable, BlankFieldsReadAsNoValue)
{
    const QString file = home() + u"/Leer.DB"_s;
    TableWriter writer(file, journalLayout());
    QVariantList blank(journalLayout().fields.size());
    blank[0] = 1;
    writer.append(blank);
    writer.finish();

    const QVariantList back = openTable(file)->record(0);
    EXPECT_EQ(back[0], QVariant(1));
    for (int i = 1; i < back.size(); ++i)
        EXPECT_FALSE(back[i].isValid()) << i;
}

// A BCD value whose head byte names other decimals than its field reads as no value; the rest
// of the record stays readable.
TEST(ParadoxTable, ABcdValueWithForeignDecimalsReadsAsNoValue)
{
    const QString file = home() + u"/Kurs.DB"_s;
    TableLayout layout;
    layout.fields = {{u"Nr"_s, FieldType::Long, 4, 0}, {u"Wert"_s, FieldType::Bcd, 17, 2}};
    layout.keyFields = 1;
    layout.codePage = 1252;
    TableWriter writer(file, layout);
    writer.append({1, 12.34});
    writer.finish();
    ASSERT_EQ(openTable(file)->record(0), (QVariantList{1, 12.34}));

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const int kopf = quint8(bytes[2]) | quint8(bytes[3]) << 8;
    const int wert = kopf + 6 + 4; // block header, then the record's key field
    bytes[wert] = char((quint8(bytes[wert]) & 0xc0) | 5);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();

    const QVariantList back = openTable(file)->record(0);
    EXPECT_EQ(back[0], QVariant(1));
    EXPECT_FALSE(back[1].isValid());
}

TEST(ParadoxTable, AMissingOrForeignFileIsRefusedInGerman)
{
    try {
        openTable(home() + u"/fehlt.DB"_s);
        FAIL();
    } catch (const ParadoxError &e) {
        EXPECT_TRUE(e.message().contains(u"nicht gefunden"_s)) << qPrintable(e.message());
    }
    QFile foreign(home() + u"/Fremd.DB"_s);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("keine Paradox-Tabelle");
    foreign.close();
    EXPECT_THROW(openTable(foreign.fileName()), ParadoxError);
}

TEST(ParadoxTable, TheFilesOfATableAreItsOwnOnly)
{
    for (const char *name :
         {"J.DB", "J.PX", "j.mb", "J.VAL", "J.X02", "JA.DB", "J.DB.bak", "K.DB"}) {
        QFile f(home() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList expected;
    for (const char *name : {"J.DB", "J.PX", "J.VAL", "J.X02", "j.mb"})
        expected << home() + u'/' + QString::fromLatin1(name);
    EXPECT_EQ(tableFiles(home() + u"/J.DB"_s), expected);
    EXPECT_EQ(folderTables(home()), QStringList({u"J.DB"_s, u"JA.DB"_s, u"K.DB"_s}));
}
