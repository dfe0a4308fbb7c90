/*
 * Supplies the shared pieces of the payment windows: proportional grid columns, a dialog that
 * edits one payment order, remembered text entries and the reading of a date range. The dialog
 * keeps no copy of the order; it works on the current record of the shared table DTA, whose cursor
 * it moves. Texts go from the record into the edits, are compared with it again before the dialog
 * moves on or closes by its closing button, and only differences are written back. A refused write
 * blocks that step.
 */
#include "payments/ui/payment_window_parts.h"

#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

db::Table &dta()
{
    return datamodule::D_B1->DTA;
}

// Sets the widths at every resize of the grid's viewport.
class Spaltenanteile : public QObject {
public:
    // The grid becomes the parent, so the filter is deleted with the grid and needs no other
    // owner.
    Spaltenanteile(QTableView &grid, const QList<int> &teile)
        : QObject(&grid), grid_(grid), teile_(teile)
    {
        grid.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event is passed on afterwards, so the viewport still handles its own resize.
        if (event->type() == QEvent::Resize && watched == grid_.viewport())
            anwenden();
        return QObject::eventFilter(watched, event);
    }

private:
    void anwenden()
    {
        // The viewport's width leaves out headers and scroll bars, so the shares divide only the
        // space the columns can use.
        const int breite = grid_.viewport()->width();
        if (breite <= 430)
            return;
        // Multiplying before dividing keeps the integer arithmetic useful: at 1000 pixels with
        // shares 12, 12, 6, 7, 7, 9 the sum is 53 and the first column gets 12000 / 53 - 1 = 225.
        // An empty list divides nothing; a non-empty one needs a sum other than zero.
        int summe = 0;
        for (const int t : teile_)
            summe += t;
        for (int i = 0; i < teile_.size(); ++i)
            grid_.setColumnWidth(i, breite * teile_[i] / summe - 1);
    }

    QTableView &grid_;
    QList<int> teile_;
};

} // namespace

// Trimming makes a setting of blanks count as empty for callers that test isEmpty().
QString einstellung(datamodule::TD_C1 &c1, int nr)
{
    return c1.geteinstellungstr(nr, 0, 0).trimmed();
}

QLineEdit *edit(QWidget *parent, const QString &name, int breite)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(breite);
    return e;
}

void spaltenAnteile(QTableView &grid, const QList<int> &teile)
{
    new Spaltenanteile(grid, teile);
}

ZahlungsauftragDialog::ZahlungsauftragDialog(const QString &name, const QString &titel,
                                             const QList<Feld> &felder, const QString &schliessen,
                                             QWidget *parent)
    : QDialog(parent), felder_(felder)
{
    setObjectName(name);
    setWindowTitle(titel);
    auto *form = new QFormLayout;
    for (const Feld &f : felder_) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(f.feld);
        edit->setMinimumWidth(320);
        // A click on the caption focuses its edit.
        auto *label = new QLabel(u"&"_s + f.titel, this);
        // The ampersand makes the first letter of the title the shortcut to this edit, so "IBAN"
        // answers to Alt+I.
        label->setBuddy(edit);
        form->addRow(label, edit);
        // Edits are appended in the order of felder_; laden() and speichern() pair the two lists
        // by index.
        edits.append(edit);
    }
    vorherige = new QPushButton(u"<"_s, this);
    vorherige->setObjectName(u"Prior"_s);
    vorherige->setToolTip(u"Vorheriger Auftrag"_s);
    naechste = new QPushButton(u">"_s, this);
    naechste->setObjectName(u"Next"_s);
    naechste->setToolTip(u"Nächster Auftrag"_s);
    loeschen = new QPushButton(u"Löschen"_s, this);
    loeschen->setObjectName(u"Loeschen"_s);
    fertig = new QPushButton(schliessen, this);
    fertig->setObjectName(u"Fertig"_s);
    // Enter triggers the closing button; the other three give up autoDefault so that holding the
    // focus does not make them the default.
    fertig->setDefault(true);
    for (QPushButton *b : {vorherige, naechste, loeschen})
        b->setAutoDefault(false);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(vorherige);
    knoepfe->addWidget(naechste);
    knoepfe->addStretch(1);
    knoepfe->addWidget(loeschen);
    knoepfe->addWidget(fertig);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(knoepfe);

    connect(vorherige, &QPushButton::clicked, this, [this] { bewegen(false); });
    connect(naechste, &QPushButton::clicked, this, [this] { bewegen(true); });
    connect(loeschen, &QPushButton::clicked, this, &ZahlungsauftragDialog::loeschenClick);
    connect(fertig, &QPushButton::clicked, this, [this] {
        if (speichern())
            accept();
    });
    laden();
}

