#include "core/ui/progress_splash_window.h"

#include "core/datamodule/program_info.h"
#include "core/ui/web_label.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

TD_Z4::TD_Z4(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen), Bevel1(new QFrame(this)), Label1(new QLabel(Bevel1)),
      Label2(new QLabel(Bevel1)), Label3(new QLabel(Bevel1)), Label4(new WebLabel(Bevel1)),
      ProgressBar1(new QProgressBar(Bevel1))
{
    setObjectName(u"D_Z4"_s);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    Label1->setObjectName(u"Label1"_s);
    Label1->setText(u"ZELTO Finanzbuchhaltung"_s);
    QFont big = Label1->font();
    big.setPointSize(18);
    big.setBold(true);
    Label1->setFont(big);
    Label2->setObjectName(u"Label2"_s);
    Label3->setObjectName(u"Label3"_s);
    Label4->setObjectName(u"Label4"_s);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setValue(0);

    auto *inner = new QVBoxLayout(Bevel1);
    inner->addWidget(Label1);
    inner->addWidget(Label2);
    inner->addStretch();
    inner->addWidget(Label3);
    inner->addWidget(Label4);
    inner->addWidget(ProgressBar1);
    // Must come before FormCreate, which copies this size to the window.
    Bevel1->setFixedSize(420, 220);
    FormCreate();
}

// The client area takes the bevel's size; the labels show the version and the maker.
void TD_Z4::FormCreate()
{
    // The window has no layout of its own; with equal sizes the panel at its origin fills it.
    setFixedSize(Bevel1->size());
    Label2->setText(u"Version "_s + datamodule::versionstext());
    Label3->setText(datamodule::herstellerCopyright());
}

} // namespace zelto::coreui
