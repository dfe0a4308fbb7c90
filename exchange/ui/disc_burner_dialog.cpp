/*
 * Lets the user burn a folder or an ISO image to disc, erase a medium or save a folder as an ISO
 * file. A one-second poll and CheckMedia reduce the drive's state to a code from 0 to 5, which
 * decides whether burning or erasing is offered. An operation runs inside its click handler:
 * SetBusy switches the controls, then the writer is called, and its callbacks from progressEvents
 * paint progress, pump the event loop and hand back Cancel. The shared flag busy_ holds off the
 * poll and closing meanwhile. setupFolderMode and setupImageMode each fix the source in advance.
 */
#include "exchange/ui/disc_burner_dialog.h"

#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

using disc::MediaFlag;
using disc::MediaType;
using disc::WriteAction;

// The medium's kind as the dialog names it, and its single speed in kB/s (0: none known).
struct Kind {
    QString text;
    // Used as a divisor in CheckMedia, so 0 must be tested for before dividing.
    int faktor;
};

// The switch has no default, so a compiler can warn when a new MediaType is not handled here.
Kind kindOf(MediaType type)
{
    switch (type) {
    case MediaType::Unknown:
        return {u"Kein Medium eingelegt"_s, 0};
    case MediaType::CdRom:
        return {u"CD-ROM, nicht beschreibbar"_s, 0};
    case MediaType::CdR:
        return {u"CD-R"_s, 150};
    case MediaType::CdRw:
        return {u"CD-RW"_s, 150};
    case MediaType::DvdRom:
        return {u"DVD-ROM, nicht beschreibbar"_s, 0};
    case MediaType::DvdRam:
        return {u"DVD-RAM"_s, 1082};
    case MediaType::DvdPlusR:
        return {u"DVD +R"_s, 1082};
    case MediaType::DvdPlusRw:
        return {u"DVD +RW"_s, 1082};
    case MediaType::DvdPlusRDualLayer:
        return {u"DVD +R DL"_s, 1082};
    case MediaType::DvdDashR:
        return {u"DVD -R"_s, 1082};
    case MediaType::DvdDashRw:
        return {u"DVD -RW"_s, 1082};
    case MediaType::DvdDashRDualLayer:
        return {u"DVD -R DL"_s, 1082};
    case MediaType::RandomAccessDisk:
        return {u"Random access Disk"_s, 1082};
    case MediaType::DvdPlusRwDualLayer:
        return {u"DVD +RW DL"_s, 0};
    case MediaType::HdDvdRom:
        return {u"HD Medium, nicht beschr.bar"_s, 0};
    case MediaType::HdDvdR:
    case MediaType::HdDvdRam:
    case MediaType::BdRom:
    case MediaType::BdR:
    case MediaType::BdRe:
        return {u"HD Medium"_s, 0};
    }
    // Reached for a value outside the named enumerators; it gives an empty name and no single
    // speed.
    return {QString(), 0};
}

// The first rule that holds decides.
int codeOf(disc::MediaState state)
{
    // The codes are 0 no medium, 1 blank, 2 not empty, 3 must be erased, 4 damaged, 5 unsupported.
    // CheckMedia, the click handlers and setIdleControls compare against these bare numbers, so a
    // change here has to be made there too.
    if (state.testFlag(MediaFlag::Unsupported))
        return 5;
    // Tested before the flags for existing content: a medium with both EraseRequired and
    // NonEmptySession yields 3 and is offered for erasing, where the next rule would give 2 and
    // offer nothing.
    if (state.testFlag(MediaFlag::EraseRequired))
        return 3;
    // One of the three flags is enough here, and it wins over Damaged: a finalized, damaged disc
    // is reported as 2.
    if (state.testAnyFlags(MediaFlag::NonEmptySession | MediaFlag::WriteProtected |
                           MediaFlag::Finalized))
        return 2;
    if (state.testFlag(MediaFlag::Damaged))
        return 4;
    if (state.testFlag(MediaFlag::FinalSession))
        return 2;
    // Blank comes last, so a disc counts as writable when none of the flags above is set.
    if (state.testFlag(MediaFlag::Blank))
        return 1;
    return 0;
}

