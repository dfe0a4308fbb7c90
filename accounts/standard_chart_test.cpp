#include "accounts/standard_chart.h"

#include "accounts/standard_chart_print.h"
#include "core/datamodule/test_client.h"
#include "core/datamodule/view_texts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "report/report_works.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(StandardChartNamesTest, FourteenChartsAreNamed)
{
    EXPECT_EQ(kontenrahmenname(0), u"Selbstdefinierter Kontenrahmen"_s);
    EXPECT_EQ(kontenrahmenname(2), u"Kontenrahmen 03"_s);
    EXPECT_EQ(kontenrahmenname(3), u"Kontenrahmen 04"_s);
    EXPECT_EQ(kontenrahmenname(13), u"Kontenrahmen für Vereine"_s);
    EXPECT_EQ(kontenrahmenname(14), QString());
    EXPECT_EQ(kontenrahmenname(-1), QString());
}

TEST(StandardChartSearchTest, NumberMovesToTheLastKeyNotAboveIt)
{
    const std::vector<qint64> nummern = {1000, 1200, 4400, 4400, 4500, 8400};
    const struct {
        qint64 wert;
        int zeile;
    } faelle[] = {{4400, 3}, {4450, 3}, {4399, 1}, {999, 0}, {1, 0}, {9999, 5}, {1000, 0}};
    for (const auto &fall : faelle)
        EXPECT_EQ(zeileZurNummer(nummern, fall.wert), fall.zeile) << fall.wert;
    EXPECT_EQ(zeileZurNummer({}, 5), 0);
}

TEST(StandardChartSearchTest, NameSearchComparesTransliterated)
{
    const QStringList namen = {u"Abschreibungen"_s, u"Aenderungen"_s, u"Änderungsbedarf"_s,
                               u"Bank"_s,           u"Löhne"_s,       u"Loehne Aushilfen"_s,
                               u"Zinsen"_s};
    const struct {
        QString text;
        int zeile;
    } faelle[] = {
        {u"Än"_s, 1}, // "Aen..." and "Än..." both begin with "AEN"
        {u"aen"_s, 1},    {u"Ab"_s, 0},
        {u"LOE"_s, 4}, // "Löhne" is found by typing the transliteration
        {u"Lö"_s, 4},     {u"ba"_s, 3},
        {u"Xyz"_s, 0}, // nothing matches: the first row
        {u"Zinsen"_s, 6},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(zeileZumNamen(namen, fall.text), fall.zeile) << fall.text.toStdString();
}

// A small chart 3 of revenue and expense accounts, with class and group names.
class StandardChartTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        books.exec(u"DELETE FROM K"_s);
        books.exec(u"DELETE FROM Rahmen WHERE KR = 3 AND Art IN (1, 2, 3)"_s);
        zeile(1000, u"Kasse"_s, 130101, 0, 130101);
        zeile(4400, u"Erlöse 19 % USt"_s, 310101, 2, 0);
        zeile(4300, u"Erlöse 7 % USt"_s, 310101, 2, 310101);
        zeile(6800, u"Porto"_s, 320401, 1, 320401);
        zeile(1400, u"Forderungen"_s, 130201, 1, 130201);
        books.exec(u"INSERT INTO Rahmen (KR, Art, Nr, Text) VALUES (3, 3, 10, 'Umlaufvermögen'),"
                   u" (3, 3, 40, 'Betriebliche Erträge'), (3, 3, 60, 'Betriebliche Aufwendungen'),"
                   u" (3, 2, 10, 'Kasse'), (3, 2, 14, 'Forderungen'), (3, 2, 43, 'Erlöse 7 %'),"
                   u" (3, 2, 44, 'Erlöse 19 %'), (3, 2, 68, 'Verwaltungskosten')"_s);
    }

    void zeile(int nr, const QString &text, int bp, int ust, int ea)
    {
        module->books().exec(
            u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, BP, Klasse, Ust, EA, GF1, GF2, GF3, GF4)"
            u" VALUES (3, 1, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1)"_s,
            QVariantList{nr, text, bp, bp, nr / 100, ust, ea});
    }

    // (nr, position) of the list in its order.
    QStringList liste(bool ea, Kontenplanordnung ordnung)
    {
        db::Query q(module->books());
        standardkontenAbfragen(q, 3, ea, ordnung);
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.fieldByName(u"nr"_s).asString() + u'/' +
                          q.fieldByName(ea ? u"ea"_s : u"bp"_s).asString();
        return result;
    }

    int konten() { return module->books().selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(); }
};

TEST_F(StandardChartTest, ListOrdersAndCashBasisPositions)
{
    EXPECT_EQ(liste(false, Kontenplanordnung::Kontonr),
              (QStringList{u"1000/130101"_s, u"1400/130201"_s, u"4300/310101"_s, u"4400/310101"_s,
                           u"6800/320401"_s}));
    EXPECT_EQ(liste(false, Kontenplanordnung::Bezeichnung),
              (QStringList{u"4400/310101"_s, u"4300/310101"_s, u"1400/130201"_s, u"1000/130101"_s,
                           u"6800/320401"_s}));
    EXPECT_EQ(liste(false, Kontenplanordnung::Bilanzpos),
              (QStringList{u"1000/130101"_s, u"1400/130201"_s, u"4300/310101"_s, u"4400/310101"_s,
                           u"6800/320401"_s}));
    // A cash-basis client lists only accounts with a cash-basis position, by that position.
    EXPECT_EQ(
        liste(true, Kontenplanordnung::Bilanzpos),
        (QStringList{u"1000/130101"_s, u"1400/130201"_s, u"4300/310101"_s, u"6800/320401"_s}));
}

