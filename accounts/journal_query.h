// What the journal window `TD_L1` runs on the journal: its 15 columns, its order and column set
// kept in the window's `Tag`, the range condition by counter, document date or document number,
// the order clause, and the statement of the journal query `JA`.
//
// The statement is assembled from fixed clause texts; range bounds and search values travel only
// as bound values (sql_condition.h).
#pragma once

#include "accounts/sql_condition.h"

#include <QString>

#include <array>
#include <stdexcept>

namespace zelto::accounts {

enum class Journalreihenfolge {
    Buchungsnummer, // journal counter
    Belegdatum,     // document date
    Beleg,          // document number
    Keine,          // from a stored `Tag` without an order bit: behaves as `Beleg`
};

inline constexpr int journalspaltenAnzahl = 15;

struct Journalspalte {
    const char16_t *menue; // entry of "&Anzeige"
    const char16_t *feld;  // field of `J`
    const char16_t *titel; // grid title
    int gewicht;           // relative width, and the least width in pixels
    bool mindestbreite;    // "Erfolgsrechnung" and "Kommentar" have none
    int druckbit;          // bit in `spalten` of the print
};

// The columns in their fixed order (grid and print).
const std::array<Journalspalte, journalspaltenAnzahl> &journalspalten();

struct JournalEinstellung {
    Journalreihenfolge reihenfolge = Journalreihenfolge::Belegdatum;
    std::array<bool, journalspaltenAnzahl> spalten{};

    // Bits 1, 2, 4 the order; 8 to 131072 the columns in table order.
    static JournalEinstellung ausTag(int tag);
    int tag() const;
    // The `spalten` of the print: the sum of the print bits of the checked columns.
    int druckspalten() const;
};

// A new user: order by document date; "Buchungsnummer", "Belegdatum", "Beleg", "Sollkonto",
// "Habenkonto", "Nettobetrag", "Steuersatz", "Steuerbetrag", "Sollkonto (Steuer)", "Habenkonto
// (Steuer)", "Kommentar".
inline constexpr int journalStandardTag = 191466;

// A range text that cannot be converted for the query: no whole number in counter order, no
// date in date order.
struct Bereichsfehler : std::runtime_error {
    enum class Art { Buchungsnummer, Datum };
    Bereichsfehler(Art a, QString t) : std::runtime_error("Bereichsfehler"), art(a), text(t) {}
    Art art;
    QString text; // as typed
};

// "\"<text>\" ist keine gültige Buchungsnummer!"
QString keineBuchungsnummerText(const QString &text);

// `text` left-padded with blanks to 6 characters; 6 or more characters stay as they are.
QString belegformat(const QString &text);
// The label before the range fields: "Buchungsnummern", "Zeitraum" or "Belege".
QString bereichsbeschriftung(Journalreihenfolge r);
// A range field repaired for the order: in counter order a date or a text that is no whole
// number becomes the last counter; in date order a text that is no date becomes today's date;
// otherwise unchanged.
QString bereichsfeldPruefen(Journalreihenfolge r, const QString &text, int letzterZaehler,
                            int heute);
// The two bounds of a counter range (whole numbers) or a date range (day numbers); throws
// Bereichsfehler for a counter that is no whole number or a text that is no date. Document ranges
// have no numeric bounds.
struct Bereichsgrenzen {
    int von = 0;
    int bis = 0;
};
Bereichsgrenzen bereichsgrenzen(Journalreihenfolge r, const QString &von, const QString &bis);
// The range condition, both bounds included (dates as whole days); throws as `bereichsgrenzen`.
SqlBedingung bereichsbedingung(Journalreihenfolge r, const QString &von, const QString &bis);
// "ORDER BY zaehler", "ORDER BY belegdatum, zaehler", "ORDER BY beleg, belegdatum".
QString journalOrderby(Journalreihenfolge r);
// "SELECT * FROM J [WHERE <condition>] <order>".
QString journalSql(const SqlBedingung &bedingung, const QString &orderby);

} // namespace zelto::accounts
