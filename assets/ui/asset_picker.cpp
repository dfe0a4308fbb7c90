/*
 * Keeps a searchable, sortable list of assets and the register's current asset in step, in both
 * directions. Each sort, search or activation of the window rebuilds the statement in abfragen,
 * which then puts the list back on the register's asset. In the other direction a row change goes
 * through zeileGewechselt, which moves the register. The flag folgt_ separates the two: while it
 * is set, row changes come from the query itself and must not reach the register. Sort and search
 * text are kept as members, so a new query repeats the last choice.
 */
#include "assets/ui/asset_picker.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "assets/asset_data_module.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/db/german_collation.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

TF1::TF1(TB1 &b1, QWidget *parent) : QDialog(parent, Qt::Window), b1_(b1)
{
    setObjectName(u"TF1"_s);
    setWindowTitle(u"Auswahl"_s);
    auto *l = new QVBoxLayout(this);
    daten_ = std::make_unique<ui::DataSetTableModel>(b1_.Query3);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    accounts::listenraster(*DBGrid1,
                           new accounts::FieldColumnsModel(*daten_,
                                                           {{u"Bilpos"_s, u"Bilanzposition"_s},
                                                            {u"KtoNr"_s, u"Konto"_s},
                                                            {u"Bezeichnung"_s, u"Bezeichnung"_s},
                                                            {u"Standort"_s, u"Standort"_s}},
                                                           this),
                           QAbstractItemView::SingleSelection);
    accounts::zeilenVerbinden(*DBGrid1, *daten_, [this] { zeileGewechselt(); });
    l->addWidget(DBGrid1, 1);

    auto *unten = new QHBoxLayout;
    auto *sortierung = new QGroupBox(u"Sortierung"_s, this);
    auto *sl = new QHBoxLayout(sortierung);
    auto *gruppe = new QButtonGroup(this);
    // The sort order is captured by value because the click handler outlives this constructor. The
    // button group is exclusive, so one sort button is pressed at a time.
    const auto knopf = [&](const QString &name, const QString &text, Sortierung s) {
        auto *b = accounts::knopf(sortierung, name, text, true);
        gruppe->addButton(b);
        sl->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, s] { sortieren(s); });
        return b;
    };
    SpeedButtonKonto = knopf(u"SpeedButtonKonto"_s, u"Konto"_s, Sortierung::Konto);
    SpeedButtonBezeichnung =
        knopf(u"SpeedButtonBezeichnung"_s, u"Bezeichnung"_s, Sortierung::Bezeichnung);
    SpeedButtonBilpos = knopf(u"SpeedButtonBilpos"_s, u"Bilanzpos."_s, Sortierung::Bilanzpos);
    SpeedButtonStandort = knopf(u"SpeedButtonStandort"_s, u"Standort"_s, Sortierung::Standort);
    // Matches the initial value of sortierung_. Setting the check mark sends no clicked signal, so
    // no query runs here.
    SpeedButtonKonto->setChecked(true);
    unten->addWidget(sortierung);
    auto *suche = new QGroupBox(u"Suche"_s, this);
    auto *su = new QHBoxLayout(suche);
    EditSuche = new QLineEdit(suche);
    EditSuche->setObjectName(u"EditSuche"_s);
    EditSuche->setMinimumWidth(EditSuche->fontMetrics().horizontalAdvance(u"Pkw Kombi 123"_s));
    su->addWidget(EditSuche, 1);
    SpeedButtonSuchen = new QToolButton(suche);
    SpeedButtonSuchen->setObjectName(u"SpeedButtonSuchen"_s);
    SpeedButtonSuchen->setText(u"Suchen"_s);
    su->addWidget(SpeedButtonSuchen);
    SpeedButtonLeeren = new QToolButton(suche);
    SpeedButtonLeeren->setObjectName(u"SpeedButtonLeeren"_s);
    SpeedButtonLeeren->setText(u"Leeren"_s);
    su->addWidget(SpeedButtonLeeren);
    unten->addWidget(suche, 1);
    l->addLayout(unten);
    connect(SpeedButtonSuchen, &QToolButton::clicked, this, &TF1::suchen);
    connect(EditSuche, &QLineEdit::returnPressed, this, &TF1::suchen);
    connect(SpeedButtonLeeren, &QToolButton::clicked, this, &TF1::leeren);
    resize(520, 420);
}

TF1::~TF1()
{
    // daten_ is a member and is destroyed before the base class deletes the child widgets.
    // Detaching the view first keeps it from using a model whose source is already gone.
    DBGrid1->setModel(nullptr);
}

