/*
 * Lists the rows of `MAHN` and takes the marked ones through preview, printing and recording.
 * `mahnen` first turns the marked rows into pairs of invoice and customer; `brief` finds each row
 * again by its pair and lays out the letter, both for the preview and for the printer. Only
 * letters laid out without an error, and confirmed by the user as sent, get their stage recorded.
 * The table belongs to the data module and not to the window, so its cursor, filter and field
 * handler are shared state; the handler is set on show and removed on closing.
 */
#include "payments/ui/dunning_window.h"

#include "accounts/ui/field_columns_model.h"
#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "payments/dunning_letters.h"
#include "payments/ui/dunning_preview.h"
#include "platform/db/db_error.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "report/report_works.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::payments {

namespace {

// The printer named in the hint and the one prepared for the run are both looked up with this
// kind, so the two calls have to use the same value.
constexpr int druckartBriefe = 3;
const QString nurFaellige = u"FAELLIG AND NOT ERLEDIGT"_s;
const QString nichtErledigt = u"NOT ERLEDIGT"_s;

// `D_B1` must exist before the window is built, since the constructor already binds its model to
// this table.
db::Table &mahn()
{
    return datamodule::D_B1->MAHN;
}

datamodule::TD_C1 &c1()
{
    return *datamodule::D_C1;
}

} // namespace

TD_Y2::TD_Y2(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_Y2"_s);
    setWindowTitle(u"Mahnungen"_s);
    datenModel_ = std::make_unique<ui::DataSetTableModel>(mahn());
    const int mitte = int(Qt::AlignCenter);
    const int rechts = int(Qt::AlignRight | Qt::AlignVCenter);
    const int links = int(Qt::AlignLeft | Qt::AlignVCenter);
    // `spaltenPlatzieren` sets the widths by position, so a column added or moved here needs the
    // same change there.
    auto *model = new accounts::FieldColumnsModel(*datenModel_,
                                                  {{u"Mahnart"_s, u"Art"_s, mitte},
                                                   {u"Re"_s, u"Rechnung"_s, links},
                                                   {u"Tage"_s, u"Tage"_s, mitte},
                                                   {u"Kunde"_s, u"Kunde"_s, rechts},
                                                   {u"Kundenname"_s, u"Kundenname"_s, links},
                                                   {u"Mahnbetrag"_s, u"Betrag"_s, rechts}},
                                                  this);
    CheckBox1 = new QCheckBox(u"nur fällige Mahnungen zeigen"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(u"auch erledigte Mahnungen zeigen"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    // The box has an effect only while the one for due rows is off, so it is enabled only then.
    CheckBox2->setEnabled(false);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    accounts::listenraster(*DBGrid1, model, QAbstractItemView::ExtendedSelection);
    Edit1 = new QSpinBox(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setRange(0, 10);
    Edit1->setValue(2);
    auto *kopien = new QLabel(u"Kopien"_s, this);
    kopien->setBuddy(Edit1);
    SpeedButton1 = accounts::knopf(this, u"SpeedButton1"_s, u"Briefbogen"_s, true);
    SpeedButton1->setToolTip(u"Briefbögen verwenden"_s);
    SpeedButton2 = accounts::knopf(this, u"SpeedButton2"_s, u"Grafik"_s, true);
    SpeedButton2->setToolTip(u"Briefkopf mit Graphik verwenden"_s);
    SpeedButton3 = accounts::knopf(this, u"SpeedButton3"_s, u"Standard"_s, true);
    SpeedButton3->setToolTip(u"Standardbriefkopf"_s);
    // The group makes the three buttons exclusive. `stil` and `done` depend on this when they take
    // the third one for granted if the first two are off.
    auto *stile = new QButtonGroup(this);
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3})
        stile->addButton(b);
    SpeedButton3->setChecked(true);
    CheckBox11 = new QCheckBox(u"Stempel"_s, this);
    CheckBox11->setObjectName(u"CheckBox11"_s);
    BitBtn1 = new QPushButton(u"Mahnen"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setDefault(true);
    auto *schliessen = accounts::knopf(this, u"BitBtn2"_s, u"Schließen"_s);

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(CheckBox1);
    kopf->addWidget(CheckBox2);
    kopf->addStretch(1);
    kopf->addWidget(new QLabel(u"Währung"_s, this));
    kopf->addWidget(ComboBox4);
    auto *fuss = new QHBoxLayout;
    fuss->addWidget(kopien);
    fuss->addWidget(Edit1);
    fuss->addSpacing(12);
    for (QWidget *w :
         std::initializer_list<QWidget *>{SpeedButton1, SpeedButton2, SpeedButton3, CheckBox11})
        fuss->addWidget(w);
    fuss->addStretch(1);
    fuss->addWidget(BitBtn1);
    fuss->addWidget(schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(fuss);

    // `clicked` reports only the user's clicks, so setting the box in code doesn't touch the
    // filter of the table.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        CheckBox2->setEnabled(!CheckBox1->isChecked());
        filtern();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, &TD_Y2::filtern);
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= waehrungen_.size())
            return;
        waehrung = waehrungen_[i].name;
        waehrungsfaktor = waehrungen_[i].faktor;
        // The handler on `Mahnbetrag` reads `waehrungsfaktor` each time it makes a text, so
        // drawing the grid again is enough; the stored amounts don't change.
        if (isVisible())
            DBGrid1->viewport()->update();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TD_Y2::mahnen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 520);
}

