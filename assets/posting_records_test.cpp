/*
 * Runs the posting records against a client's books in the database and compares the resulting
 * rows as short texts. A test writes master, plan or correction rows, has the records made from
 * them and, where it transfers, opens the journal module over the same books and hands over the
 * source keys that the making returned. Those keys have to be kept between the two steps, because
 * they tell which records were transferred before. Database state carries on through a test, so
 * later steps build on what earlier ones left behind, while the month list is checked on plain
 * arrays.
 */
#include "assets/posting_records.h"

#include "assets/asset_test_fixture.h"
#include "core/datamodule/journal_data_module.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zelto::assets {
namespace {

// The standard accounts of SKR 03, kinds 10 to 23.
constexpr int skr03[] = {4822, 4826, 4824, 4830, 4840, 4860, 4820,
                         4870, 2710, 2310, 2315, 2785, 2287, 1578};

// Writing helpers use plain SQL and bypass the register, so a test can set up rows without a full
// acquisition; reading helpers return one text per row in list order, so a single comparison
// covers content, order and number of records.
class PostingRecordsTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Fixes the open fiscal year to 2025. Records dated 2024 are therefore made but not
        // bookable, which the rollback test relies on.
        module->setwjstart(tag(2025, 1, 1));
        // These kinds number the standard accounts, not the plan rows: 4830 sits at index 3 and so
        // belongs to standard kind 13, yet plan rows of kind 22 are debited to it.
        for (int art = 10; art <= 23; ++art)
            c1->setstandardkonto(art, skr03[art - 10]);
    }
    void TearDown() override
    {
        // The journal module was built on `module`, so it goes before the base fixture takes down
        // what it refers to.
        b1.reset();
        AssetTest::TearDown();
    }

    // An asset master row without plan.
    void stamm(int kto, int fibukto, const QString &ks = {}, int bilpos = 7)
    {
        books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, FiBuKto, KS, Bilpos)"
                     u" VALUES (1, ?, 'Anlage', ?, ?, ?)"_s,
                     QVariantList{kto, fibukto, ks, bilpos});
    }
    // A plan row written directly.
    void plan(int kto, int termin, int art, double betrag, double vorsteuer = 0, double na = 0)
    {
        // The sign of `betrag` is the plan's: additions are positive, depreciation and disposals
        // negative. Records carry the amount without sign and express the direction by their
        // accounts, so -100 of kind 22 on ledger account 420 reads "4830/420 100.00".
        books().exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag, DavonVSt,"
                     u" Vorsteuer, DavonNA) VALUES (1, ?, ?, ?, ?, 0, ?, ?)"_s,
                     QVariantList{kto, termin, art, betrag, vorsteuer, na});
    }
    // The records as "Beleg Soll/Haben Betrag Kommentar" (an unset account as "-").
    QStringList saetze()
    {
        QStringList z;
        db::Rows r(books(), u"SELECT Beleg, Soll, Haben, BetragB, Kommentar, BeDatum FROM DPN"
                            u" ORDER BY Nummer, \"Index\""_s);
        while (r.next()) {
            // Keeps an unset account apart from account 0, which marks one still to be chosen;
            // read as an integer alone, the two could look the same.
            const auto konto = [&](int i) {
                return r.isNull(i) ? u"-"_s : QString::number(r.integer(i));
            };
            // The number fills %1 first; the four texts then fill %2 to %5 in one pass, so a
            // percent sign inside a record's text is not taken for a placeholder.
            z << u"%1 %2/%3 %4 %5"_s.arg(r.integer(0))
                     .arg(konto(1), konto(2), QString::number(r.number(3), 'f', 2), r.text(4));
        }
        return z;
    }
    QStringList belege()
    {
        QStringList z;
        db::Rows r(books(), u"SELECT Beleg, Kommentar FROM DPN ORDER BY Nummer, \"Index\""_s);
        while (r.next())
            z << QString::number(r.integer(0)) + u' ' + r.text(1);
        return z;
    }
    // Leaves the other choices at their defaults: all twelve months and no imputed records. Each
    // call replaces the records of the call before, so only the latest result matches the table.
    Quellen erzeugen(int jahr, const QString &start = u"1"_s)
    {
        Primanotenwahl w;
        w.jahr = jahr;
        w.startbeleg = start;
        return primanoteerzeugen(*c1, w);
    }
    // The journal module over the client's books, with ledger accounts.
    datamodule::TD_B1 &journal(std::initializer_list<std::pair<int, int>> konten)
    {
        // An account that already exists keeps its row, including its `Kalkulation`; the value
        // given here counts for new accounts only.
        for (auto [nr, kalkulation] : konten)
            books().exec(u"INSERT OR IGNORE INTO K (Ktonr, Ktoart, Bezeichnung, Kalkulation)"
                         u" VALUES (?, 2, 'Konto', ?)"_s,
                         QVariantList{nr, kalkulation});
        // The accounts came in by SQL behind the module's back, so its account table is reread
        // before the journal module works with it.
        module->K.refresh();
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        return *b1;
    }
    QStringList journalzeilen()
    {
        QStringList z;
        db::Rows r(books(), u"SELECT Beleg, Soll, Haben, Bruttobetrag, Kommentar, Erfolgsrechnung"
                            u" FROM J ORDER BY Zaehler"_s);
        // Document numbers in the journal are texts that can be padded with blanks, hence the
        // trimming before the comparison.
        while (r.next())
            z << u"%1 %2/%3 %4 %5 [%6]"_s.arg(r.text(0).trimmed())
                     .arg(r.integer(1))
                     .arg(r.integer(2))
                     .arg(QString::number(r.number(3), 'f', 2), r.text(4), r.text(5));
        return z;
    }
    double saldo(int konto)
    {
        // Debit minus credit: after one row 4830/420 over 1000 the balance is 1000 for 4830 and
        // -1000 for 420. The sums are null over an empty journal, which COALESCE turns into 0.
        return books()
            .selectValue(u"SELECT COALESCE(SUM(CASE WHEN Soll = ? THEN Bruttobetrag ELSE 0 END)"
                         u" - SUM(CASE WHEN Haben = ? THEN Bruttobetrag ELSE 0 END), 0) FROM J"_s,
                         QVariantList{konto, konto})
            .toDouble();
    }

    std::unique_ptr<datamodule::TD_B1> b1;
};

