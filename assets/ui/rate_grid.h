// `TA4` (caption "Abschreibungsraten anpassen"): the rate grid of one asset. Columns "Termin",
// "Art", "Betrag" and "Rest" (amounts in the display currency); only the amount of a planned
// rate can be changed. A typed amount is a depreciation (500 becomes -500,00), a text that is no
// number brings the previous amount back, and the book values below are recomputed at once.
// "Fertig" (OK) and "Abbruch" (cancel); the caller stores the plan after "Fertig".
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

class QPushButton;
class QTableView;

namespace zelto::assets {

class Ratenplan;

class Ratenmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Ratenmodell(Ratenplan &plan, double faktor, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    Ratenplan &plan_;
    double faktor_;
};

class TA4 : public QDialog {
    Q_OBJECT
public:
    // `faktor`: the display currency's factor.
    TA4(Ratenplan &plan, double faktor, QWidget *parent = nullptr);

    QTableView *Grid1 = nullptr;
    QPushButton *BitBtnFertig = nullptr;
    QPushButton *BitBtnAbbruch = nullptr;

private:
    Ratenmodell *modell_ = nullptr;
};

// The kind of a grid row as text ("planmäßige Abschreibung" for every planned rate).
QString ratenart(int art);

} // namespace zelto::assets
