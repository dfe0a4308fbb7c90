// The export files of the cost-type by cost-centre evaluation: content, encoding, line ends, and
// what a failed write leaves behind.

#include "statements/cost_exports.h"

#include "statements/cost_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelto::statements {
namespace {

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of crashing.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own matrix and temporary folder, and the folder is removed with the fixture.
// berechnen has to run after the bookings and names are entered.
class CostExportsTest : public CostFixture {
protected:
    void berechnen()
    {
        refresh();
        matrixberechnen(*module, matrix, tag(2025, 1, 1), tag(2025, 12, 31), 1);
    }
    Kostenmatrix matrix;
    QTemporaryDir dir;
};

TEST_F(CostExportsTest, MatrixLinesCarryNegatedValuesInShortForm)
{
    // Cost type 3 and cost centre 7 get no name here, so both appear as "nicht benannt".
    kostenart(1, u"Material"_s);
    kostenart(2, u"Löhne"_s);
    kostenstelle(5, u"Werk"_s, u"Werkstatt Süd"_s);
    kostenbuchung(tag(2025, 3, 1), 4000, 1200, 100, u"A1(30)2(70)S5"_s);
    kostenbuchung(tag(2025, 3, 2), 1200, 8400, 1234.5, u"A3S7"_s);
    berechnen();
    const QStringList zeilen = matrixExportzeilen(matrix, Kostennamen::lesen(*module, matrix));
    // The expense of 100 splits into -30 and -70 at centre 5, the revenue stays positive at centre
    // 7, and the grand total is 1234.5 - 100 = 1134.5.
    EXPECT_EQ(zeilen,
              (QStringList{u"KAs;Werkstatt Süd;nicht benannt;Gesamt"_s, u"Material;-30;0;-30"_s,
                           u"Löhne;-70;0;-70"_s, u"nicht benannt;0;1234,5;1234,5"_s,
                           u"Gesamt;-100;1234,5;1134,5"_s}));
}

TEST_F(CostExportsTest, AnEmptyPeriodExportsTwoLines)
{
    berechnen();
    // Without used numbers only the title line and the totals line remain, each with its first and
    // last field.
    EXPECT_EQ(matrixExportzeilen(matrix, Kostennamen::lesen(*module, matrix)),
              (QStringList{u"KAs;Gesamt"_s, u"Gesamt;0"_s}));
}

TEST_F(CostExportsTest, ListLinesStartWithTheTitleLine)
{
    const QString titel =
        u"Bu-Nr.;Datum;Beleg;Soll;Haben;Betrag;Kommentar;Schlüssel;Effektiver Betrag;Saldo"_s;
    EXPECT_EQ(nachweisExportzeilen({}), QStringList{titel});
    Nachweiszeile z;
    z.zaehler = 7;
    z.datum = tag(2025, 3, 1);
    z.beleg = u"R1"_s;
    z.soll = 4000;
    z.haben = 1200;
    z.betrag = 100;
    z.kommentar = u"Miete"_s;
    z.schluessel = u"A1S5"_s;
    z.effektiv = -12.5;
    z.saldo = -12.5;
    EXPECT_EQ(nachweisExportzeilen({z}),
              (QStringList{titel, u"7;01.03.2025;R1;4000;1200;100,00;Miete;A1S5;-12,50;-12,50"_s}));
    // A comment holding the separator or quotes stays one field.
    z.kommentar = u"Miete; März \"alt\""_s;
    // The comment ends in three quotes: the doubled one after "alt" and the one closing the field.
    EXPECT_EQ(nachweisExportzeilen({z})[1],
              u"7;01.03.2025;R1;4000;1200;100,00;\"Miete; März \"\"alt\"\"\";A1S5;-12,50;-12,50"_s);
    // The one semicolon inside the quoted comment is taken off; the nine left are the separators
    // of ten columns.
    EXPECT_EQ(nachweisExportzeilen({z})[1].count(u';') - 1, titel.count(u';'));
}

TEST_F(CostExportsTest, FilesAreWindows1252WithCrLf)
{
    const QString pfad = dir.filePath(u"KAKS.TXT"_s);
    EXPECT_EQ(kaksDateiSchreiben(pfad, {u"KAs;Süd;Gesamt"_s, u"Gesamt;-30;-30"_s}), std::nullopt);
    // The literal is split after \xFC because the following "d" is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(lesen(pfad), QByteArray("KAs;S\xFC"
                                      "d;Gesamt\r\nGesamt;-30;-30\r\n"));
    // Writing again replaces the file.
    EXPECT_EQ(kaksDateiSchreiben(pfad, {u"KAs;Gesamt"_s}), std::nullopt);
    // The new content is shorter than the old, so a leftover tail of the first file would show.
    EXPECT_EQ(lesen(pfad), QByteArray("KAs;Gesamt\r\n"));
}

TEST_F(CostExportsTest, AFailedWriteSaysSoInGermanAndLeavesNoFile)
{
    // The parent folder does not exist, so opening the file already fails.
    const QString fehlt = dir.filePath(u"fehlt/KAKS.TXT"_s);
    const std::optional<QString> fehler = kaksDateiSchreiben(fehlt, {u"KAs;Gesamt"_s});
    ASSERT_TRUE(fehler);
    EXPECT_TRUE(fehler->contains(u"konnte nicht geschrieben werden"_s)) << fehler->toStdString();
    EXPECT_FALSE(QFile::exists(fehlt));
    // An existing folder as the target is refused too.
    EXPECT_TRUE(kaksDateiSchreiben(dir.path(), {u"KAs;Gesamt"_s}));
}

TEST_F(CostExportsTest, TheExportFolderIsTheStoredOneWhenItExists)
{
    module->setNachUserSpeichern(true);
    EXPECT_EQ(kaksOrdner(*module), QDir::homePath());
    // The file itself is never created; only its folder is stored, and that folder exists.
    kaksOrdnerMerken(*module, dir.filePath(u"KAKS.TXT"_s));
    EXPECT_EQ(kaksOrdner(*module), dir.path());
    // Now the stored path is absolute but leads to no folder, so the home folder is used again.
    module->storekaksdir(dir.filePath(u"weg"_s));
    EXPECT_EQ(kaksOrdner(*module), QDir::homePath());
    module->storekaksdir(u"relativ/ordner"_s);
    EXPECT_EQ(kaksOrdner(*module), QDir::homePath());
}

TEST(Zahlkurz, ShortestGermanForm)
{
    EXPECT_EQ(zahlkurz(1234.5), u"1234,5"_s);
    EXPECT_EQ(zahlkurz(-80), u"-80"_s);
    EXPECT_EQ(zahlkurz(0), u"0"_s);
    EXPECT_EQ(zahlkurz(-0.0), u"0"_s);
    // In binary the sum lies slightly above 0.3, which 15 significant digits no longer show.
    EXPECT_EQ(zahlkurz(0.1 + 0.2), u"0,3"_s);
    EXPECT_EQ(zahlkurz(1234567.891), u"1234567,891"_s);
}

} // namespace
} // namespace zelto::statements