TEST_F(PostingRecordsTest, AcquisitionAndDepreciationOfAYearBookOnlyTheDepreciation)
{
    books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                 u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel, Abschrbeginn,"
                 u" Bilpos, FiBuKto) VALUES (1, 1, 'Maschine', 1, ?, 12000, 120, 2, 1, 7, 420)"_s,
                 QVariantList{tag(2025, 3, 15)});
    // Here the register makes the plan itself. 12000 over 120 months is 100 a month, and March to
    // December are ten months, which gives the 1000 of depreciation expected below.
    Zugang z;
    z.art = 1;
    z.termin = tag(2025, 3, 15);
    z.nutzungsdauer = 120;
    z.betrag = 12000;
    z.verfahren = 2;
    z.wgart = 1;
    z.vorsteuer = 2280;
    c1->AddZugang(1, z, 0);

    const Quellen quellen = erzeugen(2025);
    EXPECT_EQ(saetze(),
              (QStringList{u"1 420/0 12000.00 A/H (1)"_s, u"1 0/0 2280.00 Steuerbuchung"_s,
                           u"2 4830/420 1000.00 Lineare Abschr. (1)"_s}));
    datamodule::TD_B1 &j = journal({{420, 0}, {4830, 0}});
    // Counts the calls of the question, so the test can tell "not asked" from "asked and
    // declined".
    int gefragt = 0;
    const auto nein = [&] {
        ++gefragt;
        return false;
    };
    Uebertragung u = primanoteBuchen(*c1, j, quellen, 1, nein);
    ASSERT_TRUE(u.ok) << u.fehler.toStdString();
    EXPECT_EQ(u.gebucht, 1);
    // The placeholders' document is removed and its gap closed.
    EXPECT_EQ(journalzeilen(), QStringList{u"1 4830/420 1000.00 Lineare Abschr. (1) []"_s});
    // No source had been transferred before this run, so there was nothing to ask about.
    EXPECT_EQ(gefragt, 0);
    // The placeholders are gone; the booked record stays in the list.
    EXPECT_EQ(saetze(), QStringList{u"1 4830/420 1000.00 Lineare Abschr. (1)"_s});
    // `quellen` still names three sources, but only the depreciation reached the journal; the two
    // placeholders were removed without being remembered.
    EXPECT_EQ(bereitsGebucht(books(), quellen).size(), 1);

    // Again: only after "Ja" to the question.
    u = primanoteBuchen(*c1, j, quellen, 1, nein);
    // Declining the repetition is no failure: the transfer succeeds with nothing booked.
    EXPECT_TRUE(u.ok);
    EXPECT_EQ(u.gebucht, 0);
    EXPECT_EQ(gefragt, 1);
    // Made anew for the same year, the records still know their source.
    const Quellen neu = erzeugen(2025);
    // Sources are recognised by their text, built from asset, date and kind, so deleting and
    // remaking the records does not make the depreciation look new. The acquisition is a
    // placeholder again, which leaves one record to book.
    u = primanoteBuchen(*c1, j, neu, 1, [] { return true; });
    EXPECT_EQ(u.gebucht, 1);
    EXPECT_EQ(journalzeilen().size(), 2);
}

