// The state behind the client-selection window `TD_O1`, without any widget: the folders, the
// configuration files, the slot table and the operations on slots that need no open client.
//
// The window (shell/ui/client_selection_window.h) owns one `ClientSelection`, asks the user
// (passwords, targets, confirmations) and then calls the operations here; everything that changes a
// slot is written to "DEZUDADIDOD.INI" at once through `speichereplaetze`. Operations report
// failures as values; only the window shows messages.
//
// Folders are absolute Linux paths without a trailing "/". The "C:\TMP" fallback of the working
// folder is the per-user folder of platform/os.
#pragma once

#include "platform/disc/disc_writer.h"
#include "platform/os/ini_file.h"
#include "platform/secrets/secret_box.h"
#include "platform/ui/window_messages.h"
#include "shell/slot_table.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zelto::shell {

// Posted to the client-selection window (first parameter: the slot) when a slot's backups have
// grown to 600 MiB: its handler writes their disc image once the current operation is done.
inline constexpr int WM_SICHERUNGSABBILD = ui::WM_USER + 523;

// The search for data of the previous program generation and its migration. Registered by the
// migration code; without one the search is skipped and runs again at the next start.
class PreviousGeneration {
public:
    virtual ~PreviousGeneration() = default;
    // "KeineUebernahme", the path of a configuration file found, or anything else (try again).
    virtual QString suchen() = 0;
    virtual void uebernehmen(const QString &konfiguration) = 0;
};

// What the creation of the window found that the window has to tell the user.
enum class StartupFault {
    None,
    KeinArbeitsverzeichnis, // "Es konnte kein Temporärverzeichnis erzeugt werden!": end at once
    VorlageFehlt,           // "ZELTODATA.ZIP nicht gefunden. …": orderly end after start-up
    RettungFehlgeschlagen,  // the left-behind working copy could not be stored; it stays in place
};

class ClientSelection {
public:
    // Default window colour ($DEEFEF).
    static constexpr int standardFensterfarbe = 14610415;

    // Reads nothing yet; `programFolder` is where the configuration files and folders live.
    explicit ClientSelection(const QString &programFolder);

    QString programFolder() const { return programFolder_; }
    QString zeltoIniPfad() const;
    QString dezudadidodIniPfad() const;

    // Steps 1, 3, 5 to 10 of the window's creation (the widget steps are the window's own):
    // window colour, user and computer name, "DEZUDADIDOD.INI", working folder and rescue,
    // migration check, template client, "Zertifikate" and "XMLs". Stops at the first fault that
    // ends the program.
    StartupFault erzeugen(const QDateTime &jetzt = QDateTime::currentDateTime());

    // Reads the folders, the backup mode and the slots of "DEZUDADIDOD.INI".
    void konfigurationlesen();
    // The working folder: "Arbeit" in the program folder, or the per-user fallback; empty when
    // neither can be made.
    QString arbeitsverzeichnis() const;
    // Sets up `tempvz` and rescues a left-behind working copy (see the .cpp for the steps).
    StartupFault arbeitskopiepruefen(const QDateTime &jetzt);
    // Unpacks "ZELTODATA.ZIP" into the template client "ZLT99999"; false when anything fails.
    bool vorlageentpacken();
    // Runs the search for the previous generation unless "CFG" holds a value.
    void migrationpruefen();
    // Copies the working databases of `quelle` back into the client folder `name` and the user's
    // folder; each target is written under a temporary name, checked and renamed, and books that
    // were not closed whole never replace a target. With `loeschen` the working files are
    // removed, but only when both copies succeeded. False when a copy failed; `grund` then holds
    // the German reasons.
    bool mandantzurueck(const QString &quelle, const QString &name, bool loeschen,
                        QString *grund = nullptr);
    // The designation of the client rescued at creation (its slot was appended then), or nothing
    // when there was nothing to rescue; for the window's announcement. Clears `vorgefunden`.
    std::optional<QString> gerettetenMandantMelden();

