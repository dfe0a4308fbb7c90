/*
 * Checks how fields of the journal and account data sets turn stored values into shown text and
 * typed text into stored values. The fixture writes two journal rows and two accounts straight
 * into the books of an open client, then builds the data module over them, while a stub main
 * window supplies the currency factors. Tests move to a row with `findKey`, change fields in edit
 * mode, read them back in their stored and shown forms, and cancel, so no change is posted. Last
 * come the values that a journal row takes from its two accounts.
 */
#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <QObject>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// Stub of the window the data module asks for its currency factors. The two factors differ, so a
// mix-up of display and entry currency changes the result: 100 typed is stored as 100 / 2 = 50,
// shown as 50 * 1 and offered for editing as 50 * 2.
class MainWindow : public JournalMainWindow {
public:
    QObject *messageTarget() override { return &target; }
    void setBelegSpaltenEditierbar(bool) override {}
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
    double AWaehrungsfaktor() const override { return anzeige; }
    double Ewaehrungsfaktor() const override { return eingabe; }

    QObject target;
    double anzeige = 1;
    double eingabe = 2;
};

class FieldDisplayTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        client.setOpenfertig(true);
        setJournalMainWindow(&main);
        db::Database &books = module->books();
        books.exec(u"DELETE FROM J"_s);
        // Removed first so that the insert below cannot meet accounts of the same number already
        // in the books.
        books.exec(u"DELETE FROM K WHERE Ktonr IN (1800, 1810)"_s);
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart) VALUES (1800, 1, 0), (1810, 1, 0)"_s);
        // A sale (VAT type) and a transfer between two bank accounts (none).
        // Inside the open fiscal year, so that the rows may be edited.
        const int d = int(module->getwjstart()) + 9;
        // Row 1 is 100 net plus 19 tax, 119 gross, with its document number padded to six
        // characters. Row 2 has zero for its rate, tax and tax accounts. The four bound values are
        // the two dates of both rows, the tenth day of the fiscal year.
        books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
                   " Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
                   " Steuerbetrag, Art, Bmih) VALUES"
                   " (1, ?, ?, '    12', 10000, 4400, 100, 119, 0.19, 19, 0, 3806, 19, 0, 1),"
                   " (2, ?, ?, '13', 1800, 1810, 50, 50, 0, 0, 0, 0, 0, 0, 0)"_s,
                   QVariantList{d, d, d, d});
        b1 = std::make_unique<TD_B1>(*module);
    }
    void TearDown() override
    {
        // `b1` works on `*module`, so it goes before the base class tears down. The window is
        // unregistered too, because the registered pointer leads to a member of this fixture.
        b1.reset();
        setJournalMainWindow(nullptr);
        client.setOpenfertig(false);
        OpenClientTest::TearDown();
    }
    db::Field &j(const QString &name) { return b1->J.fieldByName(name); }
    db::Field &k(const QString &name) { return b1->K.fieldByName(name); }

    MainWindow main;
    std::unique_ptr<TD_B1> b1;
};

TEST_F(FieldDisplayTest, AmountsInDisplayAndEntryCurrency)
{
    ASSERT_TRUE(b1->J.findKey({1}));
    b1->J.edit();
    j(u"Nettobetrag"_s).setText(u"100"_s);
    EXPECT_DOUBLE_EQ(j(u"Nettobetrag"_s).asFloat(), 50);
    EXPECT_EQ(j(u"Nettobetrag"_s).displayText(), u"50,00"_s);
    EXPECT_EQ(j(u"Nettobetrag"_s).text(), u"100"_s);
    // Tiny amounts stay unrounded and show as numbers.
    j(u"Nettobetrag"_s).setText(u"0,008"_s);
    // Rounding to cents would have turned 0,008 / 2 into 0.
    EXPECT_DOUBLE_EQ(j(u"Nettobetrag"_s).asFloat(), 0.004);
    EXPECT_EQ(j(u"Nettobetrag"_s).displayText(), u"0,004"_s);
    // A typing error is refused and the amount kept.
    EXPECT_THROW(j(u"Bruttobetrag"_s).setText(u"12a"_s), db::DbError);
    EXPECT_DOUBLE_EQ(j(u"Bruttobetrag"_s).asFloat(), 119);
    // Puts the net amount back to 100, which the last check of this test relies on.
    b1->J.cancel();

    // Until the client is completely open the amounts show nothing and typing does nothing.
    client.setOpenfertig(false);
    EXPECT_EQ(j(u"Nettobetrag"_s).displayText(), QString());
    b1->J.edit();
    j(u"Nettobetrag"_s).setText(u"7"_s);
    // Had the input been taken, 7 / 2 = 3.5 would stand here.
    EXPECT_DOUBLE_EQ(j(u"Nettobetrag"_s).asFloat(), 100);
    b1->J.cancel();
}

