/*
 * Builds and runs an editor with two halves: cost types and centres with percentages on the left,
 * yearly budgets on the right. setinhalte loads both from the account's texts; after that, user
 * edits flow through the handlers, which rebuild the matching text and emit it. While the code
 * itself writes to the widgets, setip_ is set and the handlers return early. Budgets are held as
 * signed base amounts, and the chosen currency factor is applied only when they are shown or
 * typed.
 */
#include "accounts/ui/account_result_tab.h"

#include "core/datamodule/client_data_module.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Pixels per budget row: a field 25 high plus the grid's vertical spacing of 2. showEvent scrolls
// in this unit, so the three values have to change together.
constexpr int rowHeight = 27;

int currentYear()
{
    return QDate::currentDate().year();
}

} // namespace

AccountResultTab::AccountResultTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AccountResultTab"_s);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildCosts());
    layout->addWidget(buildBudgets(), 1);
}

QWidget *AccountResultTab::buildCosts()
{
    auto *group = new QGroupBox(u"Kostenaufteilung"_s, this);
    group->setObjectName(u"Kostenaufteilung"_s);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(u"Arten"_s, group), 0, 1);
    grid->addWidget(new QLabel(u"Stellen"_s, group), 0, 3);
    // Row 0 of the grid holds the headings, so entry i sits in grid row i + 1. Types take columns
    // 1 and 2, centres 3 and 4.
    for (int i = 0; i < costRowCount; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1) + u'.', group), i + 1, 0);
        for (auto [rows, name, column] :
             {std::tuple{&types_, u"Art"_s, 1}, std::tuple{&centres_, u"Stelle"_s, 3}}) {
            CostRow row;
            row.number = new QComboBox(group);
            row.number->setObjectName(name + QString::number(i + 1));
            row.number->setMaxVisibleItems(20);
            row.percent = new QLineEdit(group);
            row.percent->setObjectName(name + u"Prozent"_s + QString::number(i + 1));
            // Lets through up to three digits, including an empty field and values above 100;
            // limiting the sum is left to balance.
            row.percent->setValidator(
                new QRegularExpressionValidator(QRegularExpression(u"\\d{0,3}"_s), row.percent));
            row.percent->setMaximumWidth(50);
            grid->addWidget(row.number, i + 1, column);
            grid->addWidget(row.percent, i + 1, column + 1);
            // activated reports only choices made by the user, so filling the box in setinhalte
            // does not rebuild the text.
            connect(row.number, &QComboBox::activated, this, &AccountResultTab::buildCostText);
            // Points to the member list, not to a row, and so stays valid while further rows are
            // appended. Inside the lambda it stands in place of the group box of the same name.
            QList<CostRow> *group = rows;
            connect(row.percent, &QLineEdit::textEdited, this, [this, group] { balance(*group); });
            rows->append(row);
        }
    }
    Eintrag = new QLineEdit(group);
    Eintrag->setObjectName(u"Eintrag"_s);
    Eintrag->setReadOnly(true);
    grid->addWidget(new QLabel(u"Eintrag"_s, group), costRowCount + 1, 0);
    grid->addWidget(Eintrag, costRowCount + 1, 1, 1, 4);
    grid->setRowStretch(costRowCount + 2, 1);
    return group;
}

