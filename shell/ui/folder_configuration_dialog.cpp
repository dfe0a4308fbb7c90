#include "shell/ui/folder_configuration_dialog.h"

#include "core/routines/files.h"
#include "core/ui/message_list_window.h"
#include "platform/ui/message_box.h"
#include "shell/folder_configuration.h"
#include "shell/ui/colours.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

constexpr int serverKonfiguration = 8;

QString ohneSchraegstrich(const QString &ordner)
{
    return routines::ohnebackslash(routines::pfadnormieren(ordner));
}

QCheckBox *kasten(QWidget *parent, const QString &name, const QString &text, bool an)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(an);
    return box;
}

} // namespace

TForm2::TForm2(ClientSelection &auswahl, QWidget *parent) : QDialog(parent), auswahl_(auswahl)
{
    setObjectName(u"TForm2"_s);
    setWindowTitle(u"DEZUDAdidod Konfiguration"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe(auswahl.fensterfarbe));
    setPalette(palette);
    setAutoFillBackground(true);

    // Empty fields get the proposals below the user's home folder; the values shown are the old
    // values.
    auto *ordner = new QGroupBox(u"Lokales Verzeichnis"_s, this);
    auto *raster = new QGridLayout(ordner);
    const struct {
        const char16_t *name;
        const char16_t *beschriftung;
        const char16_t *titel;
        QString wert;
        const char16_t *vorschlag;
    } zeilen[] = {
        {u"eDaten", u"ZELTO Mandantendaten",
         u"Lokales Verzeichnis zum Speichern der Buchhaltungsdaten", auswahl.datenvz, u"DATA"},
        {u"eSicherungen", u"ZELTO Sicherungsdateien",
         u"Lokales Verzeichnis zum Speichern der Sicherungsdateien", auswahl.backupvz, u"BACKUPS"},
        {u"eBenutzer", u"ZELTO Benutzereinstellungen",
         u"Lokales Verzeichnis zum Speichern der Benutzereinstellungen", auswahl.uservz, u"USERS"},
        {u"eAbbilder", u"Datensicherung: CD Abbilder (.ISO)",
         u"Lokales Verzeichnis zum Speichern der CD-Abbilder (ISO)", auswahl.isovz, u"ISOS"},
    };
    for (const auto &zeile : zeilen) {
        const int n = int(felder_.size());
        auto *edit = new QLineEdit(ordner);
        edit->setObjectName(QString::fromUtf16(zeile.name));
        edit->setText(zeile.wert.isEmpty() ? ordnervorschlag(QString::fromUtf16(zeile.vorschlag))
                                           : zeile.wert);
        edit->setMinimumWidth(380);
        auto *knopf = new QPushButton(u"..."_s, ordner);
        knopf->setObjectName(edit->objectName() + u"Waehlen"_s);
        knopf->setAutoDefault(false);
        raster->addWidget(new QLabel(QString::fromUtf16(zeile.beschriftung), ordner), 2 * n, 0, 1,
                          2);
        raster->addWidget(edit, 2 * n + 1, 0);
        raster->addWidget(knopf, 2 * n + 1, 1);
        felder_.append({edit, edit->text(), QString::fromUtf16(zeile.titel)});
        connect(knopf, &QPushButton::clicked, this, [this, n] { waehlen(felder_[n]); });
        connect(edit, &QLineEdit::editingFinished, this, [this, n] { feldVerlassen(felder_[n]); });
    }
    eDaten = felder_[0].edit;
    eSicherungen = felder_[1].edit;
    eBenutzer = felder_[2].edit;
    eAbbilder = felder_[3].edit;

    cbUmkopieren =
        kasten(this, u"cbUmkopieren"_s,
               u"Daten sollen bei Änderung der Verzeichnisangaben umkopiert werden"_s, true);
    cbLoeschen = kasten(this, u"cbLoeschen"_s,
                        u"Daten im alten Verzeichnis sollen gelöscht werden"_s, false);

    auto *behandlung = new QGroupBox(u"Behandlung der Sicherungen"_s, this);
    cbAbbild = kasten(behandlung, u"cbAbbild"_s,
                      u"ISO-Datei (CD Abbild) erzeugen, wenn der Umfang der Sicherungen 630 MB "
                      u"erreicht hat (Die Sicherungen werden dann von der Festpl. gelöscht)"_s,
                      auswahl.backupmodus & 1);
    cbDrei = kasten(behandlung, u"cbDrei"_s,
                    u"Nur die letzten 3 Sicherungen je Mandat behalten (ältere Sicherungen "
                    u"werden gelöscht)"_s,
                    auswahl.backupmodus & 2);
    cbSechs = kasten(behandlung, u"cbSechs"_s,
                     u"Nur die letzten 6 Sicherungen je Mandat behalten (ältere Sicherungen "
                     u"werden gelöscht)"_s,
                     auswahl.backupmodus & 4);
    auto *kaesten = new QVBoxLayout(behandlung);
    for (QCheckBox *box : {cbAbbild, cbDrei, cbSechs})
        kaesten->addWidget(box);
    connect(cbDrei, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            cbSechs->setChecked(false);
    });
    connect(cbSechs, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            cbDrei->setChecked(false);
    });

    bSpeichern = new QPushButton(u"Speichern"_s, this);
    bSpeichern->setObjectName(u"bSpeichern"_s);
    bSpeichern->setAutoDefault(false);
    bAbbruch = new QPushButton(u"Abbruch"_s, this);
    bAbbruch->setObjectName(u"bAbbruch"_s);
    bAbbruch->setAutoDefault(false);
    connect(bSpeichern, &QPushButton::clicked, this, &TForm2::speichern);
    connect(bAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(bSpeichern);
    knoepfe->addWidget(bAbbruch);

    auto *alles = new QVBoxLayout(this);
    alles->addWidget(ordner);
    alles->addWidget(cbUmkopieren);
    alles->addWidget(cbLoeschen);
    alles->addWidget(behandlung);
    alles->addLayout(knoepfe);
}

