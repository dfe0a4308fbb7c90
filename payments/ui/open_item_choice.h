// `TD_A9`: spreading a payment being booked over the open items of its customer or supplier. The
// grid lists the account's items by due date with their open amounts and proposes, oldest first,
// how much of the payment settles each; the rest goes to the running account ("lfd.
// Verrechnung"), always the last row. Only the column "Gezahlt" is edited; changing one amount
// spreads the payment anew over the rows below it (`WM_OPVERTEILEN`, posted to itself).
//
// The main window ("Auswahl &OP") sets `Konto`, `Betrag` and `Datum`, calls `ZeigeNoetig`, shows
// the dialog and books every row with an amount (coreui::OpenItemChoice).
#pragma once

#include "core/ui/main_window_extensions.h"
#include "platform/ui/window_messages.h"

#include <QDialog>
#include <QTableWidget>

#include <vector>

class QLabel;

namespace zelto::payments {

inline constexpr int WM_OPVERTEILEN = ui::WM_USER + 310;

// The grid of the dialog: Tab and the arrow keys stay in the column "Gezahlt".
class OpenItemGrid : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};

class TD_A9 : public QDialog, public coreui::OpenItemChoice, public ui::WindowMessageReceiver {
    Q_OBJECT
public:
    explicit TD_A9(QWidget *parent = nullptr);
    ~TD_A9() override;

    // The amount of the "Gezahlt" cell whose editing began last.
    double aktvalue = 0;

    bool ZeigeNoetig() override;
    bool zeigen() override;
    QList<Zeile> zeilen() const override;
    void windowMessage(const ui::WindowMessage &message) override;

    // The amount of a cell of the column "Gezahlt" (0 when its text is no number).
    double gezahlt(int zeile) const;
    // A cell of the column "Gezahlt" began its editing (the delegate calls it).
    void bearbeitungBeginnt(int zeile);
    OpenItemGrid *grid() const { return StringGrid1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Posten {
        int verzug = 0;
        QString ref;
        double offen = 0;
    };
    void fuellen();
    void verteilen(int zeile);
    void uebernehmen();
    double faktor() const;

    OpenItemGrid *StringGrid1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    std::vector<Posten> posten_;
    std::vector<double> offen_;
};

} // namespace zelto::payments
