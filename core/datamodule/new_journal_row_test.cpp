#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/testing/test_seams.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// A main window that records what the journal module tells it.
class StandInMainWindow : public QObject,
                          public JournalMainWindow,
                          public ui::WindowMessageReceiver {
public:
    // Registers itself as the journal's main window and deregisters on destruction. The tests
    // declare it before `TD_B1`, so it outlives the handlers that look it up.
    StandInMainWindow() { setJournalMainWindow(this); }
    ~StandInMainWindow() override { setJournalMainWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    void setBelegSpaltenEditierbar(bool editierbar) override { spaltenEditierbar = editierbar; }
    int markierterZaehler() override { return markiert; }
    int angezeigteZeilen() override { return zeilen; }
    void windowMessage(const ui::WindowMessage &message) override
    {
        received << qMakePair(message.id, int(message.wParam));
    }

    // Stays empty until the journal module sets it, which tells "not called" from "locked".
    std::optional<bool> spaltenEditierbar;
    QList<QPair<int, int>> received;
    // With 0 the scroll handler returns early, so a test that leaves this alone gets no cursor
    // move.
    int markiert = 0;
    int zeilen = 0;
};

class NewJournalRowTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        // The handlers read the current date themselves, so expected dates are built from the real
        // one.
        heute = routines::heute();
        jahr = routines::jahrvon(heute);
    }

    // Writes the row straight into the table, past the data set's handlers. `datum` fills both the
    // document and the entry date.
    void addRow(int zaehler, int datum, const QString &beleg, int soll, int haben,
                const QString &kommentar)
    {
        module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll,"
                             u" Haben, Erfolgsrechnung, Kommentar)"
                             u" VALUES (?, ?, ?, ?, ?, ?, 'K1', ?)"_s,
                             QVariantList{zaehler, datum, datum, beleg, soll, haben, kommentar});
    }

    QString field(TD_B1 &b1, const QString &name) { return b1.J.fieldByName(name).asString(); }

    int heute = 0;
    int jahr = 0;
};

// With no previous row the counter starts at 1 and the accounts at 0. `automatik` must be down
// again after the append, as its guard resets it when the handler ends.
TEST_F(NewJournalRowTest, FirstRowOfAnEmptyJournal)
{
    TD_B1 b1(*module);
    b1.J.append();
    EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).asInteger(), 1);
    EXPECT_EQ(b1.J.fieldByName(u"Soll"_s).asInteger(), 0);
    EXPECT_EQ(b1.J.fieldByName(u"Haben"_s).asInteger(), 0);
    EXPECT_EQ(b1.J.fieldByName(u"Belegdatum"_s).asDate(), heute);
    EXPECT_EQ(b1.J.fieldByName(u"Buchungsdatum"_s).asDate(), heute);
    EXPECT_EQ(b1.J.fieldByName(u"Ustart"_s).asInteger(), -1);
    EXPECT_EQ(field(b1, u"Beleg"_s).trimmed(), QString());
    EXPECT_EQ(field(b1, u"Kommentar"_s), QString());
    EXPECT_FALSE(b1.automatik);
}

TEST_F(NewJournalRowTest, DocumentNumberByContinuationMode)
{
    addRow(1, heute, u"    17"_s, 1200, 8400, u"Miete"_s);
    addRow(2, routines::sicheresdatum(jahr - 1, 6, 1), u"    20"_s, 1300, 8400, u"Miete"_s);
    struct Case {
        qint16 modus;
        QString beleg;
    };
    // Mode 1 repeats the last number and mode 3 counts it up to 21. Mode 2 counts on from 17, the
    // highest number found for the last document date, and passes over the 20 of last year. Mode 7
    // matches no case and leaves the field unset.
    const Case cases[] = {
        {0, QString()}, {1, u"    20"_s}, {2, u"    18"_s}, {3, u"    21"_s}, {7, QString()}};
    TD_B1 b1(*module);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modus);
        module->setbelegfortschreibungsart(c.modus);
        b1.J.append();
        EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).asInteger(), 3);
        EXPECT_EQ(field(b1, u"Beleg"_s), c.beleg);
        // The accounts of the previous row are proposed.
        EXPECT_EQ(b1.J.fieldByName(u"Soll"_s).asInteger(), 1300);
        EXPECT_EQ(b1.J.fieldByName(u"Haben"_s).asInteger(), 8400);
        EXPECT_EQ(field(b1, u"Erfolgsrechnung"_s), u"K1"_s);
        // The cancelled row is not stored, so the next mode gets counter 3 again.
        b1.J.cancel();
    }
}

