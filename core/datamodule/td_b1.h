// `TD_B1`, the journal data module: the data sets through which the windows read and edit the
// journal `J` and the accounts `K`, the state of the booking being entered, and the event handlers
// that carry the booking rules of the journal.
//
// One instance exists while a client is open, reached through `D_B1` (empty otherwise). It is
// created right after `TD_C1` was opened and before the main window, and freed after the main
// window and before `TD_C1`. Every writer of the journal goes through `J`: program-driven bulk
// writers set `einlesen` around their appends.
//
// The class is split by topic: td_b1.cpp (creation, data sets, `postall`, `SetJournalsatz`),
// new_journal_row.cpp (the defaults of a new row, the document-date entry and check, the
// announcement of entered accounts, the position after an abandoned new row, `beleginkrement`),
// journal_grid_locks.cpp (the debit and credit column locks of the entry grid).
#pragma once

#include "core/datamodule/journal_row.h"
#include "platform/db/table.h"

#include <QString>

#include <vector>

namespace zelto::datamodule {

class TD_C1;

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
    // Every table data set of the module, in declaration order.
    std::vector<db::Table *> tables();

    // Posts every table data set in edit or insert state (a failing one is left as it is and the
    // next one taken), then refreshes every open table of `TD_C1`: operations that work on the
    // tables directly call it first.
    void postall();
    // `js` from the current row of `J`; the summary accounts of both sides, both 0 when equal.
    void SetJournalsatz(TJournalsatz &js);
    // The document number that follows `s`, right-aligned in 6 characters. A number that would
    // need more than 6 characters gives the empty text: the user types the next one.
    static QString beleginkrement(const QString &s);
    // The debit and credit columns of the main window's grid (journal_grid_locks.cpp): both
    // editable outside a compound booking; inside one a row with a debit account loses its credit
    // account and column, and at least the debit column stays editable.
    void sollhaben();
    void sollhabenvalidate();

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

private:
    void D_B1Create();
    void wireEvents();
    // Labels, required flags and field events of `J`, once its fields exist.
    void JAfterOpen(db::DataSet &dataSet);
    void openIfExists(db::Table &table);

    TD_C1 &m_c1;
    double sb_saldendifferenz = 0;
    TJournalsatz storebusa;
    int lastbelegdatum = 0; // day number: the default date of a new row
    bool neuerrecord = false;
};

// The open client's journal data module; empty while no client is open.
inline TD_B1 *D_B1 = nullptr;

} // namespace zelto::datamodule