// A folder chosen gets a trailing "/", as it is stored.
void TForm2::waehlen(Feld &feld)
{
    const auto gewaehlt = ui::folderName({feld.titel, ohneSchraegstrich(feld.edit->text())});
    if (!gewaehlt)
        return;
    feld.edit->setText(ohneSchraegstrich(*gewaehlt) + u'/');
    feldVerlassen(feld);
}

void TForm2::feldVerlassen(Feld &feld)
{
    const QString wert = ohneSchraegstrich(feld.edit->text());
    if (wert.isEmpty() || ordnerErzeugbar(wert))
        return;
    ui::showError(u"Das angegebene Verzeichnis kann nicht erzeugt werden!"_s);
    feld.edit->setText(feld.alt);
    feld.edit->setFocus();
}

// Steps, for the data, backup, user and disc-image folder in this order:
//   1. a folder that cannot be made or written keeps its old value;
//   2. a changed folder is the selection's at once; with the copy box its files are carried
//      over (the data folder slot by slot, asking before it writes over a client's books; the
//      backups and user settings with their sub-folders, where the per-slot backups and the
//      per-user databases live);
//   3. the backup mode from the three boxes; the dialog closes with OK.
void TForm2::speichern()
{
    nichtUebertragen_.clear();
    QString *ziele[] = {&auswahl_.datenvz, &auswahl_.backupvz, &auswahl_.uservz, &auswahl_.isovz};
    for (int n = 0; n < felder_.size(); ++n) {
        Feld &feld = felder_[n];
        // Step 1.
        if (!ordnerBeschreibbar(ohneSchraegstrich(feld.edit->text())))
            feld.edit->setText(feld.alt);
        // Step 2.
        const QString alt = ohneSchraegstrich(feld.alt);
        const QString neu = ohneSchraegstrich(feld.edit->text());
        if (neu == alt)
            continue;
        *ziele[n] = neu;
        if (!cbUmkopieren->isChecked() || alt.isEmpty() || neu.isEmpty())
            continue;
        if (n == 0)
            datenUebertragen(alt, neu);
        else
            nichtUebertragen_ += kopierevz(alt, neu, cbLoeschen->isChecked(), n == 1 || n == 2);
    }
    // Step 3.
    auswahl_.backupmodus = (cbAbbild->isChecked() ? 1 : 0) | (cbDrei->isChecked() ? 2 : 0) |
                           (cbSechs->isChecked() ? 4 : 0);
    accept();
}

void TForm2::datenUebertragen(const QString &alt, const QString &neu)
{
    for (int i = 1; i <= auswahl_.datensaetze(); ++i) {
        const QString name = u"ZLT"_s + routines::nullfuenfstellig(i);
        const QString ziel = neu + u'/' + name;
        if (enthaelt(ziel, u"ZELTOV23.ABS"_s) &&
            !ui::confirm(u"Das neue Verzeichnis enthält bereits Daten. Trotzdem kopieren?"_s))
            continue;
        if (!QDir().mkpath(ziel) || !QFileInfo(alt + u'/' + name).isDir())
            continue;
        nichtUebertragen_ += kopierevz(alt + u'/' + name, ziel, cbLoeschen->isChecked(), false);
    }
}

void ordnerkonfiguration(ClientSelection &auswahl, QWidget *fenster,
                         const std::function<void()> &zeigen)
{
    auswahl.server_status = serverKonfiguration;
    zeigen();
    TForm2 dialog(auswahl, fenster);
    if (dialog.exec() == QDialog::Accepted) {
        auswahl.ordnerkonfigurationSchreiben(dialog.eDaten->text(), dialog.eSicherungen->text(),
                                             dialog.eBenutzer->text(), dialog.eAbbilder->text());
        if (!dialog.nichtUebertragen().isEmpty()) {
            coreui::TD_X5 log(fenster);
            log.setWindowTitle(u"Nicht übertragene Dateien"_s);
            log.ListBox1->addItems(dialog.nichtUebertragen());
            log.exec();
        }
    }
    auswahl.server_status = 0;
    zeigen();
}

} // namespace zelto::shell
