#include "shell/booking_reversal.h"

#include "core/datamodule/booking_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;
using datamodule::StandInEntryWindow;

class BookingReversalTest : public datamodule::BookingTest {
protected:
    // 1200 119,00 / 8400 100,00 / 1776 19,00 as one compound booking, rows 1 to 3.
    void sammelbuchung()
    {
        ASSERT_TRUE(buchen({.soll = 1200, .brutto = 119, .kommentar = u"Kasse"_s}));
        queries.answerSteuerfreierUmsatz(0);
        ASSERT_TRUE(buchen({.haben = 8400, .brutto = 100, .kommentar = u"Erlös"_s}));
        ASSERT_TRUE(buchen({.haben = 1776, .brutto = 19, .kommentar = u"Steuer"_s}));
    }
    void stornieren(int zaehler)
    {
        ASSERT_TRUE(b1->J.findKey({zaehler}));
        buchungStornieren(*b1);
        EXPECT_FALSE(b1->stornierenbuchung);
    }
    // Art, gross amount and comment of every row.
    QStringList zeilen()
    {
        QStringList result;
        db::Query q(module->books(),
                    u"SELECT Zaehler, Art, Bruttobetrag, Nettobetrag, Kommentar FROM J"
                    u" ORDER BY Zaehler"_s);
        q.open();
        for (; !q.eof(); q.next())
            result << u"%1 %2 %3 %4 %5"_s.arg(q.field(0).asString(), q.field(1).asString(),
                                              QString::number(q.field(2).asFloat(), 'f', 2),
                                              QString::number(q.field(3).asFloat(), 'f', 2),
                                              q.field(4).asString());
        return result;
    }

    // A closing entry of the year-end closing: 9999 against 4500.
    void abschlussbuchung(double betrag, int tag, const QString &kommentar)
    {
        b1->J.append();
        setzen(
            {.soll = 9999, .haben = 4500, .brutto = betrag, .kommentar = kommentar, .datum = tag});
        b1->J.fieldByName(u"Art"_s).setAsInteger(1024);
        b1->J.fieldByName(u"Beleg"_s).setAsString(u"AB"_s);
        ASSERT_TRUE(speichern());
    }

    StandInEntryWindow fenster;
};

TEST_F(BookingReversalTest, AWholeCompoundBookingIsReversedAndRestored)
{
    sammelbuchung();
    const QStringList vorher = zeilen();
    const QStringList buecher = ledger();
    // The revenue row without a rate is asked about again as it is posted anew.
    queries.answerSteuerfreierUmsatz(0);
    stornieren(2);
    EXPECT_EQ(zeilen(), (QStringList{u"1 516 0.00 0.00 STORNIERT Kasse"_s,
                                     u"2 260 0.00 0.00 STORNIERT Erlös"_s,
                                     u"3 260 0.00 0.00 STORNIERT Steuer"_s}));
    EXPECT_EQ(ledger(), neuaufbau());
    EXPECT_EQ(ledger(), QStringList());
    // The journal stays on the row the command was given on.
    EXPECT_EQ(b1->J.fieldByName(u"Zaehler"_s).asInteger(), 2);

    ASSERT_TRUE(b1->J.findKey({3}));
    EXPECT_EQ(stornoAngebot(*b1).text, u"Storno rückgängig machen"_s);
    queries.answerSteuerfreierUmsatz(0);
    stornieren(3);
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(ledger(), buecher);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(BookingReversalTest, ARefusalOnAnyRowLeavesEveryRowAsItWas)
{
    sammelbuchung();
    const QStringList vorher = zeilen();
    const QStringList buecher = ledger();
    auto regeln = b1->J.beforePost;
    b1->J.beforePost = [regeln](db::DataSet &ds) {
        if (ds.fieldByName(u"Zaehler"_s).asInteger() == 3)
            throw db::Abort();
        regeln(ds);
    };
    queries.answerSteuerfreierUmsatz(0);
    stornieren(1);
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(ledger(), buecher);
    EXPECT_EQ(b1->J.state(), db::DataSetState::Browse);
    EXPECT_EQ(b1->J.fieldByName(u"Art"_s).asInteger(), 512);
}

TEST_F(BookingReversalTest, TheReversalLockChangesNothing)
{
    sammelbuchung();
    const QStringList vorher = zeilen();
    fenster.gesperrt = true;
    stornieren(2);
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(), QStringList());
}

TEST_F(BookingReversalTest, ASingleRowWithALongCommentGetsItWholeAgain)
{
    const QString kommentar = QString(u'K').repeated(75) + u" Ende"_s;
    ASSERT_EQ(kommentar.size(), 80);
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = kommentar}));
    const QStringList buecher = ledger();
    ASSERT_TRUE(b1->J.findKey({1}));
    EXPECT_EQ(stornoAngebot(*b1).text, u"Markierte Buchung stornieren"_s);
    EXPECT_TRUE(stornoAngebot(*b1).aktiv);
    stornieren(1);
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), QString(u"STORNIERT "_s + kommentar).left(80));
    EXPECT_EQ(j(1, u"Art"_s).toInt() & 4, 4);
    stornieren(1);
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), kommentar);
    EXPECT_DOUBLE_EQ(j(1, u"Bruttobetrag"_s).toDouble(), 119);
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 19);
    EXPECT_EQ(ledger(), buecher);
}