TEST_F(NewJournalRowTest, CommentContinuation)
{
    struct Case {
        QString vorher;
        qint16 modus;
        QString neu;
    };
    // The handler looks for `STORN` anywhere in the text, so both words stop the comment from
    // being carried on even in mode 1.
    const Case cases[] = {{u"Miete"_s, 1, u"Miete"_s},
                          {u"Miete"_s, 0, QString()},
                          {u"STORNIERT Miete"_s, 1, QString()},
                          {u"Miete STORNO"_s, 1, QString()}};
    TD_B1 b1(*module);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vorher.toStdString());
        module->books().exec(u"DELETE FROM J"_s);
        addRow(1, heute, u"     1"_s, 1200, 8400, c.vorher);
        module->setkommentarfortschreibungsart(c.modus);
        b1.J.append();
        EXPECT_EQ(field(b1, u"Kommentar"_s), c.neu);
        b1.J.cancel();
    }
}

TEST_F(NewJournalRowTest, CompoundBookingKeepsTheDocumentNumberAndLocksItsColumns)
{
    addRow(1, heute, u"    17"_s, 1200, 0, u"Sammel"_s);
    StandInMainWindow window;
    TD_B1 b1(*module);
    module->setbelegfortschreibungsart(3);
    b1.J.append();
    EXPECT_EQ(window.spaltenEditierbar, std::optional<bool>(true));
    EXPECT_EQ(field(b1, u"Beleg"_s), u"    18"_s);
    b1.J.cancel();

    // A value of 1 means a compound booking: the number of row 1 is taken unchanged although mode
    // 3 is still set.
    b1.sb_merker = 1;
    b1.J.append();
    EXPECT_EQ(window.spaltenEditierbar, std::optional<bool>(false));
    EXPECT_EQ(field(b1, u"Beleg"_s), u"    17"_s);
    // The credit side was empty in the previous row and stays 0; the filled debit side is left
    // open for the user.
    EXPECT_TRUE(b1.J.fieldByName(u"Haben"_s).value().isValid());
    EXPECT_FALSE(b1.J.fieldByName(u"Soll"_s).value().isValid());
    b1.J.cancel();
}

TEST_F(NewJournalRowTest, BulkWriterRowGetsOnlyItsCounter)
{
    addRow(1, heute, u"    17"_s, 1200, 8400, u"Miete"_s);
    StandInMainWindow window;
    TD_B1 b1(*module);
    // Must be set before the append: the new-row handler then returns after the counter and the
    // VAT fields and neither locks nor unlocks the columns.
    b1.einlesen = true;
    b1.J.append();
    EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).asInteger(), 2);
    EXPECT_EQ(b1.J.fieldByName(u"Belegdatum"_s).asDate(), 0);
    EXPECT_EQ(b1.J.fieldByName(u"Soll"_s).asInteger(), 0);
    b1.J.fieldByName(u"Soll"_s).setAsInteger(1200);
    b1.J.cancel();
    // Delivers anything posted, so the empty list shows that the account entry was not announced.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.received.isEmpty());
    EXPECT_FALSE(window.spaltenEditierbar.has_value());
}

TEST_F(NewJournalRowTest, EnteredAccountsAreAnnouncedToTheMainWindow)
{
    StandInMainWindow window;
    TD_B1 b1(*module);
    b1.J.append();
    // The defaults set both accounts as well; whatever that posted is delivered and dropped before
    // the entries under test.
    QCoreApplication::processEvents();
    window.received.clear();
    b1.J.fieldByName(u"Soll"_s).setAsInteger(1200);
    b1.J.fieldByName(u"Haben"_s).setAsInteger(8400);
    EXPECT_TRUE(window.received.isEmpty()); // posted, not sent
    QCoreApplication::processEvents();
    const QList<QPair<int, int>> expected = {{WM_BUCHUNGSKONTO, 1}, {WM_BUCHUNGSKONTO, 2}};
    EXPECT_EQ(window.received, expected);
    b1.J.cancel();
}

TEST_F(NewJournalRowTest, DateBeforeTheFiscalYearIsRefused)
{
    module->setwjstart(routines::sicheresdatum(jahr, 1, 1));
    TD_B1 b1(*module);
    b1.J.append();
    db::Field &datum = b1.J.fieldByName(u"Belegdatum"_s);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Dieses Datum fällt in einen bereits abgeschlossenen Zeitraum. Sie können den "
        u"Jahresabschluss stornieren und dann zu diesem Termin buchen."_s);
    EXPECT_THROW(datum.setText(u"31.12."_s + QString::number(jahr - 1)), db::Abort);
    EXPECT_EQ(datum.asDate(), heute);
    datum.setText(u"2.1."_s + QString::number(jahr));
    EXPECT_EQ(datum.asDate(), routines::sicheresdatum(jahr, 1, 2));
    b1.J.cancel();
}