// Other yields an empty string, which memoAction takes as nothing to report.
QString ActionText(WriteAction action)
{
    switch (action) {
    case WriteAction::ValidatingMedia:
        return u"Überprüfe Medium"_s;
    case WriteAction::FormattingMedia:
        return u"Formatiere Medium"_s;
    case WriteAction::InitializingHardware:
        return u"Initialisiere Hardware"_s;
    case WriteAction::CalibratingPower:
        return u"Power Calibration"_s;
    case WriteAction::WritingData:
        return u"Schreibe Daten"_s;
    case WriteAction::Finalizing:
        return u"Finalisiere"_s;
    case WriteAction::Completed:
        return u"Fertig"_s;
    case WriteAction::Verifying:
        return u"Überprüfe"_s;
    case WriteAction::Other:
        break;
    }
    return QString();
}

// With 60, 200 and 140 the text reads 60 s so far, 200 s estimated, 140 s remaining.
QString timeText(int elapsed, int total, int remaining)
{
    return u"Dauer bisher: %1 s   geschätzte Dauer: %2 s   verbleibende Zeit: %3 s"_s.arg(elapsed)
        .arg(total)
        .arg(remaining);
}

// Keeps the maximum at 1 or more, because QProgressBar shows a moving busy indicator for the range
// 0 to 0. The value is clamped into the range, since QProgressBar ignores a value outside it:
// value 5 with maximum -10 gives the range 0 to 1 and a full bar.
void setProgress(QProgressBar *bar, qint64 value, qint64 maximum)
{
    // QProgressBar counts in int; sector and second counts fit.
    bar->setRange(0, int(std::max<qint64>(maximum, 1)));
    bar->setValue(int(std::clamp<qint64>(value, 0, std::max<qint64>(maximum, 1))));
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text,
                    const QString &hint = {})
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the volume
    // label field could press one of them, for instance the one that starts burning.
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// The order matters: buildWindow creates cbDrives, which FillRecorderList fills, and CheckMedia
// may start Timer1, so it must not run before the timer exists.
TBurner::TBurner(QWidget *parent) : QDialog(parent), writer_(disc::discWriter())
{
    setObjectName(u"TBurner"_s);
    setWindowTitle(u"CD Brenner"_s);
    // CustomizeWindowHint with a title alone drops the system's default buttons, so the window has
    // no close button; bAbort closes it while idle.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildWindow();
    // setupImageMode sets this to false, which keeps bSaveISO hidden whatever showEvent or
    // setIdleControls do later.
    saveisovisible = true;
    // Creating never fails: a writer that cannot list its drives leaves the list empty.
    try {
        FillRecorderList();
    } catch (const disc::DiscError &) {
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TBurner::Timer1Timer);
    Timer1->start();
}

TBurner::~TBurner()
{
    Timer1->stop();
}

