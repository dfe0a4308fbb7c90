/*
 * Supplies the controls, currency choice, print flow and wheel scrolling that the print windows
 * build on. The constructor creates the shared controls but places none in a layout; the derived
 * window does that and fills currency and printer when it opens. A currency choice updates name
 * and factor and then calls the virtual hook, in which the window can lay out again. Preview and
 * print share one report component, whose destination is the printer only during drucken.
 */
#include "assets/ui/asset_print_frame.h"

#include "core/routines/dates.h"
#include "core/ui/print_button.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "report/ui/report_preview.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

Druckfenster::Druckfenster(QWidget *parent, const QString &name, int druckart)
    : QDialog(parent), druckart_(druckart)
{
    setObjectName(name);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    LabelWaehrung = new QLabel(u"Währung"_s, this);
    LabelWaehrung->setObjectName(u"Label1"_s);
    LabelWaehrung->setStyleSheet(u"color: red; font-weight: bold"_s);
    BitBtn1 = new QPushButton(u"Drucken"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    // Push buttons in a dialog are default buttons by themselves, so Enter in another control
    // would otherwise start a print.
    BitBtn1->setAutoDefault(false);
    knoepfe_.append(BitBtn1);
    Schliessen = new QPushButton(u"Schließen"_s, this);
    Schliessen->setObjectName(u"Schliessen"_s);
    Schliessen->setAutoDefault(false);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    vorschau_ = new report::ReportPreview(RW);
    vorschau_->setObjectName(u"RW"_s);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setWidget(vorschau_);
    connect(ComboBox4, &QComboBox::activated, this, &Druckfenster::waehrungGewaehlt);
}

void Druckfenster::waehrungenFuellen()
{
    const int aktuell = datamodule::D_C1->setwaehrungsliste(waehrungen_, true);
    ComboBox4->clear();
    for (const datamodule::TD_C1::Waehrung &w : std::as_const(waehrungen_))
        ComboBox4->addItem(w.name);
    // Without a valid index, name and factor keep their values. Setting the index sends no
    // activated signal, so the hook is not called and the caller starts the first layout itself.
    if (aktuell >= 0 && aktuell < waehrungen_.size()) {
        ComboBox4->setCurrentIndex(aktuell);
        waehrung = waehrungen_[aktuell].name;
        waehrungsfaktor = waehrungen_[aktuell].faktor;
    }
}

void Druckfenster::waehrungGewaehlt(int index)
{
    if (index < 0 || index >= waehrungen_.size())
        return;
    // The combo box was filled in the order of waehrungen_, so its index is valid for both. Name
    // and factor are set before the hook because a layout reads them.
    waehrung = waehrungen_[index].name;
    waehrungsfaktor = waehrungen_[index].faktor;
    waehrungGewechselt();
}

void Druckfenster::druckerZeigen()
{
    for (QPushButton *knopf : std::as_const(knoepfe_))
        coreui::druckerzeigen(*knopf, druckart_);
}

bool Druckfenster::drucken(QPushButton &knopf, const std::function<void()> &auslegen)
{
    if (!coreui::druckvorbereiten(knopf, druckart_))
        return false;
    // The hint of the pressed button is copied to the others, so they name the same printer.
    for (QPushButton *k : std::as_const(knoepfe_))
        k->setToolTip(knopf.toolTip());
    RW.setDestination(report::dPrinter);
    // The error is shown here so that the component still returns to the preview. The result is
    // true even then: false means only that the preparation was not completed.
    try {
        auslegen();
    } catch (const report::ReportError &e) {
        ui::showError(e.message());
    }
    RW.setDestination(report::dPreview);
    return true;
}

// The wheel reaches the preview from wherever the pointer stands: every control of the window
// passes its wheel steps here first.
void Druckfenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    installEventFilter(this);
    // Runs on showing and not in the constructor, so that the controls of the derived window are
    // included. Installing the same filter again does not double it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool Druckfenster::radDrehen(int rasten)
{
    QScrollBar *balken = ScrollBox1->verticalScrollBar();
    if (ScrollBox1->isHidden() || !balken->isVisible() || rasten == 0)
        return false;
    // With a height of 400 a step is 20 pixels, and a turn away from the user moves up. From 10
    // one such step would give -10 and stops at 0.
    const int schritt = ScrollBox1->height() / 20;
    balken->setValue(std::clamp(balken->value() - rasten * schritt, 0, balken->maximum()));
    return true;
}

bool Druckfenster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const auto *rad = static_cast<QWheelEvent *>(event);
        // A usual wheel notch is 120. Smaller movements give 0 and go on to the control. A handled
        // step ends here, so a combo box under the pointer keeps its choice.
        const int rasten = rad->angleDelta().y() / 120;
        if (radDrehen(rasten))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Druckfenster::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !escSchliesst) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Druckfenster::jahreFuellen(QListWidget &liste)
{
    const int y = routines::jahrvon(routines::heute());
    liste.clear();
    for (int j = y - 8; j <= y + 3; ++j)
        liste.addItem(QString::number(j));
    // Row 8 is the current year, as the list starts eight years earlier: in 2025 it runs from 2017
    // to 2028.
    liste.setCurrentRow(8);
}

} // namespace zelto::assets
