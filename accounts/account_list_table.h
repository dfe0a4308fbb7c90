// The work table `ANSWER4` of the account list: one row per listed account with its period
// figures (opening balance, debit and credit turnover, closing balance), and the texts the list
// shows for its fields.
//
// The table is re-created at every rebuild with its fields in a fixed order and filled in one
// transaction, in the order of the account query; the rows keep that order (no index). Amounts
// are stored in book units, rounded so that they have the currency decimals in the display
// currency.
#pragma once

#include "accounts/sql_condition.h"

#include "platform/db/table_def.h"

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::db {
class DataSet;
}

namespace zelto::accounts {

// `ANSWER4`: ktonr, ktoart, bezeichnung, aktivbilpos, passivbilpos, klasse, erstebuchung,
// letztebuchung, saldo, matchcode, kalkulation, aanfang, asoll, ahaben, aende, bilpos.
const db::TableDef &answer4Layout();

// One row of the list: the fields of an account as the account query and `ANSWER4` name them.
struct Kontenlistenzeile {
    int ktonr = 0;
    int ktoart = 0;
    QString bezeichnung;
    int aktivbilpos = 0;
    int passivbilpos = 0;
    int klasse = 0;
    int erstebuchung = 0;
    int letztebuchung = 0;
    double saldo = 0;
    QString matchcode;
    int kalkulation = 0;
    double aanfang = 0;
    double asoll = 0;
    double ahaben = 0;
    double aende = 0;
    int bilpos = 0;
};

// The current row of a data set with those fields.
Kontenlistenzeile kontenlistenzeile(const db::DataSet &ds);

// The text of the clearing row that keeps the sums of opening and closing balances when income
// accounts show only the result of the period.
inline const QString verrechnungErfolgskonten = QStringLiteral("Verrechnung Erfolgskonten");

struct Kontenlistenlauf {
    // The condition of the account query with "WHERE" (empty for none) and the values of its
    // placeholders (a search condition brings them).
    QString wherestring;
    QVariantMap werte;
    QString orderbystring;
    int von = 0; // day numbers; not reordered
    int bis = 0;
    double waehrungsfaktor = 1;
    // Income accounts show only the result of the period ("Erfolgsktn. zeitraumbezogen").
    bool erfolgZeitraum = false;
};

// Rebuild of `ANSWER4` on the books of `c1` (no data set may have it open):
//   1. the account query with its condition and order;
//   2. per account the period figures: its current balance as opening and closing balance when
//      its last booking lies before the period, else those of `getumsdata` (closing entries
//      included; `getumsdatenliste` reads them for all accounts at once); each rounded in the
//      display currency;
//   3. with `erfolgZeitraum` income accounts get opening 0 and closing = debit - credit; what
//      that takes away from the sums of opening and closing balances goes into one clearing row
//      at the end when it is not zero;
//   4. the table re-created and filled, all in one transaction.
void kontenlisteAufbauen(datamodule::TD_C1 &c1, const Kontenlistenlauf &lauf);

// Display texts of the list's fields.
// The account number followed by " S", " B", " E", " K", " D" or " A" for the kinds 0 to 5;
// empty for the clearing row (number 0).
QString kontonummerText(int ktonr, int ktoart);
// The grid's balance position: for kinds 1, 3 and 4 `bilpos`, or asset and liability position
// joined by "/" when `bilpos` is not positive; for kinds 2 and 5 the asset position; else empty.
QString bilanzpositionText(int ktoart, int bilpos, int aktivbilpos, int passivbilpos);
// The printed balance position: for kinds 1, 3 and 4 the asset position when both are equal,
// else both joined by "/", the one equal to `bilpos` first; for kinds 2 and 5 the asset
// position; else empty.
QString bilanzpositionDrucktext(int ktoart, int bilpos, int aktivbilpos, int passivbilpos);
// "nicht benutzt" for a date that is not positive.
QString buchungsdatumText(int datum);

} // namespace zelto::accounts
