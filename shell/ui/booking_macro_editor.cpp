/*
 * Edits booking macros kept in table BM and plays one into the journal through the main window.
 * The left grid lists the macros; picking one sets makro_, and laden splits its stored text into
 * one grid row per line. Cell edits, the name and the shortcut character are written to BM as they
 * are made, with makro_ as the key in the WHERE clauses, so an empty makro_ means that no macro is
 * chosen. The flag laedt_ is shared by the methods that fill or reshape the grids: while it is
 * set, the grid signal handlers do nothing. After a change to the list itself, listeLaden rebuilds
 * it and reloads the chosen macro.
 */
#include "shell/ui/booking_macro_editor.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"
#include "shell/booking_macros.h"
#include "shell/ui/main_window.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Both the name a fresh macro gets and the key neuesMakro searches for, so at most one unnamed
// macro is created at a time.
const QString neuerName = u"NEUES BUCHUNGSMAKRO"_s;
// The column order of StringGrid1 is also the field order within a stored line; the header labels,
// makrofeld and makrospeichern depend on it.
constexpr int spalten = 6;
constexpr int betragSpalte = 2;
constexpr int satzSpalte = 3;

db::Database &books()
{
    return datamodule::D_C1->books();
}

// Amounts with two decimals and thousands separators when they are whole cents, rates with the
// decimals they have; anything else as it stands.
QString zellentext(int spalte, const QString &feld)
{
    // Account, result and comment columns pass through untouched, even when they look like
    // numbers.
    if (spalte != betragSpalte && spalte != satzSpalte)
        return feld;
    const std::optional<double> wert = routines::zahlaustext(feld);
    if (!wert)
        return feld;
    if (spalte == satzSpalte)
        return routines::zahlkomma(*wert);
    // Rounding serves only as a test: if it changes the value, the amount has finer decimals than
    // a cent, such as 12.345, and is shown unrounded so that saving the row loses nothing.
    const double cent = routines::rundebetrag(routines::currencyDecimals, *wert, 1);
    return cent == *wert ? routines::betragtext(*wert) : routines::zahlkomma(*wert);
}

// The cell as a line field: numbers in the stored form, text as typed.
QString feldtext(int spalte, const QString &zelle)
{
    // Counterpart of zellentext, undoing the display form before a line is stored. Text that is no
    // number is kept as typed rather than dropped.
    if (spalte != betragSpalte && spalte != satzSpalte)
        return zelle;
    const std::optional<double> wert = routines::zahlaustext(zelle);
    return wert ? routines::zahlkomma(*wert) : zelle;
}

// Rows added by insertRow or setRowCount have no item objects until a cell is filled, so a missing
// item reads as empty text.
QString zelle(const QTableWidget &grid, int zeile, int spalte)
{
    const QTableWidgetItem *item = grid.item(zeile, spalte);
    return item ? item->text() : QString();
}

// Adds the action to the widget itself, which makes its shortcut work and, with the
// ActionsContextMenu policy, also lists it in the context menu.
void aktionAnhaengen(QWidget &ziel, const QString &text, const QKeySequence &taste,
                     const std::function<void()> &tun)
{
    auto *a = new QAction(text, &ziel);
    a->setShortcut(taste);
    // The shortcut fires only while the widget or one of its children, such as an open cell
    // editor, has the focus, so it leaves the rest of the dialog alone.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(a, &QAction::triggered, &ziel, tun);
    ziel.addAction(a);
}

} // namespace

