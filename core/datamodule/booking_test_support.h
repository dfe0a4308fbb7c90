// A client for the tests of the booking rules: a small chart with customers, suppliers, revenue,
// purchase, bank, tax and imputed accounts, the VAT rates and tax accounts of the cases used, and
// the journal data module on it. Rows are entered the way the main window enters them: the
// account automatic sets the VAT type of the pair before the row is posted.
//
// `neuaufbau` reposts every journal row into an emptied ledger and returns that ledger without
// keeping it (the work is rolled back): what the ledger must look like for the journal as it is.
#pragma once

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_entry_controls.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/scripted_vat_queries.h"
#include "core/datamodule/test_client.h"
#include "platform/ui/window_messages.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace zelto::datamodule {

// Balances, monthly turnovers and open amounts per personal account, as sorted text lines:
// "K <account> <balance> <opening value>", "U <account> <year>/<month> <debit> <credit>
// <closing>", "OP <account> <open amount>"; zero lines are left out, amounts with 2 decimals.
QStringList ledgerLines(db::Database &books);
// Every field of every row of `K`, `KUMSATZ` and `OP` in key order, one line a row; floating
// values with 2 decimals (the amounts are cents, and two sums of them in another order may differ
// in the last bits).
QStringList ledgerFields(db::Database &books);
// The same with floating values to the last bit: for comparing two ways of posting that must
// give identical books.
QStringList ledgerBits(db::Database &books);

// The main window as the booking rules see it: the entry controls, the messages it receives.
class StandInEntryWindow : public QObject,
                           public JournalMainWindow,
                           public JournalEntryControls,
                           public ui::WindowMessageReceiver {
public:
    StandInEntryWindow();
    ~StandInEntryWindow() override;

    QObject *messageTarget() override { return this; }
    void setBelegSpaltenEditierbar(bool editierbar) override;
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
    void windowMessage(const ui::WindowMessage &message) override { nachrichten << message.id; }

    bool smartstornoGesperrt() override { return gesperrt; }
    bool splitwindowSichtbar() override { return panel; }
    void splitwindowZeigen(bool sichtbar) override { panel = sichtbar; }
    void splitsaldoZeigen(const QString &betrag, const QString &seite) override
    {
        saldo = betrag + u' ' + seite;
    }
    double AWaehrungsfaktor() override { return faktor; }
    bool spalteEditierbar(int spalte) override { return editierbar[spalte]; }
    void setSpalteEditierbar(int spalte, bool wert) override { editierbar[spalte] = wert; }

    bool gesperrt = false;
    bool panel = false;
    QString saldo;
    double faktor = 1;
    bool editierbar[5] = {true, true, true, true, true};
    QList<int> nachrichten;
};

// One row as a test enters it.
struct Eingabe {
    int soll = 0;
    int haben = 0;
    double brutto = 0;
    double satz = 0;
    QString kommentar = {};
    double netto = 0;
    int datum = 0; // 0: the fixture's date
};

class BookingTest : public OpenClientTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window's account automatic for the accounts of the current row.
    void kontenautomatik();
    // Appends the row and posts it; false when the rules refused it (the row is then cancelled).
    bool buchen(const Eingabe &eingabe);
    // Puts the row with counter `zaehler` into edit state; false when the edit was refused.
    bool bearbeiten(int zaehler);
    // Sets the fields of a row in edit or insert state.
    void setzen(const Eingabe &eingabe);
    // Posts the row being edited; false when it was refused or failed (the row is then left as
    // the rules left it).
    bool speichern();
    double k(int kto, const QString &feld = QStringLiteral("Saldo"));
    QVariant j(int zaehler, const QString &feld);
    QStringList ledger() { return ledgerLines(module->books()); }
    QStringList neuaufbau();
    // Every field of the ledger as it is, and as the program's rebuilds (`saldenneubuchen`,
    // `OPOSneubuchen`) make it from the journal; the rebuilds are rolled back.
    QStringList buecher() { return ledgerFields(module->books()); }
    QStringList neugebucht();

    int datum = 0;
    std::unique_ptr<TD_B1> b1;
    ScriptedVatQueries queries;
};

} // namespace zelto::datamodule
