#include "ebilanz/position_list.h"

#include "core/datamodule/td_c1.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelto::ebilanz {
namespace {

using namespace Qt::Literals::StringLiterals;

// The shipped taxonomy in the client's books.
class PositionListTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        const QString ziel = module->getaliaspath() + u"/reserve/Taxonomie.txt"_s;
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_SHIPPED_TAXONOMY), ziel));
        module->Taxonomie.close();
        module->books().deleteTable(u"Taxonomie"_s);
        module->hole(u"Taxonomie"_s, module->Taxonomie);
    }
    QStringList positionen(int gsform, int art)
    {
        QStringList z;
        for (const Positionsknoten &k : positionsbaum(*module, gsform / 100, art))
            z << k.bilpos;
        return z;
    }
};

TEST_F(PositionListTest, RangeRuleAndLegalForm)
{
    const QStringList einzel = positionen(100, 0);
    EXPECT_TRUE(einzel.contains(u"1610000000"_s));
    // Admissible for sole traders, but outside the listed part of the range.
    EXPECT_FALSE(einzel.contains(u"1613000000"_s));
    EXPECT_TRUE(positionen(200, 0).contains(u"1614000000"_s));
    // An association sees what a sole trader sees.
    EXPECT_EQ(positionen(400, 0), einzel);
    EXPECT_TRUE(positionen(50, 0).isEmpty());
}

TEST_F(PositionListTest, KindsFilterByTheLeadingDigits)
{
    const QStringList anlagen = positionen(300, 5);
    ASSERT_FALSE(anlagen.isEmpty());
    EXPECT_TRUE(std::any_of(anlagen.begin(), anlagen.end(),
                            [](const QString &p) { return p.startsWith(u"122"_s); }));
    for (const QString &p : anlagen) {
        EXPECT_FALSE(p.startsWith(u"1228"_s)) << p.toStdString();
        EXPECT_TRUE(p.startsWith(u"120"_s) || p.startsWith(u"121"_s) || p.startsWith(u"122"_s))
            << p.toStdString();
    }
    for (const QString &p : positionen(300, 2))
        EXPECT_TRUE(p.startsWith(u'3')) << p.toStdString();
    const QStringList alle = positionen(300, 0);
    EXPECT_EQ(alle.size(), positionen(300, 1).size() + positionen(300, 2).size());
}

TEST_F(PositionListTest, APositionWhoseParentIsFilteredOutStandsAtTheRoot)
{
    const std::vector<Positionsknoten> baum = positionsbaum(*module, 3, 5);
    ASSERT_FALSE(baum.empty());
    // The fixed assets' heading "12..." is not among the asset kinds' numbers: its children are
    // roots.
    int wurzeln = 0;
    for (const Positionsknoten &k : baum) {
        if (k.eltern < 0)
            ++wurzeln;
        else
            EXPECT_LT(k.eltern, int(&k - baum.data()));
    }
    EXPECT_GE(wurzeln, 1);
    EXPECT_EQ(baum.front().eltern, -1);
}

TEST(PositionClassificationTest, ByDisplayKindAndNinthDigit)
{
    const struct {
        QString bilpos;
        int darstellung;
        bool ueberschrift, davon, automatisch, auswaehlbar;
    } faelle[] = {
        {u"1200000000"_s, 0, true, false, false, false},
        {u"1200000000"_s, 12, true, false, false, false},
        {u"1221000001"_s, 1, false, false, false, true},
        {u"3111120160"_s, 1, false, true, true, false},
        {u"3111120180"_s, 1, false, true, true, false},
        {u"3111120170"_s, 1, false, true, true, false},
        {u"3111120171"_s, 1, false, false, false, true}, // digits 8 to 10 "171"
        {u"3111120190"_s, 1, false, true, false, true},
        {u"3111120190"_s, 0, true, true, false, false},
    };
    for (const auto &f : faelle) {
        const Einordnung e = einordnen(f.bilpos, f.darstellung);
        EXPECT_EQ(e.ueberschrift, f.ueberschrift) << f.bilpos.toStdString();
        EXPECT_EQ(e.davon, f.davon) << f.bilpos.toStdString();
        EXPECT_EQ(e.automatisch, f.automatisch) << f.bilpos.toStdString();
        EXPECT_EQ(e.auswaehlbar, f.auswaehlbar) << f.bilpos.toStdString();
    }
}

} // namespace
} // namespace zelto::ebilanz
