// The importers on hostile files: mutations of valid booking files, customer and supplier files
// and Trevo booking batches. After every run the ledger must equal its rebuild from the journal,
// no run may ask the user a question per line, and none may crash or hang. Each run is rolled
// back afterwards, so every case starts from the same books.
#include "core/datamodule/client_data_module.h"
#include "exchange/datev/datev_test_client.h"
#include "exchange/text/text_import_run.h"
#include "fuzz/mutator.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"
#include "shell/trevo_link.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::fuzz {
namespace {

// The case counts also set the lower bounds at the end of the tests: each test wants more than a
// tenth of its count taken as lines.
constexpr int bookingCases = 1500;
constexpr int partnerCases = 1000;
constexpr int trevoCases = 1500;

// Columns are date, booking number, debit, credit, amount, tax rate and text, as the test's
// connections name them. The amounts mix decimal point, decimal comma, a thousands point and
// quotes. The three lines numbered 5 belong together: 30.00 in debit against 20.00 and 10.00 in
// credit, with 0 for the absent account. `caseFile` draws lines singly, so such a group can arrive
// incomplete.
const QList<QByteArray> bookingLines = {
    "05.03.2024;1;1200;8400;119.00;19;Kasse",
    "05.03.2024;2;4500;1200;50,50;0;Porto",
    "06.03.2024;3;10000;8400;1.190,00;19;Rechnung 4711",
    "07.03.2024;4;3400;70000;100.00;7;Ware aus Österreich",
    "08.03.2024;5;4500;0;30.00;0;Miete",
    "08.03.2024;5;0;1200;20.00;0;Bank",
    "08.03.2024;5;0;1776;10.00;0;Rest",
    "09.03.2024;6;1200;10000;\"119,00\";;Zahlung",
};

// Eleven columns, matching the connections of the partner test. 37040044 is the bank code that
// `SetUp` enters in the bank table; the IBAN comes once beside an account number and once alone.
const QList<QByteArray> partnerLines = {
    "10001;H;Meier;Hans;12345;Berlin;;;;;",
    "70001;Herr;Meier;Hans;12345;Berlin;;;;;",
    "10002;7;Müller;;;;;;;;",
    "10005;F;Bau GmbH;;;;532013000;37040044;;;Zahlt [spät]",
    "10006;F;Bau AG;;;;1;37040044;DE02120300000000202051;;",
    "10000;F;Bestandskunde AG;;;;;;DE02120300000000202051;;",
};

const QList<QByteArray> trevoLines = {
    "05.03.2024;1;1200;8400;119,00;19;;Kasse;;",
    "05.03.2024;2;4500;1200;50.50;0;;Porto;A0S0;",
    "06.03.2024;3;10000;8400;1190;19;x;Rechnung 4711;;",
    "07.03.2024;4;3400;70000;100,00;7;;Ware;;",
};

// The dates include the days just before and after 2024, the year of the lines, and its leap day.
// The two byte pairs are umlauts in different encodings, so a spliced file can mix both.
const QList<QByteArray> vocabulary = {
    ";",    "0",    "\r\n",       "\n",         "\"",         "-",        ",",
    ".",    "9000", "9999",       "1406",       "3806",       "70000",    "10000",
    "8400", "4500", "31.12.2023", "29.02.2024", "01.01.2025", "1.000,00", "-119,00",
    "19",   "7",    "16",         "\xe4\xf6",   "\xc3\xa4",   "\t",       "DE02120300000000202051",
};

// Any file of some of the lines, in any order, mutated.
QByteArray caseFile(Mutator &mutator, const QList<QByteArray> &lines, const QByteArray &end)
{
    // Takes one to five lines, repeats possible, so a booking can come twice or lose its
    // counterpart before a single byte is changed.
    QByteArray file;
    const int count = 1 + mutator.below(5);
    for (int i = 0; i < count; ++i)
        file += lines[mutator.below(int(lines.size()))] + end;
    return mutator.mutate(file);
}

// Answers every VAT question with the dialog's opening state: a Trevo batch is posted like typed
// bookings, which ask.
class OpeningStateVatQueries : public datamodule::VatQueries {
public:
    // `previous_` is bound in the initialiser, before the body installs this object; the other way
    // round it would refer to itself and the destructor would restore nothing.
    OpeningStateVatQueries() : previous_(datamodule::vatQueries())
    {
        datamodule::setVatQueries(this);
    }
    ~OpeningStateVatQueries() override { datamodule::setVatQueries(&previous_); }
    datamodule::ErwerbAntwort innergemeinschaftlicherErwerb(double) override { return {}; }
    datamodule::Erwerb13bAntwort erwerb13b(double) override { return {}; }
    int steuerfreierUmsatz() override { return 0; }
    int steuerfreieEuLieferung() override { return 0; }

private:
    datamodule::VatQueries &previous_;
};

// Counts the questions of a run and answers each with its default button; notices pass.
class CountingDialogs : public ui::Dialogs {
public:
    CountingDialogs() : previous_(ui::dialogs()) { ui::setDialogs(this); }
    ~CountingDialogs() override { ui::setDialogs(&previous_); }
    ui::Button message(const ui::Message &m) override
    {
        // A notice with a single button is no question. A confirmation counts whatever its buttons
        // are, and so does a message that offers a choice.
        if (m.kind == ui::MessageKind::Confirmation || ui::offeredButtons(m).size() > 1)
            ++questions;
        return m.defaultButton;
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override
    {
        // An empty optional answers this and the following dialogs without a value, so a run that
        // asks does not wait for a user.
        ++questions;
        return std::nullopt;
    }
    std::optional<int> choose(const QString &, const QString &, const QStringList &, int) override
    {
        ++questions;
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const ui::SaveFileQuestion &) override
    {
        ++questions;
        return std::nullopt;
    }
    std::optional<QString> openFileName(const ui::OpenFileQuestion &) override
    {
        ++questions;
        return std::nullopt;
    }
    std::optional<QString> folderName(const ui::FolderQuestion &) override
    {
        ++questions;
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(const QString &, const QColor &) override
    {
        ++questions;
        return std::nullopt;
    }
    int questions = 0;

private:
    ui::Dialogs &previous_;
};

class ImporterFuzzTest : public exchange::testing::DatevClientTest {
protected:
    void SetUp() override
    {
        DatevClientTest::SetUp();
        // Inserted outside the `probe` transactions, so the bank stays for all cases of a test
        // while the changes of each run go.
        module->books().exec(u"INSERT INTO "_s + module->IBK.tableName() +
                             u" (BLZ, BIC) VALUES ('37040044', 'COBADEFFXXX')"_s);
    }

    // Runs `run` on the books and checks them afterwards; then the books are put back.
    template <typename Run> void inRolledBackRun(Run &&run)
    {
        {
            // Nothing commits `probe`: leaving the inner block destroys it and undoes the run. The
            // comparison has to stand inside the block, while the bookings of the run still exist.
            db::Transaction probe(module->books());
            run();
            ASSERT_EQ(ledger(), neuaufbau());
        }
        // The open data sets may still hold rows of the undone run, so they are reread after the
        // block, once the rollback is complete.
        b1->J.refresh();
        module->K.refresh();
    }

    void textRun(exchange::Dateiklasse klasse, const QByteArray &file,
                 const QStringList &verbindungen)
    {
        const QString pfad = ordner + u"/fall.txt"_s;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
        // Closed before the import, so that buffered bytes are written when the file is opened
        // again by its path.
        f.close();
        exchange::ImportLauf lauf;
        lauf.klasse = klasse;
        lauf.einstellungen.verbindungen = verbindungen;
        lauf.einstellungen.trenner = u";"_s;
        // The case files have no heading line; their first line is data like the others.
        lauf.ersteZeileDaten = true;
        // Local to one run, so each case starts counting at 0.
        CountingDialogs dialogs;
        inRolledBackRun([&] { taken += exchange::dateieinlesen(*b1, pfad, lauf).genommen; });
        // Only the one question at the end of a run (changed bank connections) may be asked.
        EXPECT_LE(dialogs.questions, 1);
    }

    int taken = 0; // lines taken over all runs: the mutations must not refuse everything
};

TEST_F(ImporterFuzzTest, BookingFilesKeepTheLedgerEqualToItsRebuild)
{
    // Each entry connects a column of the file, on the left, with a program field, on the right:
    // the fifth column, 119.00 in the first line, goes to field 06. Fields 05 and 08 stay
    // unconnected, hence the shifted numbers.
    const QStringList verbindungen = {
        u"01<-->01  Datum"_s,  u"02<-->02  Beleg"_s, u"03<-->03  Soll"_s,     u"04<-->04  Haben"_s,
        u"05<-->06  Betrag"_s, u"06<-->07  Satz"_s,  u"07<-->09  Kommentar"_s};
    Mutator mutator(fuzzSeed, vocabulary);
    for (int n = 0; n < bookingCases; ++n) {
        // One mutator serves the whole loop, so case n depends on the draws before it; to meet it
        // again, the loop has to run from 0 with the same seed.
        SCOPED_TRACE(caseName(fuzzSeed, n));
        textRun(exchange::Dateiklasse::Buchungen, caseFile(mutator, bookingLines, "\r\n"),
                verbindungen);
        if (HasFatalFailure() || HasFailure())
            return;
    }
    // With 150 lines or fewer taken in 1500 runs, the ledger comparison would mostly have looked
    // at unchanged books.
    EXPECT_GT(taken, bookingCases / 10);
}

TEST_F(ImporterFuzzTest, CustomerAndSupplierFilesKeepTheLedgerEqualToItsRebuild)
{
    // Konto occurs twice: field 01 takes the partner's account number, field 13 the bank account,
    // 532013000 in the fourth line.
    const QStringList verbindungen = {
        u"01<-->01  Konto"_s,   u"02<-->03  Anrede"_s,   u"03<-->04  Name"_s,
        u"04<-->05  Vorname"_s, u"05<-->07  PLZ"_s,      u"06<-->08  Ort"_s,
        u"07<-->13  Konto"_s,   u"08<-->14  BLZ"_s,      u"09<-->18  IBAN"_s,
        u"10<-->15  Mahnung"_s, u"11<-->16  Bemerkung"_s};
    Mutator mutator(fuzzSeed + 1, vocabulary);
    for (int n = 0; n < partnerCases; ++n) {
        SCOPED_TRACE(caseName(fuzzSeed + 1, n));
        textRun(exchange::Dateiklasse::Personenkonten, caseFile(mutator, partnerLines, "\r\n"),
                verbindungen);
        if (HasFatalFailure() || HasFailure())
            return;
    }
    EXPECT_GT(taken, partnerCases / 10);
}

TEST_F(ImporterFuzzTest, TrevoBatchesKeepTheLedgerEqualToItsRebuild)
{
    // Stands outside the loop, so the fixed VAT answers hold for all batches and the previous ones
    // return when the test ends.
    const OpeningStateVatQueries vatQueries;
    Mutator mutator(fuzzSeed + 2, vocabulary);
    for (int n = 0; n < trevoCases; ++n) {
        SCOPED_TRACE(caseName(fuzzSeed + 2, n));
        // The line end is drawn as an argument, before `caseFile` draws its lines, and holds for
        // the whole file.
        const QByteArray batch = caseFile(mutator, trevoLines, mutator.below(2) ? "\r\n" : "\n");
        inRolledBackRun([&] {
            // Each case takes its batch number from a file name of its own: TR0.txt, TR1.txt and
            // so on.
            const int stapel = shell::TrevoLink::stapelnummer(u"TR%1.txt"_s.arg(n));
            taken += module->buchetrevo(*b1, shell::TrevoLink::stapelzeilen(batch), stapel).gebucht;
        });
        if (HasFatalFailure() || HasFailure())
            return;
    }
    EXPECT_GT(taken, trevoCases / 10);
}

} // namespace
} // namespace zelto::fuzz
