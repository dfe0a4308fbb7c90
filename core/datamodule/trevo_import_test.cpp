#include "core/datamodule/booking_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_queries.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// The main window as the batch posting sees it: its account automation sets the VAT type of the
// pair, as the real one does when it handles `WM_BUCHUNGSKONTO`, and records the sides asked.
class Hauptfenster : public StandInEntryWindow {
public:
    explicit Hauptfenster(std::function<void()> automatik) : automatik_(std::move(automatik)) {}
    void buchungskontoPruefen(int seite) override
    {
        seiten << seite;
        automatik_();
    }
    QList<int> seiten;

private:
    std::function<void()> automatik_;
};

class TrevoImportTest : public BookingTest {
protected:
    void SetUp() override
    {
        BookingTest::SetUp();
        module->setwjstart(routines::sicheresdatum(2025, 1, 1));
        fenster = std::make_unique<Hauptfenster>([this] { kontenautomatik(); });
    }
    void TearDown() override
    {
        // Destroyed before the base class tears down; left to the member's destructor, the window
        // would outlive that step.
        fenster.reset();
        BookingTest::TearDown();
    }
    int zeilen() { return module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(); }

    std::unique_ptr<Hauptfenster> fenster;
};

// Nine semicolons close nine fields: the split gives ten parts, and the length check, parts minus
// one, is just met.
const QString verkauf = u"01.03.2025;4711;1200;8400;119,00;19;;Verkauf;;"_s;

TEST_F(TrevoImportTest, ALinePostsOneRowAsATypedBookingWouldWithTheAccountAutomation)
{
    const TrevoUebernahme u = module->buchetrevo(*b1, {verkauf}, 12);
    EXPECT_EQ(u.gebucht, 1);
    EXPECT_TRUE(u.abgewiesen.isEmpty());
    EXPECT_EQ(fenster->seiten, (QList<int>{1, 2}));
    EXPECT_EQ(j(1, u"Beleg"_s).toString(), u"  4711"_s);
    EXPECT_EQ(j(1, u"Belegdatum"_s).toInt(), routines::sicheresdatum(2025, 3, 1));
    const double faktor = module->wf(routines::sicheresdatum(2025, 3, 1));
    // The rate 19 is read as 0.19, so 119 gross splits into 100 net and 19 tax, each stored
    // divided by `wf` of the document date.
    EXPECT_DOUBLE_EQ(j(1, u"Bruttobetrag"_s).toDouble(), 119 / faktor);
    EXPECT_DOUBLE_EQ(j(1, u"Nettobetrag"_s).toDouble(), 100 / faktor);
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 19 / faktor);
    EXPECT_DOUBLE_EQ(j(1, u"Ustsatz"_s).toDouble(), 0.19);
    EXPECT_EQ(j(1, u"Ustart"_s).toInt(), 19);
    EXPECT_EQ(j(1, u"USthabenkonto"_s).toInt(), 3806);
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), u"Verkauf"_s);
    EXPECT_EQ(j(1, u"Erfolgsrechnung"_s).toString(), QString());
    EXPECT_DOUBLE_EQ(k(1200), 119);
    EXPECT_DOUBLE_EQ(k(8400), -100);
    EXPECT_DOUBLE_EQ(k(3806), -19);
    EXPECT_EQ(ledger(), neuaufbau());
    EXPECT_EQ(module->getTrevopn(), 12);
}

TEST_F(TrevoImportTest, RatesAndAmountsAsOtherProgramsWriteThem)
{
    // 16 is at least 1 and is divided by 100, 0.07 is below 1 and stays, -5 becomes 0.
    const struct {
        QString satz;
        double erwartet;
    } saetze[] = {{u"16"_s, 0.16}, {u"0.07"_s, 0.07}, {u"-5"_s, 0}};
    for (const auto &s : saetze) {
        module->buchetrevo(*b1, {u"01.03.2025;1;1200;4500;10,00;%1;;;;"_s.arg(s.satz)}, 1);
        // Each batch adds one row, so the row count is also the number of the row just posted.
        EXPECT_DOUBLE_EQ(j(zeilen(), u"Ustsatz"_s).toDouble(), s.erwartet) << s.satz.toStdString();
    }
    for (const QString &betrag : {u"1.234,56"_s, u"1,234.56"_s, u"1234.56"_s, u"1234,56"_s}) {
        module->buchetrevo(*b1, {u"01.03.2025;1;1200;4500;%1;0;;;;"_s.arg(betrag)}, 1);
        EXPECT_DOUBLE_EQ(j(zeilen(), u"Bruttobetrag"_s).toDouble(), 1234.56)
            << betrag.toStdString();
    }
}