TEST_F(StandardChartTest, SettingUpCreatesOnlyTheMissingAccounts)
{
    module->ktonew(4400, true);
    module->books().exec(u"UPDATE K SET Bezeichnung = 'Meine Erlöse' WHERE Ktonr = 4400"_s);
    ASSERT_EQ(konten(), 1);
    EXPECT_EQ(standardkontenEinrichten(*module, {4300, 4400, 6800}), 2);
    EXPECT_EQ(konten(), 3);
    // The account the client had keeps its own name; the new ones carry the chart's data.
    EXPECT_EQ(module->books().selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = 4400"_s),
              u"Meine Erlöse"_s);
    EXPECT_EQ(module->books().selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = 6800"_s),
              u"Porto"_s);
    EXPECT_EQ(module->books().selectValue(u"SELECT Bilpos FROM K WHERE Ktonr = 6800"_s).toInt(),
              320401);
    EXPECT_EQ(module->books().selectValue(u"SELECT Ktoart FROM K WHERE Ktonr = 4300"_s).toInt(), 2);
    // Once more: nothing is left to create.
    EXPECT_EQ(standardkontenEinrichten(*module, {1000, 1400, 4300, 4400, 6800}), 2);
    EXPECT_EQ(standardkontenEinrichten(*module, {1000, 1400, 4300, 4400, 6800}), 0);
    EXPECT_EQ(konten(), 5);
}

TEST_F(StandardChartTest, VatAutomaticTexts)
{
    const struct {
        int ust;
        int position;
        QString text;
    } faelle[] = {{0, 130101, u"Nicht zugelassen"_s}, {1, 130101, u"Zugelassen"_s},
                  {1, 299999, u"Zugelassen"_s},       {1, 300000, u"Vorsteuer"_s},
                  {2, 310101, u"Umsatzsteuer"_s},     {3, 0, u"Nicht zugelassen"_s}};
    for (const auto &fall : faelle)
        EXPECT_EQ(datamodule::umsatzsteuerautomatik(fall.ust, fall.position), fall.text);
}

// The text of a PDF as `pdftotext -layout` gives it, pages separated by form feeds.
QString pdfText(const QString &datei)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, datei, u"-"_s});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

int qpdfCheck(const QString &datei)
{
    QProcess p;
    p.start(u"qpdf"_s, {u"--check"_s, datei});
    EXPECT_TRUE(p.waitForFinished(30000));
    return p.exitCode();
}

TEST_F(StandardChartTest, PrintInNumberOrderHasClassAndGroupHeadingsOnEveryPage)
{
    // Enough accounts for three pages.
    for (int nr = 8000; nr < 8150; ++nr)
        zeile(nr, u"Erlöskonto "_s + QString::number(nr), 310101, 2, 0);
    module->books().exec(u"INSERT INTO Rahmen (KR, Art, Nr, Text) VALUES (3, 3, 80, 'Erlöskonten'),"
                         u" (3, 2, 80, 'Erlöse allgemein'), (3, 2, 81, 'Erlöse besonders')"_s);
    module->ktonew(8001, true);
    std::vector<Kontenplanzeile> zeilen;
    db::Query q(module->books());
    standardkontenAbfragen(q, 3, false, Kontenplanordnung::Kontonr);
    for (q.first(); !q.eof(); q.next())
        zeilen.push_back({q.fieldByName(u"nr"_s).asInteger(), q.fieldByName(u"text"_s).asString(),
                          q.fieldByName(u"bp"_s).asInteger(), q.fieldByName(u"ust"_s).asInteger()});

    const QString datei = QDir::temp().filePath(u"standardkonten_test.pdf"_s);
    QFile::remove(datei);
    report::TReportWorks rw;
    rw.setDestination(report::dFile);
    rw.SetFilename(datei);
    standardkontenDrucken(rw, *module, zeilen, 3, true);

    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(qpdfCheck(datei), 0);
    const QString text = pdfText(datei);
    const QStringList seiten = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 3);
    for (const QString &seite : seiten) {
        if (seite.trimmed().isEmpty())
            continue;
        EXPECT_TRUE(seite.contains(u"Kontenrahmen 04"_s));
        for (const QString &kopf :
             {u"(Kto"_s, u"Bezeichnung"_s, u"BilPos"_s, u"Umsatzsteuerautom.)"_s})
            EXPECT_TRUE(seite.contains(kopf)) << kopf.toStdString();
    }
    const qsizetype klasse = text.indexOf(u"Kontenklasse 8 - Erlöskonten"_s);
    ASSERT_GE(klasse, 0);
    const qsizetype gruppe = text.indexOf(u"Erlöse allgemein"_s);
    EXPECT_LT(klasse, gruppe);
    EXPECT_LT(gruppe, text.indexOf(u"Erlöskonto 8000"_s));
    EXPECT_LT(text.indexOf(u"Kontenklasse 6 - Betriebliche Aufwendungen"_s), klasse);
    EXPECT_LT(text.indexOf(u"Erlöse besonders"_s), text.indexOf(u"Erlöskonto 8100"_s));
    EXPECT_GT(text.indexOf(u"Erlöse besonders"_s), text.indexOf(u"Erlöskonto 8099"_s));
    EXPECT_TRUE(text.contains(u"Umsatzsteuer"_s));
    EXPECT_TRUE(text.contains(u"Vorsteuer"_s));
    QFile::remove(datei);
}

} // namespace
} // namespace zelto::accounts