// Builds the widgets, then the layouts, then the connections. Each widget gets a parent, which
// owns and deletes it.
void TBurner::buildWindow()
{
    QFont arial(u"Arial"_s);
    arial.setPointSize(8);
    setFont(arial);

    // "Brenner"
    auto *drivesBox = new QGroupBox(u"Brenner"_s, this);
    cbDrives = new QComboBox(drivesBox);
    cbDrives->setObjectName(u"cbDrives"_s);
    cbDrives->setMinimumContentsLength(28);
    bLoad = button(drivesBox, u"bLoad"_s, u"Einzug"_s, u"Medium einziehen, Lade schließen"_s);
    bEject = button(drivesBox, u"bEject"_s, u"Ausw."_s, u"Medium auswerfen, Lade ausfahren"_s);
    auto *drivesRow = new QHBoxLayout(drivesBox);
    drivesRow->addWidget(cbDrives, 1);
    drivesRow->addWidget(bLoad);
    drivesRow->addWidget(bEject);

    // "CD/DVD": the dark blue panel with the medium's kind, state and speed.
    auto *mediumBox = new QGroupBox(u"CD/DVD"_s, this);
    Panel2 = new QFrame(mediumBox);
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setAutoFillBackground(true);
    QPalette dark = Panel2->palette();
    dark.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    dark.setColor(QPalette::WindowText, Qt::white);
    Panel2->setPalette(dark);
    Label1 = label(Panel2, u"Label1"_s);
    Label3 = label(Panel2, u"Label3"_s);
    Label7 = label(Panel2, u"Label7"_s);
    auto *panelLines = new QVBoxLayout(Panel2);
    panelLines->addWidget(Label1);
    panelLines->addWidget(Label3);
    panelLines->addWidget(Label7);
    bQErase =
        button(mediumBox, u"bQErase"_s, u"Medium löschen"_s, u"Schnelles Löschen einer RW Disk"_s);
    CheckBox1 = new QCheckBox(u"schnell"_s, mediumBox);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    auto *eraseRow = new QHBoxLayout;
    eraseRow->addWidget(bQErase);
    eraseRow->addWidget(CheckBox1);
    eraseRow->addStretch();
    auto *mediumLines = new QVBoxLayout(mediumBox);
    mediumLines->addWidget(Panel2);
    mediumLines->addLayout(eraseRow);

    // "Volume Label"
    volumeBox_ = new QGroupBox(u"Volume Label"_s, this);
    eVolLabel = new QLineEdit(volumeBox_);
    eVolLabel->setObjectName(u"eVolLabel"_s);
    // QLineEdit cuts text set by code to this length as well, so a longer volume name given to
    // setupFolderMode is shortened.
    eVolLabel->setMaxLength(16);
    (new QVBoxLayout(volumeBox_))->addWidget(eVolLabel);

    // "Quelle"
    sourceBox_ = new QGroupBox(u"Quelle"_s, this);
    // Both radio buttons share sourceBox_ as parent, which makes them exclusive: checking one
    // unchecks the other. Code that calls setChecked relies on that.
    RadioButton1 = new QRadioButton(u"Ordner"_s, sourceBox_);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(u"iso-Datei"_s, sourceBox_);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    StaticText1 = label(sourceBox_, u"StaticText1"_s);
    StaticText2 = label(sourceBox_, u"StaticText2"_s);
    for (QLabel *text : {StaticText1, StaticText2}) {
        text->setFrameShape(QFrame::StyledPanel);
        text->setMinimumWidth(300);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    Button1 = button(sourceBox_, u"Button1"_s, u"..."_s);
    auto *sourceGrid = new QGridLayout(sourceBox_);
    sourceGrid->addWidget(RadioButton1, 0, 0);
    sourceGrid->addWidget(StaticText1, 0, 1);
    sourceGrid->addWidget(RadioButton2, 1, 0);
    sourceGrid->addWidget(StaticText2, 1, 1);
    // Spans both rows because the one button serves both sources; Button1Click looks at the
    // checked radio button to decide which to ask for.
    sourceGrid->addWidget(Button1, 0, 2, 2, 1);
    sourceGrid->setColumnStretch(1, 1);

    // "Software- puffer"
    auto *bufferBox = new QGroupBox(u"Software- puffer"_s, this);
    sCacheSize = new QProgressBar(bufferBox);
    sCacheSize->setObjectName(u"sCacheSize"_s);
    sCacheSize->setOrientation(Qt::Vertical);
    sCacheSize->setTextVisible(false);
    // Starts at 0 to 1, not 0 to 0, so that the idle bar is empty and does not animate.
    sCacheSize->setRange(0, 1);
    sCacheSize->setValue(0);
    Label5 = label(bufferBox, u"Label5"_s);
    auto *bufferLines = new QVBoxLayout(bufferBox);
    bufferLines->addWidget(sCacheSize, 1, Qt::AlignHCenter);
    bufferLines->addWidget(Label5, 0, Qt::AlignHCenter);

    // "Meldungen"
    auto *memoBox = new QGroupBox(u"Meldungen"_s, this);
    Memo1 = new QPlainTextEdit(memoBox);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setToolTip(u"Meldungsfenster"_s);
    QFont courier(u"Courier New"_s);
    courier.setPointSize(8);
    Memo1->setFont(courier);
    Memo1->setMinimumHeight(110);
    (new QVBoxLayout(memoBox))->addWidget(Memo1);

    // "Fortschritt "
    auto *progressBox = new QGroupBox(u"Fortschritt "_s, this);
    pcd = new QProgressBar(progressBox);
    pcd->setObjectName(u"pcd"_s);
    pcd->setRange(0, 1);
    pcd->setValue(0);
    LabelTime = label(progressBox, u"LabelTime"_s);
    LabelTime->hide();
    auto *progressLines = new QVBoxLayout(progressBox);
    progressLines->addWidget(pcd);
    progressLines->addWidget(LabelTime);

    bBurn = button(this, u"bBurn"_s, u"Brennen"_s, u"Beginne mit dem Brennen"_s);
    bSaveISO =
        button(this, u"bSaveISO"_s, u".ISO schreiben"_s, u"Erzeugt und speichert .ISO Datei"_s);
    bAbort = button(this, u"bAbort"_s, u"Schließen"_s, u"Beendet das CD-Brennprogramm"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bBurn);
    buttons->addWidget(bSaveISO);
    buttons->addStretch();
    buttons->addWidget(bAbort);

    auto *left = new QVBoxLayout;
    left->addWidget(drivesBox);
    left->addWidget(mediumBox);
    left->addWidget(volumeBox_);
    left->addWidget(sourceBox_);
    left->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(bufferBox);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(memoBox, 1);
    all->addWidget(progressBox);
    all->addLayout(buttons);

    // The signal activated comes from the user's choice alone, so clearing and refilling the list
    // in FillRecorderList does not call recorderChosen.
    connect(cbDrives, &QComboBox::activated, this, &TBurner::recorderChosen);
    connect(bLoad, &QPushButton::clicked, this, &TBurner::bLoadClick);
    connect(bEject, &QPushButton::clicked, this, &TBurner::bEjectClick);
    connect(bBurn, &QPushButton::clicked, this, &TBurner::bBurnClick);
    connect(bQErase, &QPushButton::clicked, this, &TBurner::bQEraseClick);
    connect(bSaveISO, &QPushButton::clicked, this, &TBurner::bSaveISOClick);
    connect(bAbort, &QPushButton::clicked, this, &TBurner::bAbortClick);
    connect(Button1, &QPushButton::clicked, this, &TBurner::Button1Click);
    // The signal clicked is not emitted by setChecked. The setup methods can thus preset a source
    // without opening a file dialog, and RadioButton2Click has to call RadioButton1Click itself
    // when it switches back.
    connect(RadioButton1, &QRadioButton::clicked, this, &TBurner::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TBurner::RadioButton2Click);
}

// Tells what the last FillRecorderList found; it does not ask the writer again.
bool TBurner::recorderPresent() const
{
    return cbDrives->count() > 0;
}

// Fixes the source to one folder: with the radio buttons and Button1 disabled the user can change
// the volume label but not the folder.
void TBurner::setupFolderMode(const QString &folder, const QString &volume)
{
    startdir = folder;
    StaticText1->setText(folder);
    // An empty name makes bSaveISOClick ask for the target file.
    isofilename.clear();
    eVolLabel->setText(volume);
    RadioButton1->setChecked(true);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    Button1->setEnabled(false);
}

// Fixes the source to one image file. Saving as ISO is ruled out as well, since the source already
// is one.
void TBurner::setupImageMode(const QString &imageFile)
{
    saveisovisible = false;
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    Button1->setEnabled(false);
    RadioButton2->setChecked(true);
    bSaveISO->hide();
    StaticText2->setText(imageFile);
    isofilename = imageFile;
    // The file dialogs open in this folder: for "D:/images/a.iso" it is "D:/images".
    isofolder = QFileInfo(imageFile).absolutePath();
}

// The entries name each recorder by its product, else its device, else its number; a refill
// keeps the chosen recorder.
void TBurner::FillRecorderList()
{
    // Read before clear(), which resets the current index to -1.
    const int chosen = cbDrives->currentIndex();
    cbDrives->clear();
    // If this throws, the list has already been cleared, so recorder() returns -1 and CheckMedia
    // reports an unsupported medium.
    const QList<disc::Recorder> recorders = writer_.recorders();
    // Entries go in by the writer's own order, because the index in the box is the recorder number
    // passed to the writer. Sorting or filtering the box would address the wrong drive.
    for (int n = 0; n < recorders.size(); ++n) {
        const disc::Recorder &r = recorders.at(n);
        cbDrives->addItem(!r.productId.isEmpty() ? r.productId
                          : !r.name.isEmpty()    ? r.name
                                                 : u"Device %1"_s.arg(n + 1));
    }
    // The choice is kept by position. With index 2 chosen and two recorders left, 2 is out of
    // range and the first one is selected.
    if (cbDrives->count() > 0)
        cbDrives->setCurrentIndex(chosen >= 0 && chosen < cbDrives->count() ? chosen : 0);
}

// Steps: colours and fonts, the recorder list, the medium.
void TBurner::showEvent(QShowEvent *event)
{
    // An invalid colour means none was set, and the palette stays as it is.
    if (farbe.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, farbe);
        setPalette(palette);
        setAutoFillBackground(true);
    }
    try {
        FillRecorderList();
    } catch (const disc::DiscError &) {
    }
    // An image needs no volume label; a folder may be written to a file.
    volumeBox_->setVisible(RadioButton1->isChecked());
    bSaveISO->setVisible(saveisovisible && RadioButton1->isChecked());
    CheckMedia();
    QDialog::showEvent(event);
}