// A purchase the bookkeeper booked by hand (0480 / bank, 1.500,00 net) is not proposed again,
// nor its input tax; an equal second asset and a purchase reversed in the journal still are.
TEST_F(PostingRecordsTest, AcquisitionBookedInTheJournalIsNotProposedAgain)
{
    const int maerz = tag(2025, 3, 15);
    // Both assets share ledger account, date and amount, so one journal row fits either of them.
    // It may account for only one, otherwise the second purchase would be lost.
    for (int kto : {3, 4})
        stamm(kto, 480);
    plan(3, maerz, 10, 1500, 285);
    plan(4, maerz, 10, 1500, 285);
    // Net 1500 plus input tax 285 gives the gross 1785, so the row agrees with the plan in both
    // amounts.
    const auto buchung = [&](int zaehler, int soll, int haben, int datum) {
        books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Beleg, Soll, Haben, Nettobetrag,"
                     u" Bruttobetrag, Art) VALUES (?, ?, ?, ?, ?, 1500, 1785, 0)"_s,
                     QVariantList{zaehler, datum, u"    17"_s, soll, haben});
    };
    buchung(1, 480, 1200, maerz);
    // Last year's purchase of the same amount is another purchase.
    buchung(2, 480, 1200, tag(2024, 6, 1));
    QList<ImJournal> imJournal;
    Primanotenwahl w;
    w.jahr = 2025;
    primanoteerzeugen(*c1, w, &imJournal);
    // The journal row is matched with asset 3, and its tax record disappears along with the
    // acquisition. Asset 4 keeps both records and starts at document 1.
    EXPECT_EQ(saetze(),
              (QStringList{u"1 480/0 1500.00 A/H (4)"_s, u"1 0/0 285.00 Steuerbuchung"_s}));
    ASSERT_EQ(imJournal.size(), 1);
    EXPECT_EQ(imJournal[0].ktonr, 3);
    EXPECT_EQ(imJournal[0].termin, maerz);
    EXPECT_DOUBLE_EQ(imJournal[0].betrag, 1500);
    EXPECT_EQ(imJournal[0].beleg, u"17"_s);
    EXPECT_EQ(imJournal[0].belegdatum, maerz);

    // Reversed in the journal, the purchase is missing again and both are proposed.
    buchung(3, 1200, 480, tag(2025, 3, 20));
    // The credit of 1500 on 480 cancels the March debit, and the 2024 row lies in another year, so
    // no match is left. The list passed in still holds the earlier entry and has to come back
    // empty.
    primanoteerzeugen(*c1, w, &imJournal);
    EXPECT_TRUE(imJournal.isEmpty());
    EXPECT_EQ(saetze().filter(u"A/H"_s).size(), 2);
}

