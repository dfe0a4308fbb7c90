// The form-geometry store on a real client: first sight, fixed sizes, fitting onto a smaller
// screen, the windows that are never stored, and rows that outlive the client's closing.
#include "core/datamodule/form_sizes.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Large enough that no geometry used with it in these tests needs fitting, so what comes back is
// what the row and the window gave.
const QSize bigScreen(1920, 1080);

// Opens a real client for each test, with the store on its per-user database. The open and close
// helpers can also be called within a test to see what survives a reopening.
class FormSizesTest : public DataModuleTest {
protected:
    void SetUp() override { openClient(); }
    void TearDown() override
    {
        closeClient();
        DataModuleTest::TearDown();
    }
    void openClient()
    {
        module = std::make_unique<TD_C1>();
        module->oeffnen();
        sizes = std::make_unique<TSizes>(module->userBooks());
    }
    void closeClient()
    {
        // The store goes first: its destructor closes `SS`, which lives in the database of the
        // module closed below.
        sizes.reset();
        if (!module)
            return;
        module->schliessen();
        module->schliessen2();
        module.reset();
    }
    int rows() { return sizes->SS.recordCount(); }

    std::unique_ptr<TD_C1> module;
    std::unique_ptr<TSizes> sizes;
};

TEST_F(FormSizesTest, AWindowSeenForTheFirstTimeKeepsAndStoresItsGeometry)
{
    EXPECT_EQ(Sizes, sizes.get());
    FormGeometry form{u"D_K1"_s, 40, 30, 640, 480, 2};
    sizes->sset(form, bigScreen);
    EXPECT_EQ(form, (FormGeometry{u"D_K1"_s, 40, 30, 640, 480, 2}));

    // Differs from the first geometry in every number, so each value checked below must have come
    // from the row.
    FormGeometry again{u"D_K1"_s, 0, 0, 100, 100, 0};
    sizes->sset(again, bigScreen);
    EXPECT_EQ(again, (FormGeometry{u"D_K1"_s, 40, 30, 640, 480, 2}));
    EXPECT_EQ(rows(), 1);
}

TEST_F(FormSizesTest, RestoringAppliesTheRowByTheKindOfWindow)
{
    struct Case {
        const char *name;
        FormGeometry stored;
        FormGeometry design; // the window before sset
        QSize screen;
        FormGeometry expected;
    };
    // Worked numbers on the 1024 x 768 screen: `D_K3` ends at 600 + 800 = 1400, so its left edge
    // moves to 1024 - 800 = 224. For `D_K4` that gives 1024 - 1280 = -256, so it starts at 0 with
    // its width cut to 1024. `D_K5` ends at 700 + 200 = 900, so its top moves to 768 - 200 = 568.
    const Case cases[] = {
        {"moved fixed-size window keeps its design size",
         {u"D_X1"_s, 300, 200, 500, 400, 1},
         {u"D_X1"_s, 0, 0, 250, 150, 0},
         bigScreen,
         {u"D_X1"_s, 300, 200, 250, 150, 1}},
        {"resizable window takes the stored size",
         {u"D_K2"_s, 300, 200, 500, 400, 1},
         {u"D_K2"_s, 0, 0, 250, 150, 0},
         bigScreen,
         {u"D_K2"_s, 300, 200, 500, 400, 1}},
        {"off a smaller screen: moved back",
         {u"D_K3"_s, 600, 10, 800, 300, 0},
         {u"D_K3"_s, 0, 0, 200, 200, 0},
         QSize(1024, 768),
         {u"D_K3"_s, 224, 10, 800, 300, 0}},
        {"wider than the screen: cut to it",
         {u"D_K4"_s, 600, 10, 1280, 300, 0},
         {u"D_K4"_s, 0, 0, 200, 200, 0},
         QSize(1024, 768),
         {u"D_K4"_s, 0, 10, 1024, 300, 0}},
        {"below the screen: moved up",
         {u"D_K5"_s, 10, 700, 300, 200, 0},
         {u"D_K5"_s, 0, 0, 200, 200, 0},
         QSize(1024, 768),
         {u"D_K5"_s, 10, 568, 300, 200, 0}},
        {"client selection keeps its position",
         {u"D_O1"_s, 300, 200, 500, 400, 0},
         {u"D_O1"_s, 20, 10, 250, 150, 0},
         bigScreen,
         {u"D_O1"_s, 20, 10, 500, 400, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // D_O1 is never stored by sstore; its row comes from its first sight.
        FormGeometry first = c.stored;
        sizes->sset(first, bigScreen);
        // Finds the row just appended and writes the same values again, except for `D_O1`, where
        // it returns at once.
        sizes->sstore(c.stored);
        FormGeometry form = c.design;
        sizes->sset(form, c.screen);
        EXPECT_EQ(form, c.expected);
    }
}

TEST_F(FormSizesTest, TheClientSelectionDialogsAndTheSplashAreNeverStored)
{
    for (const QString &name : {u"D_O1"_s, u"D_O2"_s, u"D_O6"_s, u"D_Z4"_s})
        sizes->sstore(FormGeometry{name, 1, 2, 3, 4, 5});
    EXPECT_EQ(rows(), 0);
    // Shares the letters "D_Z" with the splash window but is stored, since that one is excluded by
    // its full name and not by a prefix.
    sizes->sstore(FormGeometry{u"D_Z1"_s, 1, 2, 3, 4, 5});
    EXPECT_EQ(rows(), 1);
}

TEST_F(FormSizesTest, NamesShareARowByTheirFirstEightCharactersAndKeepTheirCase)
{
    // Both names are cut to "Kontenbl", so the second window finds the row of the first.
    sizes->sstore(FormGeometry{u"Kontenblatt1"_s, 10, 20, 300, 200, 0});
    FormGeometry sibling{u"Kontenblatt2"_s, 0, 0, 100, 100, 0};
    sizes->sset(sibling, bigScreen);
    EXPECT_EQ(sibling, (FormGeometry{u"Kontenblatt2"_s, 10, 20, 300, 200, 0}));

    // "KONTENBL" is a different key: the window keeps its own geometry and gets a second row.
    FormGeometry otherCase{u"KONTENBLATT1"_s, 0, 0, 100, 100, 0};
    sizes->sset(otherCase, bigScreen);
    EXPECT_EQ(otherCase, (FormGeometry{u"KONTENBLATT1"_s, 0, 0, 100, 100, 0}));
    EXPECT_EQ(rows(), 2);
}

TEST_F(FormSizesTest, StoredGeometryOutlivesTheClientInBothDatabaseModes)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The mode is switched while no client is open, so the next opening takes it up.
        closeClient();
        client.setDatenbankmodus(mode);
        openClient();
        EXPECT_EQ(module->userBooks().isMemory(), mode == 1);
        // The left edge and the tag depend on the mode, 11 and 0 or 12 and 1, so a row left by the
        // first pass cannot satisfy the second.
        sizes->sstore(FormGeometry{u"D_B1"_s, 11 + mode, 22, 333, 444, mode});
        // A new module and store read the row back, so in memory mode it must have been written
        // out on closing.
        closeClient();
        openClient();
        FormGeometry form{u"D_B1"_s, 0, 0, 10, 10, 0};
        sizes->sset(form, bigScreen);
        EXPECT_EQ(form, (FormGeometry{u"D_B1"_s, 11 + mode, 22, 333, 444, mode}));
    }
}

} // namespace
} // namespace zelto::datamodule