TD_Y2::~TD_Y2()
{
    // `datenModel_` is a member and is destroyed before the grid, which as a child widget goes
    // only with the base class. Detaching the grid first keeps it from reaching a model whose
    // source is already gone.
    DBGrid1->setModel(nullptr);
}

// One letterhead plus the stamp as an additional bit. This is the value for the letters; the
// stored setting has a numbering of its own, which `done` builds separately.
int TD_Y2::stil() const
{
    const int kopf = SpeedButton1->isChecked()   ? Briefbogen
                     : SpeedButton2->isChecked() ? Grafikkopf
                                                 : Standardkopf;
    return kopf | (CheckBox11->isChecked() ? Stempel : 0);
}

// Show: the window colour, the printer of letters in the hint of "Mahnen", the currency valid
// today, two copies, the style of setting 14 (remainder of 4: 1 standard letterhead, 2 picture,
// 3 letter paper; 8 the stamp), the list.
void TD_Y2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    accounts::titelInFensterfarbe(*DBGrid1, *this);
    coreui::druckerzeigen(*BitBtn1, druckartBriefe);
    // Name and factor are taken over before the field handler is installed, so the amounts appear
    // in the currency the box shows.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
    Edit1->setValue(2);
    // A setting of 11 is 8 + 3: the remainder 3 picks the letter paper and the bit 8 the stamp.
    // Remainders 0 and 1 both give the standard letterhead.
    const int formular = c1().getformular();
    (formular % 4 == 3   ? SpeedButton1
     : formular % 4 == 2 ? SpeedButton2
                         : SpeedButton3)
        ->setChecked(true);
    CheckBox11->setChecked(formular & 8);
    // Only the displayed text is converted; code that reads the field as a number still gets the
    // stored amount. The handler holds `this`, so it must not stay on the table after the window
    // is gone.
    if (db::Field *betrag = mahn().findField(u"Mahnbetrag"_s))
        betrag->onGetText = [this](db::Field &f, QString &text, bool) {
            text = routines::absbetragtext(f.asFloat() * waehrungsfaktor);
        };
    anzeigen();
    spaltenPlatzieren();
}

void TD_Y2::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    spaltenPlatzieren();
}

