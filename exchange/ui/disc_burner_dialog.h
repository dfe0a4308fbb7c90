// `TBurner` (caption "CD Brenner"): writes data onto a CD or DVD. It lists the recorders, shows
// the kind and state of the medium in the chosen one (polled every second until a medium is
// seen), erases a rewritable disc that needs it, burns a folder or an image file, and writes a
// folder as an image file (".ISO schreiben", `makeiso`).
//
// Callers create it, set the public fields (or use one of the two set-ups below), show it
// modally only when `recorderPresent()`, and free it. Long operations run inside the disc
// writer's calls (platform/disc), whose progress events keep this window painted and carry
// "Abbrechen" back as the cancel answer; nothing blocks the window meanwhile.
#pragma once

#include "platform/disc/disc_writer.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace zelto::exchange {

class TBurner : public QDialog {
    Q_OBJECT
public:
    // Creating never fails, also without any recorder or without access to the drives.
    explicit TBurner(QWidget *parent = nullptr);
    ~TBurner() override;

    // Whether the recorder list holds a recorder; callers show the dialog only then.
    bool recorderPresent() const;

    // Burning a folder: the folder fixed (sources and "..." disabled), "Ordner" chosen, the
    // volume label preset.
    void setupFolderMode(const QString &folder, const QString &volume);
    // Burning one image file: the file fixed (sources and "..." disabled), "iso-Datei" chosen,
    // ".ISO schreiben" never shown.
    void setupImageMode(const QString &imageFile);

    // Writes the folder of `StaticText1` as the image file `isofilename` with volume name
    // `volname`. True when the image was written, false when cancelled; a failure of the writer
    // reaches the caller as a DiscError after the dialog is idle again.
    bool makeiso(const QString &volname);

    // Reads the medium of the chosen recorder into the labels and returns its code: 0 none,
    // 1 blank, 2 not empty, 3 must be erased, 4 damaged, 5 not supported or unreadable.
    int CheckMedia();

    QColor farbe;               // window colour; set before showing
    QString startdir;           // where the folder browser starts
    QString isofilename;        // the file ".ISO schreiben" writes; asked for when empty
    QString isofolder;          // where the image-file dialog starts
    bool saveisovisible = true; // whether ".ISO schreiben" may be shown
    bool Cancel = false;        // set by "Abbrechen"; the cancel answer of the progress events
    int faktor = 0;             // kB/s of single speed for the last medium's kind

    QComboBox *cbDrives = nullptr;
    QPushButton *bLoad = nullptr;
    QPushButton *bEject = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *bQErase = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLineEdit *eVolLabel = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QPushButton *Button1 = nullptr;
    QProgressBar *sCacheSize = nullptr;
    QLabel *Label5 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QProgressBar *pcd = nullptr;
    QLabel *LabelTime = nullptr;
    QPushButton *bBurn = nullptr;
    QPushButton *bAbort = nullptr;
    QPushButton *bSaveISO = nullptr;
    QTimer *Timer1 = nullptr;

    // Whether an operation runs.
    bool busy() const { return busy_; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void FillRecorderList();
    void SetBusy(bool busy, bool abortVisible = true);
    void setIdleControls();
    int recorder() const;
    disc::DiscEvents progressEvents();
    void memoAction(const QString &text);
    void memoLine(const QString &text);
    void reportFailure(const QString &message);

    void Timer1Timer();
    void bLoadClick();
    void bEjectClick();
    void bBurnClick();
    void bQEraseClick();
    void bSaveISOClick();
    void bAbortClick();
    void Button1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void recorderChosen(int index);

    disc::DiscWriter &writer_;
    QGroupBox *volumeBox_ = nullptr;
    QGroupBox *sourceBox_ = nullptr;
    bool busy_ = false;
    int lastCode_ = 0;
};

} // namespace zelto::exchange
