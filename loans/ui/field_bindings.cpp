/*
 * Ties widgets to fields by a list of control and field name pairs that zeigen() walks to repaint
 * each of them from the current row. An observer on the data set calls zeigen() after a change,
 * and the widgets' own signals carry entries the other way. Both directions share schreibt_, which
 * is true while an entry is being written and keeps the observer and the signal handlers from
 * reacting to that write. The data set and the bound controls are held by reference or plain
 * pointer and must outlive their use here.
 */
#include "loans/ui/field_bindings.h"

#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>

namespace zelto::loans {

FeldBindung::FeldBindung(db::DataSet &daten, QObject *parent) : QObject(parent), daten_(daten)
{
    beobachter_ = daten_.addObserver([this](db::DataSetChange) {
        if (!schreibt_)
            zeigen();
    });
}

FeldBindung::~FeldBindung()
{
    // The observer's lambda captures this, so it must be gone before the object is.
    daten_.removeObserver(beobachter_);
}

bool FeldBindung::schreiben(const QString &feld, const QString &text)
{
    bool gelungen = false;
    {
        // An error box opened below can take the focus from a line edit, which may raise
        // editingFinished again; the flag makes that second call return at once.
        const QScopedValueRollback busy(schreibt_, true);
        try {
            // A row already being edited or inserted stays in its state.
            if (daten_.state() == db::DataSetState::Browse)
                daten_.edit();
            daten_.fieldByName(feld).setText(text);
            gelungen = true;
        } catch (const db::DbError &e) {
            ui::showError(e.message());
        } catch (const db::Abort &) {
        }
    }
    // The observer was silent during the write, so the controls are repainted here. After a
    // refusal this replaces the typed text with the field's value.
    zeigen();
    if (gelungen)
        Q_EMIT geschrieben(feld);
    return gelungen;
}

void FeldBindung::edit(QLineEdit &e, const QString &feld)
{
    bindungen_.push_back({&e, feld});
    connect(&e, &QLineEdit::editingFinished, this, [this, &e, feld] {
        if (schreibt_ || !daten_.active() || e.isReadOnly())
            return;
        // Leaving a field unchanged must not put the row into edit state.
        if (e.text() != daten_.fieldByName(feld).text())
            schreiben(feld, e.text());
    });
}

void FeldBindung::liste(QListWidget &l, const QString &feld)
{
    bindungen_.push_back({&l, feld});
    connect(&l, &QListWidget::itemClicked, this, [this, feld](QListWidgetItem *item) {
        if (!schreibt_ && daten_.active() && item &&
            item->text() != daten_.fieldByName(feld).displayText())
            schreiben(feld, item->text());
    });
}

void FeldBindung::haken(QCheckBox &c, const QString &feld)
{
    bindungen_.push_back({&c, feld});
    connect(&c, &QCheckBox::clicked, this, [this, feld](bool an) {
        if (schreibt_ || !daten_.active())
            return;
        const QScopedValueRollback busy(schreibt_, true);
        try {
            if (daten_.state() == db::DataSetState::Browse)
                daten_.edit();
            daten_.fieldByName(feld).setAsBoolean(an);
        } catch (const db::DbError &e) {
            ui::showError(e.message());
        } catch (const db::Abort &) {
        }
    });
}

void FeldBindung::zeigen()
{
    const bool zeile = daten_.active() && !daten_.isEmpty();
    for (const Bindung &b : bindungen_) {
        const QSignalBlocker still(b.control);
        // Without a row, or without such a field, the pointer is null and the control is shown
        // empty, unselected or unchecked.
        db::Field *f = zeile ? daten_.findField(b.feld) : nullptr;
        if (auto *e = qobject_cast<QLineEdit *>(b.control)) {
            e->setText(f ? f->text() : QString());
        } else if (auto *l = qobject_cast<QListWidget *>(b.control)) {
            const QString wort = f ? f->displayText() : QString();
            const QList<QListWidgetItem *> treffer = l->findItems(wort, Qt::MatchExactly);
            // A word the list does not contain clears the selection instead of leaving the
            // previous row's word marked.
            l->setCurrentRow(wort.isEmpty() || treffer.isEmpty() ? -1 : l->row(treffer.front()));
        } else if (auto *c = qobject_cast<QCheckBox *>(b.control)) {
            c->setChecked(f && f->asBoolean());
        }
    }
}

} // namespace zelto::loans
