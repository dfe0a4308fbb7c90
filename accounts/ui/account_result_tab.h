// The second tab of the account maintenance window for result accounts (kind 2): the account's
// default cost object (`Kostenstelle`, five cost-type and five cost-centre rows whose percentages
// balance to 100) and its budgets (`Data`, accounts/budget_record.h): "Allgemein" and one row per
// year from 1995 to five years past the current one, each an amount and a debit/credit button.
//
// The display currency changes only what the amount fields show; the record is rewritten only
// when the user edits an amount or a side, from the base amounts, so it never drifts by rounding.
#pragma once

#include "accounts/budget_record.h"
#include "accounts/cost_allocation.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zelto::accounts {

class AccountResultTab : public QWidget {
    Q_OBJECT
public:
    explicit AccountResultTab(QWidget *parent = nullptr);

    // Fills the tab from the account's cost-object text and budget record.
    void setinhalte(const QString &kostenstelle, const QString &data);

Q_SIGNALS:
    void costObjectChanged(const QString &text);
    void budgetsChanged(const QString &record);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct CostRow {
        QComboBox *number = nullptr;
        QLineEdit *percent = nullptr;
    };
    struct BudgetRow {
        int year = 0; // 0: "Allgemein"
        QLineEdit *amount = nullptr;
        QPushButton *side = nullptr;
        qint64 base = 0;
        bool credit = false;
    };

    QWidget *buildCosts();
    QWidget *buildBudgets();
    void balance(QList<CostRow> &rows);
    void buildCostText();
    void amountEdited(BudgetRow &row);
    void sideClicked(BudgetRow &row);
    void showSide(BudgetRow &row);
    void showAmounts();
    void writeBudgets();
    void fillCurrencies();

    bool setip_ = false;
    QList<CostRow> types_;
    QList<CostRow> centres_;
    QLineEdit *Eintrag = nullptr;
    QComboBox *Waehrung = nullptr;
    QList<double> factors_;
    double factor_ = 1;
    QScrollArea *Etats = nullptr;
    QList<BudgetRow> budgetRows_;
    QString data_;
    Budgets budgets_;
};

} // namespace zelto::accounts