// Asks for a search text and its replacement. The dialog changes nothing itself: the caller reads
// Edit1 and Edit2 after exec returns Accepted.
TD_A4::TD_A4(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_A4"_s);
    setWindowTitle(u"Text ersetzen"_s);
    auto *layout = new QFormLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    layout->addRow(u"Suche"_s, Edit1);
    layout->addRow(u"Ersetze durch"_s, Edit2);
    BitBtn1 = new QPushButton(u"&Ersetzen"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    // In a QDialog an auto-default button is pressed by Enter in a line edit; that would close the
    // dialog before the second field is filled.
    BitBtn1->setAutoDefault(false);
    layout->addRow(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Enter moves on to the next field.
    connect(Edit1, &QLineEdit::returnPressed, Edit2, [this] { Edit2->setFocus(); });
    connect(Edit2, &QLineEdit::returnPressed, BitBtn1, [this] { BitBtn1->setFocus(); });
    setFixedWidth(400);
}

// Builds the widgets, then connects the signals, and loads the list last, because listeLaden and
// laden touch nearly all of the widgets.
TBuchungsmakros::TBuchungsmakros(TD_A1 &hauptfenster)
    : QDialog(&hauptfenster), hauptfenster_(hauptfenster)
{
    setObjectName(u"TBuchungsmakros"_s);
    setWindowTitle(u"Buchungsmakros"_s);
    auto *layout = new QHBoxLayout(this);

    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"K"_s, u"Makroname"_s});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 30);
    DBGrid1->setFixedWidth(260);
    layout->addWidget(DBGrid1);

    auto *rechts = new QVBoxLayout;
    auto *kopf = new QHBoxLayout;
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(u"DBEdit1"_s);
    DBEdit1->setMaxLength(80);
    kopf->addWidget(DBEdit1, 1);
    kopf->addWidget(new QLabel(u"Shortcut <Strg>+<Umschalt>"_s, this));
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(u"DBEdit2"_s);
    DBEdit2->setMaxLength(1);
    DBEdit2->setFixedWidth(36);
    QPalette rot = DBEdit2->palette();
    rot.setColor(QPalette::Text, Qt::red);
    DBEdit2->setPalette(rot);
    kopf->addWidget(DBEdit2);
    rechts->addLayout(kopf);

    StringGrid1 = new QTableWidget(0, spalten, this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    StringGrid1->setHorizontalHeaderLabels(
        {u"Soll"_s, u"Haben"_s, u"Betrag"_s, u"USt-Satz"_s, u"Erfolgsrechnung"_s, u"Kommentar"_s});
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    aktionAnhaengen(*StringGrid1, u"Zeile löschen"_s, Qt::CTRL | Qt::Key_Delete,
                    [this] { zeileLoeschen(); });
    aktionAnhaengen(*StringGrid1, u"Zeile einfügen"_s, Qt::CTRL | Qt::Key_Insert,
                    [this] { zeileEinfuegen(); });
    aktionAnhaengen(*StringGrid1, u"Text ersetzen"_s, Qt::CTRL | Qt::Key_E, [this] {
        // The dialog lives on the stack, so its texts must be read before this handler ends.
        TD_A4 dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            textErsetzen(dialog.Edit1->text(), dialog.Edit2->text());
    });
    rechts->addWidget(StringGrid1, 1);

    auto *unten = new QHBoxLayout;
    const auto knopf = [this, unten](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        // Keeps Enter in the name field from pressing one of these buttons, for example creating a
        // macro while renaming one.
        b->setAutoDefault(false);
        unten->addWidget(b);
        return b;
    };
    NeuesMakro = knopf(u"NeuesMakro"_s, u"Neues Makro"_s);
    MakroLoeschen = knopf(u"MakroLoeschen"_s, u"Makro löschen"_s);
    Fertig = knopf(u"Fertig"_s, u"Fertig"_s);
    MakroAusfuehren = knopf(u"MakroAusfuehren"_s, u"Makro ausführen"_s);
    unten->addWidget(new QLabel(u"Belegdatum"_s, this));
    // This date stands until buchungsmakrosBearbeiten replaces it with the one from the current
    // journal record.
    Belegdatum = new QLineEdit(u"01.01.1980"_s, this);
    Belegdatum->setObjectName(u"Belegdatum"_s);
    Belegdatum->setFixedWidth(90);
    unten->addWidget(Belegdatum);
    unten->addWidget(new QLabel(u"Beleg"_s, this));
    Beleg = new QLineEdit(this);
    Beleg->setObjectName(u"Beleg"_s);
    Beleg->setMaxLength(6);
    Beleg->setFixedWidth(70);
    unten->addWidget(Beleg);
    rechts->addLayout(unten);
    layout->addLayout(rechts, 1);

    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        if (!laedt_ && zeile >= 0)
            waehle(zelle(*DBGrid1, zeile, 1));
    });
    // editingFinished also comes when the field loses focus without a change; namensaenderung
    // returns early in that case.
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { namensaenderung(); });
    // textEdited reports typing only, not setText, so neither laden nor the correction inside
    // kurzzeichenaenderung triggers another write.
    connect(DBEdit2, &QLineEdit::textEdited, this, [this] { kurzzeichenaenderung(); });
    // itemChanged also fires when code sets an item. Without the laedt_ check, laden would write
    // the half-filled grid back to BM after each cell.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] {
        if (!laedt_)
            makrospeichern();
    });
    // Entering the last row adds another below it, so there is room to go on typing. A macro of 3
    // lines shows 4 rows; moving to the fourth makes 5.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        if (!laedt_ && zeile == StringGrid1->rowCount() - 1)
            leereZeileAnhaengen();
    });
    connect(NeuesMakro, &QPushButton::clicked, this, [this] { neuesMakro(); });
    connect(MakroLoeschen, &QPushButton::clicked, this, [this] { makroLoeschen(); });
    connect(Fertig, &QPushButton::clicked, this, &QDialog::accept);
    connect(MakroAusfuehren, &QPushButton::clicked, this, [this] { ausfuehren(); });

    // A macro can be played only while the journal table is inserting a record; ausfuehren checks
    // the state again after playing.
    MakroAusfuehren->setEnabled(datamodule::D_B1->J.state() == db::DataSetState::Insert);
    listeLaden({});
    resize(1100, 520);
}