TEST_F(NewJournalRowTest, FutureDateNeedsConfirmation)
{
    TD_B1 b1(*module);
    b1.J.append();
    db::Field &datum = b1.J.fieldByName(u"Belegdatum"_s);
    const QString text =
        u"Dieses Datum ist noch nicht erreicht. Wollen Sie es trotzdem verwenden?"_s;
    // No aborts the assignment and the old date stays; Yes lets the same date through. A date set
    // by code is checked like a typed one.
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, text, ui::Button::No);
    EXPECT_THROW(datum.setAsDate(heute + 3), db::Abort);
    EXPECT_EQ(datum.asDate(), heute);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, text, ui::Button::Yes);
    datum.setAsDate(heute + 3);
    EXPECT_EQ(datum.asDate(), heute + 3);
    b1.J.cancel();
}

TEST_F(NewJournalRowTest, TypedDates)
{
    // The early fiscal-year start keeps 1998 and 2005 from being refused as closed years.
    module->setwjstart(routines::sicheresdatum(1990, 1, 1));
    TD_B1 b1(*module);
    b1.J.append();
    db::Field &datum = b1.J.fieldByName(u"Belegdatum"_s);
    // 9805 lies between 9800 and 9899 and becomes 1998, whatever its last two digits; year 5 is
    // below 100 and becomes 2005. Day and month are kept.
    datum.setText(u"15.03.9805"_s);
    EXPECT_EQ(datum.asDate(), routines::sicheresdatum(1998, 3, 15));
    datum.setText(u"15.03.0005"_s);
    EXPECT_EQ(datum.asDate(), routines::sicheresdatum(2005, 3, 15));

    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Das Datum \"32.13.\" ist nicht gültig! Es wird das Tagesdatum eingesetzt"_s);
    datum.setText(u"32.13."_s);
    EXPECT_EQ(datum.asDate(), heute);
    b1.J.cancel();
}

TEST_F(NewJournalRowTest, AbandonedNewLastRowLeavesTheCursorOnTheSelectedRow)
{
    for (int z = 1; z <= 3; ++z)
        addRow(z, heute, u"     1"_s, 1200, 8400, QString());
    StandInMainWindow window;
    TD_B1 b1(*module);
    b1.J.append();
    b1.J.cancel();
    // 4 is the last stored counter plus 1, so the cancel handler takes the row for a new last one.
    // `markiert` is still 0, so no scroll has used the number up.
    EXPECT_EQ(b1.appendnr, 4);
    struct Case {
        int markiert;
        int zeilen;
        int erwartet;
    };
    // The grid still shows the abandoned row: the row selected; it has caught up: the next one.
    const Case cases[] = {{2, 3, 2}, {1, 2, 2}};
    // `last()` triggers the scroll handler. In the first case 3 shown rows are not below 4 - 1, so
    // row 2 is kept; in the second 2 are, so 1 becomes 2. The handler sets `appendnr` to -1 before
    // it moves the cursor, so it must be set anew for each case.
    for (const Case &c : cases) {
        b1.appendnr = 4;
        window.markiert = c.markiert;
        window.zeilen = c.zeilen;
        b1.J.last();
        EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).asInteger(), c.erwartet);
        EXPECT_EQ(b1.appendnr, -1);
    }
}

TEST(BelegInkrement, NextDocumentNumber)
{
    struct Case {
        QString vorher;
        QString danach;
    };
    // Whole numbers, also negative ones, are counted as integers. In other texts the rightmost
    // digit is raised alone, as in `RE17`, but a 9 turns its whole run into a number, which loses
    // leading zeros: 0099 becomes 100. `999999` and `R99999` would grow to seven characters.
    // Results that fit are padded on the left to six.
    const Case cases[] = {
        {u"5"_s, u"     6"_s},
        {u"   5"_s, u"     6"_s},
        {u"A9"_s, u"   A10"_s},
        {u"R0099"_s, u"  R100"_s},
        {u"RE17"_s, u"  RE18"_s},
        {u"9A"_s, u"   10A"_s},
        {u"AB19C"_s, u" AB20C"_s},
        {u"XYZ"_s, u"   XYZ"_s},
        {QString(), QString()},
        {u"      "_s, QString()},
        {u"-3"_s, u"    -2"_s},
        {u"99998"_s, u" 99999"_s},
        // A run ending at the sixth character loses what follows it.
        {u"AB0009X"_s, u"  AB10"_s},
        // Longer than the field: no proposal rather than a repeated or smaller number.
        {u"999999"_s, QString()},
        {u"R99999"_s, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TD_B1::beleginkrement(c.vorher), c.danach) << c.vorher.toStdString();
}

} // namespace
} // namespace zelto::datamodule