QWidget *AccountResultTab::buildBudgets()
{
    auto *group = new QGroupBox(u"Etatansätze"_s, this);
    group->setObjectName(u"Etatansaetze"_s);
    auto *layout = new QVBoxLayout(group);
    auto *currency = new QHBoxLayout;
    currency->addWidget(new QLabel(u"Währung"_s, group));
    Waehrung = new QComboBox(group);
    Waehrung->setObjectName(u"Waehrung"_s);
    // Only the factor and the shown texts change here. The base amounts stay untouched and no
    // signal is emitted.
    connect(Waehrung, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < factors_.size())
            factor_ = factors_.at(i);
        showAmounts();
    });
    currency->addWidget(Waehrung, 1);
    layout->addLayout(currency);

    Etats = new QScrollArea(group);
    Etats->setObjectName(u"Etats"_s);
    Etats->setWidgetResizable(true);
    auto *rows = new QWidget(Etats);
    auto *grid = new QGridLayout(rows);
    grid->setVerticalSpacing(2);
    const int last = lastBudgetYear(currentYear());
    // One row per year plus the general one: for 1995 to 2030 that is 2030 - 1995 + 2 = 37.
    budgetRows_.reserve(last - firstBudgetYear + 2);
    // Starts one year early; that extra pass creates the "Allgemein" row, stored with year 0 and
    // always first in the list.
    for (int year = firstBudgetYear - 1; year <= last; ++year) {
        const bool general = year < firstBudgetYear;
        const QString name = general ? u"Allgemein"_s : QString::number(year);
        BudgetRow row;
        row.year = general ? 0 : year;
        row.amount = new QLineEdit(rows);
        row.amount->setObjectName(u"Etat"_s + name);
        row.amount->setAlignment(Qt::AlignRight);
        row.amount->setFixedHeight(rowHeight - 2);
        row.side = new QPushButton(rows);
        row.side->setObjectName(u"Seite"_s + name);
        row.side->setFixedSize(rowHeight, rowHeight - 2);
        // The handlers capture the index and look the row up when called, because a reference
        // could dangle once the list grows.
        const int r = int(budgetRows_.size());
        grid->addWidget(new QLabel(name, rows), r, 0);
        grid->addWidget(row.amount, r, 1);
        grid->addWidget(row.side, r, 2);
        budgetRows_.append(row);
        connect(row.amount, &QLineEdit::textEdited, this,
                [this, r] { amountEdited(budgetRows_[r]); });
        connect(row.side, &QPushButton::clicked, this, [this, r] { sideClicked(budgetRows_[r]); });
        showSide(budgetRows_[r]);
    }
    Etats->setWidget(rows);
    layout->addWidget(Etats, 1);
    return group;
}

// The client's system currencies, the one valid today chosen.
void AccountResultTab::fillCurrencies()
{
    QList<datamodule::TD_C1::Waehrung> list;
    const int today = datamodule::D_C1->setwaehrungsliste(list, false);
    // Box and factors_ are filled in step, since the position chosen in the box is used as the
    // index into factors_.
    Waehrung->clear();
    factors_.clear();
    for (const auto &w : list) {
        Waehrung->addItem(w.name);
        factors_ << w.faktor;
    }
    const int chosen = std::clamp(today, 0, int(list.size()) - 1);
    // Setting the index from code does not emit activated, so factor_ has to be set by hand
    // afterwards.
    Waehrung->setCurrentIndex(chosen);
    factor_ = factors_.isEmpty() ? 1 : factors_.at(chosen);
}

void AccountResultTab::setinhalte(const QString &kostenstelle, const QString &data)
{
    // Restores the former value on every way out, so the handlers work again as soon as loading
    // ends.
    const QScopedValueRollback busy(setip_, true);
    // Currencies are loaded once; after that the user's choice stays in force when another account
    // is shown.
    if (Waehrung->count() == 0)
        fillCurrencies();
    QStringList types;
    QStringList centres;
    datamodule::D_C1->fillkakscombos(1, types);
    datamodule::D_C1->fillkakscombos(6, centres);
    const CostRows read = readCostRows(kostenstelle);
    for (int i = 0; i < costRowCount; ++i) {
        const auto show = [](CostRow &row, const QStringList &list, datamodule::KostenEintrag e) {
            if (row.number->count() != list.size()) {
                row.number->clear();
                row.number->addItems(list);
            }
            // The stored number is used directly as the position in the list, so entries must be
            // in number order starting at 0. A number beyond the end selects the last entry.
            row.number->setCurrentIndex(std::clamp(e.nummer, 0, int(list.size()) - 1));
            row.percent->setText(QString::number(e.prozent));
        };
        show(types_[i], types, read.types[size_t(i)]);
        show(centres_[i], centres, read.centres[size_t(i)]);
    }
    // An empty text is shown as "A0S0", but nothing is emitted: loading alone never changes the
    // account.
    Eintrag->setText(kostenstelle.isEmpty() ? u"A0S0"_s : kostenstelle);

    data_ = data;
    budgets_ = readBudgets(data);
    for (BudgetRow &row : budgetRows_) {
        // A year without a record reads as 0. The side comes from the sign alone: -500 is credit,
        // while 500 and 0 are debit.
        row.base = row.year == 0 ? budgets_.general : budgets_.years.value(row.year);
        row.credit = row.base < 0;
        showSide(row);
    }
    showAmounts();
}