// Gives -1 while the list is empty; callers test for that before they address a drive, or get code
// 5 from CheckMedia.
int TBurner::recorder() const
{
    return cbDrives->currentIndex();
}

// Reads the chosen recorder's medium, updates the panel and the burn and erase controls, and
// returns the code from codeOf. Callers use it both to refresh the display and to decide whether
// an operation may start.
int TBurner::CheckMedia()
{
    const int chosen = recorder();
    // Starting from Unsupported makes an empty recorder list end in code 5 without a case of its
    // own.
    disc::MediaState state = MediaFlag::Unsupported;
    MediaType type = MediaType::Unknown;
    int speed = 0;
    try {
        if (chosen >= 0) {
            state = writer_.mediaState(chosen);
            type = writer_.mediaType(chosen);
            speed = writer_.writeSpeed(chosen);
        }
    } catch (const disc::DiscError &) {
        // A later query can fail after the state was read, so the state is put back; otherwise a
        // blank disc whose speed query failed would still enable burning.
        state = MediaFlag::Unsupported;
    }
    const int code = codeOf(state);
    if (code >= 1 && code <= 4) {
        const Kind kind = kindOf(type);
        // A kind without a known single speed leaves the member at its last value; the label below
        // tests kind.faktor, not the member.
        if (kind.faktor > 0)
            faktor = kind.faktor;
        Label1->setText(kind.text);
        Label3->setText(code == 1   ? u"Disk ist beschreibbar (leer)."_s
                        : code == 2 ? u"Disk ist nicht leer!"_s
                        : code == 3 ? u"Disk muss gelöscht werden!"_s
                                    : u"Disk ist beschädigt!"_s);
        // A kind without a single speed shows the speed alone.
        Label7->setText(kind.faktor > 0 ? u"%1x (%2 kb/sek.)"_s.arg(speed / kind.faktor).arg(speed)
                                        : u"(%1 kb/sek.)"_s.arg(speed));
    } else {
        Label1->clear();
        Label7->clear();
        if (code == 5) {
            Label3->setText(u"Medium wird nicht unterstützt!"_s);
            // Keeps looking, so that a replaced medium or a drive that answers again is noticed.
            // Starting a running timer restarts its interval.
            Timer1->start();
        } else {
            Label3->setText(u"Kein Medium eingelegt!"_s);
        }
    }
    // Remembered so that setIdleControls can restore the erase controls without querying the
    // drive.
    lastCode_ = code;
    bBurn->setEnabled(code == 1);
    bQErase->setVisible(code == 3);
    CheckBox1->setVisible(code == 3);
    return code;
}