TEST_F(PostingRecordsTest, DocumentNumbers)
{
    const int silvester = tag(2025, 12, 31);
    for (int kto : {1, 3, 4, 5})
        stamm(kto, 400 + kto);
    // Each case replaces the plan rows but keeps the four assets; `erwartet` lists document number
    // and text in list order.
    const struct {
        const char *fall;
        std::function<void()> plaene;
        QString start;
        QStringList erwartet;
    } faelle[] = {
        {"three depreciations of one date share a document",
         [&] {
             for (int kto : {1, 3, 5})
                 plan(kto, silvester, 22, -100);
         },
         u"1"_s,
         {u"1 Lineare Abschr. (1)"_s, u"1 Lineare Abschr. (3)"_s, u"1 Lineare Abschr. (5)"_s}},
        {"an acquisition between them splits them",
         [&] {
             for (int kto : {1, 3, 5})
                 plan(kto, silvester, 22, -100);
             // Although written last, asset 4 sorts between 3 and 5 on the shared date. Its
             // acquisition and tax record form document 2, so asset 5 can no longer join document
             // 1 and opens document 3.
             plan(4, silvester, 10, 1000, 190);
         },
         u"1"_s,
         {u"1 Lineare Abschr. (1)"_s, u"1 Lineare Abschr. (3)"_s, u"2 A/H (4)"_s,
          u"2 Steuerbuchung"_s, u"3 Lineare Abschr. (5)"_s}},
        {"start number 7",
         [&] {
             // Same kind but different dates, so the two do not share a document.
             plan(1, tag(2025, 6, 30), 22, -100);
             plan(3, silvester, 22, -100);
         },
         u"7"_s,
         {u"7 Lineare Abschr. (1)"_s, u"8 Lineare Abschr. (3)"_s}},
        {"a start number that is no number starts at 1",
         [&] { plan(1, silvester, 22, -100); },
         u"x"_s,
         {u"1 Lineare Abschr. (1)"_s}},
        {"a disposal and its proceeds, a second disposal of that date",
         [&] {
             // The proceeds take a new number and the next disposal joins them, giving 1, 2, 2, 3
             // rather than one document per disposal.
             plan(1, silvester, 30, -500);
             plan(3, silvester, 30, -700);
         },
         u"1"_s,
         {u"1 Abgang (1)"_s, u"2 Erlös aus Anl.abgang"_s, u"2 Abgang (3)"_s,
          u"3 Erlös aus Anl.abgang"_s}},
    };
    for (const auto &f : faelle) {
        books().exec(u"DELETE FROM AnlPlan"_s);
        f.plaene();
        erzeugen(2025, f.start);
        EXPECT_EQ(belege(), f.erwartet) << f.fall;
    }
}

TEST_F(PostingRecordsTest, DeselectedMonthsMakeNoRecordsAndNoGaps)
{
    stamm(1, 420);
    for (int m = 1; m <= 12; ++m)
        plan(1, routines::monatsende(tag(2025, m, 1)), 22, -100);
    plan(1, tag(2024, 12, 31), 22, -100); // another year
    Primanotenwahl w;
    w.jahr = 2025;
    // The months are all selected by default, so they are cleared before single ones are chosen;
    // indexes 2, 3 and 10 are March, April and November.
    w.monate.fill(false);
    w.monate[2] = w.monate[3] = w.monate[10] = true;
    primanoteerzeugen(*c1, w);
    // Numbers count the records made, not the months passed over, so November follows April as 3.
    EXPECT_EQ(belege(), (QStringList{u"1 Lineare Abschr. (1)"_s, u"2 Lineare Abschr. (1)"_s,
                                     u"3 Lineare Abschr. (1)"_s}));
}