void TBuchungsmakros::showEvent(QShowEvent *event)
{
    coreui::applyFensterfarbe(*this);
    QDialog::showEvent(event);
}

// Refills the macro list in name order and selects the macro called waehlen. If that name is empty
// or not found, the first row is selected.
void TBuchungsmakros::listeLaden(const QString &waehlen)
{
    {
        // Clearing the grid and setting the current cell would otherwise call waehle for passing
        // states. The inner block ends the suppression before the one deliberate call below.
        const QScopedValueRollback<bool> still(laedt_, true);
        DBGrid1->setRowCount(0);
        db::Query q(books(), u"SELECT BMShortCut, BMName FROM BM ORDER BY BMName"_s);
        q.open();
        int zeile = 0;
        int gewaehlt = 0;
        for (; !q.eof(); q.next(), ++zeile) {
            DBGrid1->insertRow(zeile);
            auto *k = new QTableWidgetItem(q.field(0).asString());
            k->setTextAlignment(Qt::AlignCenter);
            DBGrid1->setItem(zeile, 0, k);
            DBGrid1->setItem(zeile, 1, new QTableWidgetItem(q.field(1).asString()));
            if (q.field(1).asString() == waehlen)
                gewaehlt = zeile;
        }
        if (zeile > 0)
            DBGrid1->setCurrentCell(gewaehlt, 1);
    }
    // With no macros left this passes an empty name, which makes laden clear and disable the
    // editing fields.
    waehle(DBGrid1->rowCount() > 0 ? zelle(*DBGrid1, DBGrid1->currentRow(), 1) : QString());
}

void TBuchungsmakros::waehle(const QString &name)
{
    makro_ = name;
    laden();
}

// Every line of the macro in its own row (the comment whole, "*" and all), then an empty row.
void TBuchungsmakros::laden()
{
    // The rollback restores the previous value instead of setting false, so guarded methods can be
    // nested.
    const QScopedValueRollback<bool> still(laedt_, true);
    StringGrid1->setRowCount(0);
    const bool da = !makro_.isEmpty();
    DBEdit1->setEnabled(da);
    DBEdit2->setEnabled(da);
    MakroLoeschen->setEnabled(da);
    StringGrid1->setEnabled(da);
    const QVariant kurz = da ? books().selectValue(u"SELECT BMShortCut FROM BM WHERE BMName = ?"_s,
                                                   QVariantList{makro_})
                             : QVariant();
    DBEdit1->setText(makro_);
    DBEdit2->setText(kurz.toString());
    // The fields were already emptied and disabled above, so there is no text to fetch.
    if (!da)
        return;
    const QString text =
        books()
            .selectValue(u"SELECT BMBuchungen FROM BM WHERE BMName = ?"_s, QVariantList{makro_})
            .toString();
    const QStringList zeilen = makrozeilen(text);
    // The extra last row gets no items; it is the blank line for new input, and zelle reads it as
    // empty.
    StringGrid1->setRowCount(int(zeilen.size()) + 1);
    for (int z = 0; z < zeilen.size(); ++z) {
        for (int s = 0; s < spalten; ++s)
            StringGrid1->setItem(z, s,
                                 new QTableWidgetItem(zellentext(s, makrofeld(s, zeilen[z]))));
    }
}