// The poll rests while an operation runs: the drive is in use then.
void TBurner::Timer1Timer()
{
    if (busy_)
        return;
    const int code = CheckMedia();
    // A recognised medium ends the poll; codes 0 and 5 let it go on. Loading, ejecting, choosing a
    // recorder and erasing start it again.
    if (code >= 1 && code <= 4)
        Timer1->stop();
}

// Another recorder is chosen: its medium is shown and the poll runs for it.
void TBurner::recorderChosen(int)
{
    CheckMedia();
    // If the medium was already recognised, the next tick reads it once more and stops the timer.
    Timer1->start();
}

void TBurner::bLoadClick()
{
    try {
        if (recorder() >= 0)
            writer_.closeTray(recorder());
    } catch (const disc::DiscError &error) {
        // A tray failure goes to the message list alone, without the box that reportFailure opens.
        memoLine(error.message());
    }
    // The drive may need time to recognise the disc, so the poll finds it rather than a read right
    // here.
    Timer1->start();
}

// Without the media-change events of other systems, the poll looks for the next medium.
void TBurner::bEjectClick()
{
    try {
        if (recorder() >= 0)
            writer_.eject(recorder());
    } catch (const disc::DiscError &error) {
        memoLine(error.message());
    }
    // The panel is reset at once, without asking the drive, so burning is off before the next
    // tick.
    Label1->clear();
    Label7->clear();
    Label3->setText(u"Kein Medium eingelegt"_s);
    bBurn->setEnabled(false);
    Timer1->start();
}

