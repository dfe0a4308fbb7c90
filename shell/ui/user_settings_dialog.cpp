/*
 * Lets a user edit the settings of the open client and moves them between the widgets, the data
 * module `D_C1` and "ZELTO.INI". The constructor builds the widgets without values; `fuellen`
 * loads them and has to run before `speichern`, which writes back whatever the widgets and the two
 * colour members then hold. The radio groups carry the stored numbers as button ids, so list
 * positions are part of the stored data. Font colours bypass this path and go straight into the
 * data module.
 */
#include "shell/ui/user_settings_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/client_selection.h"
#include "core/ui/window_colour.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"
#include "shell/ui/colours.h"
#include "shell/ui/printer_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The font colours of the list, in list order: per-user numbers 123 to 126.
constexpr int ersteSchriftfarbe = 123;

// A Windows colour integer (0x00BBGGRR).
int farbwert(const QColor &farbe)
{
    // Red lands in the lowest byte: QColor(0x10, 0x20, 0x30) gives 0x10 | 0x2000 | 0x300000 =
    // 0x302010. The alpha channel is dropped.
    return farbe.red() | farbe.green() << 8 | farbe.blue() << 16;
}

os::IniFile zeltoIni()
{
    return os::IniFile(os::programFolder() + u"/ZELTO.INI"_s);
}

QString slotSektion()
{
    // The section is the number of the slot open at the time of the call, so the same client has
    // to be open in `fuellen` and `speichern`.
    return QString::number(datamodule::clientSelection().aktuell());
}

void waehlen(QButtonGroup *gruppe, int id)
{
    // An id without a button changes nothing. If no button was checked before, `checkedId` stays
    // -1, which `speichern` has to cope with.
    if (QAbstractButton *knopf = gruppe->button(id))
        knopf->setChecked(true);
}

} // namespace

