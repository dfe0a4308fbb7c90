// The year-end closing on clients opened with the shipped SKR04 chart; the user's choices are
// scripted answers.

#include "statements/year_end_closing.h"

#include "statements/closing_test_fixture.h"

#include "platform/testing/test_seams.h"

namespace zelto::statements {
namespace {

// Answers the closing's questions as scripted and records what was asked.
class ScriptedQuestions : public ClosingQuestions {
public:
    // Scripted choices are used up from the front; with none left, the first candidate is taken.
    // That default never returns 0, so creating an account has to be scripted.
    std::optional<int> kapitalkontoWaehlen(const Unterkonto &u,
                                           const QList<Kapitalkandidat> &kandidaten) override
    {
        QStringList nummern;
        for (const Kapitalkandidat &k : kandidaten)
            nummern << QString::number(k.konto);
        // One text for each question, such as "2100:2000,2010": the sub-account, then the
        // candidates in the order offered.
        gefragt << QString::number(u.konto) + u':' + nummern.join(u',');
        return wahl.isEmpty() ? kandidaten.front().konto : wahl.takeFirst();
    }
    std::optional<QList<Ergebnisanteil>> ergebnisVerteilen(const Verteilungsfrage &f) override
    {
        frage = f;
        return verteilung;
    }
    void fortschritt(int phase) override { phasen << phase; }

    QList<int> wahl;
    QStringList gefragt;
    Verteilungsfrage frage;
    // Starts without a value, which the closing takes as a cancellation, so a test that reaches
    // the distribution has to set it.
    std::optional<QList<Ergebnisanteil>> verteilung;
    QList<int> phasen;
};

// Each test gets its own fixture object, hence fresh scripted answers and an empty record of
// questions and phases.
class YearEndClosingTest : public ClosingFixture {
protected:
    bool abschliessen(const QString &tag)
    {
        // The flag is checked after successes and refusals alike, so every test that closes
        // through this helper also covers its reset.
        const bool ok = makejahresabschluss(*module, *b1, datum(tag), fragen);
        EXPECT_FALSE(b1->jainprocess);
        return ok;
    }

    // A sole trader: capital 2010 (2113000171) with an opening value of 10000, private
    // withdrawals 2100 (2113000501) of 5000, revenue 30000 and expenses 10000.
    void einzelunternehmer()
    {
        // Each booking line gives date, debit account, credit account and amount. The bank ends at
        // 10000 - 5000 + 30000 - 10000 = 25000 and the profit is 20000.
        mandant(einzelunternehmen, {1800, 2010, 2100, 4400, 6300});
        module->setwjstart(datum(u"01.01.2024"_s));
        buchungen(uR"(
            01.01.2024 1800 9000 10000,00
            01.01.2024 9000 2010 10000,00
            10.03.2024 2100 1800  5000,00
            15.05.2024 1800 4400 30000,00
            20.06.2024 6300 1800 10000,00
        )"_s);
        journal();
    }

    // A sole trader with a profit of 1000 and no capital account.
    void ohneKapitalkonto()
    {
        // With only a bank and a revenue account in the chart, the result has nowhere to go until
        // an account is created.
        mandant(einzelunternehmen, {1800, 4400});
        module->setwjstart(datum(u"01.01.2024"_s));
        buchungen(u"15.05.2024 1800 4400 1000,00"_s);
        journal();
    }

