#include "core/datamodule/client_upgrades.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// A client of chart 3 as an earlier version left it: today's chart rows of a few acquisition
// accounts in the reference files, the accounts and rows written by the test, no upgrade stage.
class ClientUpgradeTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        QFile rahmen(client.tempvz() + u"/reserve/Rahmen.txt"_s);
        ASSERT_TRUE(rahmen.open(QIODevice::Append));
        rahmen.write(
            u"3;1;5425;Innergemeinschaftlicher Erwerb 19 % Vorsteuer und 19 % Umsatzsteuer;"
            "310501;46;310501;46;310501;54;1;0;Wahr;Wahr;Wahr;Wahr;A;0;520101;3111310203;;;0\n"
            "3;1;5430;Innergemeinschaftlicher Erwerb ohne Vorsteuerabzug und 7 % Umsatzsteuer;"
            "310501;46;310501;46;310501;54;1;0;Wahr;Wahr;Wahr;Wahr;A;0;520101;3111310203;;;0\n"
            "3;1;5440;Innergemeinschaftlicher Erwerb von Neufahrzeugen von Lieferanten ohne "
            "USt-IdNr. 19 % VSt und USt;"
            "310501;46;310501;46;310501;54;1;0;Wahr;Wahr;Wahr;Wahr;A;0;520101;3111310203;;;0\n"
            "3;5;5425;Innergem. Erwerb 19 % Vorsteuer und Umsatzsteuer;16;0;0;0;0;0;0;0;"
            "Falsch;Falsch;Falsch;Falsch;;0;0\n"
            "3;5;5430;Innergem. Erwerb ohne Vorsteuerabzug und 7 % Umsatzsteuer;59;0;0;0;0;0;0;0;"
            "Falsch;Falsch;Falsch;Falsch;;0;0\n"
            "3;5;5440;Innergem. Erwerb von Neufahrzeugen von Lieferern ohne USt-IdNr.;17;0;0;0;0;"
            "0;0;0;Falsch;Falsch;Falsch;Falsch;;0;0\n"
            "3;5;5920;Bauleistungen eines im Inland ansässigen Unternehmers 19 % Vorsteuer und "
            "19 % Umsatzsteuer;76;0;0;0;0;0;0;0;Falsch;Falsch;Falsch;Falsch;;0;0\n"_s.toUtf8());
        rahmen.close();
        OpenClientTest::SetUp();
        // The client predates these key accounts.
        module->books().exec(u"DELETE FROM USTBMKTN WHERE Konto IN (5425, 5430, 5440, 5920)"_s);
    }

    void konto(int nr, int art, int ustart, int ustvorgabe, const QString &name,
               const QString &matchcode = {})
    {
        module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Bezeichnung,"
                             u" Matchcode) VALUES (?, ?, ?, ?, ?, ?)"_s,
                             QVariantList{nr, art, ustart, ustvorgabe, name, matchcode});
    }

    void zeile(int zaehler, int soll, int haben, double brutto, double satz = 0, double steuer = 0)
    {
        module->books().exec(
            u"INSERT INTO J (Zaehler, Belegdatum, Soll, Haben, Bruttobetrag,"
            u" Nettobetrag, Ustsatz, Steuerbetrag) VALUES"
            u" (?, 46023, ?, ?, ?, ?, ?, ?)"_s,
            QVariantList{zaehler, soll, haben, brutto, brutto - steuer, satz, steuer});
    }

    // Reopens the client as a file that has not had the upgrades yet.
    void alsAlteDateiOeffnen()
    {
        module->books().exec(u"DELETE FROM emd WHERE art = ?"_s, QVariantList{datenstandNummer});
        reopen();
    }

    QVariant k(int nr, const QString &feld)
    {
        return module->books().selectValue(u"SELECT "_s + feld + u" FROM K WHERE Ktonr = ?"_s,
                                           QVariantList{nr});
    }
    QVariant schluessel(int nr)
    {
        return module->books().selectValue(u"SELECT Schl FROM USTBMKTN WHERE Konto = ?"_s,
                                           QVariantList{nr});
    }
};

TEST_F(ClientUpgradeTest, ANewClientStartsAtTheCurrentStage)
{
    EXPECT_EQ(rowsOf(datenstandNummer), 1);
    EXPECT_EQ(module->geteinstellungstr(datenstandNummer, 0, 0).toInt(), aktuellerDatenstand);
}

