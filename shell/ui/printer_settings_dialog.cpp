#include "shell/ui/printer_settings_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/printers.h"
#include "report/report_printer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const QStringList seitennamen{u"Allgemein"_s, u"Formulare"_s, u"Berichte"_s, u"Briefe"_s,
                              u"Listen"_s};
constexpr int listenSeite = 4;
// Beyond this many rows a list scrolls, so the dialog stays on a 768 pixel high screen.
constexpr int hoechstensZeilen = 20;

} // namespace

bool mehrereKopien(const QString &drucker)
{
    for (const QString &wort : {u"PDF"_s, u"pdf"_s, u"Distiller"_s, u"SnagIt"_s, u"Acrobat"_s,
                                u"OneNote"_s, u"FAX"_s, u"Fax"_s, u"XPS"_s, u"TIFF"_s, u"fax"_s}) {
        if (drucker.contains(wort, Qt::CaseSensitive))
            return false;
    }
    return true;
}

// Creation: each page lists the installed printers with the printer of its kind selected; the
// general printer is current afterwards, so that closing without a choice changes nothing.
TDrucker::TDrucker(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TDrucker"_s);
    setWindowTitle(u"Druckereinstellungen"_s);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Every page can be reached at a glance, however small the window was left.
    PageControl1->setUsesScrollButtons(false);
    layout->addWidget(PageControl1);

    const QStringList drucker = ui::printers().printerNames();
    fuelltGerade_ = true;
    for (int art = 0; art < seitennamen.size(); ++art) {
        auto *seite = new QWidget(PageControl1);
        seite->setObjectName(u"TabSheet%1"_s.arg(art + 1));
        auto *spalte = new QVBoxLayout(seite);
        auto *liste = new QListWidget(seite);
        liste->setObjectName(u"ListBox%1"_s.arg(art + 1));
        liste->addItems(drucker);
        const int zeilen = std::clamp(int(drucker.size()), 1, hoechstensZeilen);
        liste->setMinimumHeight(zeilen * liste->fontMetrics().height() * 5 / 4 +
                                2 * liste->frameWidth() + 4);
        spalte->addWidget(liste, 1);
        auto *gruppe = new QGroupBox(u"Druckerfähigkeiten"_s, seite);
        gruppe->setObjectName(u"GroupBox%1"_s.arg(art + 1));
        auto *inGruppe = new QVBoxLayout(gruppe);
        auto *kopien = new QCheckBox(u"Mehrere Kopien"_s, gruppe);
        kopien->setObjectName(u"CheckBox%1"_s.arg(art + 1));
        inGruppe->addWidget(kopien);
        spalte->addWidget(gruppe);
        PageControl1->addTab(seite, seitennamen[art]);
        listen_ << liste;
        kopien_ << kopien;

        const int index = datamodule::D_C1 ? datamodule::D_C1->getprinter(art) : -1;
        liste->setCurrentRow(index);
        // A click chooses also the printer already shown: it becomes the current one.
        connect(liste, &QListWidget::currentRowChanged, this,
                [this, art](int zeile) { gewaehlt(art, zeile); });
        connect(liste, &QListWidget::itemClicked, this,
                [this, art, liste](QListWidgetItem *item) { gewaehlt(art, liste->row(item)); });
        // The box only shows what the printer can: a click puts it back.
        connect(kopien, &QCheckBox::clicked, this, &TDrucker::faehigkeitenZeigen);
    }
    aktuell_ = coreui::druckerwaehlen(0);
    fuelltGerade_ = false;
    PageControl1->setCurrentIndex(listenSeite);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TDrucker::faehigkeitenZeigen);

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"BitBtn1"_s);
    ok->setDefault(true);
    layout->addWidget(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TDrucker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    coreui::applyFensterfarbe(*this);
    faehigkeitenZeigen();
}

void TDrucker::gewaehlt(int druckart, int zeile)
{
    if (fuelltGerade_ || zeile < 0 || !datamodule::D_C1)
        return;
    const QString name = listen_[druckart]->item(zeile)->text();
    datamodule::D_C1->storeprinter(druckart, name);
    if (report::ReportPrinter *printer = report::reportPrinter())
        printer->select(name);
    aktuell_ = name;
    faehigkeitenZeigen();
}

void TDrucker::faehigkeitenZeigen()
{
    const int art = PageControl1->currentIndex();
    if (art < 0 || art >= listen_.size())
        return;
    const QListWidgetItem *gewaehlt = listen_[art]->currentItem();
    kopien_[art]->setChecked(gewaehlt && mehrereKopien(gewaehlt->text()));
}

void druckerauswahl(QWidget *parent)
{
    // The user looks at the printers here: a printer set up since the start is listed.
    ui::printers().refresh();
    if (ui::printers().printerNames().isEmpty()) {
        ui::showInformation(u"Richten Sie bitte unter Windows einen beliebigen Drucker ein!"_s);
        return;
    }
    QString aktuell;
    {
        TDrucker dialog(parent);
        coreui::sset(dialog);
        dialog.exec();
        coreui::sstore(dialog);
        aktuell = dialog.aktuellerDrucker();
    }
    if (datamodule::D_C1 && !aktuell.isEmpty())
        datamodule::D_C1->storeprinter(0, aktuell);
}

} // namespace zelto::shell