    ScriptedQuestions fragen;
};

// Follows one complete closing through journal, monthly figures, fiscal-year start and the opening
// balances of the next year.
TEST_F(YearEndClosingTest, SoleTraderSettlesPrivateAccountResultAndMovesTheFiscalYear)
{
    einzelunternehmer();
    // The run depends on these two positions: the ending 501 makes 2100 a sub-account to settle,
    // while 171 marks 2010 as the capital account receiving it.
    ASSERT_EQ(module->books().selectValue(u"SELECT NewBilpos FROM K WHERE Ktonr = 2100"_s),
              QVariant(u"2113000501"_s));
    ASSERT_EQ(module->books().selectValue(u"SELECT NewBilpos FROM K WHERE Ktonr = 2010"_s),
              QVariant(u"2113000171"_s));
    // Read before the closing, to show later that a plain balance account carries its balance over
    // unchanged.
    const double bank = saldo(1800, u"31.12.2024"_s);

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    const QString tag = u"31.12.2024"_s;
    // Each phase has its own document number. Within the second, 4400 precedes 6300 because the
    // candidates are read by account number. The single capital account takes the whole 20000.
    EXPECT_EQ(
        abschlusszeilen(),
        QStringList({u"2024_1|2010|2100|5000.00|1024|"_s + tag +
                         u"|Jahresabschluss 2024; Abrechnung Privatentnahmen allgemein"_s,
                     u"2024_2|4400|9999|30000.00|1024|"_s + tag +
                         u"|Jahresabschluss 2024; Abrechnung "_s + module->getbezeichnung(4400, 0),
                     u"2024_2|9999|6300|10000.00|1024|"_s + tag +
                         u"|Jahresabschluss 2024; Abrechnung "_s + module->getbezeichnung(6300, 0),
                     u"2024_3|9999|2010|20000.00|1024|"_s + tag +
                         u"|Jahresabschluss 2024; Umbuchung GuV Konto"_s}));
    for (int konto : {2100, 4400, 6300, 9999})
        EXPECT_NEAR(saldo(konto, u"31.12.2024"_s), 0, 0.0001) << konto;
    // Credit balances are negative: -10000 from the opening, +5000 for the withdrawals and -20000
    // for the profit give -25000.
    EXPECT_NEAR(saldo(2010, u"31.12.2024"_s), -25000, 0.0001);
    // Closing entries show up in Abschluss as debit minus credit, leaving Soll and Haben at 0. For
    // 2010 that is 5000 - 20000 = -15000; for 9999 it is 10000 + 20000 - 30000 = 0.
    EXPECT_EQ(zeilen(u"SELECT Ktonr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                     u" WHERE Jahr = 2024 AND Monat = 12 ORDER BY Ktonr"_s),
              QStringList({u"2010|12|0.00|0.00|-15000.00"_s, u"2100|12|0.00|0.00|-5000.00"_s,
                           u"4400|12|0.00|0.00|30000.00"_s, u"6300|12|0.00|0.00|-10000.00"_s,
                           u"9999|12|0.00|0.00|0.00"_s}));
    EXPECT_EQ(module->getwjstart(), datum(u"01.01.2025"_s));
    EXPECT_EQ(fragen.phasen, QList<int>({1, 2, 3, 4}));
    // With just one capital account to choose from, neither the settlement nor the result needs a
    // question.
    EXPECT_TRUE(fragen.gefragt.isEmpty());
    EXPECT_EQ(gebucht(), neugebaut());

    // The new year opens with the closing balances.
    double anfang = 0, soll = 0, haben = 0, ende = 0;
    // No opening entry exists for 2025, so the opening value can only come from the balances
    // carried on from 2024.
    module->getumsdata(1800, datum(u"01.01.2025"_s), datum(u"31.12.2025"_s), anfang, soll, haben,
                       ende, true, false);
    EXPECT_NEAR(anfang, bank, 0.0001);
    module->getumsdata(2010, datum(u"01.01.2025"_s), datum(u"31.12.2025"_s), anfang, soll, haben,
                       ende, true, false);
    EXPECT_NEAR(anfang, -25000, 0.0001);
    module->getumsdata(4400, datum(u"01.01.2025"_s), datum(u"31.12.2025"_s), anfang, soll, haben,
                       ende, true, false);
    EXPECT_NEAR(anfang, 0, 0.0001);
}

// A profit-and-loss account without any position (as an older run created its depreciation
// account) belongs to the year's result: it is closed to 9999 and not carried into the next year.
TEST_F(YearEndClosingTest, ProfitAndLossAccountsWithoutPositionAreClosed)
{
    einzelunternehmer();
    // The row gets no Abp and no NewBilpos, so only its kind 2 can bring it into the closing. The
    // insert bypasses the data sets, which is why a refresh follows before booking.
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (6222, 2, 'Abschreibungen')"_s);
    refresh();
    buchungen(u"30.12.2024 6222 1800 416,67"_s);
    journal();

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    EXPECT_TRUE(abschlusszeilen().contains(
        u"2024_2|9999|6222|416.67|1024|31.12.2024|Jahresabschluss 2024; Abrechnung "
        u"Abschreibungen"_s))
        << abschlusszeilen().join(u'\n').toStdString();
    EXPECT_NEAR(saldo(6222, u"31.12.2024"_s), 0, 0.0001);
    // The extra expense cuts the profit from 20000 to 19583.33, so the capital account ends at
    // -24583.33 instead of -25000.
    EXPECT_NEAR(saldo(2010, u"31.12.2024"_s), -25000 + 416.67, 0.0001);
    EXPECT_EQ(gebucht(), neugebaut());
}

// Covers the branch with standard groups: a sub-account in 24 is settled over the capital account
// in 22, and one in 25 over the one in 23.
TEST_F(YearEndClosingTest, CashBasisPrivateAccountsGoOverTheirCapitalGroups)
{
    mandant(kommanditgesellschaft, {1800, 2010, 2060, 2100, 2180}, true);
    module->setwjstart(datum(u"01.01.2024"_s));
    konto(2100, u"Abp = 24, Pbp = 24"_s);
    konto(2180, u"Abp = 25, Pbp = 25"_s);
    konto(2010, u"Abp = 22, Pbp = 22"_s);
    konto(2060, u"Abp = 23, Pbp = 23"_s);
    buchungen(uR"(
        10.03.2024 2100 1800 3000,00
        11.03.2024 1800 2180 1000,00
    )"_s);
    journal();

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    // The debit balance of 3000 on 2100 is credited there, and the credit balance of 1000 on 2180
    // is debited. Both share one document, and with nothing on 9999 no further one follows.
    EXPECT_EQ(zeilen(u"SELECT Beleg, Soll, Haben, Bruttobetrag FROM J WHERE Art = 1024"
                     u" ORDER BY Zaehler"_s),
              QStringList({u"2024_1|2010|2100|3000.00"_s, u"2024_1|2180|2060|1000.00"_s}));
    EXPECT_EQ(module->getwjstart(), datum(u"01.01.2025"_s));
}

TEST_F(YearEndClosingTest, PartnershipSplitsTheResultAsTheUserChose)
{
    kommanditgesellschaft2024();
    journal();
    // The shares are positive although the result is a credit balance, and 2050 is left out, so it
    // must get no entry.
    fragen.verteilung = {{2000, {}, 4000}, {2070, {}, 6000}};

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    // The raw balance keeps its sign, negative for a profit, while the question text and the
    // proposed lines show 10000 without it.
    EXPECT_DOUBLE_EQ(fragen.frage.guvsaldo, -10000);
    EXPECT_EQ(fragen.frage.frage, u"Über welche Kapitalkonten soll der Gewinn (10.000,00 "_s +
                                      module->getsystemwaehrung(datum(u"31.12.2024"_s)) +
                                      u") abgerechnet werden?"_s);
    ASSERT_EQ(fragen.frage.zeilen.size(), 3);
    EXPECT_EQ(fragen.frage.zeilen[0].konto, 2000);
    // The proposal puts the whole result on the first account and 0 on the second; the user's
    // split replaces it completely.
    EXPECT_DOUBLE_EQ(fragen.frage.zeilen[0].betrag, 10000);
    EXPECT_EQ(fragen.frage.zeilen[1].konto, 2050);
    EXPECT_DOUBLE_EQ(fragen.frage.zeilen[1].betrag, 0);
    EXPECT_EQ(fragen.frage.zeilen[2].konto, 2070);
    // Without capital sub-accounts the profit-and-loss accounts take number 1.
    EXPECT_EQ(zeilen(u"SELECT Beleg, Soll, Haben, Bruttobetrag FROM J WHERE Beleg = '2024_2'"
                     u" ORDER BY Zaehler"_s),
              QStringList({u"2024_2|9999|2000|4000.00"_s, u"2024_2|9999|2070|6000.00"_s}));
    EXPECT_NEAR(saldo(9999, u"31.12.2024"_s), 0, 0.0001);
}

// The question comes in phase 3, when the profit-and-loss entries have already been posted, so
// unchanged books show that posted rows are taken back too.
TEST_F(YearEndClosingTest, CancellingTheDistributionCancelsTheClosing)
{
    kommanditgesellschaft2024();
    journal();
    const QStringList vorher = buecher();
    fragen.verteilung.reset();
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Der Jahresabschluss wurde abgebrochen; es wurde nichts gebucht."_s);

    EXPECT_FALSE(abschliessen(u"31.12.2024"_s));

    EXPECT_EQ(buecher(), vorher);
}

// The revenue of 0.004 does not exceed the threshold and stays open; the expense of 0.005 does.
// Phase 2 thus leaves a loss of 0.005 on 9999, which is debited to 2010.
TEST_F(YearEndClosingTest, SettlesBalancesFromHalfACentOn)
{
    mandant(einzelunternehmen, {1800, 2010, 4400, 6300});
    module->setwjstart(datum(u"01.01.2024"_s));
    buchungen(uR"(
        15.05.2024 1800 4400 0,004
        20.06.2024 6300 1800 0,005
    )"_s);
    journal();

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    // Without a capital sub-account the first number goes to the profit-and-loss entries and the
    // second to the transfer of the result.
    EXPECT_EQ(zeilen(u"SELECT Beleg, Soll, Haben FROM J WHERE Art = 1024 ORDER BY Zaehler"_s),
              QStringList({u"2024_1|9999|6300"_s, u"2024_2|2010|9999"_s}));
}

TEST_F(YearEndClosingTest, SeveralCapitalAccountsForAPrivateAccountAreAskedFor)
{
    mandant(einzelunternehmen, {1800, 2000, 2010, 2100}, true);
    module->setwjstart(datum(u"01.01.2024"_s));
    konto(2100, u"Abp = 24, Pbp = 24"_s);
    konto(2000, u"Abp = 22, Pbp = 22"_s);
    konto(2010, u"Abp = 22, Pbp = 22"_s);
    buchungen(u"10.03.2024 2100 1800 3000,00"_s);
    journal();
    // The second candidate is chosen on purpose: the default answer would be 2000, so an ignored
    // choice would show in the booked row.
    fragen.wahl = {2010};

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    // Both accounts in group 22 qualify for 2100, and they are offered in ascending order.
    EXPECT_EQ(fragen.gefragt, QStringList({u"2100:2000,2010"_s}));
    EXPECT_EQ(zeilen(u"SELECT Soll, Haben FROM J WHERE Art = 1024"_s),
              QStringList({u"2010|2100"_s}));
}

TEST_F(YearEndClosingTest, WithoutCapitalAccountTheAccountWindowIsAskedAndItsAccountBooked)
{
    ohneKapitalkonto();
    // Set up before the closing so that it is in place when phase 3 finds no capital account for
    // the profit of 1000.
    CapitalAccountMaintenance pflege(*module);
    pflege.neueNummer = 2011;

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    // The request carries the position 2113000171 with -1 in the place of a standard group; on a
    // client with standard groups it is the other way round.
    EXPECT_EQ(pflege.anfragen, QStringList({u"-1|2113000171|Kapitalkonto Unternehmer"_s}));
    EXPECT_EQ(zeilen(u"SELECT Soll, Haben, Bruttobetrag FROM J WHERE Beleg = '2024_2'"_s),
              QStringList({u"9999|2011|1000.00"_s}));
}

// Differs from the previous test in that no new account number is provided, so the creation yields
// 0 and the run is given up after phase 2 has been posted.
TEST_F(YearEndClosingTest, NoCapitalAccountStopsTheClosingAndBooksNothing)
{
    ohneKapitalkonto();
    const QStringList vorher = buecher();
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error, u"Es wurde kein Kapitalkonto für das Ergebnis angelegt. Der "
                                u"Jahresabschluss wird abgebrochen; es wurde nichts gebucht."_s);

    EXPECT_FALSE(abschliessen(u"31.12.2024"_s));

    EXPECT_EQ(buecher(), vorher);
    EXPECT_EQ(module->getwjstart(), datum(u"01.01.2024"_s));
}

TEST_F(YearEndClosingTest, AStoreFailureWhilePhaseThreePostsLeavesEverythingAsBefore)
{
    einzelunternehmer();
    const QStringList vorher = buecher();
    // The trigger spares documents 2024_1 and 2024_2, so the failure strikes when earlier rows are
    // stored and the fiscal-year start has moved. All of that has to be undone.
    module->books().exec(u"CREATE TRIGGER fehler BEFORE INSERT ON J WHEN NEW.Beleg = '2024_3'"
                         u" BEGIN SELECT RAISE(ABORT, 'Speicherfehler'); END"_s);

    EXPECT_FALSE(abschliessen(u"31.12.2024"_s));

    const QList<ui::ScriptedDialogs::Shown> &gezeigt = testing::scriptedDialogs().shown();
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0].kind, ui::MessageKind::Error);
    // The store's own message must reach the user, inside the sentence built for database errors.
    EXPECT_TRUE(gezeigt[0].text.contains(u"Speicherfehler"_s)) << gezeigt[0].text.toStdString();
    EXPECT_TRUE(gezeigt[0].text.endsWith(u"es wurde nichts gebucht."_s));
    // Removed before the second attempt, which would otherwise fail at the same document.
    module->books().exec(u"DROP TRIGGER fehler"_s);
    EXPECT_EQ(buecher(), vorher);
    EXPECT_EQ(module->getwjstart(), datum(u"01.01.2024"_s));
    // All four phases are reported even though the closing fails, because the last entries are
    // posted after the fourth call.
    EXPECT_EQ(fragen.phasen, QList<int>({1, 2, 3, 4}));

