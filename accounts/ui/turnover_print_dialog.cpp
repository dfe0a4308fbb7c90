/*
 * Lays out the turnover overviews for the accounts named in the "Konten" box and shows them in the
 * preview. Showing the dialog and pressing "Aktualisieren" both run `drucken()`, and the print
 * button passes the same method on for the printer, so preview and paper share one layout.
 */
#include "accounts/ui/turnover_print_dialog.h"

#include "accounts/turnover_print.h"
#include "accounts/ui/print_dialog_parts.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr int druckartListen = 4;

} // namespace

TD_K4::TD_K4(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_K4"_s);
    setWindowTitle(u"Druck Kontenumsätze"_s);
    ReportWorks1.setObjectName(u"ReportWorks1"_s);
    auto *layout = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    ComboBox1 = kontenBox(this);
    links->addWidget(new QLabel(u"Konten"_s, this));
    links->addWidget(ComboBox1);
    auto *Button1 = new QPushButton(u"Aktualisieren"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // As the default button it also answers Enter, so a selection typed into the box can be laid
    // out from the keyboard.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TD_K4::drucken);
    links->addWidget(Button1);
    Button2 = druckfuss(*this, *links, *layout, ReportWorks1);
    connect(Button2, &QPushButton::clicked, this, &TD_K4::druckenClick);
    resize(1000, 700);
}

// Show: the window colour, "Konten" preset, the printer of print kind 4 named on "Drucken", the
// layout in the preview.
void TD_K4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // Must precede `drucken()` below, which takes its accounts from this box and not from `konto`.
    ComboBox1->setEditText(QString::number(konto));
    coreui::druckerzeigen(*Button2, druckartListen);
    drucken();
}

void TD_K4::drucken()
{
    const datamodule::WaitCursor warten;
    // Gathered anew for each layout, so an edited selection and the current date take effect.
    const Umsatzdruck d{ComboBox1->currentText(), waehrungsfaktor, waehrung, routines::heute()};
    try {
        umsatzuebersichtenDrucken(ReportWorks1, *datamodule::D_C1, d);
    } catch (const db::DbError &e) {
        // The error ends here, so the dialog stays open and another selection can be tried.
        ui::showError(e.message());
    }
}

void TD_K4::druckenClick()
{
    // A false result ends the click before anything is laid out for the printer.
    if (!coreui::druckvorbereiten(*Button2, druckartListen))
        return;
    aufDemDrucker(ReportWorks1, [this] { drucken(); });
}

} // namespace zelto::accounts
