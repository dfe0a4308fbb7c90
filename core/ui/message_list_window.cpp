#include "core/ui/message_list_window.h"

#include "core/ui/print_button.h"
#include "core/ui/window_colour.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

namespace {

constexpr int linesPerPage = 50;

} // namespace

TD_X5::TD_X5(QWidget *parent)
    : QDialog(parent), ListBox1(new QListWidget(this)), Button1(new QPushButton(this)),
      Button2(new QPushButton(this))
{
    setObjectName(u"D_X5"_s);
    setWindowTitle(u"Fehlerprotokoll"_s);
    ListBox1->setObjectName(u"ListBox1"_s);
    Button1->setObjectName(u"Button1"_s);
    Button1->setText(u"Schließen"_s);
    Button1->setDefault(true);
    Button2->setObjectName(u"Button2"_s);
    Button2->setText(u"&Drucken"_s);
    Button2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(Button1, &QPushButton::clicked, this, &TD_X5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TD_X5::Button2Click);
}

void TD_X5::Button1Click()
{
    close();
}

// Steps:
// 1. The print-button convention (print kind 0); a cancelled dialog prints nothing.
// 2. Portrait, printer, centimetres, margins left 2 and top 1.5, title "Fehlerprotokoll".
// 3. Each page of 50 lines starts with the caption in Arial 12 at (0, 0); the lines follow in
//    Arial 10 from y 1.5, half a centimetre apart.
void TD_X5::Button2Click()
{
    // Step 1:
    if (!druckvorbereiten(*Button2, 0))
        return;
    // Step 2:
    report::TReportWorks &rw = ReportWorks1;
    rw.setOrientation(report::poPortrait);
    rw.setDestination(report::dPrinter);
    rw.setUnits(report::uMM);
    rw.setLeftMargin(2);
    rw.setTopMargin(1.5);
    rw.setTitle(u"Fehlerprotokoll"_s);
    rw.StartDoc();
    // Step 3:
    const int count = ListBox1->count();
    // An empty log still prints its caption.
    for (int i = 0; i < count || i == 0; ++i) {
        const int onPage = i % linesPerPage;
        if (onPage == 0) {
            if (i > 0)
                rw.NewPage();
            rw.SetFont(u"Arial"_s, 12);
            rw.GoToXY(0, 0);
            rw.Print(windowTitle());
            rw.SetFont(u"Arial"_s, 10);
        }
        if (i < count) {
            rw.GoToXY(0, 1.5 + 0.5 * onPage);
            rw.Print(ListBox1->item(i)->text());
        }
    }
    rw.EndDoc();
}

void TD_X5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TD_X5::FormShow()
{
    applyFensterfarbe(*this);
    druckerzeigen(*Button2, 0);
}

} // namespace zelto::coreui