// The reverse of the decoding in `showEvent`: picture with stamp gives 2 + 8 = 10, which is read
// back as remainder 2 and bit 8. The style is kept whether or not anything was printed.
void TD_Y2::done(int result)
{
    const int kopf = SpeedButton1->isChecked() ? 3 : SpeedButton2->isChecked() ? 2 : 1;
    try {
        c1().setformular(kopf + (CheckBox11->isChecked() ? 8 : 0));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    } catch (const db::Abort &) {
    }
    // The table lives on in the data module, and its next request for a text would otherwise call
    // into a closed or deleted window. Errors from storing the style are caught above, so this
    // step is reached after them as well.
    if (db::Field *betrag = mahn().findField(u"Mahnbetrag"_s))
        betrag->onGetText = nullptr;
    QDialog::done(result);
}

// Due and open rows; unchecked: the open rows, or all with "auch erledigte".
void TD_Y2::filtern()
{
    try {
        // The first box wins: a tick left in the disabled second box has no influence while only
        // due rows are shown.
        if (CheckBox1->isChecked()) {
            mahn().setFilter(nurFaellige);
            mahn().setFiltered(true);
        } else if (CheckBox2->isChecked()) {
            // The filter text may stay as it is, since it isn't applied while filtering is off;
            // both other branches set their own text before switching it on.
            mahn().setFiltered(false);
        } else {
            mahn().setFilter(nichtErledigt);
            mahn().setFiltered(true);
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Another filter can empty or fill the list, so the state of "Mahnen" has to follow.
    anzeigen();
}

// An empty list stays in place (empty), so the window keeps its layout after the last letter.
void TD_Y2::anzeigen()
{
    // The table is asked for rows only if it is open; a closed one disables the button just like
    // an empty one.
    BitBtn1->setEnabled(mahn().active() && !mahn().isEmpty());
}

void TD_Y2::spaltenPlatzieren()
{
    const int w = DBGrid1->viewport()->width() - 14;
    // The factors 3, 8, 5, 8, 30 and 16 add up to 70. With a viewport of 714 pixels, 700 are
    // shared out at 10 per part, giving 30, 79, 50, 79, 298 and 158.
    const double teil = w / 70.0;
    const int breiten[] = {int(teil * 3),     int(teil * 8) - 1,  int(teil * 5),
                           int(teil * 8) - 1, int(teil * 30) - 2, int(teil * 16) - 2};
    // The lower limit matters in narrow windows: at 5 pixels per part the first column would get
    // 15 and is held at 20.
    for (int i = 0; i < 6; ++i)
        DBGrid1->setColumnWidth(i, std::max(20, breiten[i]));
}

// Lays out the letter of the row (`re`, `kunde`) of `MAHN` on `rw`: the stored style of a stage
// printed before, else `fensterstil`. Its stage, or 0 when the row is gone or the letter could not
// be laid out (the user has been told).
int TD_Y2::brief(report::TReportWorks &rw, int re, int kunde, int fensterstil)
{
    try {
        // Finding the row also moves the table to it, and the lines below read the case and its
        // form fields from there. Invoice and customer together form the key.
        if (!mahn().locate(u"Re;Kunde"_s, {re, kunde}))
            return 0;
        const Mahnfall fall = mahnfallAus(mahn(), c1());
        int briefstil = fensterstil;
        // Stages 1 to 3 have a form field each, found at index `stufe - 1`; stage 4, the
        // `mahnbescheidDrucken` case, has none and must not reach the array. A stage 2 letter with
        // 0 in `1Mform` takes the style of the window, one with a positive value keeps that style.
        if (fall.stufe <= 3) {
            static const char16_t *const form[] = {u"Eform", u"1Mform", u"2Mform"};
            const int gespeichert =
                mahn().fieldByName(QString::fromUtf16(form[fall.stufe - 1])).asInteger();
            if (gespeichert > 0)
                briefstil = gespeichert;
        }
        const datamodule::TD_C1::Waehrung w{waehrung, waehrungsfaktor};
        // An error the report shows to the user need not come back as a result or an exception, so
        // the counter is compared before and after the layout. If it goes from 5 to 6, this letter
        // counts as failed.
        const int fehler = report::shownReportErrors();
        // The comma expression supplies `true` for stage 4, whose result isn't used here; for that
        // letter the error counter alone decides.
        const bool gelegt = fall.stufe == 4 ? (mahnbescheidDrucken(rw, c1(), fall, w), true)
                                            : mahnungDrucken(rw, c1(), fall, w, briefstil);
        return gelegt && report::shownReportErrors() == fehler ? fall.stufe : 0;
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return 0;
    }
}

// Steps:
//   1. nothing marked: the hint, nothing else;
//   2. style and copies of the window;
//   3. the preview of the letters; cancelled: nothing is printed or recorded;
//   4. the print dialog when the user asks for it (cancelled: nothing happens); files and faxes
//      get one copy, a printer the copies of the box;
//   5. each marked row in the order of marking: its letter on the printer;
//   6. the stages are recorded only when the user confirms that the letters went out, since a
//      letter that jammed or was never sent must be due again.
void TD_Y2::mahnen()
{
    // Step 1:
    const QModelIndexList markiert = DBGrid1->selectionModel()->selectedRows();
    if (markiert.isEmpty()) {
        ui::showInformation(u"Anzufertigende Mahnungen müssen zunächst\n"
                            u"markiert werden (Strg + linke Maustaste)."_s);
        return;
    }
    // Step 2:
    const int fensterstil = stil();
    // The box allows 0, but a run makes at least one copy.
    int kopien = std::max(1, Edit1->value());
    // The marked rows are noted by key before the preview opens, because each `brief` moves the
    // cursor of the same table and a row number says nothing to `locate`.
    QList<std::pair<int, int>> rechnungen;
    for (const QModelIndex &i : markiert) {
        // The fields give the values of the current record, so the table has to stand on the
        // marked row before they are read.
        datenModel_->setCurrentRow(i.row());
        rechnungen.append(
            {mahn().fieldByName(u"Re"_s).asInteger(), mahn().fieldByName(u"Kunde"_s).asInteger()});
    }
    // Step 3:
    DunningPreview vorschau(
        int(rechnungen.size()),
        [&](report::TReportWorks &rw, int i) {
            // The stage returned is ignored in the preview: nothing is recorded from here, and a
            // letter that fails is tried again when printing.
            brief(rw, rechnungen[i].first, rechnungen[i].second, fensterstil);
        },
        this);
    if (vorschau.exec() != QDialog::Accepted)
        return;
    // Step 4:
    if (!coreui::kopienvorbereiten(*BitBtn1, druckartBriefe, kopien))
        return;
    // Step 5:
    report::TReportWorks rw(this);
    rw.setDestination(report::dPrinter);
    // Holds invoice, customer and stage of each letter that was laid out for the printer. The
    // stage is kept from that moment, so the one recorded is the one in the letter.
    QList<std::array<int, 3>> gedruckt;
    for (const auto &[re, kunde] : rechnungen) {
        // A result of 0 leaves the letter out and the run goes on: of three marked rows with the
        // second one gone, two are recorded.
        if (const int stufe = brief(rw, re, kunde, fensterstil))
            gedruckt.append({re, kunde, stufe});
    }
    // Step 6:
    if (gedruckt.isEmpty() ||
        !ui::confirm(u"Sind die Mahnungen vollständig gedruckt und werden sie verschickt?\n"
                     u"Nur dann wird die Mahnstufe vermerkt."_s,
                     ui::Button::No))
        return;
    // An error ends the loop: the letters before it have been handled, those after it are not
    // recorded.
    try {
        for (const auto &[re, kunde, stufe] : gedruckt)
            mahnungVermerken(c1(), re, kunde, stufe, fensterstil, routines::heute());
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // Recording goes through the data module, so the list is read again to show the new stages.
    // This also happens after an error, as some letters may have been recorded by then; the button
    // is updated last, from the refreshed rows.
    mahn().refresh();
    anzeigen();
}

} // namespace zelto::payments