// Switches the window between working and idle. Callers pair SetBusy(true, ...) with
// SetBusy(false) on the normal path and after a DiscError. abortVisible matters for the busy case
// alone.
void TBurner::SetBusy(bool busy, bool abortVisible)
{
    // Set before the visibility test, because the poll, reject and bAbortClick depend on the flag
    // even when no controls need changing.
    busy_ = busy;
    if (!isVisible())
        return;
    cbDrives->setEnabled(!busy);
    eVolLabel->setEnabled(!busy);
    // The source, the tray and the medium stay as they are while the drive works.
    sourceBox_->setEnabled(!busy);
    bLoad->setEnabled(!busy);
    bEject->setEnabled(!busy);
    if (busy) {
        LabelTime->show();
        // Painted right away, since the writer call that follows blocks the event loop until its
        // first callback.
        LabelTime->repaint();
        bQErase->hide();
        CheckBox1->hide();
        bSaveISO->hide();
        bBurn->hide();
        bAbort->setVisible(abortVisible);
    } else {
        setIdleControls();
    }
}

void TBurner::setIdleControls()
{
    LabelTime->hide();
    // Uses the code of the last CheckMedia, so the erase controls come back for a medium that
    // still had to be erased then.
    bQErase->setVisible(lastCode_ == 3);
    CheckBox1->setVisible(lastCode_ == 3);
    // An erase hides this button, so it has to be shown again here.
    bAbort->show();
    bBurn->show();
    bSaveISO->setVisible(saveisovisible && RadioButton1->isChecked());
}

// Builds the callbacks for one writer call. They capture this and touch widgets directly, so they
// must run on the GUI thread while the dialog exists.
disc::DiscEvents TBurner::progressEvents()
{
    disc::DiscEvents events;
    events.importing = [this](const QString &path) {
        memoLine(u"Importiere "_s + path);
        // This callback returns nothing, so a click on "Abbrechen" handled here sets Cancel and
        // takes effect with the next imaging or writing callback.
        QCoreApplication::processEvents();
    };
    events.imaging = [this](const disc::ImageProgress &progress) {
        setProgress(pcd, progress.copiedSectors, progress.totalSectors);
        if (isVisible()) {
            setProgress(sCacheSize, 0, 0);
            Label5->setText(u"0 mb"_s);
            LabelTime->setText(isofilename);
        }
        // Pumping events comes before the return: a click handled in this very call sets Cancel,
        // and the writer gets it at once rather than one callback later.
        QCoreApplication::processEvents();
        return Cancel;
    };
    events.writing = [this](const disc::WriteProgress &progress) {
        if (isVisible()) {
            // The bar's maximum lies 30 below the estimate. With 330 s in total, 150 s elapsed
            // shows 150 of 300, half the bar, and from 300 s on it is full. An estimate of 30 s or
            // less falls back to the range 0 to 1.
            setProgress(pcd, progress.elapsedSeconds, progress.totalSeconds - 30);
            setProgress(sCacheSize, progress.bufferUsedKb, progress.bufferTotalKb);
            // Whole megabytes: 8192 kB is shown as "8 mb".
            Label5->setText(u"%1 mb"_s.arg(progress.bufferTotalKb / 1024));
            memoAction(ActionText(progress.action));
            LabelTime->setText(timeText(progress.elapsedSeconds, progress.totalSeconds,
                                        progress.remainingSeconds));
            Label3->setText(u"Disk wird beschrieben ..."_s);
        }
        QCoreApplication::processEvents();
        return Cancel;
    };
    events.erasing = [this](const disc::EraseProgress &progress) {
        if (isVisible()) {
            setProgress(pcd, progress.elapsedSeconds, progress.estimatedTotalSeconds);
            // Erase progress brings no remaining time of its own, so it is worked out from the
            // estimate.
            LabelTime->setText(timeText(progress.elapsedSeconds, progress.estimatedTotalSeconds,
                                        progress.estimatedTotalSeconds - progress.elapsedSeconds));
        }
        QCoreApplication::processEvents();
    };
    return events;
}

