// The Paradox reader on damaged tables: mutations of a small valid table with several data blocks,
// of a table whose memos lie in its ".MB" file, and of their primary indexes. Every case either
// reads every record or is refused with a ParadoxError; none crashes or hangs.
#include "fuzz/mutator.h"
#include "platform/paradox/paradox_table.h"
#include "platform/paradox/testing/damaged_tables.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;
using namespace zelto::paradox;

namespace {

constexpr int paradoxCases = 3000;

// A file that cannot be opened gives the same empty bytes as an empty file; the check of the
// originals in the test notices a table that was not written.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One field for each of eleven types, so that damage can reach the reading of each of them. The
// key is the first field alone.
TableLayout memoLayout()
{
    TableLayout layout;
    layout.fields = {
        {u"Nr"_s, FieldType::AutoInc, 4, 0},        {u"Text"_s, FieldType::Alpha, 12, 0},
        {u"Notiz"_s, FieldType::Memo, 11, 0},       {u"Bild"_s, FieldType::Blob, 14, 0},
        {u"Datum"_s, FieldType::Date, 4, 0},        {u"Zeit"_s, FieldType::Time, 4, 0},
        {u"Stempel"_s, FieldType::Timestamp, 8, 0}, {u"Anzahl"_s, FieldType::Short, 2, 0},
        {u"Ja"_s, FieldType::Logical, 1, 0},        {u"Kurs"_s, FieldType::Bcd, 17, 2},
        {u"Roh"_s, FieldType::Bytes, 6, 0}};
    layout.keyFields = 1;
    return layout;
}

void writeMemoTable(const QString &dbFile)
{
    TableWriter writer(dbFile, memoLayout());
    // The values vary with n. The memo is "kurz" for multiples of 3, otherwise the sentence
    // repeated n % 5 times: four copies for n = 4, an empty memo for n = 5. The picture grows from
    // 7 to 280 bytes, and Anzahl runs from -19 to 20, so negative numbers are stored too.
    for (int n = 1; n <= 40; ++n)
        writer.append({n, u"Zeile %1"_s.arg(n),
                       n % 3
                           ? u"Überweisung an Müller, Rechnung %1 vom März"_s.arg(n).repeated(n % 5)
                           : u"kurz"_s,
                       QByteArray(n * 7, char('A' + n % 26)), QDate(2024, 1, 1).addDays(n),
                       QTime(8, 0).addSecs(n * 61),
                       QDateTime(QDate(2023, 12, 31), QTime(23, 59), QTimeZone::utc()), n - 20,
                       n % 2 == 0, n * 1.25, QByteArray("\x01\x02\x03", 3)});
    writer.finish();
}

// Reads the table as an importer does; false when it was refused.
bool readWhole(const QString &dbFile)
{
    try {
        const auto table = openTable(dbFile);
        // Opening alone is not enough: damage in a data block may show only when its records are
        // read.
        for (int n = 0; n < table->recordCount(); ++n)
            table->record(n);
        return true;
    } catch (const ParadoxError &) {
        // Only a ParadoxError counts as a refusal; another exception leaves this function and
        // fails the test.
        return false;
    }
}

} // namespace

TEST(ParadoxFuzz, DamagedTablesAreReadOrRefusedNeverCrash)
{
    const QString folder = qEnvironmentVariable("ZELTO_HOME") + u"/fuzz"_s;
    QDir().mkpath(folder);
    const QString valid = folder + u"/VORLAGE.DB"_s;
    paradox::testing::writeSmallTable(valid);
    writeMemoTable(folder + u"/MEMO.DB"_s);
    // Each entry holds the bytes of table, index and memo file, the last empty for the small
    // table. Cases change copies, so damage does not add up from one case to the next.
    const QList<QList<QByteArray>> originals = {
        {fileBytes(valid), fileBytes(folder + u"/VORLAGE.PX"_s), {}},
        {fileBytes(folder + u"/MEMO.DB"_s), fileBytes(folder + u"/MEMO.PX"_s),
         fileBytes(folder + u"/MEMO.MB"_s)}};
    // If a valid table were refused here, the refusals counted below would prove nothing.
    ASSERT_TRUE(readWhole(valid));
    ASSERT_TRUE(readWhole(folder + u"/MEMO.DB"_s));

    fuzz::Mutator mutator(fuzz::fuzzSeed);
    const QString table = folder + u"/FALL"_s;
    int read = 0;
    for (int n = 0; n < paradoxCases; ++n) {
        const QList<QByteArray> &original = originals[mutator.below(2)];
        QByteArray db = original[0];
        QByteArray px = original[1];
        QByteArray mb = original[2];
        // The header size is a little-endian 16-bit number at offset 2: bytes 00 08 give 0x0800,
        // or 2048. It is read before any mutation, so it marks the true border between header and
        // data blocks.
        const int headerSize = int(uchar(db[2])) | int(uchar(db[3])) << 8;
        switch (mutator.below(6)) {
        case 0:
        case 1:
            // The header gets two of the six choices. Its bytes change in place, so the blocks
            // behind it keep their positions.
            db = mutator.mutateWithin(db, 0, headerSize);
            break;
        case 2:
            db = mutator.mutate(db);
            break;
        case 3:
            db = mutator.mutateWithin(db, headerSize, int(db.size()));
            break;
        case 4:
            px = mutator.mutate(px);
            break;
        case 5:
            // The small table has no memo file, so it gets a mutated copy of its own table bytes
            // as one.
            mb = mb.isEmpty() ? mutator.mutate(db) : mutator.mutate(mb);
            break;
        }
        // A memo file is written only when it has bytes; without this removal, the one of an
        // earlier case would stay beside the new table.
        for (const QString &old : tableFiles(table + u".DB"_s))
            QFile::remove(old);
        putBytes(table + u".DB"_s, db);
        putBytes(table + u".PX"_s, px);
        if (!mb.isEmpty())
            putBytes(table + u".MB"_s, mb);
        SCOPED_TRACE(fuzz::caseName(fuzz::fuzzSeed, n));
        read += readWhole(table + u".DB"_s) ? 1 : 0;
    }
    // The mutations reach both outcomes: many damaged tables are refused, some are read whole.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, paradoxCases);
}