    // The books still close afterwards.
    EXPECT_TRUE(abschliessen(u"31.12.2024"_s));
    // The second run succeeds only if the first left no open row and no stale fiscal-year start
    // behind.
    EXPECT_EQ(module->getwjstart(), datum(u"01.01.2025"_s));
}

// Both checks act before the transaction begins; one snapshot of the books serves for the two
// refusals.
TEST_F(YearEndClosingTest, RefusesADateBeforeTheOpenFiscalYearAndLegalFormsWithoutRule)
{
    einzelunternehmer();
    const QStringList vorher = buecher();
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Der Abschlusstermin 31.12.2023 liegt vor dem Beginn des offenen Wirtschaftsjahres "
        u"(01.01.2024). Der Jahresabschluss wird nicht durchgeführt."_s);
    EXPECT_FALSE(abschliessen(u"31.12.2023"_s));

    // Legal form 0 falls outside groups 1 to 4. The date is valid this time, so only the legal
    // form can cause the refusal.
    module->setgsform(0);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Für die Rechtsform des Mandanten ist nicht festgelegt, welche Kapitalkonten das "
        u"Ergebnis aufnehmen. Bitte wählen Sie in den Mandantendaten eine Rechtsform. Der "
        u"Jahresabschluss wird nicht durchgeführt."_s);
    EXPECT_FALSE(abschliessen(u"31.12.2024"_s));
    EXPECT_EQ(buecher(), vorher);
}