// The list statement with the sort and the search as bound values.
void TF1::abfragen()
{
    static const QRegularExpression ziffern(u"^\\d+$"_s);
    QString sql = u"SELECT KtoNr, Bezeichnung, Bilpos, Matchcode, Standort FROM Anlk"
                  u" WHERE Betrieb = 1"_s;
    // Blanks around the text are dropped only for deciding on a number: " 12 " looks for asset 12,
    // while "Pkw " is searched with its blank.
    const QString text = suche_.trimmed();
    const bool nummer = !text.isEmpty() && ziffern.match(text).hasMatch();
    if (nummer) {
        sql += u" AND KtoNr = :suche"_s;
    } else if (!suche_.isEmpty()) {
        // Both sides go through the same fold function, so case does not matter. instr knows no
        // wildcards, so "50%" finds names that contain exactly these characters, where LIKE would
        // read the percent sign as a pattern.
        const QString fold = QString::fromLatin1(db::germanFoldFunctionName);
        sql += u" AND instr("_s + fold + u"(Bezeichnung), "_s + fold + u"(:suche)) > 0"_s;
    }
    // Rows with the same value in the chosen field stand by number. The order by name sorts by
    // Matchcode, not by the name shown.
    switch (sortierung_) {
    case Sortierung::Konto:
        sql += u" ORDER BY KtoNr"_s;
        break;
    case Sortierung::Bezeichnung:
        sql += u" ORDER BY Matchcode, KtoNr"_s;
        break;
    case Sortierung::Bilanzpos:
        sql += u" ORDER BY Bilpos, KtoNr"_s;
        break;
    case Sortierung::Standort:
        sql += u" ORDER BY Standort, KtoNr"_s;
        break;
    }
    // Opening the query and locating a row both move the list. Without the flag the first row of
    // the new result could become the register's asset before locate has found the right one. The
    // rollback resets the flag on every way out.
    const QScopedValueRollback still(folgt_, true);
    try {
        b1_.Query3.setSql(sql);
        // Bound under the same conditions that put the placeholder into the statement; with an
        // empty search there is none.
        if (nummer)
            b1_.Query3.setParam(u"suche"_s, text.toLongLong());
        else if (!suche_.isEmpty())
            b1_.Query3.setParam(u"suche"_s, suche_);
        b1_.Query3.open();
        // The list stands on the register's asset when it shows it.
        if (b1_.ANLK.active() && !b1_.ANLK.isEmpty())
            b1_.Query3.locate(u"KtoNr"_s, {b1_.ANLK.fieldByName(u"KtoNr"_s).asInteger()});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

void TF1::sortieren(Sortierung s)
{
    sortierung_ = s;
    abfragen();
}

void TF1::suchen()
{
    // The search takes effect here and not while typing. abfragen keeps the register still, so the
    // last call brings it along afterwards: with the register on asset 5 and a search for 12, the
    // list holds only 12 and the register moves there.
    suche_ = EditSuche->text();
    abfragen();
    zeileGewechselt();
}

void TF1::leeren()
{
    // Unlike a search, this does not move the register: its asset is looked up again in the full
    // list.
    EditSuche->clear();
    suche_.clear();
    abfragen();
}

QList<int> TF1::nummern()
{
    QList<int> liste;
    db::Query &q = b1_.Query3;
    if (!q.active())
        return liste;
    // Read from daten_, whose column 0 is KtoNr, the first field of the statement. The grid shows
    // the position first, so its own column 0 would be wrong, and a changed field order in the
    // statement has to be followed here.
    for (int r = 0; r < daten_->rowCount(); ++r)
        liste << daten_->index(r, 0).data(ui::DataSetTableModel::rawValueRole).toInt();
    return liste;
}

// The register follows the list's current asset.
void TF1::zeileGewechselt()
{
    if (folgt_ || !b1_.Query3.active() || b1_.Query3.isEmpty())
        return;
    // A null or otherwise non-numeric number leaves zahl false, and the register stays where it
    // is.
    bool zahl = false;
    const int nummer = b1_.Query3.fieldByName(u"KtoNr"_s).asString().toInt(&zahl);
    if (!zahl)
        return;
    try {
        // The key is the pair of Betrieb and number, with the same 1 that the list statement
        // filters by. If the register already stands on the asset it is left alone. An Abort
        // during the move ends it without a message.
        if (!b1_.ANLK.isEmpty() && b1_.ANLK.fieldByName(u"KtoNr"_s).asInteger() != nummer)
            b1_.ANLK.findKey({1, nummer});
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
}

void TF1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    accounts::titelInFensterfarbe(*DBGrid1, *this);
    spaltenLegen();
}

bool TF1::event(QEvent *event)
{
    // The picker stays open beside the register, so the list is read again whenever the user comes
    // back to it. The first activation also fills it, as the constructor runs no query.
    if (event->type() == QEvent::WindowActivate)
        abfragen();
    return QDialog::event(event);
}

void TF1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenLegen();
}

// "Konto" narrow, the location at its width, position and name sharing the rest.
void TF1::spaltenLegen()
{
    const int w = DBGrid1->viewport()->width();
    QHeaderView *kopf = DBGrid1->horizontalHeader();
    const int standort = 110;
    // From 440 pixels on, the number column gets a fixed 64. At 480 the position and the name get
    // 152 each, which with 64 and 110 makes 478.
    if (w >= 330 + standort) {
        kopf->resizeSection(1, 64);
        kopf->resizeSection(0, (w - 64 - standort) / 2 - 1);
        kopf->resizeSection(2, (w - 64 - standort) / 2 - 1);
    } else {
        // Below that, the rest is split two fifths, one fifth, two fifths. At 400 this gives 115,
        // 57 and 115, with 110 for the location 397 in all.
        kopf->resizeSection(0, int((w - standort) / 5.0 * 2) - 1);
        kopf->resizeSection(2, int((w - standort) / 5.0 * 2) - 1);
        kopf->resizeSection(1, int((w - standort) / 5.0) - 1);
    }
    kopf->resizeSection(3, standort);
}

} // namespace zelto::assets