    // Copy in (`mandantholen`, client_copy_in.cpp): the files of the client folder `name` of the
    // data folder, or of the template "ZLT99999" into the sub-folder "reserve", and the user's
    // settings files into `ziel`; old-format tables are converted by tablebridge. Sets
    // `konvertiert` when the client's old tables were converted.
    // With `verschieben` false nothing leaves the client folder (a backup copy, which runs no
    // data module that would take the old files over).
    void mandantholen(const QString &name, const QString &ziel, bool verschieben = true);
    // "ZELTO.INI", computer name + "Aktuell"/"Mandant": the slot open on this computer, 0 none.
    void setzeoffenenMandanten(int r);
    // Resets the new-client values: no designation, legal form, chart and method -1.
    void neuwerteZuruecksetzen();

    // Automatic backup of slot r (backups.cpp): status 3 meanwhile, `statusdanach` afterwards.
    // False when the archive could not be written (the opening loop tells the user).
    bool sicherunganlegen(int r, int statusdanach,
                          const QDateTime &jetzt = QDateTime::currentDateTime());
    // The backup folder of slot r: backupvz + "/" + five digits.
    QString sicherungsordner(int r) const;

    // The next disc image of slot r's backup folder in the disc-image folder, then the older
    // backups thinned out to the three greatest names (backup_images.cpp); `server_status` is 10
    // meanwhile and `zeigen` shows the list around it. True when the image was written.
    bool sicherungsabbild(int r, const disc::DiscEvents &events,
                          const std::function<void()> &zeigen);

    // Backup copy of slot r into the folder `ziel` (backup_copy.cpp): the client copied in, its
    // "zeltov23.abs" archived as a ".zip" in the working folder's "backup", the working folder
    // emptied, the archive copied to `ziel`. The German message of a failure, empty when done.
    QString sicherungskopie(int r, const QString &ziel,
                            const QDateTime &jetzt = QDateTime::currentDateTime());
    // "Trevo.INI", section r, "BackupPath": the last target of a backup copy of slot r.
    QString sicherungspfad(int r) const;
    void setzeSicherungspfad(int r, const QString &pfad);

    // Runs tablebridge on the folder with the target database and options, within the time
    // limit of the folder's old tables and stoppable through `tablebridgeStopp`. True only when it
    // ended with exit code 0 and the target holds the table `tabelle`; otherwise `fehler` says
    // why and names the old tables that did not arrive.
    bool konvertieren(const QString &ordner, const QString &ziel, const QString &optionen,
                      const QString &tabelle, QString *fehler = nullptr);

    // Unpacks a backup archive into the working folder for a restore (restore.cpp); an archive of
    // the previous generation ("J.DB") is converted by tablebridge. An archive whose unpacked
    // size claims or reaches `grenze` bytes (default: the extraction bound of the working folder)
    // is refused before anything reaches the working folder.
    struct Einspielung {
        QString fehler; // why nothing was restored; empty when the copies are in place
        bool ok() const { return fehler.isEmpty(); }
    };
    Einspielung sicherungeinspielen(const QString &archiv, qint64 grenze = -1);

    // Writes the folders of the folder configuration as given (a trailing "/" stays, except for
    // the disc-image folder) and the backup mode into "DEZUDADIDOD.INI", then reads the four
    // folders back without trailing "/". False when the file could not be written.
    bool ordnerkonfigurationSchreiben(const QString &daten, const QString &sicherungen,
                                      const QString &benutzer, const QString &abbilder);

