// The list dialogs of the client's settings store: each shows one or two editable grids over
// views of `TD_B1` (number ranges of `EMD`), with the view's rules for new rows and its display
// and entry texts.
//
//   `TD_H5` "Währungen/Kurse"        `WAEHRUNGEN`: "Kürzel" and the rate against the system
//                                     currency valid today.
//   `TD_H4` "Systemwährung"          `SYSWAEHRUNG`: valid from, "Symbol" and "Faktor (x:1)".
//   `TD_H3` "Textmakros"             `TM`: the 52 letters, "Kürzel" and "Text"; rows are only
//                                     edited (the missing letters are created on opening).
//   `TD_H6` "Erfolgsstellen/ -arten" `KS` and `KA` under "Erfolgsstellen" and "Erfolgsarten".
//   `TD_H8` "Kontenklassen/ - gruppen" `KtoKl` and `KtoGr` under "Kontenklassen" and
//                                     "Kontengruppen".
//
// The grids that take new rows have the popup menu "Eintrag hinzufügen" / "Eintrag löschen"
// (deleting asks nothing). Closing posts a row still being edited and closes the views.
#pragma once

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QDialogButtonBox;
class QPushButton;
class QTableView;

namespace zelto::db {
class DataSet;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::shell {

class SettingsListDialog : public QDialog {
    Q_OBJECT
public:
    // A grid column: the field shown and its title.
    struct Spalte {
        QString feld;
        QString titel;
    };

    SettingsListDialog(const QString &name, const QString &titel, QWidget *parent = nullptr);
    ~SettingsListDialog() override;

    // Opens `daten` and shows it in a grid named `name` under `ueberschrift` (none when empty)
    // with `spalten` in that order; `eintraege` gives it the popup menu.
    QTableView &gridHinzufuegen(const QString &name, const QString &ueberschrift,
                                db::DataSet &daten, const QList<Spalte> &spalten, bool eintraege);
    // A "Drucken" button (`BitBtnDrucken`) for a list of print kind 4 (lists), printed straight
    // onto the printer by `drucken` after a row being edited is stored; the OK button reads
    // `schliessen`.
    void druckenAnbieten(std::function<void(report::TReportWorks &)> drucken,
                         const QString &schliessen);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The last column of each grid takes the width the others leave.
    void letzteSpalteStrecken();
    // Stores the rows still being edited; a row the view refuses is dropped.
    void zeilenSpeichern();
    void drucken();

    QDialogButtonBox *knoepfe_ = nullptr;
    QPushButton *druckknopf_ = nullptr;
    std::function<void(report::TReportWorks &)> drucken_;

    QList<QTableView *> grids_;
    QList<db::DataSet *> daten_;
};

// The dialogs, created for the main window's menu items; the text macros and the cost objects
// print their lists.
std::unique_ptr<SettingsListDialog> kurse(QWidget *parent);
std::unique_ptr<SettingsListDialog> systemwaehrung(QWidget *parent);
std::unique_ptr<SettingsListDialog> textmakros(QWidget *parent);
std::unique_ptr<SettingsListDialog> erfolgsstellen(QWidget *parent);
std::unique_ptr<SettingsListDialog> kontenklassen(QWidget *parent);

// The rows of the letters a to z and A to Z that are missing are appended with an empty text.
void textmakrosAnlegen();

} // namespace zelto::shell
