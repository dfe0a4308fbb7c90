/*
 * Supplies the common parts of print dialogs: fields for accounts and period, toggle buttons, the
 * column's foot with the preview beside it, and a switch to the printer for one run. The dialog
 * creates the layouts and connects the print button; these functions fill them and hand back the
 * widgets it has to read or connect.
 */
#include "accounts/ui/print_dialog_parts.h"

#include "accounts/ui/print_preview_pane.h"
#include "core/ui/control_makers.h"
#include "core/ui/period_edits.h"
#include "report/report_works.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

QComboBox *kontenBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(u"ComboBox1"_s);
    box->setEditable(true);
    // Text typed by the user stays in the edit field without becoming a list entry; "alle" is
    // entry 0 and so the initial choice.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(u"alle"_s);
    box->setMinimumContentsLength(12);
    return box;
}

QGridLayout *auswahlfelder(QWidget *parent, QComboBox *&konten, QLineEdit *&von, QLineEdit *&bis)
{
    auto *felder = new QGridLayout;
    konten = kontenBox(parent);
    von = new QLineEdit(parent);
    von->setObjectName(u"Edit1"_s);
    coreui::kommaAlsPunkt(von);
    bis = new QLineEdit(parent);
    bis->setObjectName(u"Edit2"_s);
    coreui::kommaAlsPunkt(bis);
    felder->addWidget(new QLabel(u"Konten"_s, parent), 0, 0);
    felder->addWidget(konten, 0, 1);
    felder->addWidget(new QLabel(u"Zeitraum"_s, parent), 1, 0);
    felder->addWidget(von, 1, 1);
    felder->addWidget(new QLabel(u"bis"_s, parent), 2, 0);
    felder->addWidget(bis, 2, 1);
    return felder;
}

QPushButton *druckfuss(QDialog &dialog, QBoxLayout &spalte, QBoxLayout &layout,
                       report::TReportWorks &rw)
{
    // The stretch pushes the buttons to the bottom, so the dialog must have filled `spalte` before
    // this call. Afterwards `layout` owns `spalte`, with the preview taking the spare width or
    // height.
    spalte.addStretch(1);
    QPushButton *drucken = coreui::knopf(u"Button2"_s, u"Drucken"_s, &dialog);
    QPushButton *schliessen = coreui::knopf(u"Button3"_s, u"Schließen"_s, &dialog);
    QObject::connect(schliessen, &QPushButton::clicked, &dialog, &QDialog::accept);
    spalte.addWidget(drucken);
    spalte.addWidget(schliessen);
    layout.addLayout(&spalte);
    // The preview shows the first page only: no page counter.
    auto *vorschau = new PrintPreviewPane(rw, u"ReportWorks1"_s, &dialog);
    vorschau->seitenzaehler()->hide();
    layout.addWidget(vorschau, 1);
    return drucken;
}

QPushButton *umschalter(QWidget *parent, const QString &name, const QString &text,
                        const QString &hint)
{
    QPushButton *button = coreui::knopf(name, text, parent);
    button->setCheckable(true);
    button->setToolTip(hint);
    return button;
}

void aufDemDrucker(report::TReportWorks &rw, const std::function<void()> &layout)
{
    // `layout` must finish its output before it returns, since the destination is then set to the
    // preview, whatever it was before.
    rw.setDestination(report::dPrinter);
    layout();
    rw.setDestination(report::dPreview);
}

} // namespace zelto::accounts