TD_H9::TD_H9(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_H9"_s);
    setWindowTitle(u"Benutzereinstellungen"_s);
    auto *layout = new QVBoxLayout(this);
    auto *spalten = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    auto *rechts = new QVBoxLayout;
    spalten->addLayout(links);
    spalten->addLayout(rechts);
    layout->addLayout(spalten);

    const auto gruppe = [this](const QString &name, const QString &titel) {
        auto *box = new QGroupBox(titel, this);
        box->setObjectName(name);
        return box;
    };

    // Left: continuation, menu entries, journal and printing.
    QGroupBox *g1 = gruppe(u"RadioGroup1"_s, u"Belegfortschreibung"_s);
    // The ids 0 to 3 follow the order of the texts and are what gets stored; a text put in between
    // would shift the meaning of settings already saved.
    beleg_ = radiogruppe(g1, u"RadioGroup1"_s,
                         {u"Keine Vorgabe"_s, u"Übernahme der vorherigen Belegreferenz"_s,
                          u"Fortschreibung der höchsten Referenz"_s,
                          u"Fortschreibung der vorherigen Referenz"_s});
    links->addWidget(g1);
    QGroupBox *g2 = gruppe(u"RadioGroup2"_s, u"Kommentarfortschreibung"_s);
    kommentar_ = radiogruppe(g2, u"RadioGroup2"_s,
                             {u"Keine Vorgabe"_s, u"Übernahme des vorhergehenden Kommentars"_s});
    links->addWidget(g2);
    QGroupBox *menue = gruppe(u"GroupBox1"_s, u"Folgende Funktionen im Menü unterdrücken:"_s);
    auto *menueSpalte = new QVBoxLayout(menue);
    // The order has to match `versteckt` in `fuellen` and `nummern` in `speichern`. The last box
    // is hidden below but stays in the list, so its flag is read and written back unchanged.
    const QStringList punkte{u"Jahresabschluß"_s, u"Datareset"_s, u"Rohdaten (Journal)"_s,
                             u"Rohdaten (Konten)"_s, u"Import aus ZARirur"_s};
    for (int i = 0; i < punkte.size(); ++i) {
        auto *box = new QCheckBox(punkte[i], menue);
        box->setObjectName(u"CheckBox%1"_s.arg(i + 1));
        menueSpalte->addWidget(box);
        unterdruecken_ << box;
    }
    // The import it hides is no longer offered.
    unterdruecken_.last()->setVisible(false);
    links->addWidget(menue);
    CheckBox6 = new QCheckBox(u"Eingestellte Spaltenbreiten des Journals speichern"_s, this);
    CheckBox6->setObjectName(u"CheckBox6"_s);
    links->addWidget(CheckBox6);
    auto *druck = new QHBoxLayout;
    CheckBox7 = new QCheckBox(u"Vor Druckaufträgen Druckerdialog starten"_s, this);
    CheckBox7->setObjectName(u"CheckBox7"_s);
    auto *standard = new QPushButton(u"Standard"_s, this);
    standard->setObjectName(u"Button4"_s);
    // Push buttons in a dialog are auto-default and would take Enter while they have the focus;
    // switched off, Enter stays with OK.
    standard->setAutoDefault(false);
    druck->addWidget(CheckBox7);
    druck->addWidget(standard);
    links->addLayout(druck);
    links->addStretch();

    // Right: colours, Trevo, where usage data are kept, database mode.
    QGroupBox *farben = gruppe(u"GroupBox2"_s, u"Farben"_s);
    auto *farbGitter = new QGridLayout(farben);
    journalfeld_ = farbfeld(u"Shape1"_s);
    fensterfeld_ = farbfeld(u"Shape2"_s);
    auto *auswahl1 = new QPushButton(u"Auswahl"_s, farben);
    auswahl1->setObjectName(u"Button1"_s);
    auto *auswahl2 = new QPushButton(u"Auswahl"_s, farben);
    auswahl2->setObjectName(u"Button2"_s);
    ComboBox1 = new QComboBox(farben);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems({u"Schriftfarbe (aktive Buchung)"_s, u"Schriftfarbe (fertige Buchungen)"_s,
                         u"Schriftfarbe für von ZELTO gefüllte Felder"_s,
                         u"Schriftfarbe für Felder ohne Eingabemöglichkeit"_s});
    ComboBox1->setCurrentIndex(0);
    auto *auswahl3 = new QPushButton(u"Auswahl"_s, farben);
    auswahl3->setObjectName(u"Button3"_s);
    farbGitter->addWidget(new QLabel(u"Hintergrundfarbe für fertige Buchungen"_s, farben), 0, 0);
    farbGitter->addWidget(journalfeld_, 0, 1);
    farbGitter->addWidget(auswahl1, 0, 2);
    farbGitter->addWidget(new QLabel(u"Fensterfarbe"_s, farben), 1, 0);
    farbGitter->addWidget(fensterfeld_, 1, 1);
    farbGitter->addWidget(auswahl2, 1, 2);
    farbGitter->addWidget(ComboBox1, 2, 0, 1, 2);
    farbGitter->addWidget(auswahl3, 2, 2);
    for (QPushButton *knopf : {auswahl1, auswahl2, auswahl3})
        knopf->setAutoDefault(false);
    rechts->addWidget(farben);

    QGroupBox *g3 = gruppe(u"RadioGroup3"_s, u"Datenübernahme aus Trevo"_s);
    // The object names count from 1 but the ids from 0: `RadioButton3`, "Trevo v2", has id 2.
    trevo_ = radiogruppe(g3, u"RadioButton"_s, {u"Keine"_s, u"Trevo v1"_s, u"Trevo v2"_s});
    // One container for the three fields and their labels, so that `trevoGeaendert` can show or
    // hide them together.
    server_ = new QWidget(g3);
    server_->setObjectName(u"Panel1"_s);
    auto *serverForm = new QFormLayout(server_);
    serverForm->setContentsMargins(0, 0, 0, 0);
    Edit1 = new QLineEdit(server_);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new QLineEdit(server_);
    Edit2->setObjectName(u"Edit2"_s);
    Edit3 = new QLineEdit(server_);
    Edit3->setObjectName(u"Edit3"_s);
    serverForm->addRow(u"IP Adresse des Trevo Servers"_s, Edit1);
    serverForm->addRow(u"Http Port des Trevo Servers"_s, Edit2);
    serverForm->addRow(u"Korrespondierender Betrieb in Trevo"_s, Edit3);
    // The layout exists because `radiogruppe` created it, so this has to come after that call.
    g3->layout()->addWidget(server_);
    rechts->addWidget(g3);

    QGroupBox *g4 = gruppe(u"RadioGroup4"_s, u"Benutzungsdaten speichern"_s);
    benutzung_ = radiogruppe(g4, u"RadioGroup4"_s, {u"nach Mandant"_s, u"nach Windows User"_s});
    rechts->addWidget(g4);
    QGroupBox *g5 = gruppe(u"RadioGroup5"_s, u"Datenbankmodus"_s);
    modus_ = radiogruppe(g5, u"RadioGroup5"_s, {u"Datenbankdatei"_s, u"Arbeitsspeicher"_s});
    waehlen(modus_, 0);
    rechts->addWidget(g5);
    rechts->addStretch();

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *ok = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"BitBtn1"_s);
    ok->setDefault(true);
    layout->addWidget(knoepfe);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // `idClicked` comes from clicks, not from `setChecked`; code that checks a button itself has
    // to call `trevoGeaendert` afterwards.
    connect(trevo_, &QButtonGroup::idClicked, this, &TD_H9::trevoGeaendert);
    connect(auswahl1, &QPushButton::clicked, this,
            [this] { farbeWaehlen(journalcolor, u"Hintergrundfarbe für fertige Buchungen"_s); });
    connect(auswahl2, &QPushButton::clicked, this, [this] {
        farbeWaehlen(fenstercolor, u"Fensterfarbe"_s);
        // The dialog shows the colour it was given.
        QPalette p = palette();
        // This also runs after a cancelled choice, when `fenstercolor` still has its old value. It
        // is a preview; the colour is stored in `speichern`.
        p.setColor(QPalette::Window, farbe(fenstercolor));
        setPalette(p);
        setAutoFillBackground(true);
    });
    connect(auswahl3, &QPushButton::clicked, this, &TD_H9::schriftfarbeWaehlen);
    connect(standard, &QPushButton::clicked, this, [this] { druckerauswahl(this); });
}

