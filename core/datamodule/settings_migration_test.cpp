#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/secrets/secret_box.h"
#include "platform/testing/test_days.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::day;

// A row of the old settings table: number, date, short text, value, long text, flag.
struct OldSetting {
    int nr;
    int datum;
    QString kurz;
    double wert;
    QString lang;
    bool flag;
};

void createEdat(db::Database &database, const std::vector<OldSetting> &rows)
{
    using db::FieldType;
    database.createTable({u"edat"_s,
                          {{u"Nummer"_s, FieldType::Integer, 0, false},
                           {u"Datum"_s, FieldType::Date, 0, false},
                           {u"Kurz"_s, FieldType::String, 40, false},
                           {u"Wert"_s, FieldType::Float, 0, false},
                           {u"Frei1"_s, FieldType::String, 10, false},
                           {u"Frei2"_s, FieldType::String, 10, false},
                           {u"Lang"_s, FieldType::Memo, 0, false},
                           {u"Flag"_s, FieldType::Boolean, 0, false}},
                          {}});
    for (const OldSetting &r : rows) {
        database.exec(u"INSERT INTO edat (Nummer, Datum, Kurz, Wert, Lang, Flag) "
                      "VALUES (?, ?, ?, ?, ?, ?)"_s,
                      QVariantList{r.nr, r.datum, r.kurz, r.wert, r.lang, r.flag});
    }
}

// The old company table with `columns` columns; column n is named "Cn". Texts hold "T<n>".
void createBetrieb(db::Database &database, int columns, const std::map<int, QVariant> &values = {},
                   bool withRow = true)
{
    using db::FieldType;
    const std::map<int, FieldType> types = {{17, FieldType::Graphic}, {18, FieldType::Graphic},
                                            {19, FieldType::Float},   {20, FieldType::Float},
                                            {28, FieldType::Integer}, {40, FieldType::Date},
                                            {41, FieldType::Date},    {42, FieldType::Integer}};
    db::TableDef def{u"betrieb"_s, {}, {}};
    QStringList names;
    QVariantList row;
    for (int c = 1; c <= columns; ++c) {
        const auto type = types.find(c);
        const FieldType t = type == types.end() ? FieldType::Memo : type->second;
        def.fields.append({u"C"_s + QString::number(c), t, 0, false});
        names << u"C"_s + QString::number(c);
        const auto value = values.find(c);
        row << (value != values.end()  ? value->second
                : t == FieldType::Memo ? QVariant(u"T"_s + QString::number(c))
                                       : QVariant());
    }
    database.createTable(def);
    if (withRow) {
        QStringList marks(names.size(), u"?"_s);
        database.exec(u"INSERT INTO betrieb ("_s + names.join(u", "_s) + u") VALUES ("_s +
                          marks.join(u", "_s) + u')',
                      row);
    }
}

