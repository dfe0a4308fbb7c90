// What the SEPA window `TSEPA` and the DTAUS window `TD_Y5` share: the detail dialog of one
// payment order, the remembered lists of files and accounts, the date range of the boxes.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;
class QTableView;

namespace zelto::payments {

// The detail dialog of the current order of `TD_B1.DTA`: an edit per field, previous and next,
// "Löschen" (closes with OK when the table is then empty) and the closing button, which stores a
// change first. A change the table refuses is shown and the dialog stays on the order.
class ZahlungsauftragDialog : public QDialog {
    Q_OBJECT
public:
    struct Feld {
        QString titel;
        QString feld;
    };
    ZahlungsauftragDialog(const QString &name, const QString &titel, const QList<Feld> &felder,
                          const QString &schliessen, QWidget *parent = nullptr);

    QList<QLineEdit *> edits;
    QPushButton *vorherige = nullptr;
    QPushButton *naechste = nullptr;
    QPushButton *loeschen = nullptr;
    QPushButton *fertig = nullptr;

private:
    void laden();
    bool speichern();
    void bewegen(bool vor);
    void loeschenClick();

    QList<Feld> felder_;
};

// The grid's columns follow its width as shares of `teile` (each minus one pixel) whenever the
// grid is wider than 430 pixels; a narrower grid keeps its widths.
void spaltenAnteile(QTableView &grid, const QList<int> &teile);

// The non-empty lines of the remembered list `art`.
QStringList gemerkteEintraege(datamodule::TD_C1 &c1, int art);
// Remembers `text` in the list `art` as typed, unless the list holds it already (compared
// exactly: on Linux a name in other letter case is another file).
void eintragMerken(datamodule::TD_C1 &c1, int art, const QString &text);

// The setting `nr` of the client (own banks, creditor identifier, ...), without blanks around.
QString einstellung(datamodule::TD_C1 &c1, int nr);
// An edit named `name`, at most `breite` pixels wide.
QLineEdit *edit(QWidget *parent, const QString &name, int breite);

// Both boxes read as dates; none when either is no date.
std::optional<std::pair<int, int>> datumsbereich(const QLineEdit &von, const QLineEdit &bis);

} // namespace zelto::payments