// Only 1800 and 9000 carry amounts, and neither is closed. The balance of 9999 is 0, so the run
// returns from phase 3 without looking for a capital account, yet the start still moves.
TEST_F(YearEndClosingTest, ClientWithoutResultStillMovesTheFiscalYear)
{
    mandant(einzelunternehmen, {1800, 2010});
    module->setwjstart(datum(u"01.01.2024"_s));
    buchungen(u"01.01.2024 1800 9000 100,00"_s);
    journal();

    ASSERT_TRUE(abschliessen(u"31.12.2024"_s));

    EXPECT_TRUE(abschlusszeilen().isEmpty());
    EXPECT_EQ(module->getwjstart(), datum(u"01.01.2025"_s));
}

// getkapkonto.
class CapitalAccountTest : public ClosingFixture {};

// The earlier booking against 9999 is with 4400, a revenue account, so it is passed over and 2010
// is found without opening the account window.
TEST_F(CapitalAccountTest, TakesTheFirstBalanceAccountBookedAgainstTheResultAccount)
{
    mandant(einzelunternehmen, {1800, 2010, 4400});
    buchungen(uR"(
        15.05.2024 9999 4400 100,00
        16.05.2024 9999 2010 100,00
    )"_s);
    CapitalAccountMaintenance pflege(*module);
    EXPECT_EQ(getkapkonto(*module, datum(u"01.01.2024"_s)), 2010);
    EXPECT_TRUE(pflege.anfragen.isEmpty());
}

