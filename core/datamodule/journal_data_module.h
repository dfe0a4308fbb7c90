// `TD_B1`, the journal data module: the data sets through which the windows read and edit the
// journal `J` and the accounts `K`, the state of the booking being entered, and the event handlers
// that carry the booking rules of the journal.
//
// One instance exists while a client is open, reached through `D_B1` (empty otherwise). It is
// created right after `TD_C1` was opened and before the main window, and freed after the main
// window and before `TD_C1`. Every writer of the journal goes through `J`: program-driven bulk
// writers set `einlesen` around their appends.
//
// The class is split by topic: journal_data_module.cpp (creation, data sets, `postall`,
// `SetJournalsatz`), journal_data_sets.cpp (the further data sets: lists, views over the settings
// store, VAT tables), new_journal_row.cpp (the defaults of a new row, the document-date entry and
// check, the announcement of entered accounts, the position after an abandoned new row,
// `beleginkrement`), posting_rules.cpp (the gate before a row is stored), vat_automatic.cpp
// (`ustautomatik`), row_changes.cpp (edit and delete rules), compound_booking.cpp (compound
// bookings).
#pragma once

#include "core/datamodule/journal_row.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zelto::datamodule {

class TD_C1;
class VatTableRules;

class TD_B1 {
public:
    // `D_B1Create` on the open client module `c1`; registers the module as `D_B1`.
    explicit TD_B1(TD_C1 &c1);
    // Closes every data set and clears `D_B1`.
    ~TD_B1();
    TD_B1(const TD_B1 &) = delete;
    TD_B1 &operator=(const TD_B1 &) = delete;

    TD_C1 &c1() const { return m_c1; }

    // The journal (on `Zaehler`) and the accounts (on `Ktonr`).
    db::Table J;
    db::Table K;
    // The further data sets (journal_data_sets.cpp). Only `KLISTE`, `DTA` and `BM` are opened here;
    // the windows open the others. `JA` gets its SQL from the journal window.
    db::Query JA;
    db::Table J2;
    db::Table K2;
    db::Table KLISTE;
    db::Query KTNLISTE;
    db::Query KTNANZAHL;
    db::Table KTNLISTE1; // the work table `ANSWER4`: accounts with their turnovers
    db::Table KTOBLATT;
    db::Query QUERY2;
    db::Query OPLISTE;
    db::Table MAHN;
    db::Table DTA;
    db::Table BM;
    db::Table FATexte;
    db::Table BIL; // rows are only edited: a new row is dropped at once, a delete refused
    // Views over number ranges of the settings store `EMD`.
    db::Table TM; // text macros 800..899; rows are only edited
    db::Table WAEHRUNGEN;
    db::Table SYSWAEHRUNG;
    db::Table KS; // cost centres 200..499
    db::Table KA; // cost types 500..799
    db::Table KtoGr;
    db::Table KtoKl;
    // VAT tables, with their rules in `vatTables()`. `USTST` shows the rates of one rate key
    // (`vatTables().setTag`); `USTBMKTN` shows the accounts of the current row of `USTCASES`.
    db::Table USTST;
    db::Table USTCASES;
    db::Table USTBMKTN;
    db::Table USTSAKTN;
    VatTableRules &vatTables() { return *m_vatTables; }
    // Every table data set of the module, in declaration order.
    std::vector<db::Table *> tables();
    // Every data set of the module (tables and queries), in declaration order.
    std::vector<db::DataSet *> dataSets();

    // Posts every table data set in edit or insert state (a failing one is left as it is and the
    // next one taken), then refreshes every open table of `TD_C1`: operations that work on the
    // tables directly call it first.
    void postall();
    // `js` from the current row of `J`; the summary accounts of both sides, both 0 when equal.
    void SetJournalsatz(TJournalsatz &js);
    // The document number that follows `s`, right-aligned in 6 characters. A number that would
    // need more than 6 characters gives the empty text: the user types the next one.
    static QString beleginkrement(const QString &s);
    // The document number of the journal's current row; empty without one (payment_orders.cpp).
    QString JBeleg();

    // Event handlers of `J` (wired at creation).
    void JNewRecord(db::DataSet &dataSet);
    void JBelegdatumSetText(db::Field &field, const QString &text);
    void JBelegdatumValidate(db::Field &field);
    void JSollValidate(db::Field &field);
    void JHabenValidate(db::Field &field);
    void JBeforeCancel(db::DataSet &dataSet);
    void JAfterScroll(db::DataSet &dataSet);
    // State of the booking being entered.
    bool einlesen = false; // a program-driven bulk posting appends rows
    bool systembuchung = false;
    bool stornierenbuchung = false;
    bool makrobuchung = false; // a macro line that is not the last one
    bool automatik = false;    // the new-row rule or the account automatic is running
    qint32 sb_merker = -1;     // first counter of the compound booking being entered
    bool sphsenden = false;
    TJournalsatz aktuellbusa;
    qint32 appendnr = -1; // counter of an abandoned new last row
    quint16 kombiustart = 0;
    QString erfvg;
    qint16 erfart = 0;
    qint16 bmih = 0;
    quint16 vg = 0;
    bool saldenneubuchen = false;
    bool jainprocess = false; // the year-end closing appends its rows