    // Slot table. n = datensaetze(); slots 1 … n.
    int datensaetze() const { return int(mandanten.size()) - 1; }
    // Writes slots von … bis and the count; false when the file could not be written.
    bool speichereplaetze(int von, int bis);
    // Sets slot r's status and writes it.
    bool setzestatus(int r, int status);
    bool belegeplatz(int r, int status, const QString &kennwort, const QString &bezeichnung);
    void neuerplatz();
    void letztenplatzentfernen();
    // True when the client database was deleted (slot emptied), false when it stays (status 4).
    bool mandantloeschen(int r);
    // Whether slot von may be copied or moved onto slot nach: the source set up, locked or a
    // configured consolidation (1, 5, 6), the target free (0, 4).
    bool kopierbar(int von, int nach) const;
    bool mandantkopieren(int von, int nach);
    bool mandantverschieben(int von, int nach);
    // Status 2, 3 and 7 become 1, or 6 for a consolidation; false for any other status.
    bool statuszuruecksetzen(int r);
    // The client folder of slot r: datenvz + "/ZLT" + five digits.
    QString mandantenordner(int r) const;
    // The user's own folder: uservz / computer name / user name.
    QString benutzerordner() const;

    // Window colour, from "ZELTO.INI" "Farben"/"Fensterhintergrund".
    int fensterfarbe = standardFensterfarbe;
    QString datenvz, backupvz, uservz, isovz, tempvz;
    int backupmodus = 1;
    // 8 while the folder configuration is open, 10 while a disc image is written, else 0.
    int server_status = 0;
    static constexpr int serverAbbild = 10;
    // The client-selection window, which gets WM_SICHERUNGSABBILD; may stay null.
    QObject *auswahlfenster = nullptr;
    TMandanten mandanten;
    int aktuell = 0;
    bool openfertig = false;
    bool brennervorhanden = false;

    // New-client values, held until they are handed to the data module at the opening.
    QString kopfzeile;
    qint16 laenderkennung = 0;
    qint16 gesellschaftsform = -1;
    qint16 kontenrahmen = -1;
    qint16 abrechnung = -1;
    int wjbeginn = 0; // day number
    QString passwort;
    // Set by the copy in when it converted old-format tables of the client.
    bool konvertiert = false;
    // Set by the copy in when a file of the client could not be copied or its old tables could
    // not be converted (German, naming them); the client is then not opened, and its folder keeps
    // every file.
    QString holfehler;
    // A conversion may always take this long, plus 30 seconds per MiB of old tables; a run that
    // reaches its limit counts as failed.
    int tablebridgeGrundzeitMs = 60000;
    // Asked while tablebridge runs; true stops it (the conversion then counts as failed).
    std::function<bool()> tablebridgeStopp;
    // The conversion tool: "tablebridge" in the program folder, else beside the executable, unless
    // set otherwise.
    QString tablebridge;

    // Registered by the migration; may stay null.
    PreviousGeneration *altdaten = nullptr;

    // False when the last write of "DEZUDADIDOD.INI" failed (the window says so).
    bool lastWriteOk() const { return lastWriteOk_; }
    // Why the user's key for the slot passwords is not available; empty when it is. Without it
    // every password reads as one that no input matches, and no password can be stored.
    QString schluesselfehler() const { return schluesselfehler_; }
    QString compname() const { return compname_; }
    QString username() const { return username_; }
    QString vorgefunden() const { return vorgefunden_; }

private:
    bool writeSlot(int r);
    void einrichtenWie(int nach, const TMandant &quelle);

    QString programFolder_;
    os::IniFile zeltoIni_;
    os::IniFile dezudadidodIni_;
    std::optional<secrets::SecretBox> box_;
    QString schluesselfehler_;
    QString compname_;
    QString username_;
    QString vorgefunden_;
    bool lastWriteOk_ = true;
};

// Whether the folder holds a file of that name, whatever the case of its letters (old archives and
// tables were written by a Windows program).
bool enthaelt(const QString &ordner, const QString &name);

// The name of the rescue archive of slot k made at `zeit`:
// "ZLT00003_2025_03_07_09h04m05s_Wiederhergestellt.ZIP".
QString rettungsarchivname(int k, const QDateTime &zeit);

} // namespace zelto::shell