QByteArray png(Qt::GlobalColor colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class SettingsMigrationTest : public OpenClientTest {
protected:
    // The first row of `art` in `EMD` (or `EUD`): texta, textb, descr, werta, ab.
    struct Row {
        QString texta;
        QString textb;
        QString descr;
        double werta = 0;
        int ab = 0;
        bool exists = false;
    };
    Row row(const QString &table, int art)
    {
        const bool emd = table == u"emd"_s;
        db::Query q(emd ? module->books() : module->userBooks(),
                    u"SELECT texta, textb, descr, "_s + (emd ? u"werta"_s : u"0"_s) +
                        u", ab FROM "_s + table + u" WHERE art = :art ORDER BY ab, texta"_s);
        q.setParam(u"art"_s, art);
        q.open();
        if (q.isEmpty())
            return {};
        return {q.field(0).asString(), q.field(1).asString(),  q.field(2).asString(),
                q.field(3).asFloat(),  q.field(4).asInteger(), true};
    }
    Row emd(int art) { return row(u"emd"_s, art); }
    Row eud(int art) { return row(u"eud"_s, art); }

    int rows(const QString &table, int art)
    {
        db::Database &database = table == u"emd"_s ? module->books() : module->userBooks();
        return database
            .selectValue(u"SELECT COUNT(*) FROM "_s + table + u" WHERE art = :a"_s,
                         QVariantMap{{u"a"_s, art}})
            .toInt();
    }

    // A fresh client whose file holds the old tables filled by `old`.
    void openWithOldTables(const std::function<void(db::Database &)> &old)
    {
        close();
        for (const QString &file : {client.clientFile(), client.userFile()})
            QFile::remove(file);
        prepareFile(client.clientFile(), old);
        open();
    }
};

TEST_F(SettingsMigrationTest, AnOldClientOpensWithItsSettings)
{
    openWithOldTables([](db::Database &database) {
        createEdat(database, {{19, 0, {}, 0, u"/home/buchhaltung/konten"_s, true},
                              {122, day(2024, 1, 1), {}, 0, {}, false},
                              {3, day(2002, 1, 1), u"EUR"_s, 1.95583, {}, false},
                              {25, 0, u"DE123"_s, 0, u"DE123"_s, false}});
        createBetrieb(database, 42, {{21, u"DE999999999"_s}});
    });

    // Old number 19: the prompt before printing (per-user 2) and the account-export path (19).
    EXPECT_EQ(eud(2).texta, u"1"_s);
    EXPECT_EQ(emd(1000002).texta, u"1"_s);
    EXPECT_TRUE(module->getpromptvordemdruck());
    EXPECT_EQ(eud(19).textb, u"/home/buchhaltung/konten"_s);
    EXPECT_EQ(emd(1000019).textb, u"/home/buchhaltung/konten"_s);
    EXPECT_EQ(emd(1000019).descr, u"Pfad Kontenexport"_s);
    // Old number 122: the fiscal year starts on its date.
    EXPECT_EQ(emd(122).ab, day(2024, 1, 1));
    EXPECT_EQ(module->getwjstart(), day(2024, 1, 1));
    EXPECT_EQ(module->getsystemwaehrung(day(2010, 1, 1)), u"EUR"_s);
    // Old number 25 is skipped; the VAT identification number comes from the company table.
    EXPECT_EQ(emd(25).textb, u"DE999999999"_s);
    // Both old tables are gone; no first settings of a new client, but the EU VAT rates.
    EXPECT_FALSE(module->books().tableExists(u"edat"_s));
    EXPECT_FALSE(module->books().tableExists(u"betrieb"_s));
    EXPECT_EQ(rows(u"emd"_s, 32), 0);
    EXPECT_EQ(rows(u"eud"_s, 1), 0);
    EXPECT_EQ(rows(u"emd"_s, 201), 1);
    EXPECT_EQ(emd(63).textb, u"T1"_s);
}

// In memory mode the old table is dropped from the memory copy and, at the closing, from the file.
TEST_F(SettingsMigrationTest, InMemoryModeTheOldTableLeavesTheFileAtTheClosing)
{
    client.setDatenbankmodus(1);
    openWithOldTables([](db::Database &database) {
        createEdat(database,
                   {{122, day(2024, 1, 1), {}, 0, {}, false}, {19, 0, {}, 0, u"/konten"_s, false}});
    });
    EXPECT_EQ(module->getwjstart(), day(2024, 1, 1));
    EXPECT_EQ(eud(2).texta, u"0"_s);
    EXPECT_FALSE(module->books().tableExists(u"edat"_s));
    close();
    EXPECT_EQ(rowsInFile(client.clientFile(), u"edat"_s), -1);
    EXPECT_GT(rowsInFile(client.userFile(), u"eud"_s), 0);
}

TEST_F(SettingsMigrationTest, EveryKindOfOldSettingFindsItsPlace)
{
    module->books().exec(u"DELETE FROM emd WHERE art IN (2, 123)"_s);
    createEdat(module->books(), {{1, 0, {}, 2.5, u"ZM-4711"_s, false},
                                 {2, day(2010, 1, 1), {}, 1, u"DE-Steuer"_s, false},
                                 {2, day(2020, 1, 1), {}, 2, u"DE-Steuer"_s, false},
                                 {3, day(2002, 1, 1), u"EUR"_s, 1.95583, {}, false},
                                 {3, 0, u"DM"_s, 1, {}, false},
                                 {8, day(2015, 3, 1), u"x"_s, 7, u"y"_s, true},
                                 {11, 0, {}, 5.5, {}, false},
                                 {39, 0, {}, 3.5, {}, false},
                                 {60, 0, {}, 0, {}, false},
                                 {82, 0, {}, 0, u"geheim"_s, false},
                                 {123, 0, u"USD"_s, 1.1, {}, false},
                                 {123, 0, u"CHF"_s, 0.9, {}, false},
                                 {250, 0, u"Lager"_s, 0, u"Lager Nord"_s, false},
                                 {20011, 0, u"x"_s, 0, u"/tmp/vz"_s, false},
                                 {26, 0, u"nicht"_s, 9, u"nicht"_s, true}});
    const int before26 = rows(u"emd"_s, 26);

    EXPECT_EQ(module->edatuebernehmen(), 0);

    struct Expected {
        const char16_t *table;
        int art;
        const char16_t *texta;
        const char16_t *textb;
        const char16_t *descr;
        double werta;
        int ab;
    };
    const Expected expected[] = {
        {u"eud", 1, u"2", u"", u"Belegfortschreibungsart", 0, 0},
        {u"emd", 1000001, u"2", u"", u"Belegfortschreibungsart", 0, 0},
        {u"emd", 1, u"ZM-4711", u"", u"ZM Teilnehmernummer", 0, 0},
        {u"emd", 6, u"DE-Steuer", u"", u"Steuer Id", 0, 0},
        {u"emd", 8, u"", u"", u"Beginn der Geschäftstätigkeit", 0, day(2015, 3, 1)},
        {u"emd", 11, u"", u"", u"Mahngebühr 1. Mahnung", 5.5, 0},
        {u"eud", 39, u"4", u"", u"Spaltenbreite Journal", 0, 0},
        {u"emd", 1000039, u"4", u"", u"Spaltenbreite Journal", 0, 0},
        {u"emd", 60, u"0", u"", u"Paragr.13b,4", 0, 0},
        {u"emd", 250, u"Lager", u"Lager Nord", u"Kostenstelle", 0, 0},
        {u"eud", 20011, u"x", u"/tmp/vz", u"?-VZ", 0, 0},
    };
    for (const Expected &e : expected) {
        const Row r = row(QString::fromUtf16(e.table), e.art);
        EXPECT_TRUE(r.exists) << e.art;
        EXPECT_EQ(r.texta, QString::fromUtf16(e.texta)) << e.art;
        EXPECT_EQ(r.textb, QString::fromUtf16(e.textb)) << e.art;
        EXPECT_EQ(r.descr, QString::fromUtf16(e.descr)) << e.art;
        EXPECT_DOUBLE_EQ(r.werta, e.werta) << e.art;
        if (e.ab != 0) {
            EXPECT_EQ(r.ab, e.ab) << e.art;
        }
    }

    // Number 3 keeps its dated series; the undated old row goes to the first row of the number.
    EXPECT_EQ(module->getsystemwaehrung(day(2005, 1, 1)), u"EUR"_s);
    // The VAT procedure and the foreign currencies keep every old row.
    QStringList verfahren;
    module->getustverfahrenlist(verfahren);
    EXPECT_EQ(verfahren, QStringList({QString::number(day(2010, 1, 1)) + u";1"_s,
                                      QString::number(day(2020, 1, 1)) + u";2"_s}));
    EXPECT_EQ(rows(u"emd"_s, 123), 2);
    // The proxy password is kept sealed only.
    const QString sealed = eud(82).textb;
    EXPECT_NE(sealed, u"geheim"_s);
    const std::optional<secrets::SecretBox> box = secrets::SecretBox::forCurrentUser();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->open(sealed), u"geheim"_s);
    EXPECT_EQ(rows(u"emd"_s, 1000082), 0);
    // Numbers without a rule are skipped.
    EXPECT_EQ(rows(u"emd"_s, 26), before26);
    EXPECT_FALSE(module->books().tableExists(u"edat"_s));
}