void TBurner::memoLine(const QString &text)
{
    Memo1->appendPlainText(text);
}

// One line per action: a new action starts a line, a running one adds a dot, and a line grown
// to 50 characters starts over.
void TBurner::memoAction(const QString &text)
{
    if (text.isEmpty())
        return;
    const QString last = Memo1->document()->lastBlock().text();
    // The last line carries dots after the action's name, so the beginnings are compared, not the
    // whole texts.
    const bool sameAction = last.left(5) == text.left(5);
    // The cursor starts at the beginning of the last line; moving it to the end with KeepAnchor
    // selects that line, and insertText replaces it. "Schreibe Daten" has 14 characters, so after
    // 36 dots it reaches 50 and becomes "Schreibe Daten." again.
    QTextCursor cursor(Memo1->document()->lastBlock());
    if (!sameAction && last.size() < 50) {
        memoLine(text);
    } else if (sameAction && last.size() >= 50) {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text + u'.');
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock);
        // Inserted through the cursor because appendPlainText would begin a new line for each dot.
        cursor.insertText(u"."_s);
    }
}

// Called once the controls are idle again, so the dialog is not left in its busy state behind the
// message box.
void TBurner::reportFailure(const QString &message)
{
    memoLine(message);
    ui::showError(message);
}

// Steps: only onto a blank medium; busy with "Abbrechen"; the image file or the folder written
// by the chosen recorder; idle again whatever happened, and the medium read anew.
void TBurner::bBurnClick()
{
    // Read anew, because the poll stops at a recognised medium and the disc may have been changed
    // since.
    if (CheckMedia() != 1)
        return;
    const bool image = RadioButton2->isChecked();
    memoLine(image ? u"CD Image wird gelesen"_s : u"CD Image wird vorbereitet"_s);
    LabelTime->clear();
    // Cleared before the writer starts; a value left from an earlier cancelled run would end this
    // one at its first callback.
    Cancel = false;
    bAbort->setText(u"Abbrechen"_s);
    pcd->setValue(0);
    SetBusy(true, true);
    // Holds the message until the controls are restored, so that the report comes after
    // SetBusy(false).
    std::optional<QString> failure;
    disc::Outcome outcome = disc::Outcome::Cancelled;
    try {
        outcome = image ? writer_.writeImageFile(recorder(), StaticText2->text(), progressEvents())
                        : writer_.writeFolder(recorder(), StaticText1->text(), eVolLabel->text(),
                                              progressEvents());
    } catch (const disc::DiscError &error) {
        failure = error.message();
    }
    SetBusy(false);
    bAbort->setText(u"Schließen"_s);
    // A failure goes first: outcome still has its initial value Cancelled then, and testing it
    // first would report an abort.
    if (failure)
        reportFailure(*failure);
    else if (outcome == disc::Outcome::Cancelled)
        memoLine(u"Abgebrochen"_s);
    // Replaces the "wird beschrieben" text and disables burning if the disc is no longer blank.
    CheckMedia();
}

// An erase cannot be cancelled: "Abbrechen" stays hidden.
void TBurner::bQEraseClick()
{
    if (CheckMedia() != 3)
        return;
    Label3->setText(u"Disk wird gelöscht ..."_s);
    memoLine(u"Medium wird gelöscht"_s);
    LabelTime->clear();
    pcd->setValue(0);
    bAbort->setText(u"Abbrechen"_s);
    SetBusy(true, false);
    std::optional<QString> failure;
    try {
        // The check box is hidden by SetBusy at this point, but hiding does not change its checked
        // state.
        writer_.erase(recorder(), CheckBox1->isChecked(), progressEvents());
    } catch (const disc::DiscError &error) {
        failure = error.message();
    }
    SetBusy(false);
    bAbort->setText(u"Schließen"_s);
    if (failure)
        reportFailure(*failure);
    else
        memoLine(u"Fertig"_s);
    pcd->setValue(0);
    // The medium is not read here; the poll picks up its new state at the next tick.
    Timer1->start();
}

