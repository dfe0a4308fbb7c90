/*
 * Builds the parts that question dialogs have in common. The caller creates the widgets and passes
 * frageFensterflags to its QDialog constructor; frageRahmen then names, labels and lays them out
 * and wires the cancel button. OK stays unconnected for the caller to wire.
 */
#include "statements/ui/closing_question_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

Qt::WindowFlags frageFensterflags()
{
    // CustomizeWindowHint drops the default title-bar hints, so only those named here apply.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
}

void frageRahmen(QDialog &dialog, QLabel *Label1, QTableWidget *HG, QPushButton *Button1,
                 QPushButton *Button2)
{
    dialog.setWindowTitle(u"Jahresabschluss"_s);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    HG->setObjectName(u"HG"_s);
    HG->verticalHeader()->hide();
    HG->setColumnWidth(0, HG->fontMetrics().horizontalAdvance(u"Kontonummer"_s) + 2 + 16);
    Button1->setObjectName(u"Button1"_s);
    Button1->setText(u"OK"_s);
    Button1->setDefault(true);
    Button2->setObjectName(u"Button2"_s);
    Button2->setText(u"Abbrechen"_s);
    // Otherwise this button would become the default while it has the focus.
    Button2->setAutoDefault(false);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(Label1);
    layout->addWidget(HG, 1);
    layout->addLayout(knoepfe);
    QObject::connect(Button2, &QPushButton::clicked, &dialog, &QDialog::reject);
}

} // namespace zelto::statements
