/*
 * Checks the file-system side of the DATEV export: the folder path built for a run, the cleaning
 * of a header line into one folder name, the creation of a folder with its error text, and the
 * emptying of a target folder. The path and name tests compare strings alone. The other two work
 * in a QTemporaryDir, which removes its tree when the test ends, and use datei() to put files in
 * place.
 */
#include "exchange/datev/datev_folder.h"

#include "core/routines/dates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using routines::sicheresdatum;

// QFile does not create folders, so the parent must exist. ASSERT_TRUE needs a function returning
// void, and a failure leaves just this helper, not the calling test.
void datei(const QString &pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(DatevOrdner, TargetHeaderLinePeriodAndToday)
{
    EXPECT_EQ(datevOrdner(u"/export"_s, u"Muster GmbH"_s, sicheresdatum(2024, 1, 1),
                          sicheresdatum(2024, 3, 31), sicheresdatum(2024, 4, 5)),
              u"/export/Muster GmbH/01.24-03.24/2024-04-05"_s);
    EXPECT_EQ(datevOrdner(u"/e"_s, u"X"_s, sicheresdatum(2023, 7, 1), sicheresdatum(2024, 6, 30),
                          sicheresdatum(2026, 12, 17)),
              u"/e/X/07.23-06.24/2026-12-17"_s);
}

struct Kopfzeile {
    const char16_t *text;
    const char16_t *ordner;
};

class KopfzeileAlsOrdner : public ::testing::TestWithParam<Kopfzeile> {};

TEST_P(KopfzeileAlsOrdner, NeverLeavesTheTargetFolder)
{
    EXPECT_EQ(ordnernameAusKopfzeile(QString::fromUtf16(GetParam().text)),
              QString::fromUtf16(GetParam().ordner));
}

// Separators and the line break become underscores, and an empty name, "." and ".." become "_".
// Dots within a longer name stay, so "../../etc" gives ".._.._etc".
INSTANTIATE_TEST_SUITE_P(Namen, KopfzeileAlsOrdner,
                         ::testing::Values(Kopfzeile{u"A/B GmbH", u"A_B GmbH"},
                                           Kopfzeile{u"..", u"_"}, Kopfzeile{u".", u"_"},
                                           Kopfzeile{u"", u"_"},
                                           Kopfzeile{u"../../etc", u".._.._etc"},
                                           Kopfzeile{u"Zeile\nzwei", u"Zeile_zwei"},
                                           Kopfzeile{u"Müller & Söhne", u"Müller & Söhne"},
                                           Kopfzeile{u"a\\b", u"a_b"}));

TEST(DatevOrdner, AFolderThatCannotBeCreatedIsNamed)
{
    QTemporaryDir basis;
    // A regular file stands where the path needs a folder, so creating "datei/unter" must fail.
    datei(basis.path() + u"/datei"_s);
    const QString ordner = basis.path() + u"/datei/unter"_s;
    EXPECT_EQ(ordnerAnlegen(ordner), u"Der Ordner "_s + ordner + u" kann nicht angelegt werden."_s);
    // Success is std::nullopt, and the missing parents a and b are created along with c.
    EXPECT_EQ(ordnerAnlegen(basis.path() + u"/a/b/c"_s), std::nullopt);
    EXPECT_TRUE(QFileInfo(basis.path() + u"/a/b/c"_s).isDir());
}

TEST(Verzeichnisleeren, DeletesRegularFilesAndFollowsNoLink)
{
    QTemporaryDir basis;
    const QString aussen = basis.path() + u"/aussen"_s;
    const QString ziel = basis.path() + u"/ziel"_s;
    QDir().mkpath(aussen);
    QDir().mkpath(ziel + u"/unter"_s);
    QDir().mkpath(ziel + u"/.versteckt"_s);
    datei(aussen + u"/fremd.txt"_s);
    datei(ziel + u"/EXTF_Buchungen_202401_202401.csv"_s);
    datei(ziel + u"/unter/alt.csv"_s);
    datei(ziel + u"/.versteckt/bleibt.csv"_s);
    // One link leads to a folder and the next to a file, so both ways out of the target are
    // covered.
    ASSERT_TRUE(QFile::link(aussen, ziel + u"/verweis"_s));
    ASSERT_TRUE(QFile::link(aussen + u"/fremd.txt"_s, ziel + u"/dateiverweis"_s));

    EXPECT_EQ(verzeichnisleeren(ziel), std::nullopt);

    EXPECT_FALSE(QFile::exists(ziel + u"/EXTF_Buchungen_202401_202401.csv"_s));
    EXPECT_FALSE(QFile::exists(ziel + u"/unter/alt.csv"_s));
    EXPECT_TRUE(QFileInfo(ziel + u"/unter"_s).isDir());
    EXPECT_TRUE(QFile::exists(ziel + u"/.versteckt/bleibt.csv"_s));
    // Neither the linked folder's file nor the link to a file outside is touched.
    EXPECT_TRUE(QFile::exists(aussen + u"/fremd.txt"_s));
    // isSymLink() looks at the link itself, whereas exists() would follow it to its target.
    EXPECT_TRUE(QFileInfo(ziel + u"/dateiverweis"_s).isSymLink());
    EXPECT_TRUE(QFileInfo(ziel + u"/verweis"_s).isSymLink());
}

} // namespace
} // namespace zelto::exchange
