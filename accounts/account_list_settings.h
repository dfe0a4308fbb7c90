// The choices of the account list `TD_J1` and what follows from them: the window's `Tag` with its
// 20 bits, the condition and order of the account query, and the balance filter of the list's
// rows.
//
// The account query is assembled from fixed fragments only: kind numbers and the summary account
// as an integer. A search condition (account_search.h) replaces the kind condition and brings
// its values as bound parameters.
#pragma once

#include <QString>

#include <array>
#include <utility>

namespace zelto::accounts {

// "Numerisch", "Matchcode", "Bilanzposition".
enum class Kontensortierung { Numerisch, Matchcode, Bilanzposition };
// "Saldo <> 0", "bebucht", "bebucht o. <>0", "alle".
enum class Saldofilter { SaldoUngleichNull, Bebucht, BebuchtOderSaldo, Alle };

// The kinds 0 to 5 of the kind toggles: "System", "Bilanz", "Erfolg", "KK", "Darlehen",
// "Anlagen".
inline constexpr int kontoartenAnzahl = 6;

// The bits of the window's `Tag`, one per button: the sorts, the separation, the six kinds, the
// four balance filters, "Verdichtete Ktn. anzeigen" (set while the button is up), the four
// column groups and the check box "Erfolgsktn. zeitraumbezogen".
namespace kontenlistenbit {
enum Bit {
    Numerisch = 0,
    Matchcode = 1,
    Bilanzposition = 2,
    Separiert = 3,
    ErsteArt = 4,
    SaldoUngleichNull = 10,
    Bebucht = 11,
    BebuchtOderSaldo = 12,
    Alle = 13,
    VerdichteteOben = 14,
    Verwaltungsdaten = 15,
    Benutzungsdaten = 16,
    Verkehrszahlen = 17,
    Saldo = 18,
    ErfolgZeitraum = 19,
};
} // namespace kontenlistenbit

struct KontenlistenEinstellung {
    Kontensortierung sortierung = Kontensortierung::Numerisch;
    bool separiert = false; // "nach Kto-Arten separiert"
    std::array<bool, kontoartenAnzahl> arten{};
    Saldofilter filter = Saldofilter::Alle;
    bool verdichteteAnzeigen = false; // "Verdichtete Ktn. anzeigen" down
    bool verwaltungsdaten = false;
    bool benutzungsdaten = false;
    bool verkehrszahlen = false;
    bool saldo = false;
    bool erfolgZeitraum = false; // "Erfolgsktn. zeitraumbezogen"

    // Bits 0-2 sort, 3 separated, 4-9 kinds, 10-13 filter, 14 "Verdichtete Ktn. anzeigen"
    // inverted (set = up), 15-18 column groups, 19 the check box. A value without a sort or
    // filter bit chooses "Numerisch" or "alle" (one of each is always down).
    static KontenlistenEinstellung ausTag(int tag);
    int tag() const;

    bool operator==(const KontenlistenEinstellung &) const = default;
};

// The value shipped with the window: by number, separated by kinds, "Bilanz" and "Erfolg",
// "bebucht o. <>0", summarised accounts hidden, "Verkehrszahlen".
inline constexpr int kontenlisteStandardTag = 151657;

// "WHERE (ktoart in (1,2))AND(vkto=0)" and its variants; empty for no condition.
// `verdichtungskto` 0 is "gleichgültig".
QString kontenWherestring(const std::array<bool, kontoartenAnzahl> &arten, bool verdichteteAnzeigen,
                          int verdichtungskto);
// "ORDER BY ktoart, ktonr" and its variants.
QString kontenOrderbystring(Kontensortierung sortierung, bool separiert);
// The summary account of an item of the summary-account box: the number before the first blank,
// 0 for "gleichgültig" or anything that is no number.
int verdichtungskontoAusEintrag(const QString &eintrag);
// Whether a row with these period figures passes the filter; zero means within 0.0049.
bool saldofilterLaesstDurch(Saldofilter filter, double aende, double asoll, double ahaben);

// The period the list opens with: from the start of the open fiscal year `wjstart` to the end of
// the month of `heute`, kept within the open fiscal year (after a year-end closing today may lie
// before its start, and a late list after its end). First and last day.
std::pair<int, int> kontenlistenZeitraum(int wjstart, int heute);

} // namespace zelto::accounts