TEST_F(TrevoImportTest, RefusedLinesAreListedAndTheOthersPosted)
{
    // A nonzero `Isvkto` makes 1400 a summary account. The insert goes past the dataset `K`, hence
    // the refresh.
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Isvkto) VALUES (1400, 1, 3)"_s);
    module->K.refresh();
    // The reader turns down the last three: "abc" is no account number, the next closes only six
    // fields, and 31 February is no date. The line on 1400 can be read and is refused only when it
    // is to be posted.
    const QStringList sl{verkauf, u"01.03.2025;2;1400;8400;50,00;19;;Sammel;;"_s,
                         u"01.03.2025;3;abc;8400;50,00;19;;kein Konto;;"_s,
                         u"01.03.2025;4;1200;8400;50,00;19;"_s,
                         u"31.02.2025;5;1200;8400;1;0;;;;"_s};
    const TrevoUebernahme u = module->buchetrevo(*b1, sl, 3);
    EXPECT_EQ(u.gebucht, 1);
    ASSERT_EQ(u.abgewiesen.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(u.abgewiesen[i].startsWith(sl[i + 1])) << u.abgewiesen[i].toStdString();
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(module->getTrevopn(), 3);
}

// A line whose posting would put the reverse-charge question (here raised by the account
// automation of its supplier) is refused and listed with the question; nothing is asked and the
// batch's other lines are posted.
TEST_F(TrevoImportTest, ALineThatWouldAskIsListedWithoutAsking)
{
    int zeile = 0;
    fenster = std::make_unique<Hauptfenster>([this, &zeile] {
        // The first line uses up calls 1 and 2, one per side of its pair, so call 3 belongs to the
        // second line.
        if (++zeile == 3)
            vatQueries().erwerb13b(0.19);
        kontenautomatik();
    });
    const QString bauleistung = u"01.03.2025;2;1200;8400;100,00;0;;Bauleistung;;"_s;
    const TrevoUebernahme u = module->buchetrevo(*b1, {verkauf, bauleistung}, 4);
    EXPECT_EQ(queries.asked(), QStringList());
    EXPECT_EQ(u.gebucht, 1);
    ASSERT_EQ(u.abgewiesen.size(), 1);
    EXPECT_TRUE(u.abgewiesen[0].startsWith(bauleistung + u"  –  Die Zeile braucht die Rückfrage"_s))
        << u.abgewiesen[0].toStdString();
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(ledger(), neuaufbau());
    // `OhneRueckfragen` lives only as long as the batch; afterwards questions must reach the
    // fixture's own object again.
    EXPECT_EQ(&vatQueries(), &queries);
}

TEST_F(TrevoImportTest, AStoreFailureLeavesNoRowOfTheBatchAndTheLastBatchNumber)
{
    module->setTrevopn(7);
    // The trigger compares the document number as stored, right-justified to six characters. ABORT
    // undoes just the failing insert and leaves the transaction open, so the first line's row
    // disappears only if the batch itself rolls back.
    module->books().exec(u"CREATE TEMP TRIGGER platte_voll BEFORE INSERT ON J WHEN NEW.Beleg ="
                         u" '     2' BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"_s);
    const QStringList sl{u"01.03.2025;1;1200;8400;119,00;19;;eins;;"_s,
                         u"01.03.2025;2;1200;8400;119,00;19;;zwei;;"_s,
                         u"01.03.2025;3;1200;8400;119,00;19;;drei;;"_s};
    EXPECT_THROW(module->buchetrevo(*b1, sl, 8), db::DbError);
    EXPECT_EQ(zeilen(), 0);
    // The batch number is set after the last line, so the exception skips that step and 7 stays.
    EXPECT_EQ(module->getTrevopn(), 7);
    EXPECT_DOUBLE_EQ(k(1200), 0);
    EXPECT_EQ(ledger(), neuaufbau());
}

} // namespace
} // namespace zelto::datamodule