void TBurner::bSaveISOClick()
{
    if (isofilename.isEmpty()) {
        const auto chosen = ui::saveFileName(
            {u"ISO-Datei speichern"_s, isofolder, QString(), u"iso"_s, u"ISO-Dateien (*.iso)"_s});
        if (!chosen)
            return;
        // Cancelling the file dialog or declining to replace the file returns before isofilename
        // is set, so the next click asks again.
        if (QFileInfo::exists(*chosen) &&
            !ui::confirm(u"%1 existiert bereits.\nMöchten Sie sie ersetzen?"_s.arg(
                             QDir::toNativeSeparators(*chosen)),
                         ui::Button::No))
            return;
        isofilename = *chosen;
    }
    try {
        makeiso(eVolLabel->text());
    } catch (const disc::DiscError &error) {
        reportFailure(error.message());
    }
}

// Writes the chosen folder to isofilename, which must be set beforehand. Returns true when the
// image is complete and false when cancelled; a DiscError is passed on to the caller, who reports
// it.
bool TBurner::makeiso(const QString &volname)
{
    memoLine(u"CD Image wird vorbereitet"_s);
    LabelTime->clear();
    Cancel = false;
    bAbort->setText(u"Abbrechen"_s);
    pcd->setValue(0);
    SetBusy(true, true);
    disc::Outcome outcome = disc::Outcome::Cancelled;
    try {
        outcome =
            writer_.writeFolderImage(StaticText1->text(), volname, isofilename, progressEvents());
    } catch (const disc::DiscError &) {
        // The controls are restored before rethrowing, so the caller's message appears over an
        // idle dialog.
        SetBusy(false);
        bAbort->setText(u"Schließen"_s);
        throw;
    }
    SetBusy(false);
    bAbort->setText(u"Schließen"_s);
    memoLine(outcome == disc::Outcome::Done ? u"Fertig!"_s : u"Abgebrochen"_s);
    if (isVisible())
        Memo1->repaint();
    Timer1->stop();
    return outcome == disc::Outcome::Done;
}

// While busy this just raises the flag; the operation goes on until a callback hands it to the
// writer. When idle the same button closes the dialog.
void TBurner::bAbortClick()
{
    if (busy_)
        Cancel = true;
    else
        accept();
}

// Escape and the window's close work only while nothing runs.
void TBurner::reject()
{
    if (!busy_)
        QDialog::reject();
}

// Relies on the radio buttons being set already. A cancelled dialog leaves the previous path in
// place.
void TBurner::Button1Click()
{
    if (RadioButton1->isChecked()) {
        const auto folder = ui::folderName({u"Ordner wählen"_s, startdir});
        if (folder)
            StaticText1->setText(*folder);
    } else {
        const auto file =
            ui::openFileName({u"ISO-Datei öffnen"_s, isofolder, u"ISO-Dateien (*.iso)"_s});
        if (file)
            StaticText2->setText(*file);
    }
}

void TBurner::RadioButton1Click()
{
    // RadioButton2Click also calls this directly, where a disabled button would not stop it by
    // itself.
    if (!RadioButton1->isEnabled())
        return;
    volumeBox_->show();
    // An empty or vanished path is no directory, so the user is asked for one at once.
    if (!QFileInfo(StaticText1->text()).isDir())
        Button1Click();
    bSaveISO->setVisible(saveisovisible);
}

// Without an image file chosen, the source goes back to "Ordner".
void TBurner::RadioButton2Click()
{
    if (!RadioButton2->isEnabled())
        return;
    volumeBox_->hide();
    if (!QFileInfo(StaticText2->text()).isFile())
        Button1Click();
    // Tested again because the dialog may have been cancelled.
    if (!QFileInfo(StaticText2->text()).isFile()) {
        // Must come before the call: Button1Click, which RadioButton1Click may reach, would
        // otherwise ask for an image file again.
        RadioButton1->setChecked(true);
        RadioButton1Click();
    }
    bSaveISO->setVisible(saveisovisible && RadioButton1->isChecked());
}

} // namespace zelto::exchange