// Personal accounts with the old "Nicht zugelassen": only where none of their rows could come
// out with another tax.
TEST_F(ClientUpgradeTest, PersonalAccountsAreAdmittedWhereNoBookingWouldChange)
{
    konto(1000, 1, 0, 0, u"Kasse"_s);
    konto(8400, 2, 2, 1, u"Erlöse 19 % USt"_s);
    const struct {
        int nr;
        int ustart; // after the upgrade
        const char *warum;
    } faelle[] = {
        {10000, 1, "no booking"},
        {10001, 0, "a sale without VAT against a revenue account: its tax would change"},
        {10002, 1, "only a payment into a cash account that admits no VAT"},
        {10003, 0, "a row carrying VAT"},
        {70000, 1, "already admitted"},
    };
    for (const auto &f : faelle)
        konto(f.nr, 3, f.nr == 70000 ? 1 : 0, 0, u"Kunde"_s);
    zeile(1, 10001, 8400, 1190);
    zeile(2, 1000, 10002, 500);
    zeile(3, 10003, 1000, 119, 0.19, 19);

    alsAlteDateiOeffnen();
    for (const auto &f : faelle)
        EXPECT_EQ(k(f.nr, u"Ustart"_s).toInt(), f.ustart) << f.nr << ": " << f.warum;
    EXPECT_EQ(k(8400, u"Ustart"_s).toInt(), 2);
    EXPECT_EQ(k(1000, u"Ustart"_s).toInt(), 0);
    EXPECT_EQ(module->getuststatus(10000), 1);

    // Once: what the user sets afterwards stays.
    module->setuststatus(10000, 0);
    reopen();
    EXPECT_EQ(k(10000, u"Ustart"_s).toInt(), 0);
}

// The acquisition accounts take today's chart row where they still hold the old one and no
// booking would change; a name the user gave and an account in use are kept.
TEST_F(ClientUpgradeTest, AcquisitionAccountsTakeTodaysChartRowWhereNothingBookedChanges)
{
    konto(70001, 3, 1, 0, u"Lieferant Lyon"_s);
    konto(5425, 2, 1, 1, u"Innergem.Erwerb 19% VorSt u. Ust"_s, u"INNERGEM.ERWERB 19% "_s);
    konto(5430, 2, 0, 0, u"Erwerb aus Frankreich"_s);
    konto(5440, 2, 1, 1, u"Innergem.Erwerb v.Neufahrz.v.Lief.o.USt-IdNr. 19%VSt.u.19%USt."_s);
    zeile(1, 5440, 70001, 11900, 0.19, 1900);

    alsAlteDateiOeffnen();
    EXPECT_EQ(k(5425, u"Bezeichnung"_s).toString(),
              u"Innergemeinschaftlicher Erwerb 19 % Vorsteuer und 19 % Umsatzsteuer"_s);
    EXPECT_EQ(k(5425, u"Matchcode"_s).toString(), u"INNERGEMEINSCHAFTLIC"_s);
    EXPECT_EQ(k(5425, u"Ustart"_s).toInt(), 1);
    EXPECT_EQ(k(5425, u"Ustvorgabe"_s).toInt(), 0);
    EXPECT_EQ(schluessel(5425).toInt(), 16);

    EXPECT_EQ(k(5430, u"Bezeichnung"_s).toString(), u"Erwerb aus Frankreich"_s);
    EXPECT_EQ(k(5430, u"Ustart"_s).toInt(), 1);
    EXPECT_EQ(schluessel(5430).toInt(), 59);

    // In use: its bookings keep what they were booked with.
    EXPECT_EQ(k(5440, u"Bezeichnung"_s).toString(),
              u"Innergem.Erwerb v.Neufahrz.v.Lief.o.USt-IdNr. 19%VSt.u.19%USt."_s);
    EXPECT_EQ(k(5440, u"Ustvorgabe"_s).toInt(), 1);
    EXPECT_FALSE(schluessel(5440).isValid());

    // Not in the ledger yet: it will come from today's chart; its key account is there.
    EXPECT_FALSE(k(5920, u"Ktonr"_s).isValid());
    EXPECT_EQ(schluessel(5920).toInt(), 76);
}

// A key account the user set for the number stays.
TEST_F(ClientUpgradeTest, AKeyAccountTheClientHasStays)
{
    konto(5425, 2, 1, 1, u"Innergem.Erwerb 19% VorSt u. Ust"_s);
    module->books().exec(u"INSERT INTO USTBMKTN (Konto, Schl) VALUES (5425, 17)"_s);
    alsAlteDateiOeffnen();
    EXPECT_EQ(schluessel(5425).toInt(), 17);
    EXPECT_EQ(k(5425, u"Ustvorgabe"_s).toInt(), 0);
}

} // namespace
} // namespace zelto::datamodule
