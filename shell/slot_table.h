// The table of client slots and its mirror in "DEZUDADIDOD.INI".
//
// Slots are numbered 1 … n; `TMandanten` is indexed by slot number and element 0 is unused, so
// `mandanten[r]` is slot r. The table in memory holds passwords in clear (the window compares a
// typed password with them); the file holds them sealed (platform/secrets). A sealed value that
// cannot be opened (other machine, lost key) is kept verbatim in `pwUnlesbar` and written back
// unchanged: the slot then counts as having a password that no input matches, so a lost key never
// unlocks a client. A value in clear (a file of an older program) is the slot's password and is
// written back sealed: the file never keeps a password in clear.
#pragma once

#include <QList>
#include <QString>

namespace zelto::os {
class IniFile;
}
namespace zelto::secrets {
class SecretBox;
}

namespace zelto::shell {

// Slot statuses (the "Status" key of a slot section).
namespace SlotStatus {
inline constexpr int FreiUnbenutzt = 0;
inline constexpr int Eingerichtet = 1;
inline constexpr int WirdBearbeitet = 2;
inline constexpr int Datenverarbeitung = 3;
inline constexpr int FreiFreigegeben = 4;
inline constexpr int Gesperrt = 5;
inline constexpr int Konsolidierungskonf = 6;
inline constexpr int KonsolidierungOffen = 7;
} // namespace SlotStatus

struct TMandant {
    int nr = 0;
    int status = SlotStatus::FreiUnbenutzt;
    QString bezeichnung = QStringLiteral("NN");
    QString pw;         // clear text, empty when none
    QString user;       // always empty
    QString pwUnlesbar; // sealed password that this user's key cannot open; empty normally

    bool hatKennwort() const { return !pw.isEmpty() || !pwUnlesbar.isEmpty(); }
    // An empty input never matches; an unreadable password matches nothing.
    bool kennwortPasst(const QString &eingabe) const;
    // A new password (empty: none); an unreadable old one is forgotten.
    void setzeKennwort(const QString &kennwort);
    // Status 0, "NN", no password: what a never-used or emptied slot holds.
    void leeren();
};

using TMandanten = QList<TMandant>;

// The text of the status column; "Sonstiger" for any other value.
QString statustext(int status);

// Reads the slot count and the slots 1 … n (at least one slot). `box` opens the passwords; without
// a box every password reads as unreadable.
TMandanten leseplaetze(const os::IniFile &ini, const secrets::SecretBox *box);

// Writes "Anzahl"/"Datensätze" = n and the slots von … bis (clamped to 1 … n): "Nummer",
// "Status", "Bezeichnung", "PW" sealed, an empty "User". False when the file cannot be written or
// a password cannot be sealed (no key): the "PW" of such a slot is then left as the file had it,
// since writing it in clear is never an option.
bool speichereplaetze(os::IniFile &ini, const TMandanten &mandanten, int von, int bis,
                      const secrets::SecretBox *box);

// Erases the section of a slot that no longer exists.
bool platzentfernen(os::IniFile &ini, int r);

} // namespace zelto::shell
