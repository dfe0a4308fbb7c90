// The columns of the journal grid: which the four toggles show, their widths (stored per user, or
// measured from a sample text), and the comment column taking the rest of the grid's width.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/ui/window_geometry.h"
#include "platform/db/table.h"
#include "platform/ui/dataset_table_model.h"
#include "shell/ui/main_window.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Per-user setting of the first column's width; the others follow in column order.
constexpr int breitenBasis = 40;

} // namespace

void TD_A1::setTagBits(int tag)
{
    SpeedButton1->setChecked(tag & TagNetto);
    SpeedButton2->setChecked(tag & TagBrutto);
    SpeedButton3->setChecked(tag & TagUSt);
    SpeedButton4->setChecked(tag & TagErf);
    SpeedButton5->setChecked(tag & TagSmartstorno);
}

int TD_A1::tagBits() const
{
    int tag = 0;
    if (SpeedButton1->isChecked())
        tag |= TagNetto;
    if (SpeedButton2->isChecked())
        tag |= TagBrutto;
    if (SpeedButton3->isChecked())
        tag |= TagUSt;
    if (SpeedButton4->isChecked())
        tag |= TagErf;
    if (SpeedButton5->isChecked())
        tag |= TagSmartstorno;
    return tag;
}

void TD_A1::spaltenbuttonClick()
{
    coreui::setFormTag(*this, tagBits());
    spaltenaufbauen(true);
}