// A limited partnership asks for a different position than a sole trader: 2114000171 instead of
// 2113000171.
TEST_F(CapitalAccountTest, WithoutBookingsTheAccountIsCreatedByLegalForm)
{
    mandant(kommanditgesellschaft, {1800});
    CapitalAccountMaintenance pflege(*module);
    pflege.neueNummer = 2001;
    EXPECT_EQ(getkapkonto(*module, datum(u"01.01.2024"_s)), 2001);
    EXPECT_EQ(pflege.anfragen, QStringList({u"-1|2114000171|Kapital Vollhafter"_s}));
}

// A number is on offer, so the result 0 and the empty request list together show that the account
// window was not even consulted.
TEST_F(CapitalAccountTest, CorporationOnCashBasisGetsNoneWithoutBeingAsked)
{
    mandant(gmbh, {1800}, true);
    CapitalAccountMaintenance pflege(*module);
    pflege.neueNummer = 2001;
    EXPECT_EQ(getkapkonto(*module, datum(u"01.01.2024"_s)), 0);
    EXPECT_TRUE(pflege.anfragen.isEmpty());
}

// Group 0 with an empty position is what the closing passes for an account in standard group 24.
// The request then names group 22 and leaves the position blank, and the new number is returned
// directly.
TEST_F(CapitalAccountTest, PrivateAccountWithoutCapitalAccountAsksWithItsStandardGroup)
{
    mandant(einzelunternehmen, {1800}, true);
    CapitalAccountMaintenance pflege(*module);
    pflege.neueNummer = 2010;
    QList<Kapitalkandidat> kandidaten;
    EXPECT_EQ(kapitalkontoStartwert(*module, {0, 2100, {}}, kandidaten), 2010);
    EXPECT_EQ(pflege.anfragen, QStringList({u"22||Kapitalkonto Unternehmer"_s}));
}

} // namespace
} // namespace zelto::statements
