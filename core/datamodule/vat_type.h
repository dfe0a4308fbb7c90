// The EU member-state index of a two-letter country code: BE 1, BG 2, CZ 3, DK 4, DE 5, EE 6,
// EL 7, ES 8, FR 9, HR 10, IE 11, IT 12, CY 13, LV 14, LT 15, LU 16, HU 17, MT 18, NL 19, AT 20,
// PL 21, PT 22, RO 23, SI 24, SK 25, FI 26, SE 27, UK 28. The EU rates (settings 200 + index),
// the rate keys of consumer sales and the one-stop-shop figures use it.
#pragma once

#include <QString>

namespace zelto::datamodule {

// 0 for a code outside the list.
int eulandindex(const QString &kfz);
// EU rates and cost centres share the setting numbers 201 to 228 (cost centre i is 200 + i), and
// files of earlier versions hold both there. A rate row always has its valid-from date (seeded
// from 2015, the EU rates dialog asks for one); a cost-centre row has none, or carries the
// description its writers give it ("Kostenstelle" from the migration, "Kostenart, -stelle" from
// `setkaks`). Readers and writers of either kind take only their own rows, so naming a cost
// centre never touches a rate and a rate never reads a name. The views of cost centres use the
// same test.
bool isEuRateRow(int art, double ab, const QString &descr);
// The SQL form of the test on `emd`, for the rows of number :art.
inline constexpr char16_t euRateRowSql[] =
    u"(art = :art AND art BETWEEN 201 AND 228 AND COALESCE(ab, 0) > 0 AND "
    u"COALESCE(descr, '') NOT IN ('Kostenstelle', 'Kostenart, -stelle'))";
// The opposite: the cost-centre (or other) rows of number :art.
inline constexpr char16_t notEuRateRowSql[] =
    u"(art = :art AND NOT (art BETWEEN 201 AND 228 AND COALESCE(ab, 0) > 0 AND "
    u"COALESCE(descr, '') NOT IN ('Kostenstelle', 'Kostenart, -stelle')))";

} // namespace zelto::datamodule
