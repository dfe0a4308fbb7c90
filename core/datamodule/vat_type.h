// The EU member-state index of a two-letter country code: BE 1, BG 2, CZ 3, DK 4, DE 5, EE 6,
// EL 7, ES 8, FR 9, HR 10, IE 11, IT 12, CY 13, LV 14, LT 15, LU 16, HU 17, MT 18, NL 19, AT 20,
// PL 21, PT 22, RO 23, SI 24, SK 25, FI 26, SE 27, UK 28. The EU rates (settings 200 + index),
// the rate keys of consumer sales and the one-stop-shop figures use it.
#pragma once

#include <QString>

namespace zelto::datamodule {

// 0 for a code outside the list.
int eulandindex(const QString &kfz);
// The code of member-state index `index`; empty outside 1..28.
QString eulandkfz(int index);

// EU rates and cost centres share the setting numbers 201 to 228 (cost centre i is 200 + i), and
// files of earlier versions hold both there. An EU rate row is told apart by its description,
// the code of its member state (as seeded and as the EU rates form writes it); a cost-centre row
// carries "Kostenstelle" or "Kostenart, -stelle". Readers and writers of either kind take only
// their own rows, so naming a cost centre never touches a rate and a rate never reads a name.
bool isEuRateRow(int art, const QString &descr);
// The condition on `emd` that keeps the EU rate rows of number :art, with :euland bound to
// eulandkfz(art − 200).
inline constexpr char16_t euRateRowSql[] = u"(art = :art AND descr = :euland)";
// The opposite, for the cost-centre rows of a number: :euland empty keeps every row.
inline constexpr char16_t notEuRateRowSql[] =
    u"(COALESCE(:euland, '') = '' OR COALESCE(descr, '') <> :euland)";

} // namespace zelto::datamodule