// The width a sample text needs in the grid's font, with the cell's margins, so that no value of
// the column's usual size is cut.
int TD_A1::musterbreite(JournalGridModel::Spalte spalte) const
{
    using S = JournalGridModel;
    const QFontMetrics fm(DBGrid1->font());
    const int rand = 2 * (DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 2;
    const auto breite = [&](const QString &muster) { return fm.horizontalAdvance(muster) + rand; };
    switch (spalte) {
    case S::Zaehler:
        return breite(u"9999999"_s);
    case S::Belegdatum:
        return breite(u"31.12.2000"_s) + 4;
    case S::Beleg:
        return breite(u"WWWWWW"_s);
    case S::Soll:
    case S::Haben:
        return breite(u"99999999"_s);
    case S::Erfolgsrechnung:
        return breite(u"Erfolgsrechnung"_s);
    case S::Nettobetrag:
    case S::Bruttobetrag:
        return breite(routines::betragtext(10000000));
    case S::UStSatz:
        return breite(u" entfällt"_s);
    case S::UStSollKonto:
    case S::UStHabenKonto:
        return breite(u"Steuerkonto S"_s);
    case S::Steuerbetrag:
        return std::max(breite(routines::betragtext(10000000)) - 2, breite(u"Steuerbetrag"_s));
    case S::Kommentar:
    case S::SpaltenAnzahl:
        break;
    }
    return breite(u"Kommentar"_s);
}

// A measured column is at least as wide as its title, so no heading is cut either.
int TD_A1::titelbreite(int column) const
{
    const QHeaderView *kopf = DBGrid1->horizontalHeader();
    const QString titel = gridModel_->headerData(column, Qt::Horizontal).toString();
    return kopf->fontMetrics().horizontalAdvance(titel) +
           2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
}

void TD_A1::spaltenbreitenspeichern()
{
    if (!mousewasdown || !datamodule::D_C1)
        return;
    const auto &spalten = gridModel_->spalten();
    for (size_t i = 0; i < spalten.size(); ++i) {
        datamodule::D_C1->setbreite(breitenBasis + int(spalten[i]), DBGrid1->columnWidth(int(i)));
    }
}

// Column layout:
//   1. runs only while the window is shown and not closing; `fs` meanwhile;
//   2. without an amount column the gross column is shown (and the journal reloaded);
//   3. the widths of the columns shown so far are stored;
//   4. the current row and column are remembered; with `reload` the journal is closed;
//   5. the columns of the toggles, each at its stored or measured width;
//   6. the comment column takes the rest of the grid's width, at least its title's;
//   7. with `reload` the journal is opened on the remembered row (a new row when it is gone), the
//      row's locks are set and the column is checked for input.
void TD_A1::spaltenaufbauen(bool reload)
{
    using S = JournalGridModel;
    // Step 1.
    if (!isVisible() || closeisinprocess || !datamodule::D_C1)
        return;
    fs = true;
    // Step 2.
    if (!SpeedButton1->isChecked() && !SpeedButton2->isChecked()) {
        SpeedButton2->setChecked(true);
        coreui::setFormTag(*this, tagBits());
        reload = true;
    }
    // Step 3.
    if (mousewasdown)
        spaltenbreitenspeichern();
    // Step 4.
    db::Table &J = datamodule::D_B1->J;
    const int zaehler = markierterZaehler();
    const int spalteVorher = DBGrid1->currentIndex().column();
    const S::Spalte gewaehlt = spalteVorher >= 0 && spalteVorher < gridModel_->columnCount()
                                   ? gridModel_->spalteAn(spalteVorher)
                                   : S::Belegdatum;
    if (reload && J.active()) {
        try {
            if (J.state() == db::DataSetState::Insert)
                J.cancel();
            else if (J.state() == db::DataSetState::Edit)
                J.post();
            J.close();
        } catch (const std::exception &) {
            // The row stays with the data set; the layout goes on.
        }
    }
    // Step 5.
    std::vector<S::Spalte> spalten = {S::Zaehler, S::Belegdatum, S::Beleg, S::Soll, S::Haben};
    if (SpeedButton4->isChecked())
        spalten.push_back(S::Erfolgsrechnung);
    if (SpeedButton1->isChecked())
        spalten.push_back(S::Nettobetrag);
    if (SpeedButton2->isChecked())
        spalten.push_back(S::Bruttobetrag);
    if (SpeedButton3->isChecked())
        spalten.push_back(S::UStSatz);
    spalten.push_back(S::Kommentar);
    if (SpeedButton3->isChecked()) {
        spalten.push_back(S::UStSollKonto);
        spalten.push_back(S::UStHabenKonto);
        spalten.push_back(S::Steuerbetrag);
    }
    gridSync_ = true;
    if (gridModel_->spalten() != spalten)
        gridModel_->setSpalten(spalten);
    gridSync_ = false;
    erfindex = gridModel_->column(S::Erfolgsrechnung);
    nettoindex = gridModel_->column(S::Nettobetrag);
    bruttoindex = gridModel_->column(S::Bruttobetrag);
    ustindex = gridModel_->column(S::UStSatz);
    kommentarindex = gridModel_->column(S::Kommentar);
    int summe = 0;
    for (size_t i = 0; i < spalten.size(); ++i) {
        if (spalten[i] == S::Kommentar)
            continue;
        int breite = datamodule::D_C1->getbreite(breitenBasis + int(spalten[i]));
        if (breite <= 0)
            breite = std::max(musterbreite(spalten[i]), titelbreite(int(i)));
        DBGrid1->setColumnWidth(int(i), breite);
        summe += breite + 1;
    }
    // Step 6.
    const int rest = DBGrid1->viewport()->width() - summe - 14;
    DBGrid1->setColumnWidth(
        kommentarindex, std::max({rest, musterbreite(S::Kommentar), titelbreite(kommentarindex)}));
    // Step 7.
    if (reload) {
        try {
            J.open();
            if (zaehler <= 0 || !J.findKey({zaehler}))
                anhaengen();
        } catch (const std::exception &) {
            // A journal that cannot be opened leaves the grid empty.
        }
        gridAufSpalte(std::max(0, gridModel_->column(gewaehlt)));
        zeileGewechselt();
        ui::postWindowMessage(this, WM_SPALTEUEBERSPRINGEN);
    }
    mousewasdown = true;
    fs = false;
}

} // namespace zelto::shell
