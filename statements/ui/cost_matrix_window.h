// `TD_U1`, "Auswertung Erfolgsrechnung": the cost-type by cost-centre matrix of a period in a
// display currency (engine: statements/cost_matrix.h), its print and its export "KAKS.TXT".
//
// Controls: the period `Edit1` "Zeitraum" and `Edit2` "bis" (a typed "," becomes "."), the
// currency `ComboBox1` "Währung" (the system currencies), `BitBtn1` "Aktualisieren" (the default
// button), the grid `StringGrid1` (hint "Klicken Sie auf ein Feld für eine Einzelaufstellung"),
// `LabelOhneZuordnung` below it with what no cell holds and the period's result (see
// `ohneZuordnungText`), `Button1` "Drucken", `Button2` "Export", `Button3` "Schließen" (also
// Escape), and the print preview `RW` with its page control `UpDown1`, which takes the grid's
// place while shown.
//
// A click on the grid opens the detail list `TD_U2` of the position: a cell gives its cost type
// and cost centre, the totals row and column (and the name headings) one cost centre or one cost
// type with any of the other; the corner and the "Gesamt" headings open nothing.
//
// "Drucken" shows the preview first; pressed again it prints on the printer of print kind 2 by
// the print-button convention. "Schließen" while the preview is shown returns to the grid.
#pragma once

#include "statements/cost_matrix.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableView;

namespace zelto::report {
class ReportPreview;
}

namespace zelto::statements {

class KostenmatrixModell;

class TD_U1 : public QDialog {
    Q_OBJECT

public:
    explicit TD_U1(QWidget *parent = nullptr);
    ~TD_U1() override;

    // The evaluated period (day numbers) and the display currency.
    int von = 0;
    int bis = 0;
    QString waehrung;
    double waehrungsfaktor = 1;

    report::TReportWorks RW;

    const Kostenmatrix &matrix() const { return *matrix_; }
    const Kostennamen &namen() const { return namen_; }

    // "Aktualisieren": the matrix of the period, the grid sized to it.
    void aktualisieren();
    // "Drucken", "Export", "Schließen".
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Opens the detail list of cost type `ka` and cost centre `ks` (-1: any).
    void einzelnachweis(int ka, int ks, const QString &ksname, const QString &kaname);
    // The position a click on the grid cell opens: cost type and cost centre (-1: any); none for
    // the corner and the "Gesamt" headings.
    std::optional<std::pair<int, int>> position(const QModelIndex &zelle) const;
    bool vorschauGezeigt() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void bauen();
    void FormShow();
    void waehrungGewaehlt(int index);
    void zelleGeklickt(const QModelIndex &zelle);
    // Renders the print to the component's destination; false when the to date is no date (the
    // message has been shown).
    bool matrixdrucken();
    void vorschauZeigen(bool zeigen);

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QTableView *StringGrid1 = nullptr;
    QLabel *LabelOhneZuordnung = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    report::ReportPreview *vorschau_ = nullptr;
    std::unique_ptr<Kostenmatrix> matrix_;
    Kostennamen namen_;
    KostenmatrixModell *modell_ = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
};

// Opens `TD_U1` modally with its stored geometry (the menu entry "&Erfolgsrechnung").
void erfolgsrechnungZeigen(QWidget &hauptfenster);

} // namespace zelto::statements
