// `TD_H9` "Benutzereinstellungen": what the user of a client sets for himself.
//
// Components: `RadioGroup1` "Belegfortschreibung", `RadioGroup2` "Kommentarfortschreibung"; in
// "Folgende Funktionen im Menü unterdrücken:" the boxes `CheckBox1` "Jahresabschluß", `CheckBox2`
// "Datareset", `CheckBox3` "Rohdaten (Journal)", `CheckBox4` "Rohdaten (Konten)" and the hidden
// `CheckBox5` "Import aus ZARirur"; `CheckBox6` column widths kept, `CheckBox7` print dialog first
// with `Button4` "Standard" (the printer dialog); the colours with `Button1` (journal background),
// `Button2` (window) and `ComboBox1` with `Button3` (the four font colours); `RadioGroup3`
// "Datenübernahme aus Trevo" with `RadioButton1` "Keine", `RadioButton2` "Trevo v1",
// `RadioButton3` "Trevo v2" and the server fields `Edit1` host, `Edit2` port, `Edit3`
// corresponding business, shown only for "Trevo v2"; `RadioGroup4` "Benutzungsdaten speichern";
// `RadioGroup5` "Datenbankmodus"; `BitBtn1` OK. Escape closes as OK does: the settings are stored
// however the dialog closes.
//
// The colours of the journal background and the window are kept in `journalcolor` and
// `fenstercolor` until `speichern`; a font colour is stored as soon as it is chosen.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zelto::shell {

class TD_H9 : public QDialog {
    Q_OBJECT
public:
    explicit TD_H9(QWidget *parent = nullptr);

    // Windows colour integers (0x00BBGGRR).
    int journalcolor = 0;
    int fenstercolor = 0;

    // The open client's settings, the cached colours and menu flags, and the database mode of the
    // open slot in "ZELTO.INI".
    void fuellen(bool promptvordemdruck);
    // Stores everything but the font colours; the option to ask before printing is the caller's.
    // A changed database mode is written to "ZELTO.INI" and takes effect at the next opening.
    bool speichern();

    QButtonGroup *belegfortschreibung() const { return beleg_; }
    QButtonGroup *kommentarfortschreibung() const { return kommentar_; }
    QButtonGroup *trevo() const { return trevo_; }
    QButtonGroup *benutzungsdaten() const { return benutzung_; }
    QButtonGroup *datenbankmodus() const { return modus_; }
    QWidget *trevoServer() const { return server_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *radiogruppe(QGroupBox *box, const QString &name, const QStringList &texte);
    QFrame *farbfeld(const QString &name);
    void farbfelderZeigen();
    void trevoGeaendert();
    void farbeWaehlen(int &farbe, const QString &titel);
    void schriftfarbeWaehlen();

    QButtonGroup *beleg_ = nullptr;
    QButtonGroup *kommentar_ = nullptr;
    QButtonGroup *trevo_ = nullptr;
    QButtonGroup *benutzung_ = nullptr;
    QButtonGroup *modus_ = nullptr;
    QList<QCheckBox *> unterdruecken_;
    QCheckBox *CheckBox6 = nullptr;
    QCheckBox *CheckBox7 = nullptr;
    QFrame *journalfeld_ = nullptr;
    QFrame *fensterfeld_ = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QWidget *server_ = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    int gelesenerModus_ = 0;
};

} // namespace zelto::shell
