#include "exchange/text/text_import_run.h"

#include "core/datamodule/client_data_module.h"
#include "exchange/datev/datev_test_client.h"
#include "platform/db/database.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

// The main window as the run sees it: its account check creates a missing account from the
// chart, as the real one does.
class LaufHauptfenster : public datamodule::StandInEntryWindow {
public:
    explicit LaufHauptfenster(datamodule::TD_B1 &b1) : b1_(b1) {}
    void buchungskontoPruefen(int seite) override
    {
        const int konto = b1_.J.fieldByName(seite == 1 ? u"Soll"_s : u"Haben"_s).asInteger();
        if (konto != 0 && !b1_.c1().Ktoexists(konto))
            b1_.c1().ktonew(konto, false);
    }

private:
    datamodule::TD_B1 &b1_;
};

// The run over a file of booking lines: date, document, debit, credit, gross, rate, comment.
// The fixture's VAT queries and dialogs fail the test on any question they are asked.
class TextImportRunTest : public testing::DatevClientTest {
protected:
    void SetUp() override
    {
        DatevClientTest::SetUp();
        fenster = std::make_unique<LaufHauptfenster>(*b1);
        lauf.klasse = Dateiklasse::Buchungen;
        lauf.einstellungen.verbindungen = {u"01<-->01  Datum"_s,    u"02<-->02  Beleg"_s,
                                           u"03<-->03  Soll"_s,     u"04<-->04  Haben"_s,
                                           u"05<-->06  Betrag"_s,   u"06<-->07  Satz"_s,
                                           u"07<-->09  Kommentar"_s};
        lauf.einstellungen.trenner = u";"_s;
        lauf.ersteZeileDaten = true;
    }
    void TearDown() override
    {
        fenster.reset();
        DatevClientTest::TearDown();
    }

    LaufErgebnis einlesenAus(const QByteArray &inhalt)
    {
        const QString pfad = ordner + u"/buchungen.txt"_s;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        f.close();
        return dateieinlesen(*b1, pfad, lauf);
    }
    int journalzeilen() { return module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(); }

    std::unique_ptr<LaufHauptfenster> fenster;
    ImportLauf lauf;
};

TEST_F(TextImportRunTest, ALoneCompoundLineIsRefusedAndTheBooksStayBalanced)
{
    const QStringList vorher = ledger();
    const LaufErgebnis r = einlesenAus("05.03.2024;1;4500;0;10.00;0;allein\r\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.genommen, 0);
    ASSERT_EQ(r.fehler.size(), 1);
    EXPECT_EQ(r.fehler[0], u"05.03.2024;1;4500;0;10.00;0;allein  –  Die zusammengesetzte Buchung "
                           u"ist nicht ausgeglichen (Differenz 10,00); keine ihrer Zeilen wurde "
                           u"gebucht."_s);
    EXPECT_EQ(journalzeilen(), 0);
    EXPECT_EQ(ledger(), vorher);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(TextImportRunTest, ABalancedThreeLineCompoundBookingIsBooked)
{
    const LaufErgebnis r = einlesenAus("05.03.2024;2;4500;0;30.00;0;Miete\r\n"
                                       "05.03.2024;2;0;1200;20.00;0;Bank\r\n"
                                       "05.03.2024;2;0;1776;10.00;0;Rest\r\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.fehler, QStringList());
    EXPECT_EQ(r.genommen, 3);
    EXPECT_EQ(journalzeilen(), 3);
    EXPECT_DOUBLE_EQ(k(4500), 30);
    EXPECT_DOUBLE_EQ(k(1200), -20);
    EXPECT_DOUBLE_EQ(k(1776), -10);
    EXPECT_EQ(ledger(), neuaufbau());
}

// Whatever ends a compound booking before it balances takes all of its lines back; the lines
// around it are booked.
TEST_F(TextImportRunTest, AnUnfinishedCompoundBookingIsRefusedAsAWhole)
{
    const LaufErgebnis r = einlesenAus("05.03.2024;3;4500;0;30.00;0;a\r\n"
                                       "05.03.2024;3;0;1200;20.00;0;b\r\n"
                                       "05.03.2024;4;4500;1200;5.00;0;zwischen\r\n"
                                       "05.03.2024;5;4500;0;8.00;0;c\r\n"
                                       "31.02.2024;5;0;1200;8.00;0;d\r\n"
                                       "05.03.2024;6;4500;0;7.00;0;e\r\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.genommen, 1);
    ASSERT_EQ(r.fehler.size(), 5);
    EXPECT_TRUE(r.fehler[0].startsWith(u"05.03.2024;3;4500;0;30.00;0;a  –  Die zusammengesetzte "
                                       u"Buchung ist nicht ausgeglichen (Differenz 10,00)"_s))
        << r.fehler[0].toStdString();
    EXPECT_TRUE(
        r.fehler[1].startsWith(u"05.03.2024;3;0;1200;20.00;0;b  –  Die zusammengesetzte"_s));
    EXPECT_EQ(r.fehler[2], u"05.03.2024;5;4500;0;8.00;0;c  –  Eine andere Zeile der "
                           u"zusammengesetzten Buchung wurde zurückgewiesen; keine ihrer Zeilen "
                           u"wurde gebucht."_s);
    EXPECT_EQ(r.fehler[3], u"31.02.2024;5;0;1200;8.00;0;d  –  31.02.2024 ist kein gültiges "
                           u"Datum; keine Zeile der zusammengesetzten Buchung wurde gebucht."_s)
        << r.fehler[3].toStdString();
    EXPECT_TRUE(r.fehler[4].startsWith(u"05.03.2024;6;4500;0;7.00;0;e  –  Die zusammengesetzte"_s));
    EXPECT_EQ(journalzeilen(), 1);
    EXPECT_DOUBLE_EQ(k(4500), 5);
    EXPECT_DOUBLE_EQ(k(1200), -5);
    EXPECT_EQ(ledger(), neuaufbau());
}

// A purchase from a supplier in another member state without VAT ID would raise the
// reverse-charge question per line; the run asks nothing and lists the line with the question.
TEST_F(TextImportRunTest, ALineThatWouldAskTheReverseChargeQuestionIsListedWithoutAsking)
{
    module->books().exec(u"UPDATE K SET Landstatus = 1, Ustidnr = '' WHERE Ktonr = 70000"_s);
    module->K.refresh();
    module->holeglobalwerte();
    module->setis13B4(true);
    const LaufErgebnis r = einlesenAus("05.03.2024;7;3400;70000;100.00;0;Bauleistung\r\n"
                                       "05.03.2024;8;4500;1200;12.00;0;Porto\r\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(queries.asked(), QStringList());
    EXPECT_EQ(r.genommen, 1);
    ASSERT_EQ(r.fehler.size(), 1);
    EXPECT_TRUE(r.fehler[0].startsWith(u"05.03.2024;7;3400;70000;100.00;0;Bauleistung  –  "_s));
    EXPECT_TRUE(r.fehler[0].contains(u"Rückfrage „Nachfrage zu einem Erwerb“"_s))
        << r.fehler[0].toStdString();
    EXPECT_EQ(journalzeilen(), 1);
    EXPECT_EQ(ledger(), neuaufbau());
    // The questions are the user's again after the run.
    EXPECT_EQ(&datamodule::vatQueries(), &queries);
}

} // namespace
} // namespace zelto::exchange
