// Bookings typed into the main window of a fresh client of each shipped chart: sales and
// purchases paid in cash or through the bank carry their VAT.

#include "shell/ui/main_window_test_support.h"

#include "platform/testing/test_seams.h"

#include <QTemporaryDir>

namespace zelto::shell {
namespace {

using S = JournalGridModel;

// The gross text and the rate must fit a net amount of 100, which the test expects of every
// booking: 119 at 0.19, 107 at 0.07. `aufwandErtrag` repeats either `soll` or `haben`, and which
// one it repeats decides the sign of the expected balances.
struct Buchung {
    int soll;
    int haben;
    QString brutto;
    double satz;
    int aufwandErtrag; // the revenue or expense account
    int steuerkonto;
};

// The bookings of one chart run one after another in the same client. Balances are compared as
// totals, so no two of them may share a revenue, expense or tax account.
struct Rahmen {
    int kr;
    const char *name;
    std::vector<Buchung> buchungen;
};

class FreshClientVatTest : public datamodule::DataModuleTest,
                           public MainWindowKeys,
                           public ::testing::WithParamInterface<Rahmen> {
protected:
    void SetUp() override
    {
        // Per-user settings are looked up under this directory on Linux, so the temporary one has
        // to be in place before anything below is created.
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
        module = std::make_unique<datamodule::TD_C1>();
        module->kontenrahmen = qint16(GetParam().kr);
        module->oeffnen();
        module->holeglobalwerte();
        module->setgsform(100);
        // The start date is taken from today's year, so the test is not tied to a fixed one.
        module->setwjstart(routines::sicheresdatum(routines::jahrvon(routines::heute()), 1, 1));
        systemwaehrungEintragen(*module);
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        datamodule::setClientSelection(&offen);
    }

    void TearDown() override
    {
        // The window goes first, then `b1`, which was built on `*module`, and the module last.
        fenster.reset();
        b1.reset();
        // `offen` dies with this fixture, so the selection must not go on pointing to it.
        datamodule::setClientSelection(&client);
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
    }

    QVariant wert(const QString &sql, const QVariantList &werte)
    {
        return module->books().selectValue(sql, werte);
    }

    QTemporaryDir configHome;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
    GeoeffneterMandant offen{client};
};

// Debit, credit and the gross amount typed, the proposed rate taken with Return: the net amount
// goes to the revenue or expense account, the tax to its tax account.
TEST_P(FreshClientVatTest, CashAndBankBookingsCarryTheirVat)
{
    zeigen();
    // Runs along with the journal counter, which starts at 1 in a fresh client, so the queries
    // below find the row just typed.
    int zaehler = 0;
    for (const Buchung &b : GetParam().buchungen) {
        SCOPED_TRACE(::testing::Message() << b.soll << " an " << b.haben);
        ++zaehler;
        aufSpalte(S::Soll);
        tippen(QString::number(b.soll));
        taste(Qt::Key_Return);
        tippen(QString::number(b.haben));
        taste(Qt::Key_Return);
        // An assertion rather than an expectation: on a wrong column the keys that follow would
        // type into the wrong cell.
        ASSERT_EQ(aktuelleSpalte(), S::Bruttobetrag);
        tippen(b.brutto);
        taste(Qt::Key_Return);
        ASSERT_EQ(aktuelleSpalte(), S::UStSatz);
        // Read from the row still being entered, before Return accepts the proposed rate.
        EXPECT_DOUBLE_EQ(b1->J.fieldByName(u"Ustsatz"_s).asFloat(), b.satz);
        taste(Qt::Key_Return);
        taste(Qt::Key_Return);
        // A message box during the booking fails the test, and its text is printed with the
        // failure.
        EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty())
            << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();

        const QVariantList z{zaehler};
        EXPECT_DOUBLE_EQ(wert(u"SELECT Nettobetrag FROM J WHERE Zaehler = ?"_s, z).toDouble(), 100);
        EXPECT_DOUBLE_EQ(wert(u"SELECT Steuerbetrag FROM J WHERE Zaehler = ?"_s, z).toDouble(),
                         100 * b.satz);
        // The tax account on one side, the gross side's own account on the other.
        EXPECT_EQ(wert(u"SELECT COUNT(*) FROM J WHERE Zaehler = ? AND ? IN (UStSollkonto,"
                       u" USthabenkonto)"_s,
                       {zaehler, b.steuerkonto})
                      .toInt(),
                  1);
        // A debit raises the balance and a credit lowers it. For 3400 an 1200 the expense account
        // is the debit side, giving 100 and 19; for 1000 an 8400 the revenue account is the credit
        // side, giving -100 and -19.
        const bool aufwand = b.aufwandErtrag == b.soll;
        const double vorzeichen = aufwand ? 1 : -1;
        EXPECT_DOUBLE_EQ(
            wert(u"SELECT Saldo FROM K WHERE Ktonr = ?"_s, {b.aufwandErtrag}).toDouble(),
            vorzeichen * 100);
        EXPECT_DOUBLE_EQ(wert(u"SELECT Saldo FROM K WHERE Ktonr = ?"_s, {b.steuerkonto}).toDouble(),
                         vorzeichen * 100 * b.satz);
    }
}

INSTANTIATE_TEST_SUITE_P(GeliefertRahmen, FreshClientVatTest,
                         ::testing::Values(Rahmen{2,
                                                  "SKR03",
                                                  {{1000, 8400, u"119"_s, 0.19, 8400, 1776},
                                                   {1200, 8300, u"107"_s, 0.07, 8300, 1771},
                                                   {3400, 1200, u"119"_s, 0.19, 3400, 1576}}},
                                           Rahmen{3,
                                                  "SKR04",
                                                  {{1600, 4400, u"119"_s, 0.19, 4400, 3806},
                                                   {1800, 4300, u"107"_s, 0.07, 4300, 3801},
                                                   {5400, 1800, u"119"_s, 0.19, 5400, 1406}}}),
                         [](const ::testing::TestParamInfo<Rahmen> &info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zelto::shell
