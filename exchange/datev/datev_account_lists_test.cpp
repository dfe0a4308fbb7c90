/*
 * Writes small list files into a temporary folder and checks which accounts the loaded sets
 * recognise, then repeats a few lookups on the lists in the data folder.
 */
#include "exchange/datev/datev_account_lists.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    // A failed ASSERT leaves just this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

TEST(DatevKontenlisten, LinesAreAccountNumbersOfTheClientsChart)
{
    QTemporaryDir ordner;
    // Mixes CR LF endings with blanks around a number, while the next file uses plain LF.
    schreiben(ordner.path() + u"/auto_SKR03.lst"_s, "8400\r\n8300\r\n 3400 \r\n");
    schreiben(ordner.path() + u"/sammel_SKR03.lst"_s, "1400\n1600\n");
    schreiben(ordner.path() + u"/auto_SKR04.lst"_s, "4400\n");

    const DatevKontenlisten l03 = datevKontenlistenLaden(ordner.path(), u"03"_s);
    EXPECT_TRUE(l03.istautomatik(8400));
    EXPECT_TRUE(l03.istautomatik(3400));
    // 4400 stands in the SKR04 file alone, so finding it here would mean the charts were mixed up.
    EXPECT_FALSE(l03.istautomatik(4400));
    EXPECT_TRUE(l03.istsammelkonto(1600));
    // A missing file leaves its list empty.
    EXPECT_TRUE(l03.reserviert.isEmpty());

    const DatevKontenlisten l04 = datevKontenlistenLaden(ordner.path(), u"04"_s);
    EXPECT_TRUE(l04.istautomatik(4400));
    EXPECT_TRUE(l04.sammel.isEmpty());
}

TEST(DatevKontenlisten, OtherChartsHaveNoLists)
{
    QTemporaryDir ordner;
    // The file exists, so the empty list must come from the refused chart number.
    schreiben(ordner.path() + u"/auto_SKR51.lst"_s, "8400\n");
    const DatevKontenlisten l = datevKontenlistenLaden(ordner.path(), u"51"_s);
    EXPECT_TRUE(l.automatik.isEmpty());
}

TEST(DatevKontenlisten, TheShippedListsHoldTheChartsAutomaticAccounts)
{
    const DatevKontenlisten l = datevKontenlistenLaden(QStringLiteral(ZELTO_DATA_FOLDER), u"03"_s);
    EXPECT_TRUE(l.istautomatik(8400));
    EXPECT_FALSE(l.istautomatik(1200));
    EXPECT_TRUE(l.istsammelkonto(1400));
    const DatevKontenlisten l04 =
        datevKontenlistenLaden(QStringLiteral(ZELTO_DATA_FOLDER), u"04"_s);
    EXPECT_TRUE(l04.istautomatik(4400));
    EXPECT_TRUE(l04.istsammelkonto(3300));
}

} // namespace
} // namespace zelto::exchange
