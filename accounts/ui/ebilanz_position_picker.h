// `TNewBilSelect` (caption "Auswahl der E-Bilanzposition"): the E-Bilanz positions that fit an
// account, as a tree, and the one the user picks.
//
// Created when a client opens and freed when it closes (`D_NewBilSelect` meanwhile); the account
// maintenance window shows it modally. The tree is built anew on every show from the taxonomy
// (accounts/ebilanz_positions.h). A heading (symbol 0) passes the focus on to its first visible
// child, so a position is always what is chosen.
//
// Components: the tree `Tree1`, `Button1` "&Auswahl" (default), `Button2` "Abbrechen".
#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace zelto::accounts {

class TNewBilSelect : public QDialog {
    Q_OBJECT
public:
    explicit TNewBilSelect(QWidget *parent = nullptr);
    ~TNewBilSelect() override;

    // The preset position on entry, the chosen one after OK.
    QString bilpos;
    // The kind of the account (0 to 6).
    int ktoart = 0;

    QTreeWidget *baum() const { return Tree1; }

protected:
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void aufbauen();
    // The focused node's position into `bilpos` (a heading's first child); false without one.
    bool waehlen();
    void ueberschriftWeiter(QTreeWidgetItem *item);

    QTreeWidget *Tree1 = nullptr;
};

// The open client's position picker; empty while no client is open.
inline TNewBilSelect *D_NewBilSelect = nullptr;

} // namespace zelto::accounts
