#include "accounts/raw_journal_edits.h"

#include "core/datamodule/change_log.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class RawJournalEditsTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        buche({.datum = tag(2025, 3, 3),
               .soll = 1000,
               .haben = 8400,
               .netto = 100,
               .kommentar = u"Barverkauf"_s,
               .beleg = u"     1"_s});
        buche({.datum = tag(2025, 3, 4), .soll = 4000, .haben = 1000, .netto = 20});
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        b1->J2.open();
    }
    void TearDown() override
    {
        b1.reset();
        LedgerFixture::TearDown();
    }
    QString data(int zaehler)
    {
        return module->books()
            .selectValue(u"SELECT Data FROM J WHERE Zaehler = ?"_s, QVariantList{zaehler})
            .toString();
    }

    std::unique_ptr<datamodule::TD_B1> b1;
};

TEST_F(RawJournalEditsTest, ChangedRowGetsTheBeforeAndAfterLines)
{
    const int heute = tag(2025, 6, 1);
    db::Table &j2 = b1->J2;
    {
        const RohjournalSpur spur(j2, heute);
        ASSERT_TRUE(j2.findKey({1}));
        j2.edit();
        j2.fieldByName(u"Nettobetrag"_s).setAsFloat(150);
        j2.post();
        // An edit that changes nothing leaves no trail.
        ASSERT_TRUE(j2.findKey({2}));
        j2.edit();
        j2.fieldByName(u"Soll"_s).setAsInteger(4000);
        j2.post();
    }
    const QStringList zeilen = data(1).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith(u"[O01.06.2025]03.03.2025;03.03.2025;1;1000;8400;100;"_s))
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].startsWith(u"[S01.06.2025]03.03.2025;03.03.2025;1;1000;8400;150;"_s))
        << zeilen[1].toStdString();
    EXPECT_EQ(datamodule::protokollfeld(zeilen[1], 11), u"Barverkauf"_s);
    EXPECT_EQ(data(2), QString());
    // The handlers are given back.
    EXPECT_FALSE(j2.beforePost);
}

TEST_F(RawJournalEditsTest, DeletedRowsAreListedAndNewRowsHaveNoTrail)
{
    db::Table &j2 = b1->J2;
    const RohjournalSpur spur(j2, tag(2025, 6, 1));
    ASSERT_TRUE(j2.findKey({2}));
    j2.deleteRecord();
    j2.append();
    j2.fieldByName(u"Zaehler"_s).setAsInteger(3);
    j2.fieldByName(u"Nettobetrag"_s).setAsFloat(5);
    j2.post();
    ASSERT_EQ(spur.geloeschteZeilen().size(), 1);
    EXPECT_TRUE(spur.geloeschteZeilen()[0].startsWith(
        u"Buchung 2 gelöscht: 04.03.2025;04.03.2025;;4000;1000;20;"_s))
        << spur.geloeschteZeilen()[0].toStdString();
    EXPECT_EQ(data(3), QString());
}

} // namespace
} // namespace zelto::accounts