TEST_F(PostingRecordsTest, AccountsOfThePlanRows)
{
    stamm(1, 420, u"12"_s);
    stamm(2, 0); // no ledger account
    const int t = tag(2025, 12, 31);
    plan(1, tag(2025, 2, 1), 11, 500);
    plan(1, tag(2025, 3, 1), 35, 300);
    plan(1, tag(2025, 4, 1), 33, -200);
    plan(1, tag(2025, 5, 1), 31, -100);
    // Only the credit side is open here: the depreciation account comes from the kind of row, the
    // other from the asset.
    plan(2, t, 22, -50);
    erzeugen(2025);
    EXPECT_EQ(
        saetze(),
        (QStringList{u"1 420/0 500.00 Nachtr. A/H (1)"_s, u"2 420/2710 300.00 Zuschreibung (1)"_s,
                     u"3 4840/420 200.00 Abschr.a.d. Teilw. (1)"_s,
                     u"4 0/420 100.00 Teilw. Abg. (1)"_s, u"5 0/0 0.00 Erlös aus Anl.abgang"_s,
                     // Without ledger account the asset's side is still to be chosen.
                     u"6 4830/0 50.00 Lineare Abschr. (2)"_s}));
    // The asset's cost centre goes into the record of a write-down but not into that of a
    // subsequent acquisition.
    EXPECT_EQ(books().selectValue(u"SELECT KAKS FROM DPN WHERE Art = 33"_s).toString(), u"12"_s);
    EXPECT_TRUE(books().selectValue(u"SELECT KAKS FROM DPN WHERE Art = 11"_s).toString().isEmpty());
    // Of the six documents only 2 and 3 have both accounts. The others go, and these two become 1
    // and 2.
    nurRealisierbare(*c1);
    // The gaps of the removed documents are closed.
    EXPECT_EQ(belege(), (QStringList{u"1 Zuschreibung (1)"_s, u"2 Abschr.a.d. Teilw. (1)"_s}));
}

TEST_F(PostingRecordsTest, SourcesMergeByDatePlanFirstThenCorrectionThenImputed)
{
    stamm(1, 420);
    const int t = tag(2025, 6, 30);
    plan(1, t, 22, -100);
    // `Korrekturtermin` decides where a correction falls, here the day of the plan row; `Termin`
    // is 1 January and would otherwise sort it first. With the second row the sum is -40 + 10 =
    // -30, and the negative sign selects 2287 as debit and 1578 as credit.
    books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Korrektur, Korrekturtermin,"
                 u" Betrieb) VALUES (1, 1, ?, -40, ?, 1)"_s,
                 QVariantList{tag(2025, 1, 1), t});
    books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Korrektur, Korrekturtermin,"
                 u" Betrieb) VALUES (2, 1, ?, 10, ?, 1)"_s,
                 QVariantList{tag(2025, 1, 1), t});
    Primanotenwahl w;
    w.jahr = 2025;
    w.monate.fill(false);
    w.monate[5] = true;
    w.kalkulatorisch = Kalkulatorisch::Mit;
    primanoteerzeugen(*c1, w);
    QStringList z = saetze();
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], u"1 4830/420 100.00 Lineare Abschr. (1)"_s);
    // The two corrections of the date as one sum: a back-payment of 30.
    EXPECT_EQ(z[1], u"2 2287/1578 30.00 VSt-Bericht. §15a UStG"_s);
    // Only number and text are checked, leaving the imputed accounts and amount open.
    EXPECT_TRUE(z[2].startsWith(u"3 "_s)) << z[2].toStdString();
    EXPECT_TRUE(z[2].endsWith(u"Kalkulatorische Abschreibung"_s)) << z[2].toStdString();

    w.kalkulatorisch = Kalkulatorisch::Nur;
    primanoteerzeugen(*c1, w);
    // Plan row and correction drop out, and one selected month leaves one imputed record.
    EXPECT_EQ(saetze().size(), 1);
    for (const QString &s : saetze())
        EXPECT_TRUE(s.endsWith(u"Kalkulatorische Abschreibung"_s)) << s.toStdString();
}