// The buttons of a radio group, named "RadioGroup1_0" ... after their group, or "RadioButton1" ...
// when `name` is "RadioButton".
QButtonGroup *TD_H9::radiogruppe(QGroupBox *box, const QString &name, const QStringList &texte)
{
    auto *spalte = new QVBoxLayout(box);
    // The group is exclusive by default, so at most one button is checked. It belongs to the box
    // and is deleted with it.
    auto *gruppe = new QButtonGroup(box);
    for (int i = 0; i < texte.size(); ++i) {
        auto *knopf = new QRadioButton(texte[i], box);
        // The casts give both branches the type QString, since with QStringBuilder the two
        // concatenations would have different types.
        knopf->setObjectName(name == u"RadioButton"_s ? QString(name + QString::number(i + 1))
                                                      : QString(name + u'_' + QString::number(i)));
        gruppe->addButton(knopf, i);
        spalte->addWidget(knopf);
    }
    return gruppe;
}

QFrame *TD_H9::farbfeld(const QString &name)
{
    // The frame starts as a child of the dialog; the grid layout it is added to moves it into the
    // colour group box.
    auto *feld = new QFrame(this);
    feld->setObjectName(name);
    feld->setFrameShape(QFrame::Box);
    feld->setFixedSize(40, 20);
    // Without this the Window colour set in `farbfelderZeigen` would not be painted.
    feld->setAutoFillBackground(true);
    return feld;
}

void TD_H9::farbfelderZeigen()
{
    // The values are copied at the time of the call, so this has to run again after each change of
    // a colour member.
    for (auto [feld, wert] :
         {std::pair{journalfeld_, journalcolor}, {fensterfeld_, fenstercolor}}) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Window, farbe(wert));
        feld->setPalette(p);
    }
}

void TD_H9::fuellen(bool promptvordemdruck)
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    // Kept so that `speichern` can tell whether the mode changed. A missing entry reads as 0, and
    // a value other than 1 is shown as "Datenbankdatei".
    gelesenerModus_ = zeltoIni().readInteger(slotSektion(), u"Datenbankmodus"_s, 0);
    waehlen(modus_, gelesenerModus_ == 1 ? 1 : 0);
    waehlen(benutzung_, c1.getnachuserspeichern() ? 1 : 0);
    journalcolor = c1.journalhintergrund;
    fenstercolor = c1.fensterhintergrund;
    farbfelderZeigen();
    waehlen(beleg_, c1.getbelegfortschreibungsart());
    waehlen(kommentar_, c1.getkommentarfortschreibungsart());
    const int modus = c1.getusetrevo();
    // Out-of-range modes are pulled to the nearest button: -1 gives "Keine", 3 gives "Trevo v2".
    waehlen(trevo_, modus <= 0 ? 0 : modus == 1 ? 1 : 2);
    Edit1->setText(c1.getTrevohost());
    Edit2->setText(c1.getTrevohttpport());
    Edit3->setText(c1.getTrevokorrmandant());
    // The module holds what is shown, the boxes what is suppressed, hence the negation:
    // `zeigedatareset` false ticks `CheckBox2`.
    const bool versteckt[] = {!c1.zeigejahresabschluss, !c1.zeigedatareset,
                              !c1.zeigejournalrohdaten, !c1.zeigekontenrohdaten,
                              !c1.zeigeplusuebernahme};
    for (int i = 0; i < unterdruecken_.size(); ++i)
        unterdruecken_[i]->setChecked(versteckt[i]);
    // Width number 39 serves as a switch: `speichern` writes 1 for on and -1 for off, and 0 counts
    // as off here.
    CheckBox6->setChecked(c1.getbreite(39) > 0);
    CheckBox7->setChecked(promptvordemdruck);
    trevoGeaendert();
}