TEST_F(SettingsMigrationTest, HalfMillimetreStampsRoundToEvenCentimetres)
{
    struct Case {
        double width;
        const char16_t *expected;
    };
    for (const Case c : {Case{4.7, u"50"}, Case{4.5, u"40"}, Case{5.5, u"60"}, Case{0, u"0"}}) {
        createBetrieb(module->books(), 42, {{19, c.width}, {20, c.width}});
        EXPECT_EQ(module->betriebuebernehmen(), 0);
        EXPECT_EQ(emd(96).texta, QString::fromUtf16(c.expected)) << c.width;
        EXPECT_EQ(emd(95).texta, QString::fromUtf16(c.expected)) << c.width;
        EXPECT_FALSE(module->books().tableExists(u"betrieb"_s));
    }
}

TEST_F(SettingsMigrationTest, TheCompanyRowIsCopiedByColumn)
{
    createBetrieb(module->books(), 42,
                  {{17, png(Qt::red)},
                   {28, 9},
                   {35, u"NKZ"_s},
                   {39, u"datevpw"_s},
                   {40, day(2023, 1, 1)},
                   {41, day(2023, 12, 31)},
                   {42, 77}});
    EXPECT_EQ(module->betriebuebernehmen(), 0);

    EXPECT_EQ(emd(63).textb, u"T1"_s);
    EXPECT_EQ(emd(63).descr, u"Kopfzeile"_s);
    EXPECT_EQ(emd(21).textb, u"T7"_s);
    EXPECT_EQ(emd(28).textb, u"T27"_s);
    EXPECT_EQ(emd(30).descr, u"Finanzamt Strße Nr"_s);
    EXPECT_EQ(emd(35).texta, u"9"_s);
    EXPECT_EQ(emd(54).texta, u"NKZ"_s);
    EXPECT_EQ(emd(52).textb, u"T34"_s);
    EXPECT_EQ(emd(59).ab, day(2023, 1, 1));
    EXPECT_EQ(emd(61).ab, day(2023, 12, 31));
    EXPECT_EQ(emd(62).texta, u"77"_s);
    EXPECT_EQ(emd(91).texta, u"190"_s);
    EXPECT_EQ(emd(90).texta, u"38"_s);
    for (const int art : {39, 40, 79, 69, 53}) {
        EXPECT_TRUE(emd(art).exists) << art;
        EXPECT_TRUE(emd(art).texta.isEmpty() && emd(art).textb.isEmpty()) << art;
    }
    EXPECT_NE(emd(58).textb, u"datevpw"_s);
    EXPECT_FALSE(emd(58).textb.isEmpty());
    QImage briefkopf;
    module->geteinstellunggraphic(94, 0, briefkopf);
    ASSERT_FALSE(briefkopf.isNull());
    EXPECT_EQ(briefkopf.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(emd(94).descr, u"Briefkopf"_s);
    EXPECT_EQ(emd(99).descr, u"Stempel"_s);
}

TEST_F(SettingsMigrationTest, AnOldCompanyLayoutGivesTheNumbersWithoutData)
{
    createBetrieb(module->books(), 12);
    EXPECT_EQ(module->betriebuebernehmen(), 0);

    EXPECT_TRUE(emd(63).textb.isEmpty());
    EXPECT_EQ(emd(63).descr, u"Kopfzeile"_s);
    EXPECT_EQ(emd(61).descr, u"Datev bis"_s);
    struct Fixed {
        int art;
        const char16_t *texta;
        const char16_t *descr;
    };
    for (const Fixed f :
         {Fixed{62, u"0", u"Datev Abrechnungsnummer"}, Fixed{96, u"0", u"Stempelbreite mm"},
          Fixed{95, u"0", u"Stempelhöhe mm"}, Fixed{91, u"190", u"Briefkopfbreite mm"},
          Fixed{90, u"38", u"Briefkopfhöhe mm"}}) {
        EXPECT_EQ(emd(f.art).texta, QString::fromUtf16(f.texta)) << f.art;
        EXPECT_EQ(emd(f.art).descr, QString::fromUtf16(f.descr)) << f.art;
    }
    EXPECT_FALSE(module->books().tableExists(u"betrieb"_s));
}

TEST_F(SettingsMigrationTest, AMissingOrEmptyOldTableTakesNothingOver)
{
    EXPECT_EQ(module->edatuebernehmen(), 1);
    EXPECT_EQ(module->betriebuebernehmen(), 1);
    createEdat(module->books(), {});
    createBetrieb(module->books(), 42, {}, false);
    EXPECT_EQ(module->edatuebernehmen(), 2);
    EXPECT_EQ(module->betriebuebernehmen(), 2);
    EXPECT_TRUE(module->books().tableExists(u"edat"_s));
    EXPECT_TRUE(module->books().tableExists(u"betrieb"_s));
}

TEST_F(SettingsMigrationTest, AnEmptyOldTableLetsTheNewClientSettingsIn)
{
    openWithOldTables([](db::Database &database) { createEdat(database, {}); });
    EXPECT_EQ(rows(u"emd"_s, 32), 1);
    EXPECT_EQ(eud(1).texta, u"2"_s);
    EXPECT_EQ(emd(63).textb, u"NEUER BETRIEB"_s);
}

TEST_F(SettingsMigrationTest, ARefusedRowIsLeftOutAndTheRestTakenOver)
{
    module->books().exec(u"CREATE TRIGGER nein BEFORE UPDATE ON emd WHEN NEW.art = 4 "
                         "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
    createEdat(module->books(), {{4, 0, {}, 9, {}, false}, {5, 0, {}, 410, {}, false}});
    const QString chart = emd(4).texta;

    EXPECT_EQ(module->edatuebernehmen(), 0);
    EXPECT_EQ(emd(4).texta, chart);
    EXPECT_EQ(emd(5).texta, u"410"_s);
    EXPECT_EQ(module->gsfk, 4);
}

TEST_F(SettingsMigrationTest, AFailureLeavesTheOldTableAndTheSettingsAsTheyWere)
{
    // A second row of a plain setting makes the clean-up after the take-over delete; refusing
    // that delete fails the take-over after every row was written.
    module->books().exec(u"INSERT INTO emd (art, ab, texta) VALUES (4, 99999, 'zwei')"_s);
    module->books().exec(u"CREATE TRIGGER nein BEFORE DELETE ON emd "
                         "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
    createEdat(module->books(), {{5, 0, {}, 410, {}, false}, {19, 0, {}, 0, u"/x"_s, true}});
    const Row form = emd(5);
    const int userRows = module->userBooks().selectValue(u"SELECT COUNT(*) FROM eud"_s).toInt();

    EXPECT_THROW(module->edatuebernehmen(), db::DbError);

    EXPECT_EQ(emd(5).texta, form.texta);
    EXPECT_FALSE(emd(1000019).exists);
    EXPECT_EQ(module->userBooks().selectValue(u"SELECT COUNT(*) FROM eud"_s).toInt(), userRows);
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM edat"_s).toInt(), 2);
}

} // namespace
} // namespace zelto::datamodule