    // Booking rules of a posted row. A row, the reversal of its previous version, its ledger
    // updates and its change log are stored in one transaction, opened in `JBeforePost` and
    // committed in `JAfterPost`; a refusal or a failed store rolls all of it back.
    void JBeforePost(db::DataSet &dataSet);
    void JAfterPost(db::DataSet &dataSet);
    void JBeforeEdit(db::DataSet &dataSet);
    void JBeforeDelete(db::DataSet &dataSet);
    void JAfterDelete(db::DataSet &dataSet);
    // Completes the VAT fields of `js`; `umkehrung` 1 for a reversal image (and every row posted
    // while `systembuchung` is set). A row whose VAT cannot be determined is refused with its
    // message and db::Abort.
    void ustautomatik(TJournalsatz &js, quint8 umkehrung, qint16 bmimhaben);
    // Discards an unfinished compound booking: its rows are deleted, their postings reversed.
    void sbaufraeumen();
    // Column locks of the main window's debit (3) and credit (4) columns.
    void sollhaben();
    void sollhabenvalidate();
    // Rows a bulk writer (`einlesen`) had refused, one line each, for the error log the writer
    // shows when it is done; the writer empties it before it starts.
    QStringList einlesefehler;

    // Account rules of `K` (account_rules.cpp): defaults of a new account, derived flags and
    // groups, matchcode, the loan row of a loan account; attached by `wireAccountRules`.
    void KNewRecord(db::DataSet &dataSet);
    void KBeforePost(db::DataSet &dataSet);
    void KAfterPost(db::DataSet &dataSet);
    void KBeforeDelete(db::DataSet &dataSet);
    void KVKTOValidate(db::Field &field);
    // Display and entry texts of the fields of `J` and `K` (field_display.cpp), attached when
    // the data sets open.
    void wireJournalTexts(db::DataSet &dataSet);
    void JCalcFields(db::DataSet &dataSet);
    void wireAccountTexts(db::DataSet &dataSet);

private:
    void wireBookingRules();
    // The compound-booking rule for a new row about to be posted.
    void sammelbuchung(TJournalsatz &r);
    // Ends a post that refuses the row: the message (an error, or an information with
    // `hinweis`; none unless `zeigen`), a line in `einlesefehler` during a bulk writer, then
    // db::Abort. `verwerfen` drops the pending row instead of showing a message.
    [[noreturn]] void verweigern(db::DataSet &dataSet, const QString &text, bool zeigen = true,
                                 bool hinweis = false);
    [[noreturn]] void verwerfen(db::DataSet &dataSet, const QString &grund);
    void einlesefehlerMelden(const QString &grund);
    void buchungsregeln(db::DataSet &dataSet);
    // The reversal image of a posted row: sides, tax accounts and summary accounts exchanged,
    // bit 8 added to its bits.
    static TJournalsatz umkehrbild(const TJournalsatz &js);
    void wireAccountRules();
    void D_B1Create();
    void wireEvents();
    // Labels, required flags and field events of `J`, once its fields exist.
    void JAfterOpen(db::DataSet &dataSet);
    void openIfExists(db::Table &table);
    // Orders, filters, calculated fields and events of the further data sets.
    void D_B1DataSets();
    void WAEHRUNGENNewRecord(db::DataSet &dataSet);
    void SYSWAEHRUNGNewRecord(db::DataSet &dataSet);
    // A new cost centre (200..499) or cost type (500..799) takes the lowest free number, one that
    // no row of the range uses, EU rate rows included.
    void freieNummerAnlegen(db::DataSet &dataSet, int von, int bis);
    // Limits `USTBMKTN` to the key of the current VAT case (none without one).
    void ustbmktnAufFall();

    TD_C1 &m_c1;
    double sb_saldendifferenz = 0;
    TJournalsatz storebusa;
    int lastbelegdatum = 0; // day number: the default date of a new row
    bool neuerrecord = false;
    // The transaction of the row being posted or deleted, from its before- to its after-event.
    std::unique_ptr<db::Transaction> m_buchung;
    // The accounts of a reversal posted in that transaction (with the reversed row's date) and
    // of the row posted after it (0): their open items and last booking dates are brought in
    // line with the journal once the row is stored or deleted.
    QHash<int, int> m_abzugleichen;
    void umkehrungVormerken(const TJournalsatz &js, bool umkehrung);
    void abgleichen();
    std::unique_ptr<VatTableRules> m_vatTables;
};

// The open client's journal data module; empty while no client is open.
inline TD_B1 *D_B1 = nullptr;

} // namespace zelto::datamodule
