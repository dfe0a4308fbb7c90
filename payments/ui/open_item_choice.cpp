/*
 * Loads the open items of one account, shows them in a grid and lets the user decide how a payment
 * is spread over them. `showEvent` fills the grid from `posten_`, so `Konto` and `Betrag` must be
 * set and `ZeigeNoetig` called before `zeigen`. Opening an editor or typing in it posts
 * `WM_OPVERTEILEN`, which `windowMessage` passes to `verteilen`. Amounts in the grid are already
 * multiplied by `faktor()`, and `offen_` holds one open amount per grid row in the same order.
 * After acceptance, `zeilen` hands out the texts of the grid.
 */
#include "payments/ui/open_item_choice.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "payments/payment_split.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

constexpr int spalteGezahlt = 3;
// `fuellen` compares this text with `Ref` from the table OP to recognise the running account, so
// it must match the stored text exactly. Otherwise a second running account row would appear.
const QString laufend = u"lfd. Verrechnung"_s;

// The editor of the column "Gezahlt": its opening and every change spread the payment anew; the
// cells show their amount as an amount text, navy (white on blue when selected).
class GezahltDelegate : public QStyledItemDelegate {
public:
    explicit GezahltDelegate(TD_A9 &dialog) : QStyledItemDelegate(&dialog), dialog_(dialog) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int zeile = index.row();
        // `textEdited` reports only typing by the user, so filling the editor from the cell posts
        // nothing. The row is captured by value and stays that of the cell for which the editor
        // was made.
        QObject::connect(editor, &QLineEdit::textEdited, &dialog_, [this, zeile] {
            ui::postWindowMessage(&dialog_, WM_OPVERTEILEN, spalteGezahlt, zeile);
        });
        // Must come before the user can type, because it records the amount that the cell held
        // until now.
        dialog_.bearbeitungBeginnt(zeile);
        editor_ = editor;
        Q_UNUSED(option);
        return editor;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The base class does not paint here. The stored text is read as an amount and formatted
        // again, so even a text typed without formatting appears as an amount.
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool gewaehlt = o.state & QStyle::State_Selected;
        painter->fillRect(o.rect, gewaehlt ? QColor(Qt::blue) : o.palette.window().color());
        painter->setPen(gewaehlt ? QColor(Qt::white) : QColor(Qt::darkBlue));
        painter->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                          routines::absbetragtext(gezahltBetrag(o.text)));
    }

    // Hands the text being typed to the grid (before "Übernehmen").
    void festschreiben()
    {
        // `commitData` makes the view write the editor's text into the cell. Without it, an editor
        // still open would leave the old amount in the cell when the sum is taken.
        if (editor_)
            Q_EMIT commitData(editor_);
    }

private:
    TD_A9 &dialog_;
    // Becomes null by itself when the view deletes the editor, and is mutable because
    // `createEditor` is const.
    mutable QPointer<QLineEdit> editor_;
};

// The caller passes the item to `setItem`, which makes the grid its owner. Without the editable
// flag no edit trigger can open an editor in the cell.
QTableWidgetItem *zelle(const QString &text, Qt::Alignment ausrichtung, bool editierbar)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(ausrichtung | Qt::AlignVCenter);
    if (!editierbar)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

// Steps are clamped to the grid: with 3 rows, moving down from row 2 gives min(3, 2) = 2, and
// moving up from row 0 stays at 0. The target column is the editable one, whichever column was
// current.
QModelIndex OpenItemGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int zeile = currentIndex().row();
    switch (cursorAction) {
    case MoveNext:
    case MoveDown:
        return model()->index(std::min(zeile + 1, rowCount() - 1), spalteGezahlt);
    case MovePrevious:
    case MoveUp:
        return model()->index(std::max(zeile - 1, 0), spalteGezahlt);
    default:
        return QTableWidget::moveCursor(cursorAction, modifiers);
    }
}