void ZahlungsauftragDialog::laden()
{
    db::Table &t = dta();
    const bool leer = !t.active() || t.isEmpty();
    for (qsizetype i = 0; i < felder_.size(); ++i)
        edits[i]->setText(leer ? QString() : t.fieldByName(felder_[i].feld).text());
}

// True means the dialog may leave the order, also when there was nothing to store; false means it
// has to stay.
bool ZahlungsauftragDialog::speichern()
{
    db::Table &t = dta();
    if (!t.active() || t.isEmpty())
        return true;
    bool geaendert = false;
    // An untouched order is never put into edit state. The comparison takes the text as typed, so
    // a trailing blank counts as a change although the stored text is trimmed.
    for (qsizetype i = 0; i < felder_.size(); ++i)
        geaendert = geaendert || edits[i]->text() != t.fieldByName(felder_[i].feld).text();
    if (!geaendert)
        return true;
    try {
        t.edit();
        for (qsizetype i = 0; i < felder_.size(); ++i) {
            db::Field &f = t.fieldByName(felder_[i].feld);
            if (edits[i]->text() != f.text())
                f.setText(edits[i]->text().trimmed());
        }
        t.post();
        return true;
    } catch (const db::Abort &) {
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // A failed post() can leave the record in edit state. Cancelling drops the half-written values
    // in the table, while the edits keep what was typed for another try.
    if (t.state() == db::DataSetState::Edit)
        t.cancel();
    return false;
}

void ZahlungsauftragDialog::bewegen(bool vor)
{
    if (!speichern())
        return;
    vor ? dta().next() : dta().prior();
    laden();
}

// Typed changes are not stored first, since their record goes away. With rows left, laden() shows
// the one the cursor then stands on.
void ZahlungsauftragDialog::loeschenClick()
{
    db::Table &t = dta();
    if (!t.active() || t.isEmpty()) {
        accept();
        return;
    }
    try {
        t.deleteRecord();
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    }
    if (t.isEmpty()) {
        accept();
        return;
    }
    laden();
}

QStringList gemerkteEintraege(datamodule::TD_C1 &c1, int art)
{
    QStringList result;
    // The list is one text with carriage returns between entries; trimming also removes line
    // feeds, so "a\r\nb\r" yields "a" and "b".
    for (const QString &zeile : c1.getstoredpath(art, false).split(u'\r')) {
        const QString eintrag = zeile.trimmed();
        if (!eintrag.isEmpty())
            result.append(eintrag);
    }
    return result;
}

// The text is trimmed before the comparison, so " x " counts as a repeat of "x".
void eintragMerken(datamodule::TD_C1 &c1, int art, const QString &text)
{
    const QString eintrag = text.trimmed();
    if (eintrag.isEmpty() || gemerkteEintraege(c1, art).contains(eintrag))
        return;
    c1.setstoredpath(art, eintrag);
}

std::optional<std::pair<int, int>> datumsbereich(const QLineEdit &von, const QLineEdit &bis)
{
    try {
        return std::pair{routines::textdatum(von.text().trimmed()),
                         routines::textdatum(bis.text().trimmed())};
    } catch (const routines::DateError &) {
        return std::nullopt;
    }
}

} // namespace zelto::payments
