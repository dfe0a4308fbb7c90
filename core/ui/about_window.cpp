#include "core/ui/about_window.h"

#include "core/datamodule/program_info.h"
#include "core/ui/web_label.h"
#include "core/ui/window_colour.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

TD_Z1::TD_Z1(QWidget *parent)
    : QDialog(parent), Bevel1(new QFrame(this)), Label1(new QLabel(Bevel1)),
      Label2(new QLabel(Bevel1)), Label3(new QLabel(Bevel1)), Label4(new WebLabel(Bevel1)),
      Label5(new QLabel(Bevel1)), Label8(new QLabel(Bevel1)),
      Schliessen(new QPushButton(u"Schließen"_s, Bevel1))
{
    setObjectName(u"D_Z1"_s);
    setWindowTitle(u"Produktinformation"_s);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    Bevel1->setGeometry(0, 0, 420, 200);

    Label1->setObjectName(u"Label1"_s);
    Label1->setText(u"ZELTO"_s);
    QFont big = Label1->font();
    big.setPointSize(20);
    big.setBold(true);
    Label1->setFont(big);
    Label1->adjustSize();
    Label2->setObjectName(u"Label2"_s);
    Label2->setText(u"Finanzbuch-\nhaltung"_s);
    Label2->adjustSize();
    Label2->move(200, 24);
    Label3->setObjectName(u"Label3"_s);
    Label3->move(24, 90);
    Label4->setObjectName(u"Label4"_s);
    Label4->move(24, 160);
    Label5->setObjectName(u"Label5"_s);
    Label5->move(24, 130);
    Label8->setObjectName(u"Label8"_s);
    Label8->move(24, 110);
    // Without a window manager's title bar the window needs a close control of its own; it sits
    // in the bevel's free lower right corner, so the window keeps its size.
    Schliessen->setObjectName(u"Schliessen"_s);
    Schliessen->setGeometry(320, 164, 88, 26);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TD_Z1::~TD_Z1()
{
    if (datamodule::consolidationProgress() == this)
        datamodule::setConsolidationProgress(nullptr);
}

// Steps:
// 1. Window colour; the client area takes the bevel's size.
// 2. Version and copyright; the spare label is emptied.
// 3. The product name ends 2 pixels left of "Finanzbuch- haltung".
void TD_Z1::FormCreate()
{
    // Step 1:
    applyFensterfarbe(*this);
    setFixedSize(Bevel1->size());
    // Step 2:
    Label3->setText(u"Version "_s + datamodule::versionstext());
    Label3->adjustSize();
    Label5->setText(datamodule::herstellerCopyright());
    Label5->adjustSize();
    Label4->adjustSize();
    Label8->clear();
    // Step 3:
    Label1->move(Label2->x() - Label1->width() - 2, Label2->y());
}

void TD_Z1::alsWartefenster(const QString &caption)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setWindowTitle(caption);
    Label4->clear();
    Label4->setFont(QFont());
    Label4->setOpensPage(false);
    Label4->resize(Bevel1->width() - 2 * Label4->x(), Label4->height());
    // The merge closes the wait window itself.
    Schliessen->hide();
    show();
    datamodule::setConsolidationProgress(this);
}

void TD_Z1::zeigeFortschritt(const QString &text)
{
    Label4->setText(text);
    Label4->repaint();
}

void TD_Z1::beenden()
{
    hide();
    close();
    deleteLater();
}

} // namespace zelto::coreui
