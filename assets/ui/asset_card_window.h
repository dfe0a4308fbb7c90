// `TI1`, "Anlagenverzeichnis": the asset card of the asset chosen in the list on the left
// (`DBGrid1` over the asset data module's `Query3`, by asset number) in the preview, "Drucken" for
// that card and "Alle drucken" for the cards of all assets, on the printer of print kind 4
// (assets/asset_card_print.h). The card follows the list one second after the choice has come to
// rest (`Timer1`), so that moving through the list does not lay out every card passed. The page
// field `Edit1` with its arrows `UpDown1` chooses the page shown. Esc does not close this window.
#pragma once

#include "assets/ui/asset_print_frame.h"

#include <QTimer>

class QSpinBox;
class QTableView;

namespace zelto::ui {
class DataSetTableModel;
}

namespace zelto::assets {

class TI1 : public Druckfenster {
    Q_OBJECT

public:
    explicit TI1(QWidget *parent = nullptr);

    QTableView *DBGrid1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QTimer Timer1;

    // The asset number of the list's current row; none when it holds no number.
    std::optional<int> listenkonto() const;
    // Lays out the card of `kto`, or with 0 the cards of all assets, on the component's
    // destination; the pages.
    int anlagenkartedrucken(int kto);
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void waehrungGewechselt() override;

private:
    void FormShow();
    void seiteGewaehlt(int seite);

    ui::DataSetTableModel *daten_ = nullptr;
    int seiten_ = 1;
};

// "&Anlagenverzeichnis..." of the register window: modally, with the caption
// "Anlagenverzeichnis - " and the client's header line.
void anlagenverzeichnisZeigen(QWidget *besitzer);

} // namespace zelto::assets