TEST_F(FieldDisplayTest, RateTaxAndDocumentNumberTexts)
{
    ASSERT_TRUE(b1->J.findKey({1}));
    // The rate is stored as a fraction, 0.19, but shown and typed as a percentage.
    EXPECT_EQ(j(u"Ustsatz"_s).displayText(), u"19,00"_s);
    EXPECT_EQ(j(u"Beleg"_s).displayText(), u"12"_s);
    EXPECT_EQ(j(u"Steuerbetrag"_s).displayText(), u"19,00"_s);
    b1->J.edit();
    // A negative rate keeps its sign in the stored value alone: `displayText` puts a prefix before
    // the bare number, and `text` gives just the number.
    j(u"Ustsatz"_s).setText(u"-7"_s);
    EXPECT_EQ(j(u"Ustsatz"_s).displayText(), u"LE 7,00"_s);
    EXPECT_EQ(j(u"Ustsatz"_s).text(), u"7,00"_s);
    EXPECT_DOUBLE_EQ(j(u"Ustsatz"_s).asFloat(), -0.07);
    // Typed numbers are padded on the left to six characters, the form row 1 was inserted with;
    // the display drops the blanks again.
    j(u"Beleg"_s).setText(u"14"_s);
    EXPECT_EQ(j(u"Beleg"_s).asString(), u"    14"_s);
    b1->J.cancel();

    // Without VAT the zeros read as a word, not as 0,00 or account 0.
    ASSERT_TRUE(b1->J.findKey({2}));
    EXPECT_EQ(j(u"Ustsatz"_s).displayText(), u"entfällt"_s);
    EXPECT_EQ(j(u"UStSollkonto"_s).displayText(), u"entfällt"_s);
    EXPECT_EQ(j(u"Steuerbetrag"_s).displayText(), u"entfällt"_s);
}

TEST_F(FieldDisplayTest, AccountCodes)
{
    module->books().exec(u"DELETE FROM K WHERE Ktonr IN (1000, 4711)"_s);
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Isvkto) VALUES"
                         " (1000, 1, 'Kasse', 1), (4711, 2, 'Porto', 0)"_s);
    // The accounts were inserted by SQL after `b1` was built, so the data set is read again before
    // the search.
    b1->K.refresh();
    ASSERT_TRUE(b1->K.findKey({4711}));
    struct Case {
        const char *feld;
        int wert;
        QString text;
    };
    // The cases run within one edit, so earlier values stay: `Ustart` is read while `Ktoart` is
    // still 9, a code that itself shows no text. `Vkto` 1000 shows the name of the account
    // inserted above.
    const Case cases[] = {
        {"Ktoart", 6, u"Statistik"_s},
        {"Ktoart", 9, QString()},
        {"Isvkto", 0, u"---"_s},
        {"Vkto", 1000, u"1000  Kasse"_s},
        {"Vkto", 0, u"keine Verdichtung"_s},
        {"Ustart", 1, u"Zugelassen"_s},
        {"Ustvorgabe", 2, u"Ermäßigter Satz"_s},
        {"Landstatus", 4, u"EU (im EU-Land steuerpfl.)"_s},
        {"Abzugsverfahren", 1, u"ja (Nullregelung)"_s},
        {"Kalkulation", 3, u"Gegenkonto für kalkulatorische Buchungen"_s},
    };
    b1->K.edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.feld);
        k(QString::fromLatin1(c.feld)).setAsInteger(c.wert);
        EXPECT_EQ(k(QString::fromLatin1(c.feld)).displayText(), c.text);
    }
    // The same `Ustart` 1 that read "Zugelassen" above has another text now that `Ktoart` is 2.
    k(u"Ktoart"_s).setAsInteger(2);
    k(u"Ustart"_s).setAsInteger(1);
    EXPECT_EQ(k(u"Ustart"_s).displayText(), u"Vorsteuer"_s);

    // The way back from text to code: a fixed label gives its code, and an account text gives its
    // leading number.
    k(u"Vkto"_s).setText(u"keine Verdichtung"_s);
    EXPECT_EQ(k(u"Vkto"_s).asInteger(), 0);
    k(u"Vkto"_s).setText(u"1000  Kasse"_s);
    EXPECT_EQ(k(u"Vkto"_s).asInteger(), 1000);
    // An unknown label is ignored, leaving the 4 set by the cases above.
    k(u"Landstatus"_s).setText(u"Unbekannt"_s);
    EXPECT_EQ(k(u"Landstatus"_s).asInteger(), 4);
    k(u"Ktoart"_s).setText(u"---"_s);
    EXPECT_EQ(k(u"Ktoart"_s).asInteger(), 0);
    k(u"Matchcode"_s).setAsString(u"[PORTO]"_s);
    EXPECT_EQ(k(u"Matchcode"_s).displayText(), QString());
    EXPECT_EQ(k(u"Matchcode"_s).text(), u"[PORTO]"_s);
    b1->K.cancel();
}

TEST_F(FieldDisplayTest, NamesAndBalancesOfTheRowsAccounts)
{
    module->books().exec(u"DELETE FROM K WHERE Ktonr IN (10000, 4400)"_s);
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Saldo) VALUES"
                         " (10000, 3, 'Müller Maschinenbau', 119), (4400, 2, 'Erlöse', -100)"_s);
    ASSERT_TRUE(b1->J.findKey({1}));
    // The longer name comes back with dots appended, the short one of the credit account as it is.
    EXPECT_EQ(j(u"SollBez"_s).asString(), u"Müller Maschinenbau..."_s);
    EXPECT_EQ(j(u"HabenBez"_s).asString(), u"Erlöse"_s);
    EXPECT_DOUBLE_EQ(j(u"SollSaldo"_s).asFloat(), 119);
    // The stored balance is -100; the display replaces the minus sign with a trailing H.
    EXPECT_EQ(j(u"HabenSaldo"_s).displayText(), u"100,00 H"_s);
}

} // namespace
} // namespace zelto::datamodule
