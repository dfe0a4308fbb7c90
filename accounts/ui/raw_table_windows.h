// The raw views of the journal and the accounts, an expert repair tool: `TD_C8` (caption
// "ZELTO - Journal (Rohdaten)") over `TD_B1.J2` and `TD_C9` (caption "ZELTO Konten (Rohdaten)")
// over `TD_B1.K2`, plain editable grids over every column without the booking rules, with one OK
// button.
//
// The main window runs them inside its frame (pending rows posted, the raw table component open
// around the window, the extended integrity check afterwards, which also rebuilds balances and
// open items). While the journal view is open, every changed row gets its change-log pair and
// every deleted row is listed in the error log of that check (accounts/raw_journal_edits.h).
//
// Grid keys: Insert appends a row; Ctrl+Delete deletes the current row after a confirmation.
// OK posts every pending change; Escape drops the change of the current row and closes.
#pragma once

#include <QDialog>

#include <memory>

class QTableView;

namespace zelto::db {
class Table;
}
namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::accounts {

class RawTableWindow : public QDialog {
    Q_OBJECT
public:
    RawTableWindow(db::Table &table, const QString &name, const QString &caption, bool fensterfarbe,
                   QWidget *parent = nullptr);
    ~RawTableWindow() override;

    QTableView *grid() const { return DBGrid1; }
    ui::DataSetTableModel &model() const { return *model_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    db::Table &table_;
    bool fensterfarbe_;
    QTableView *DBGrid1 = nullptr;
    std::unique_ptr<ui::DataSetTableModel> model_;
};

// "Journal (Rohdaten)..." and "Konten (Rohdaten)..." inside the main window's frame: the window
// shown modally with its geometry restored and stored.
void journalRohdaten(QWidget &hauptfenster);
void kontenRohdaten(QWidget &hauptfenster);

} // namespace zelto::accounts