TEST_F(BookingReversalTest, ARowBeforeTheOpenFiscalYearIsNotOffered)
{
    ASSERT_TRUE(buchen({.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19}));
    module->setwjstart(datum + 1);
    ASSERT_TRUE(b1->J.findKey({1}));
    EXPECT_EQ(stornoAngebot(*b1).text, u"Markierte Buchung stornieren"_s);
    EXPECT_FALSE(stornoAngebot(*b1).aktiv);
}

TEST(CommentBeforeReversal, FromTheLogOrWithoutThePrefix)
{
    const QString log = u"[O01.02.2026]15.01.2026;15.01.2026;;1200;8400;100;119;0,19;0;;"_s;
    const QString rest = u";0;0;19;0;0;0;0;\n[S01.02.2026]x;\n"_s;
    const struct {
        const char *was;
        QString kommentar;
        QString protokoll;
        QString ergebnis;
    } faelle[] = {
        {"from the log", u"STORNIERT RE 5"_s, log + u"RE 5"_s + rest, u"RE 5"_s},
        {"no log", u"STORNIERT RE 5"_s, u""_s, u"RE 5"_s},
        {"a ; in the logged comment", u"STORNIERT RE;5"_s, log + u"RE;5"_s + rest, u"RE;5"_s},
        {"no prefix: nothing is cut", u"RE 5 abc"_s, u""_s, u"RE 5 abc"_s},
        {"a log of another comment", u"STORNIERT RE 6"_s, log + u"RE 5"_s + rest, u"RE 6"_s},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(kommentarVorStorno(f.kommentar, f.protokoll), f.ergebnis);
    }
}

TEST_F(BookingReversalTest, TheYearEndClosingIsReversedFromItsDate)
{
    const int jahr = routines::jahrvon(datum);
    module->setwjstart(routines::sicheresdatum(jahr - 3, 1, 1));
    const int ende1 = routines::sicheresdatum(jahr - 2, 12, 31);
    const int ende2 = routines::sicheresdatum(jahr - 1, 12, 31);
    abschlussbuchung(50, ende1, u"Abschluss"_s);
    abschlussbuchung(60, ende2, u"Abschluss"_s);
    abschlussbuchung(70, ende2, u"STORNIERT alt"_s);
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 4500, .brutto = 80, .datum = ende2}));
    module->setwjstart(routines::sicheresdatum(jahr, 1, 1));
    b1->J.refresh();
    const QString protokoll3 = j(3, u"Data"_s).toString();

    ASSERT_TRUE(b1->J.findKey({1}));
    EXPECT_EQ(stornoAngebot(*b1).text, u"Jahresabschluss stornieren"_s);
    EXPECT_TRUE(stornoAngebot(*b1).aktiv);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Confirmation,
        u"Diese Funktion storniert den Jahresabschluss per 31.12.%1 und evtl. folgende. Wollen "
        u"Sie das?"_s.arg(jahr - 2),
        ui::Button::Yes);
    stornieren(1);
    EXPECT_EQ(j(1, u"Art"_s).toInt(), 1028);
    EXPECT_EQ(j(2, u"Art"_s).toInt(), 1028);
    EXPECT_EQ(j(1, u"Beleg"_s).toString(), u"      "_s);
    EXPECT_EQ(j(2, u"Kommentar"_s).toString(), u"STORNIERT Abschluss"_s);
    EXPECT_DOUBLE_EQ(j(2, u"Bruttobetrag"_s).toDouble(), 0);
    // Already reversed, and not a closing entry: left alone.
    EXPECT_EQ(j(3, u"Art"_s).toInt(), 1024);
    EXPECT_EQ(j(3, u"Data"_s).toString(), protokoll3);
    EXPECT_EQ(j(4, u"Art"_s).toInt(), 0);
    EXPECT_EQ(module->getwjstart(), routines::sicheresdatum(jahr - 2, 1, 1));
    EXPECT_EQ(ledger(), neuaufbau());

    // Reversed closing entries offer the undo, disabled.
    EXPECT_EQ(stornoAngebot(*b1).text, u"Storno rückgängig machen"_s);
    EXPECT_FALSE(stornoAngebot(*b1).aktiv);
}

TEST_F(BookingReversalTest, NoToTheQuestionKeepsTheClosing)
{
    const int jahr = routines::jahrvon(datum);
    module->setwjstart(routines::sicheresdatum(jahr - 3, 1, 1));
    abschlussbuchung(50, routines::sicheresdatum(jahr - 2, 12, 31), u"Abschluss"_s);
    testing::scriptedDialogs().answer(ui::Button::No);
    stornieren(1);
    EXPECT_EQ(j(1, u"Art"_s).toInt(), 1024);
    EXPECT_EQ(module->getwjstart(), routines::sicheresdatum(jahr - 3, 1, 1));
}

} // namespace
} // namespace zelto::shell
