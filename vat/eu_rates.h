// The EU VAT rates per member state as the dialog "MWSt-Sätze in der EU" edits them: one settings
// row per state and valid-from date under number 200 + the state's index (201 to 228), the
// standard rate as a fraction in `WertA` and the reduced rate as German number text of a fraction
// in `TextA` ("0,08"), whatever the locale. Cost centres share those numbers: only rate rows
// (`isEuRateRow`) are read or written here. The grid shows the rates in percent.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::vat {

// "BE Belgien" to "UK Vereinigtes Königreich" in the order of their index 1 to 28; the
// United Kingdom stays for bookings of earlier years.
const QStringList &euLaender();
// The index of a list text by its first two letters; 0 for any other text.
int euLandindex(const QString &text);

// One row of the grid: the date and the two rates in percent, as texts.
struct EuSatzzeile {
    QString ab;
    QString allgemein;
    QString ermaessigt;
};
// The stored rows of state `index`, oldest first. The reduced rate falls back to the standard
// rate when its text is no number.
std::vector<EuSatzzeile> euSaetzeLesen(datamodule::TD_C1 &c1, int index);

// Why the rows of a state cannot be stored: the row (from 0) whose date is no date although it
// has rates, or whose rates are missing or unreadable although it has a date.
struct EuSatzfehler {
    enum Art { KeinDatum, KeinSatz } art;
    int zeile;
    QString text;
};
// Stores the rows of state `index` in one step: a row of an existing date overwrites that row, any
// other adds one; empty rows are passed over; stored rows are never deleted. Nothing is stored
// when a row is at fault.
std::optional<EuSatzfehler> euSaetzeSpeichern(datamodule::TD_C1 &c1, int index,
                                              std::span<const EuSatzzeile> zeilen);

} // namespace zelto::vat