bool TD_H9::speichern()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    c1.setNachUserSpeichern(benutzung_->checkedId() == 1);
    c1.setjournalcolor(journalcolor);
    c1.setfensterfarbe(fenstercolor);
    // With no button checked `checkedId` is -1, which is stored as 0, "Keine Vorgabe".
    c1.setbelegfortschreibungsart(qint16(std::max(0, beleg_->checkedId())));
    c1.setkommentarfortschreibungsart(qint16(std::max(0, kommentar_->checkedId())));
    const int modus = std::max(0, trevo_->checkedId());
    c1.setusetrevo(modus);
    // In the other modes the server fields are hidden and not stored, so the host, port and
    // business saved earlier are kept for a later switch back.
    if (modus == 2) {
        c1.setTrevohost(Edit1->text());
        c1.setTrevohttpport(Edit2->text());
        c1.setTrevokorrmandant(Edit3->text());
    }
    // Setting numbers by box position: `CheckBox1` writes 16, the hidden `CheckBox5` writes 15.
    // The tick is passed on as it is, since the setter takes "not shown".
    const int nummern[] = {16, 17, 21, 22, 15};
    for (int i = 0; i < unterdruecken_.size(); ++i)
        c1.setnotshow(nummern[i], unterdruecken_[i]->isChecked());
    c1.setbreite(39, CheckBox6->isChecked() ? 1 : -1);
    const int neuerModus = modus_->checkedId() == 1 ? 1 : 0;
    // An unchanged mode neither touches the file nor brings up a message. By this point the other
    // settings have been handed to the module, so a failed write affects the mode alone.
    if (neuerModus != gelesenerModus_) {
        os::IniFile ini = zeltoIni();
        if (ini.writeInteger(slotSektion(), u"Datenbankmodus"_s, neuerModus))
            ui::showInformation(u"Die Änderung des Datenbankmodus wird erst nach Neustart des "
                                u"Mandanten wirksam."_s);
        else
            ui::showError(u"Der Datenbankmodus konnte nicht in \"ZELTO.INI\" gespeichert "
                          u"werden."_s);
    }
    return CheckBox7->isChecked();
}

void TD_H9::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; the steps below are for a show by the program.
    if (event->spontaneous())
        return;
    coreui::applyFensterfarbe(*this);
    // Needed for a dialog shown without `fuellen`: no Trevo button is checked then, the id is -1
    // and the server fields are hidden.
    trevoGeaendert();
}

// The server fields only for the server link.
void TD_H9::trevoGeaendert()
{
    server_->setVisible(trevo_->checkedId() == 2);
}

void TD_H9::farbeWaehlen(int &wert, const QString &titel)
{
    // `wert` refers to `journalcolor` or `fenstercolor`. A cancelled choice returns no colour and
    // leaves it as it was.
    if (const std::optional<QColor> gewaehlt = ui::chooseColor(titel, farbe(wert))) {
        wert = farbwert(*gewaehlt);
        farbfelderZeigen();
    }
}

void TD_H9::schriftfarbeWaehlen()
{
    // The list index picks the number: entry 2 gives 123 + 2 = 125. An index of -1, nothing
    // selected, falls back to the first entry.
    const int art = ersteSchriftfarbe + std::max(0, ComboBox1->currentIndex());
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    // The chooser starts from the stored colour and carries the list entry as its title. The new
    // colour is set at once, so closing the dialog cannot take it back.
    if (const std::optional<QColor> gewaehlt =
            ui::chooseColor(ComboBox1->currentText(), farbe(c1.getschriftfarbe(art))))
        c1.setschriftfarbe(art, farbwert(*gewaehlt));
}

} // namespace zelto::shell
