#include "shell/ui/conversion_stop_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

ConversionStopWindow::ConversionStopWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Umwandlung"_s);
    setWindowTitle(u"Umwandlung alter Tabellen"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Alte Tabellen werden mit tablebridge umgewandelt ...\n"
                                 "Mit \"Abbrechen\" wird die Umwandlung beendet; die alten "
                                 "Tabellen bleiben dann unverändert."_s,
                                 this));
    auto *abbrechen = new QPushButton(u"Abbrechen"_s, this);
    abbrechen->setObjectName(u"Abbrechen"_s);
    layout->addWidget(abbrechen, 0, Qt::AlignRight);
    connect(abbrechen, &QPushButton::clicked, this, [this, abbrechen] {
        gestoppt_ = true;
        abbrechen->setEnabled(false);
    });
}

} // namespace zelto::shell