void TBuchungsmakros::leereZeileAnhaengen()
{
    // The new row must not count as an edit, or the handlers would react to it.
    const QScopedValueRollback<bool> still(laedt_, true);
    StringGrid1->insertRow(StringGrid1->rowCount());
}

// Rows with debit, credit and amount become lines; an empty rate is 0.
void TBuchungsmakros::makrospeichern()
{
    if (makro_.isEmpty())
        return;
    QStringList zeilen;
    for (int z = 0; z < StringGrid1->rowCount(); ++z) {
        QStringList felder;
        for (int s = 0; s < spalten; ++s)
            felder << feldtext(s, zelle(*StringGrid1, z, s));
        if (felder[0].trimmed().isEmpty() || felder[1].trimmed().isEmpty() ||
            felder[2].trimmed().isEmpty())
            continue;
        if (felder[satzSpalte].trimmed().isEmpty())
            felder[satzSpalte] = u"0"_s;
        // Fields are joined by "*". With an amount A, the cells 1200, 8400, A, empty, empty, Miete
        // give 1200*8400*A*0**Miete. The comment comes last, so a "*" inside it does not shift
        // another field.
        zeilen << felder.join(u'*');
    }
    try {
        // Each line ends in CR LF, the last one too; a macro without complete rows gets an empty
        // text rather than a lone line break.
        books().exec(u"UPDATE BM SET BMBuchungen = ? WHERE BMName = ?"_s,
                     QVariantList{QVariant(zeilen.isEmpty() ? QString()
                                                            : zeilen.join(u"\r\n"_s) + u"\r\n"_s),
                                  QVariant(makro_)});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TBuchungsmakros::zeileLoeschen()
{
    const int z = StringGrid1->currentRow();
    // Spares the last row, which is kept for input. With 4 rows only the indexes 0 to 2 can be
    // removed; -1 means no current cell.
    if (z < 0 || z >= StringGrid1->rowCount() - 1)
        return;
    const QScopedValueRollback<bool> still(laedt_, true);
    StringGrid1->removeRow(z);
}

void TBuchungsmakros::zeileEinfuegen()
{
    const int z = StringGrid1->currentRow();
    if (z < 0 || z >= StringGrid1->rowCount() - 2)
        return;
    const QScopedValueRollback<bool> still(laedt_, true);
    StringGrid1->insertRow(z);
}

// Replaces within the comment column only, matching case; accounts, amounts and rates stay as they
// are.
void TBuchungsmakros::textErsetzen(const QString &suche, const QString &ersetzen)
{
    // QString::replace with an empty search text would insert the replacement around every
    // character.
    if (suche.isEmpty())
        return;
    const QScopedValueRollback<bool> still(laedt_, true);
    for (int z = 0; z < StringGrid1->rowCount(); ++z) {
        // Cells that were never filled have no item and are passed over.
        if (QTableWidgetItem *item = StringGrid1->item(z, spalten - 1))
            item->setText(QString(item->text()).replace(suche, ersetzen, Qt::CaseSensitive));
    }
}

// A name that another macro has is refused; the edit shows the old one again.
void TBuchungsmakros::namensaenderung()
{
    // Surrounding spaces do not count, neither for the comparison nor for the stored name.
    const QString neu = DBEdit1->text().trimmed();
    if (makro_.isEmpty() || neu == makro_)
        return;
    // An empty name is refused without a query, since empty stands for "no macro" in makro_. The
    // uniqueness check matters because updates and deletes find their record by name alone.
    const bool vergeben =
        neu.isEmpty() ||
        books().selectValue(u"SELECT 1 FROM BM WHERE BMName = ?"_s, QVariantList{neu}).isValid();
    if (vergeben) {
        ui::showError(neu.isEmpty() ? u"Das Makro braucht einen Namen."_s
                                    : u"Ein Makro \"%1\" gibt es schon."_s.arg(neu));
        DBEdit1->setText(makro_);
        return;
    }
    books().exec(u"UPDATE BM SET BMName = ? WHERE BMName = ?"_s,
                 QVariantList{QVariant(neu), QVariant(makro_)});
    // Reloading moves the macro to its new place in the sort order and sets makro_ to the new
    // name; until then makro_ holds a name that no longer exists in BM.
    listeLaden(neu);
}

// Reduces the input to one upper-case character that makroindex accepts; anything else clears the
// shortcut, and the empty value is stored as well.
void TBuchungsmakros::kurzzeichenaenderung()
{
    if (makro_.isEmpty())
        return;
    QString kurz = DBEdit2->text().left(1).toUpper();
    if (!kurz.isEmpty() && makroindex(kurz.at(0)) < 0)
        kurz.clear();
    if (kurz != DBEdit2->text())
        DBEdit2->setText(kurz);
    books().exec(u"UPDATE BM SET BMShortCut = ? WHERE BMName = ?"_s,
                 QVariantList{QVariant(kurz), QVariant(makro_)});
    // Only the one cell in the list is updated. The list is sorted by name, so the order stays
    // valid and typing is not interrupted by a reload.
    const int z = DBGrid1->currentRow();
    if (QTableWidgetItem *item = z >= 0 ? DBGrid1->item(z, 0) : nullptr)
        item->setText(kurz);
}

void TBuchungsmakros::neuesMakro()
{
    const bool da =
        books()
            .selectValue(u"SELECT 1 FROM BM WHERE BMName = ?"_s, QVariantList{neuerName})
            .isValid();
    // If the default name is still in use, nothing is inserted; the existing macro is selected
    // below, with the focus in its name field ready for renaming.
    if (da)
        ui::showInformation(
            u"Bitte benennen Sie zunächst das existierende \"NEUES BUCHUNGSMAKRO\" um!"_s);
    else
        books().exec(u"INSERT INTO BM (BMName) VALUES (?)"_s, QVariantList{neuerName});
    listeLaden(neuerName);
    DBEdit1->setFocus();
}

void TBuchungsmakros::makroLoeschen()
{
    if (makro_.isEmpty())
        return;
    books().exec(u"DELETE FROM BM WHERE BMName = ?"_s, QVariantList{makro_});
    // The deleted name can no longer be selected, so the first remaining macro takes its place, or
    // none if the table is empty.
    listeLaden({});
}

// "Belegdatum" as a date (today when it is none), "Beleg" as it stands.
void TBuchungsmakros::ausfuehren()
{
    if (makro_.isEmpty())
        return;
    int datum = 0;
    try {
        datum = routines::textdatum(Belegdatum->text());
    } catch (const routines::DateError &) {
        datum = routines::heute();
    }
    // Plays the text stored in BM, not the grid, so rows that makrospeichern left out as
    // incomplete are not booked.
    const QString text =
        books()
            .selectValue(u"SELECT BMBuchungen FROM BM WHERE BMName = ?"_s, QVariantList{makro_})
            .toString();
    hauptfenster_.makroAbspielen(makro_, text, datum, Beleg->text());
    // Playing may have changed the state of the journal table, so the button is set anew.
    MakroAusfuehren->setEnabled(datamodule::D_B1->J.state() == db::DataSetState::Insert);
}

// Opens the editor modally. The widget passed in must really be a TD_A1, because the static_cast
// does not check it.
void buchungsmakrosBearbeiten(QWidget &hauptfenster)
{
    auto &fenster = static_cast<TD_A1 &>(hauptfenster);
    TBuchungsmakros editor(fenster);
    db::Table &J = datamodule::D_B1->J;
    // Date and document number are taken from the current journal record; with a closed or empty
    // table the editor keeps its own defaults.
    if (J.active() && !J.isEmpty()) {
        editor.Belegdatum->setText(
            routines::datumttmmjjjj(J.fieldByName(u"Belegdatum"_s).asDate()));
        editor.Beleg->setText(J.fieldByName(u"Beleg"_s).asString());
    }
    coreui::sset(editor);
    editor.exec();
    coreui::sstore(editor);
    // Runs however the dialog was closed: changes reach BM while it is open, so the result of exec
    // does not tell whether the macros changed.
    fenster.makromenueAufbauen();
}

} // namespace zelto::shell