TD_A9::TD_A9(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_A9"_s);
    // The title bar gets no close button, which leaves the two buttons and the Escape key for
    // ending the dialog.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(u"StaticText1"_s);
    StaticText2 = new QLabel(this);
    StaticText2->setObjectName(u"StaticText2"_s);
    StringGrid1 = new OpenItemGrid(this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    StringGrid1->setColumnCount(4);
    StringGrid1->setHorizontalHeaderLabels({u"Fällig"_s, u"Referenz"_s, u"Offen"_s, u"Gezahlt"_s});
    StringGrid1->verticalHeader()->hide();
    const int breiten[] = {80, 221, 80, 80};
    for (int i = 0; i < 4; ++i)
        StringGrid1->setColumnWidth(i, breiten[i]);
    // The view does not take ownership of a delegate; the dialog does, as its parent.
    StringGrid1->setItemDelegateForColumn(spalteGezahlt, new GezahltDelegate(*this));
    // With all triggers on, a cell opens its editor as soon as it becomes current, so the user can
    // type an amount without a double click.
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont fett = StringGrid1->horizontalHeader()->font();
    fett.setBold(true);
    StringGrid1->horizontalHeader()->setFont(fett);
    auto *Button1 = new QPushButton(u"Übernehmen"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // Buttons in a dialog are auto-default unless told otherwise, and the Enter key pressed while
    // editing an amount could then trigger one of them.
    Button1->setAutoDefault(false);
    auto *BitBtn1 = new QPushButton(u"Abbrechen"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setAutoDefault(false);

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(u"Kunde/ Lieferant"_s, this));
    kopf->addWidget(StaticText1);
    kopf->addSpacing(24);
    kopf->addWidget(new QLabel(u"Betrag"_s, this));
    kopf->addWidget(StaticText2);
    kopf->addStretch(1);
    auto *fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(Button1);
    fuss->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(fuss);
    connect(Button1, &QPushButton::clicked, this, &TD_A9::uebernehmen);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    resize(500, 360);
}

TD_A9::~TD_A9()
{
    coreui::sstore(*this);
}

// Without a main window the amounts stay as they are, with a factor of 1.
double TD_A9::faktor() const
{
    const datamodule::JournalMainWindow *hauptfenster = datamodule::journalMainWindow();
    return hauptfenster ? hauptfenster->AWaehrungsfaktor() : 1;
}

// The items of `Konto` on the side of the payment (receivables for 0 or more), by due date.
bool TD_A9::ZeigeNoetig()
{
    // Cleared first, so that items of a previous account never remain. If the query cannot be
    // opened, the list stays empty and the result is false.
    posten_.clear();
    try {
        // The order matters beyond the display: `fuellen` looks for the running account in the
        // first row only.
        db::Query q(datamodule::D_C1->books(),
                    Betrag >= 0 ? u"SELECT Verzug, Ref, Offen FROM OP WHERE Kunde = :konto"
                                  u" AND Offen > 0 ORDER BY Verzug"_s
                                : u"SELECT Verzug, Ref, Offen FROM OP WHERE Kunde = :konto"
                                  u" AND Offen < 0 ORDER BY Verzug"_s);
        q.setParam(u"konto"_s, Konto);
        q.open();
        for (; !q.eof(); q.next())
            posten_.push_back({q.field(0).asDate(), q.field(1).asString(), q.field(2).asFloat()});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    return !posten_.empty();
}

bool TD_A9::zeigen()
{
    return exec() == QDialog::Accepted;
}

QList<coreui::OpenItemChoice::Zeile> TD_A9::zeilen() const
{
    // Rows with an amount of zero are included, so the caller has to pass over them.
    QList<Zeile> z;
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        z.append({StringGrid1->item(r, 1)->text(), StringGrid1->item(r, spalteGezahlt)->text()});
    return z;
}

// Show: the window colour, account and amount, the rows (the running account last) and the
// proposal, the editor on the first amount.
void TD_A9::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    StaticText1->setText(QString::number(Konto));
    StaticText2->setText(routines::absbetragtext(Betrag * faktor()));
    fuellen();
    StringGrid1->setFocus();
    // Making the cell current opens its editor, which in turn posts the first `WM_OPVERTEILEN`.
    // The rows must therefore be in place before this.
    if (StringGrid1->rowCount() > 0)
        StringGrid1->setCurrentCell(0, spalteGezahlt);
}

void TD_A9::fuellen()
{
    // Works on a copy, so `posten_` keeps the order of the query. Rows (running account, A, B)
    // become (A, B, running account); if the query gave no running account, one with an open
    // amount of 0 is added.
    std::vector<Posten> reihe = posten_;
    Posten lfd{0, laufend, 0};
    if (!reihe.empty() && reihe.front().ref == laufend) {
        lfd = reihe.front();
        // A day number of 2 or less leaves the column "Fällig" blank, so the running account shows
        // no due date.
        lfd.verzug = 0;
        reihe.erase(reihe.begin());
    }
    reihe.push_back(lfd);
    const QSignalBlocker still(StringGrid1);
    StringGrid1->setRowCount(int(reihe.size()));
    offen_.clear();
    const Qt::Alignment links = Qt::AlignLeft;
    const Qt::Alignment rechts = Qt::AlignRight;
    for (int r = 0; r < int(reihe.size()); ++r) {
        const Posten &p = reihe[size_t(r)];
        const QString offen = routines::saldotext(p.offen * faktor());
        StringGrid1->setItem(
            r, 0,
            zelle(p.verzug > 2 ? routines::datumoderunbenutzt(p.verzug) : QString(), links, false));
        StringGrid1->setItem(r, 1, zelle(p.ref, links, false));
        StringGrid1->setItem(r, 2, zelle(offen, rechts, false));
        // The amount is read back from the displayed text, so the spreading works with the figures
        // the user sees. Amounts equal to zero are stored as exactly 0 without that detour.
        offen_.push_back(routines::betraggleich(p.offen, 0) ? 0 : gezahltBetrag(offen));
    }
    const std::vector<double> vorschlag = zahlungVorschlagen(Betrag * faktor(), offen_);
    for (int r = 0; r < int(vorschlag.size()); ++r)
        StringGrid1->setItem(r, spalteGezahlt,
                             zelle(routines::absbetragtext(vorschlag[size_t(r)]), rechts, true));
}

double TD_A9::gezahlt(int zeile) const
{
    const QTableWidgetItem *item = StringGrid1->item(zeile, spalteGezahlt);
    return item ? gezahltBetrag(item->text()) : 0;
}

void TD_A9::bearbeitungBeginnt(int zeile)
{
    // `verteilen` needs the amount from before the edit. The message is only posted, so the view
    // can finish opening the editor before the rows are recalculated.
    aktvalue = gezahlt(zeile);
    ui::postWindowMessage(this, WM_OPVERTEILEN, spalteGezahlt, zeile);
}

void TD_A9::windowMessage(const ui::WindowMessage &message)
{
    if (message.id == WM_OPVERTEILEN && message.wParam == spalteGezahlt)
        verteilen(int(message.lParam));
}

// The rows below `zeile` and the running account anew; `zeile` keeps its text.
void TD_A9::verteilen(int zeile)
{
    std::vector<double> betraege;
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        betraege.push_back(gezahlt(r));
    // `betraege` goes in with the amounts of the cells and comes back with the new spread. It must
    // have as many entries as `offen_`, one per row.
    zahlungVerteilen(Betrag * faktor(), offen_, zeile, aktvalue, betraege);
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        // The edited row is left out, since writing a formatted text into it would disturb what
        // the user is typing.
        if (r != zeile)
            StringGrid1->item(r, spalteGezahlt)
                ->setText(routines::absbetragtext(betraege[size_t(r)]));
    }
}

// A sum of the amounts that differs from the payment is taken only when the user confirms it.
void TD_A9::uebernehmen()
{
    // The cast holds because the constructor installs a `GezahltDelegate` on this column. The open
    // editor must be committed before the sum below is formed.
    if (auto *delegate =
            static_cast<GezahltDelegate *>(StringGrid1->itemDelegateForColumn(spalteGezahlt)))
        delegate->festschreiben();
    double summe = 0;
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        summe += gezahlt(r);
    // The cells carry amounts without the payment's sign, so a payment of -100 is compared as 100.
    // The tolerance is just under half a cent: a difference of 0.004 passes, one of 0.01 asks.
    // Declining leaves the dialog open with its amounts.
    const double zahlung = std::abs(Betrag * faktor());
    if (std::abs(summe - zahlung) > 0.0049 &&
        !ui::confirm(u"Die Summe der zugeordneten Beträge ("_s + routines::betragtext(summe) +
                     u") weicht vom Zahlungsbetrag ("_s + routines::betragtext(zahlung) +
                     u") ab. Trotzdem übernehmen?"_s))
        return;
    accept();
}

} // namespace zelto::payments
