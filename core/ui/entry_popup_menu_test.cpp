// The popup menu "Eintrag hinzufügen" / "Eintrag löschen" on a grid over a data set.
#include "core/ui/entry_popup_menu.h"

#include "platform/db/db_test_fixture.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/ui/dataset_table_model.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;

class EntryPopupMenuTest : public db::testing::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(db::TableDef{
            u"W"_s,
            {{u"Nr"_s, db::FieldType::Integer, 0, false},
             {u"Name"_s, db::FieldType::String, 20, false}},
            {{u"idxPrimaryKey"_s, u"Nr"_s, db::IndexOption::Primary | db::IndexOption::Unique}}});
        db->exec(u"INSERT INTO W VALUES (1, 'eins'), (2, 'zwei'), (3, 'drei')"_s);
    }

    QStringList namen()
    {
        return db
            ->selectValue(u"SELECT group_concat(Name, ',') FROM (SELECT Name FROM W"
                          u" ORDER BY Nr)"_s)
            .toString()
            .split(u',');
    }
};

TEST_F(EntryPopupMenuTest, AddsARowAndDeletesTheGridsCurrentRowWithoutAsking)
{
    db::Table w(*db, u"W"_s);
    w.open();
    ui::DataSetTableModel model(w);
    QTableView grid;
    grid.setModel(&model);
    eintragMenueAnhaengen(grid, w);
    auto *menu = grid.findChild<QMenu *>(u"PopupMenu2"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(grid.contextMenuPolicy(), Qt::CustomContextMenu);
    QAction *loeschen = menu->findChild<QAction *>(u"Eintragloeschen1"_s);
    QAction *hinzufuegen = menu->findChild<QAction *>(u"Eintraghinzufuegen1"_s);
    ASSERT_NE(loeschen, nullptr);
    ASSERT_NE(hinzufuegen, nullptr);
    EXPECT_EQ(loeschen->text(), u"Eintrag löschen"_s);
    EXPECT_EQ(hinzufuegen->text(), u"Eintrag hinzufügen"_s);

    grid.setCurrentIndex(model.index(1, 0));
    loeschen->trigger();
    EXPECT_EQ(namen(), (QStringList{u"eins"_s, u"drei"_s}));

    hinzufuegen->trigger();
    EXPECT_EQ(w.state(), db::DataSetState::Insert);
    w.fieldByName(u"Nr"_s).setAsInteger(4);
    w.fieldByName(u"Name"_s).setAsString(u"vier"_s);
    w.post();
    EXPECT_EQ(namen(), (QStringList{u"eins"_s, u"drei"_s, u"vier"_s}));
}

} // namespace
} // namespace zelto::coreui
