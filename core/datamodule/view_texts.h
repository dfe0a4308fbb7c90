// Display and entry texts of the settings views and of the other data sets of the journal data
// module: text macros, cost centres and types, account groups and classes, currencies, statement
// positions, filing proofs, payment orders and the dunning list. Each function attaches its
// handlers to the fields of an open data set; the data module calls it when the data set opens.
#pragma once

#include <QString>

#include <functional>

namespace zelto::db {
class DataSet;
}

namespace zelto::datamodule {

class TD_C1;

// The views of `EMD` that show one number range each.
enum class SettingsView { TM, KS, KA, KtoGr, KtoKl };
// `Art` as the number within the range, `TextB` as the memo text.
void wireSettingsViewTexts(db::DataSet &view, SettingsView kind);
// The cost-centre and cost-type views leave out the rows of other kinds that share their
// numbers: the EU rates (vat_type.h), the partner and parent records and the business id
// (partner_records.h). Set before the view opens.
void hideSharedNumberRows(db::DataSet &view);
// `WertA` of the foreign currencies (`WAEHRUNGEN`, relative to the system currency valid today)
// or of the system currency history (`SYSWAEHRUNG`, shown as its inverse).
void wireCurrencyTexts(db::DataSet &view, TD_C1 &c1, bool systemCurrency);
// The name of standard group `group` of statement positions (0 "---"; empty outside 0..72).
QString standardgruppenname(int group);
// `BIL`: `Standard` by name, `Kurz` and `Text` with "§".
void wireBilTexts(db::DataSet &bil);
// `FATexte`: `Art` and `Belegart` by name.
void wireFaTexteTexts(db::DataSet &faTexte);
// `DTA`: `Betrag` in the system currency valid now with its name, `MRef` without the status.
void wireDtaTexts(db::DataSet &dta, TD_C1 &c1);
// `MAHN`: the reference text of `Re`, the stage letters of `Mahnart`, and the calculated fields
// `Kundenname`, `Tage`, `Mahnbetrag`, `Mahnart` and `mahndatum` of the current stage.
void wireMahnTexts(db::DataSet &mahn, TD_C1 &c1);

// `KLISTE` of the account picker: `Saldo` as `saldotext` of the balance times `faktor()` (the
// picker's display currency), `Letztebuchung` "nicht benutzt" when not positive.
void wireAccountPickerTexts(db::DataSet &kliste, std::function<double()> faktor);
// `OPLISTE` of the open-item windows: `offen` as `saldotext` of the amount times `faktor()` (the
// window's currency), a due date before 1980 (the running account's) as "täglich".
void wireOplisteTexts(db::DataSet &opliste, std::function<double()> faktor);
// The VAT automatic of a chart row by its position (`ea` or `bp`): 0 "Nicht zugelassen",
// 1 "Vorsteuer" above position 299999 and "Zugelassen" otherwise, 2 "Umsatzsteuer".
QString umsatzsteuerautomatik(int ust, int position);
// `QUERY2` of the standard-chart window: `ust` as its VAT automatic, with the cash-basis position
// `ea` for a cash-basis client (`ea`), else `bp`.
void wireStandardChartTexts(db::DataSet &query2, bool ea);

} // namespace zelto::datamodule
