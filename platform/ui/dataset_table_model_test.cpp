#include "platform/ui/dataset_table_model.h"

#include "platform/db/database.h"
#include "platform/db/db_test_fixture.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;
using zelto::db::testing::DbTest;
using zelto::ui::DataSetTableModel;

namespace {

class DataSetTableModelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(TableDef{
            u"K"_s,
            {{u"Ktonr"_s, FieldType::Integer, 0, false},
             {u"Matchcode"_s, FieldType::String, 20, false},
             {u"Saldo"_s, FieldType::Float, 0, false},
             {u"Intern"_s, FieldType::Integer, 0, false}},
            {{u"idxPrimaryKey"_s, u"Ktonr"_s, IndexOption::Primary | IndexOption::Unique}}});
        Transaction tx(*db);
        for (int k = 1; k <= 5000; ++k)
            db->exec(u"INSERT INTO K VALUES (?, ?, ?, 0)"_s,
                     QVariantList{k, u"Konto %1"_s.arg(k), k * 1.5});
        tx.commit();
        table = std::make_unique<Table>(*db, u"K"_s);
        table->open();
        table->fieldByName(u"Intern"_s).visible = false;
        table->fieldByName(u"Matchcode"_s).setDisplayLabel(u"Kurzname"_s);
        table->fieldByName(u"Saldo"_s).onGetText = [](Field &f, QString &text, bool display) {
            text = display ? f.asString() + u" €"_s : f.asString();
        };
        table->fieldByName(u"Saldo"_s).onSetText = [](Field &f, const QString &text) {
            f.setAsFloat(text.toDouble() * 2); // visible effect of the handler
        };
        table->refresh();
    }
    void TearDown() override
    {
        table.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<Table> table;
};

TEST_F(DataSetTableModelTest, ShowsVisibleFieldsThroughDisplayTexts)
{
    DataSetTableModel model(*table);
    EXPECT_EQ(model.rowCount(), 5000);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"Kurzname"_s);
    struct Case {
        const char *name;
        int row;
        int column;
        int role;
        QVariant expected;
    };
    const Case cases[] = {
        {"first row", 0, 0, Qt::DisplayRole, u"1"_s},
        {"deep row", 3999, 1, Qt::DisplayRole, u"Konto 4000"_s},
        {"display text of the handler", 3999, 2, Qt::DisplayRole, u"6000 €"_s},
        {"edit text of the handler", 3999, 2, Qt::EditRole, u"6000"_s},
        {"raw value for sorting", 3999, 2, DataSetTableModel::rawValueRole, 6000.0},
        {"back near the start", 10, 0, DataSetTableModel::rawValueRole, qlonglong(11)},
        {"last row", 4999, 1, Qt::DisplayRole, u"Konto 5000"_s},
        {"numbers right-aligned", 0, 2, Qt::TextAlignmentRole,
         int(Qt::AlignRight | Qt::AlignVCenter)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.data(model.index(c.row, c.column), c.role), c.expected);
    }
    EXPECT_EQ(table->recNo(), 1); // showing rows never moved the dataset
}

TEST_F(DataSetTableModelTest, EditsThroughTheDatasetAndFollowsItsChanges)
{
    DataSetTableModel model(*table);
    int resets = 0;
    QStringList failures;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &DataSetTableModel::editFailed,
                     [&](const QString &message) { failures << message; });

    ASSERT_TRUE(model.setData(model.index(9, 2), u"4"_s));
    EXPECT_EQ(table->state(), DataSetState::Edit);
    EXPECT_EQ(model.currentRow(), 9);
    EXPECT_EQ(model.data(model.index(9, 2)).toString(), u"8 €"_s); // the buffer is shown
    EXPECT_FALSE(model.setData(model.index(9, 0), u"zehn"_s));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(u"kein gültiger Wert"_s));
    model.setCurrentRow(20); // leaving the row posts it
    EXPECT_EQ(db->selectValue(u"SELECT Saldo FROM K WHERE Ktonr = 10"_s).toDouble(), 8.0);
    EXPECT_EQ(model.currentRow(), 20);

    const int before = resets;
    table->append();
    EXPECT_EQ(model.rowCount(), 5001); // the row being entered
    table->fieldByName(u"Ktonr"_s).setAsInteger(9000);
    table->post();
    EXPECT_EQ(model.rowCount(), 5001);
    EXPECT_EQ(model.data(model.index(5000, 0)).toString(), u"9000"_s);
    table->first();
    table->deleteRecord();
    EXPECT_EQ(model.rowCount(), 5000);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), u"2"_s);
    EXPECT_GT(resets, before);

    // With the controls disabled the model waits and catches up once.
    const int quiet = resets;
    table->disableControls();
    for (int k = 0; k < 3; ++k) {
        table->first();
        table->deleteRecord();
    }
    EXPECT_EQ(resets, quiet);
    table->enableControls();
    EXPECT_EQ(resets, quiet + 1);
    EXPECT_EQ(model.rowCount(), 4997);
}

TEST_F(DataSetTableModelTest, ClosedDatasetIsAnEmptyModel)
{
    DataSetTableModel model(*table);
    table->close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    table->open();
    EXPECT_EQ(model.rowCount(), 5000);
}

} // namespace