TEST_F(PostingRecordsTest, CostObjectText)
{
    stamm(1, 420, {}, 7);
    stamm(2, 420, {}, 16);
    stamm(3, 420, {}, 2);
    const int heute = routines::heute();
    // Removes existing cost types in this range, so the values below decide the result. Type 103
    // is deliberately left without a value.
    books().exec(u"DELETE FROM Werte WHERE Art BETWEEN 100 AND 104"_s);
    for (auto [art, typ] : {std::pair{100, 501}, {101, 502}, {102, 503}, {104, 505}})
        books().exec(u"INSERT INTO Werte (Betrieb, Art, Ab, WertA) VALUES (1, ?, ?, ?)"_s,
                     QVariantList{art, tag(2000, 1, 1), typ});
    // For depreciation the type depends on the asset's `Bilpos`: 7 gives 503 and 2 gives 501,
    // while 16 and the unknown asset 99 give no prefix. Disposal kinds give 505 even with
    // reference 0, and an acquisition gets no type at all.
    const struct {
        QString kaks;
        int art, referenz;
        QString erwartet;
    } faelle[] = {
        {u"12"_s, 22, 1, u"A503(100)S12"_s},
        {u"S12"_s, 22, 1, u"A503(100)S12"_s},
        {u"X1"_s, 22, 1, {}},
        {{}, 22, 1, {}},
        {u"12"_s, 22, 2, u"S12"_s},
        {u"12"_s, 22, 3, u"A501(100)S12"_s},
        {u"12"_s, 22, 99, u"S12"_s},
        {u"12"_s, 30, 1, u"A505(100)S12"_s},
        {u"12"_s, 43, 0, u"A505(100)S12"_s},
        {u"12"_s, 10, 1, u"S12"_s},
        {u"12"_s, 34, 1, u"A503(100)S12"_s},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(kostentraegertext(*c1, f.kaks, f.art, f.referenz, heute), f.erwartet)
            << f.kaks.toStdString() << ' ' << f.art << ' ' << f.referenz;
}

TEST_F(PostingRecordsTest, ARefusedRecordRollsBackTheWholeTransfer)
{
    stamm(1, 420, u"12"_s);
    stamm(2, 421);
    stamm(3, 422);
    plan(1, tag(2025, 3, 31), 22, -100);
    plan(2, tag(2025, 4, 30), 22, -200);
    plan(3, tag(2025, 5, 31), 22, -300);
    plan(1, tag(2024, 12, 31), 22, -100); // previous fiscal year
    const Quellen quellen = erzeugen(2025);
    // The second record's account is an imputed one: the booking rules refuse it.
    books().exec(u"UPDATE DPN SET Haben = 9421 WHERE Beleg = 2"_s);
    // Account 9421 is created with `Kalkulation` 2, unlike the ledger accounts with 0; this is
    // what makes the second record unacceptable.
    datamodule::TD_B1 &j = journal({{420, 0}, {421, 0}, {422, 0}, {4830, 0}, {9421, 2}});
    Uebertragung u = primanoteBuchen(*c1, j, quellen, 1, [] { return true; });
    EXPECT_FALSE(u.ok);
    EXPECT_TRUE(u.fehler.contains(u"Belegnummer 2"_s)) << u.fehler.toStdString();
    EXPECT_TRUE(u.fehler.contains(u"Lineare Abschr. (2)"_s));
    // Record 1 was bookable and came before the refused one, so an empty journal shows that it was
    // taken back too.
    EXPECT_TRUE(journalzeilen().isEmpty());
    EXPECT_EQ(saldo(4830), 0);
    EXPECT_EQ(saldo(420), 0);
    // The memory of transferred sources is rolled back with the journal; otherwise the corrected
    // repetition would count these records as already booked.
    EXPECT_TRUE(bereitsGebucht(books(), quellen).isEmpty());

    // The update leaves the record's index alone, so the source keys from before the refusal still
    // fit.
    books().exec(u"UPDATE DPN SET Haben = 421 WHERE Beleg = 2"_s);
    u = primanoteBuchen(*c1, j, quellen, 1, [] { return true; });
    ASSERT_TRUE(u.ok) << u.fehler.toStdString();
    // The text depends on the cost types valid today, so it is computed instead of written out.
    // Only asset 1 has a cost centre; the other two rows end in empty brackets.
    const QString kt = kostentraegertext(*c1, u"12"_s, 22, 1, routines::heute());
    EXPECT_FALSE(kt.isEmpty());
    EXPECT_EQ(journalzeilen(),
              (QStringList{u"1 4830/420 100.00 Lineare Abschr. (1) ["_s + kt + u']',
                           u"2 4830/421 200.00 Lineare Abschr. (2) []"_s,
                           u"3 4830/422 300.00 Lineare Abschr. (3) []"_s}));
    // The previous fiscal year's record stays in the list and is not booked.
    const Quellen vorjahr = erzeugen(2024);
    u = primanoteBuchen(*c1, j, vorjahr, 1, [] { return true; });
    EXPECT_TRUE(u.ok);
    // Having nothing bookable still counts as success.
    EXPECT_EQ(u.gebucht, 0);
    EXPECT_EQ(belege(), QStringList{u"1 Lineare Abschr. (1)"_s});
}

TEST_F(PostingRecordsTest, MonthList)
{
    const auto monate = [](std::initializer_list<int> m) {
        Monate a{};
        for (int i : m)
            a[size_t(i - 1)] = true;
        return a;
    };
    // Flips the month before the call, since `monatsbereich` expects the selection as it stands
    // after the click. Months count from 1 here and from 0 there.
    const auto klick = [](Monate a, int monat) {
        a[size_t(monat - 1)] = !a[size_t(monat - 1)];
        return monatsbereich(a, monat - 1);
    };
    const Monate alle = monate({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // June was selected, so the click removes it, but the range then ends with June and takes it
    // back in.
    const Monate bisJuni = klick(alle, 6);
    EXPECT_EQ(bisJuni, monate({1, 2, 3, 4, 5, 6}));
    const Monate bisOktober = klick(bisJuni, 10);
    EXPECT_EQ(bisOktober, monate({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const Monate bisSeptember = klick(bisOktober, 10);
    EXPECT_EQ(bisSeptember, monate({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Removing the first month empties the list although others were selected; removing the sole
    // month, as in the next check, selects all twelve instead.
    EXPECT_EQ(klick(bisSeptember, 1), Monate{});
    EXPECT_EQ(klick(monate({5}), 5), alle);
    // February lies outside the range, so March and April are filled in to keep it unbroken.
    EXPECT_EQ(klick(monate({5, 6}), 2), monate({2, 3, 4, 5, 6}));
}

TEST_F(PostingRecordsTest, StartNumberFollowsTheJournal)
{
    journal({});
    // With an empty journal there is no highest number to continue from, so numbering begins at 1.
    EXPECT_EQ(startbeleg(*module, tag(2025, 6, 1)), u"1"_s);
}

} // namespace
} // namespace zelto::assets
