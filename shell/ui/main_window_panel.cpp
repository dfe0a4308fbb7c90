// The tool panel (column toggles, currency choices), the lower panel with the reversal lock and
// the button that ends a macro recording, and the compound-booking panel that the journal module
// shows while a compound booking is open.

#include "shell/ui/main_window.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The parent must already have a layout, because the button is appended to it; the order of the
// calls is therefore the order from left to right. Without a focus policy a click leaves the focus
// in the grid, so a cell being edited is not left.
QPushButton *umschalter(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    parent->layout()->addWidget(button);
    return button;
}

// Needs a parent with a layout, like umschalter. The object name is left to the caller, since
// fixed captions go without one.
QLabel *beschriftung(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    parent->layout()->addWidget(label);
    return label;
}

} // namespace

// Has to run before baueWerkzeuge, which takes the layout of Panel1 and inserts its buttons from
// position 0, in front of the toggles added here.
void TD_A1::bauePanels()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(u"Panel1"_s);
    auto *oben = new QHBoxLayout(Panel1);
    oben->setContentsMargins(6, 4, 6, 4);
    SpeedButton1 = umschalter(Panel1, u"SpeedButton1"_s, u"Netto"_s);
    SpeedButton2 = umschalter(Panel1, u"SpeedButton2"_s, u"Brutto"_s);
    SpeedButton3 = umschalter(Panel1, u"SpeedButton3"_s, u"USt"_s);
    SpeedButton4 = umschalter(Panel1, u"SpeedButton4"_s, u"Erf."_s);
    // The four toggles share one handler that is not told which was pressed. As clicked is used, a
    // setChecked from code does not reach it.
    for (QPushButton *button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        connect(button, &QPushButton::clicked, this, [this] { spaltenbuttonClick(); });
    oben->addSpacing(16);
    beschriftung(Panel1, u"Anzeige:"_s);
    ComboBox3 = new QComboBox(Panel1);
    ComboBox3->setObjectName(u"ComboBox3"_s);
    ComboBox3->setFocusPolicy(Qt::ClickFocus);
    oben->addWidget(ComboBox3);
    beschriftung(Panel1, u"Eingabe:"_s);
    ComboBox4 = new QComboBox(Panel1);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    ComboBox4->setFocusPolicy(Qt::ClickFocus);
    oben->addWidget(ComboBox4);
    oben->addStretch(1);
    // Unlike clicked above, this signal also fires when code changes the index: the first entry
    // put into the empty box moves it from -1 to 0 and calls the handler.
    connect(ComboBox3, &QComboBox::currentIndexChanged, this,
            [this](int index) { anzeigewaehrungGewaehlt(index); });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this,
            [this](int index) { eingabewaehrungGewaehlt(index); });

    // Over the entry choice while one amount is typed in another currency.
    ListBox1 = new QListWidget(this);
    // Belongs to the window and to no layout, so it can lie over other widgets and has to be
    // positioned by code.
    ListBox1->setObjectName(u"ListBox1"_s);
    ListBox1->hide();
    ListBox1->installEventFilter(this);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(u"Panel2"_s);
    auto *unten = new QHBoxLayout(Panel2);
    unten->setContentsMargins(6, 2, 12, 2);
    Splitwindow = new QFrame(Panel2);
    Splitwindow->setObjectName(u"Splitwindow"_s);
    // Without this the frame would not paint the window colour set in its palette below.
    Splitwindow->setAutoFillBackground(true);
    QPalette orange = Splitwindow->palette();
    // $004080FF as the platform stores colours (blue, green, red).
    orange.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x40));
    Splitwindow->setPalette(orange);
    auto *split = new QHBoxLayout(Splitwindow);
    split->setContentsMargins(4, 2, 4, 2);
    split->setSpacing(2);
    Label3 = beschriftung(Splitwindow, u"Splitbuchung - Buchungssaldo"_s);
    Label3->setObjectName(u"Label3"_s);
    SDBetrag = beschriftung(Splitwindow, QString());
    SDBetrag->setObjectName(u"SDBetrag"_s);
    SDExt = beschriftung(Splitwindow, QString());
    SDExt->setObjectName(u"SDExt"_s);
    // The hidden state also means that no compound booking is open, see sammelbuchungSichtbar.
    Splitwindow->hide();
    unten->addWidget(Splitwindow);
    // The names of the current row's accounts; a long text is cut, never widens the window.
    Kontennamen = new QLabel(Panel2);
    Kontennamen->setObjectName(u"Kontennamen"_s);
    Kontennamen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    unten->addSpacing(8);
    // The only stretching entry of the row, so it takes the spare width and keeps the buttons
    // after it at the right edge.
    unten->addWidget(Kontennamen, 1);
    // Shown while a booking macro is recorded.
    MakroSpeichern = new QPushButton(u"Makro speichern"_s, Panel2);
    MakroSpeichern->setObjectName(u"MakroSpeichern"_s);
    MakroSpeichern->setAutoDefault(false);
    MakroSpeichern->hide();
    unten->addWidget(MakroSpeichern);
    connect(MakroSpeichern, &QPushButton::clicked, this, [this] { makroSpeichernClick(); });
    SpeedButton5 = umschalter(Panel2, u"SpeedButton5"_s, u"Smartstorno sperren"_s);
    // Uses toggled so that caption and colour also follow a setChecked from code.
    connect(SpeedButton5, &QPushButton::toggled, this,
            [this](bool gedrueckt) { smartstornoUmgeschaltet(gedrueckt); });
}

// Changes the look only; the lock itself is the checked state of the button.
void TD_A1::smartstornoUmgeschaltet(bool gedrueckt)
{
    SpeedButton5->setText(gedrueckt ? u"Smartstorno gesperrt"_s : u"Smartstorno sperren"_s);
    QPalette palette = SpeedButton5->palette();
    palette.setColor(QPalette::ButtonText, gedrueckt ? Qt::red : Qt::black);
    SpeedButton5->setPalette(palette);
}

bool TD_A1::smartstornoGesperrt()
{
    return SpeedButton5->isChecked();
}

// Switches more than the display: macro playback and the popup items read this visibility as the
// sign of an open compound booking.
void TD_A1::setSammelbuchungSichtbar(bool sichtbar)
{
    Splitwindow->setVisible(sichtbar);
}

// Asks isHidden because isVisible would also be false while the main window itself is not shown,
// although a compound booking is open.
bool TD_A1::sammelbuchungSichtbar()
{
    return !Splitwindow->isHidden();
}

// Takes both texts as they come and does not show the panel.
void TD_A1::setSammelsaldo(const QString &betrag, const QString &seite)
{
    SDBetrag->setText(betrag);
    SDExt->setText(seite);
}

} // namespace zelto::shell