// Balancing one group after a percentage was typed, then the text.
void AccountResultTab::balance(QList<CostRow> &rows)
{
    if (setip_)
        return;
    {
        // This guard lives in its own block because buildCostText returns at once while setip_ is
        // set; it must be released before that call.
        const QScopedValueRollback busy(setip_, true);
        QStringList percents;
        for (const CostRow &row : rows)
            percents << row.percent->text();
        const QStringList balanced = datamodule::prozenteAusgleichen(percents);
        for (int i = 0; i < costRowCount; ++i) {
            // Fields that already hold the right text are left alone, as setText would move the
            // cursor to the end while the user is typing.
            if (rows[i].percent->text() != balanced.at(i))
                rows[i].percent->setText(balanced.at(i));
        }
    }
    buildCostText();
}

void AccountResultTab::buildCostText()
{
    if (setip_)
        return;
    const auto lines = [](const QList<CostRow> &rows) {
        QList<datamodule::KostenZeile> result;
        for (const CostRow &row : rows) {
            const QString text = row.percent->text().trimmed();
            // The number is read back from the first three characters of the entry, so "012 Miete"
            // gives 12; text that is no number gives 0. Percentages are normalised too: "050"
            // becomes "50" and an empty field "0".
            result.append({row.number->currentText().left(3).toInt(),
                           text.isEmpty() ? u"0"_s : QString::number(text.toInt())});
        }
        return result;
    };
    const QString text = datamodule::kostentextBilden(lines(types_), lines(centres_));
    Eintrag->setText(text);
    Q_EMIT costObjectChanged(text);
}

void AccountResultTab::amountEdited(BudgetRow &row)
{
    if (setip_)
        return;
    // The typed amount is in the display currency, so side and factor are needed to get the signed
    // base amount. The field is not rewritten, which leaves the user's typing alone.
    row.base = baseBudget(row.amount->text(), row.credit, factor_);
    writeBudgets();
}

// "Allgemein" gives every year its side.
void AccountResultTab::sideClicked(BudgetRow &row)
{
    if (setip_)
        return;
    // The new side is taken from the clicked row. Clicking "Allgemein" therefore sets every row to
    // the same side instead of flipping each one.
    const bool credit = !row.credit;
    for (BudgetRow &r : budgetRows_) {
        if (&r != &row && row.year != 0)
            continue;
        r.credit = credit;
        // The absolute value comes first, so rows already on the target side keep their sign:
        // switching to credit turns 500 into -500 and leaves -300 as it is.
        r.base = credit ? -std::abs(r.base) : std::abs(r.base);
        showSide(r);
    }
    writeBudgets();
}

void AccountResultTab::showSide(BudgetRow &row)
{
    row.side->setText(row.credit ? u"H"_s : u"S"_s);
    row.side->setStyleSheet(row.credit ? u"color: black"_s : u"color: red"_s);
}

void AccountResultTab::showAmounts()
{
    // Also called from setinhalte with the flag already set; the rollback then restores true, not
    // false.
    const QScopedValueRollback busy(setip_, true);
    for (BudgetRow &row : budgetRows_)
        row.amount->setText(QString::number(shownBudget(row.base, factor_)));
}

void AccountResultTab::writeBudgets()
{
    // Starting from the loaded budgets keeps years that have no row on screen.
    Budgets b = budgets_;
    for (const BudgetRow &row : budgetRows_) {
        if (row.year == 0)
            b.general = row.base;
        else
            b.years.insert(row.year, row.base);
    }
    // The qualification is required: the member function of the same name hides the free one. The
    // former record is passed along as the basis for the new one.
    data_ = accounts::writeBudgets(b, data_);
    budgets_ = b;
    // Emitted last, so a receiver that loads the tab again finds data_ and budgets_ already up to
    // date.
    Q_EMIT budgetsChanged(data_);
}

// The current year comes into view.
void AccountResultTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Leaves five earlier rows above the current year. With rows from 1995, 2025 is row 31 and the
    // scroll value is 26 * 27 = 702, which puts 2020 at the top. The scroll bar limits values
    // outside its range.
    Etats->verticalScrollBar()->setValue((currentYear() - 1999) * rowHeight);
}

} // namespace zelto::accounts
