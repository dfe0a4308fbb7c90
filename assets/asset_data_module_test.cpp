/*
 * Exercises the asset data module's data sets the way its windows do: values are typed or set on
 * the fields of a row, the row is posted, and the outcome is read back from the field texts or by
 * SQL from the books. Each test gets a module built on the register that the base fixture opens.
 * Rows inserted by SQL bypass the open tables, so tests refresh a table before reading such rows
 * through it. Messages the user would see are announced to the scripted dialogs before the step
 * that raises them.
 */
#include "assets/asset_test_fixture.h"

#include "assets/asset_data_module.h"
#include "assets/asset_routines.h"
#include "assets/asset_texts.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"

#include <cmath>

namespace zelto::assets {
namespace {

class DataModule : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Comes after the base set-up because the module's constructor needs the open register.
        b1 = std::make_unique<TB1>();
    }
    void TearDown() override
    {
        // Reverse order of `SetUp`: the module goes while the register it was built on still
        // stands.
        b1.reset();
        AssetTest::TearDown();
    }
    // Goes to the current row of `ANLK`, so after an `append()` it reads and writes the new,
    // unsaved row.
    db::Field &feld(const QString &name) { return b1->ANLK.fieldByName(name); }
    // A new asset bought on 15.3.2020 for `netto`, saved.
    void neueAnlage(const QString &name, double netto, double na = 0)
    {
        // The asset number is left to the default of `append()`: the first asset of an empty
        // register becomes number 1, which the tests rely on. Kind, method and useful life keep
        // their defaults too.
        b1->ANLK.append();
        feld(u"Bezeichnung"_s).setAsString(name);
        feld(u"Anschaffungsdatum"_s).setAsDate(tag(2020, 3, 15));
        feld(u"Nettopreis"_s).setAsFloat(netto);
        feld(u"NAVorsteuer"_s).setAsFloat(na);
        b1->ANLK.post();
    }
    // Held by pointer so that a test can close and rebuild the module midway.
    std::unique_ptr<TB1> b1;
};

// The value parameters by the kind being edited.
struct Wertfall {
    // The value given to `wertetag`, which selects how `WertA` is shown and read.
    int tag;
    // Put into the field as a raw number before its text is checked; `gespeichert` is the raw
    // number expected after `eingabe` has been typed.
    double wert;
    QString anzeige;
    QString eingabe;
    double gespeichert;
};

TEST_F(DataModule, TextsOfTheValueParameters)
{
    db::Table &w = b1->WERTE;
    // The texts go by `wertetag` and not by the row's own kind, so whichever row comes first can
    // carry all the cases.
    w.setFiltered(false);
    w.first();
    QString name;
    // The amounts of kind 9 are converted at the row's own date `Ab`, so the expected values take
    // the factor of that same date.
    const double faktor = module->wf(w.fieldByName(u"Ab"_s).asDate(), name);
    // Kind 1 works with reciprocals: 0.5 shows as 1 / 0.5 = 2, and a typed 4 is stored as 1 / 4 =
    // 0.25. Kind 2 divides the typed 16 by 100, while kind 8 stores 10 as it is and drops the
    // percent sign. Kind 0 shows nothing and ignores the typed 7, so the 3 stays.
    for (const Wertfall &f :
         {Wertfall{1, 0.5, u"2"_s, u"4"_s, 0.25}, Wertfall{2, 0.19, u"19,0"_s, u"16"_s, 0.16},
          Wertfall{8, 25, u"25,0"_s, u"10 %"_s, 10},
          Wertfall{9, 500, betragohnewaehrung(500 * faktor) + u' ' + name, u"100"_s, 100 / faktor},
          Wertfall{0, 3, QString(), u"7"_s, 3}}) {
        b1->wertetag = f.tag;
        w.edit();
        db::Field &wert = w.fieldByName(u"WertA"_s);
        wert.setAsFloat(f.wert);
        EXPECT_EQ(wert.displayText(), f.anzeige) << f.tag;
        wert.setText(f.eingabe);
        EXPECT_NEAR(wert.asFloat(), f.gespeichert, 1e-9) << f.tag;
        w.cancel();
    }
    b1->wertetag = 8;
    w.edit();
    // No number character is left of this text, so it is refused instead of being read as 0.
    EXPECT_THROW(w.fieldByName(u"WertA"_s).setText(u"viel"_s), db::DbError);
    // The field handlers read `wertetag` at each call, so the kind can change in the middle of an
    // edit without reopening the table.
    b1->wertetag = 1;
    // A rate of 0 has no reciprocal; it is refused before the field is touched.
    EXPECT_THROW(w.fieldByName(u"WertA"_s).setText(u"0"_s), db::DbError);
    w.cancel();
}

TEST_F(DataModule, TextsOfThePostingRecordsAndTheScheduleSums)
{
    // The first two records have no accounts, so their texts come from `Art`; the third has a
    // debit account and shows its number.
    books().exec(u"INSERT INTO DPN (Nummer, Art, Soll, Haben, BetragN, UStSatz) VALUES"
                 u" (1, 30, 0, 0, 1234.5, 0.19), (1, 43, 0, 0, 0, 0), (1, 41, 4800, 0, 0, 0)"_s);
    // With factor 2 the stored 1234.5 shows as 2469, and a typed 1000 is stored as 500. The
    // currency name in the typed text is ignored.
    b1->buchungsfenster = TB1::Listenwaehrung{2, u"XY"_s};
    db::Table &d = b1->DPN;
    d.refresh();
    d.first();
    const int heute = routines::heute();
    EXPECT_EQ(d.fieldByName(u"Soll"_s).displayText(),
              QString::number(std::lround(c1->getwert(heute, 19))) + u"<->"_s +
                  QString::number(std::lround(c1->getwert(heute, 20))));
    EXPECT_EQ(d.fieldByName(u"BetragN"_s).displayText(), u"2.469,00 XY"_s);
    EXPECT_EQ(d.fieldByName(u"UStSatz"_s).displayText(), u"19,0"_s);
    d.edit();
    d.fieldByName(u"BetragN"_s).setText(u"1.000,00 XY"_s);
    EXPECT_DOUBLE_EQ(d.fieldByName(u"BetragN"_s).asFloat(), 500);
    d.fieldByName(u"UStSatz"_s).setText(u"7"_s);
    EXPECT_DOUBLE_EQ(d.fieldByName(u"UStSatz"_s).asFloat(), 0.07);
    d.cancel();
    d.next();
    EXPECT_EQ(d.fieldByName(u"Soll"_s).displayText(), u"Zahlungskto"_s);
    EXPECT_EQ(d.fieldByName(u"Haben"_s).displayText(), u"Erlös Anl.verk."_s);
    d.next();
    EXPECT_EQ(d.fieldByName(u"Soll"_s).displayText(), u"4800"_s);
    EXPECT_EQ(d.fieldByName(u"Haben"_s).displayText(), u"Zahlungskto"_s);

    neueAnlage(u"Regal"_s, 1000);
    b1->spiegeldruck = TB1::Listenwaehrung{1, u"EUR"_s};
    // The parameter must be set before `open()`, which runs the query and attaches the texts to
    // its fields.
    b1->Query1.setParam(u"jahr"_s, 2020);
    b1->Query1.open();
    ASSERT_FALSE(b1->Query1.isEmpty());
    EXPECT_EQ(b1->Query1.fieldByName(u"bilpos"_s).displayText(),
              u"Andere Anlagen, BuG-Ausstattung"_s);
    EXPECT_EQ(b1->Query1.fieldByName(u"SUM OF A_Zugang"_s).displayText(), u"1.000,00 EUR"_s);
}

TEST_F(DataModule, ANewAssetStartsWithTheDefaultsAndTheFirstFreeNumber)
{
    b1->ANLK.append();
    EXPECT_EQ(feld(u"KtoNr"_s).asInteger(), 1);
    EXPECT_EQ(feld(u"Nutzungsdauer"_s).displayText(), u"4"_s);
    EXPECT_EQ(feld(u"Abschreibungsschluessel"_s).displayText(), u"Linear"_s);
    EXPECT_EQ(feld(u"Abschrbeginn"_s).displayText(), u"Monatsbeginn"_s);
    EXPECT_EQ(feld(u"Bilpos"_s).displayText(), u"Andere Anlagen, BuG-Ausstattung"_s);
    EXPECT_EQ(feld(u"WGArt"_s).displayText(), u"Bewegliches Wirtschaftsgut"_s);
    b1->ANLK.cancel();
    // Numbers 1, 2 and 4 are taken, so the next new asset has to fill the gap at 3 rather than
    // continue with 5.
    books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr) VALUES (1, 1), (1, 2), (1, 4)"_s);
    b1->ANLK.refresh();
    b1->ANLK.append();
    EXPECT_EQ(feld(u"KtoNr"_s).asInteger(), 3);
    b1->ANLK.cancel();
}

// The default life of four years, counted from March 2020, ends in February 2024 and so touches
// five calendar years; hence the five depreciation rows. The total is the net price plus the
// non-deductible input tax, 1000 + 190.
TEST_F(DataModule, SavingAnAssetDerivesItsMatchcodeTotalAndPlan)
{
    neueAnlage(u"Bürostuhl Müller"_s, 1000, 190);
    EXPECT_EQ(books().selectValue(u"SELECT COUNT(*) FROM AnlK"_s).toInt(), 1);
    EXPECT_EQ(books().selectValue(u"SELECT Matchcode FROM AnlK"_s).toString(),
              u"BUEROSTUHL MUELLER"_s);
    EXPECT_DOUBLE_EQ(books().selectValue(u"SELECT Gesamtanschaffungspreis FROM AnlK"_s).toDouble(),
                     1190);
    EXPECT_EQ(books().selectValue(u"SELECT NutzBeginn FROM AnlK"_s).toInt(), tag(2020, 3, 15));
    // 48 months from March 2020.
    EXPECT_EQ(abschreibungen().size(), 5);
    EXPECT_EQ(b1->ANLK.state(), db::DataSetState::Browse);
    EXPECT_GT(b1->ANLSPIEG.recordCount(), 0);

    c1->addnutzung(1, tag(2021, 1, 1), 0, 0);
    // The module is closed before the engine and rebuilt after it, because its constructor needs
    // `C1`. Reopening must neither lose nor duplicate plan rows, so the count stays at 5.
    b1.reset();
    c1.reset();
    reopen();
    c1 = std::make_unique<TC1>();
    b1 = std::make_unique<TB1>();
    EXPECT_EQ(abschreibungen().size(), 5);
    EXPECT_GT(zeilenVon(u"AnlSpieg"_s), 0);
    EXPECT_EQ(zeilenVon(u"Anlp15a"_s), 0); // 190 of input tax lie below the minimum.
}

TEST_F(DataModule, AnAcquisitionBeforeTheBusinessStartIsMovedToIt)
{
    // This start lies after the fixture's purchase date of 15.3.2020, which triggers the move on
    // saving.
    module->setgtstart(tag(2021, 1, 1));
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Information,
        u"Bei Anlage Nr. 1 liegt der Anschaffungs-/Herstellungstermin vor Beginn der "
        u"Unternehmenstätigkeit. Der Termin wird auf den 01.01.2021 gesetzt. Möglicherweise "
        u"sollten Sie die Bearbeitung des Mandanten ohne zu speichern (!) beenden, dann wieder "
        u"starten und den Beginn der Unternehmenstätigkeit (Einstellungen-Sonstiges) korrekt "
        u"setzen."_s);
    neueAnlage(u"Regal"_s, 500);
    EXPECT_EQ(books().selectValue(u"SELECT Anschaffungsdatum FROM AnlK"_s).toInt(),
              tag(2021, 1, 1));
}

TEST_F(DataModule, FixedRulesOfTheAssetKinds)
{
    struct Fall {
        int wgart;
        int beginn;
        int verfahren;
    };
    // Columns are the kind, then the start rule and the method expected in the books after saving.
    // Kinds 4, 7, 8 and 9 share start rule 1 and method 0; the other four have method 2, each with
    // a start rule of its own.
    const Fall faelle[] = {{6, 0, 2}, {10, 3, 2}, {0, 2, 2}, {5, 1, 2},
                           {4, 1, 0}, {7, 1, 0},  {8, 1, 0}, {9, 1, 0}};
    int nr = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wgart);
        b1->ANLK.append();
        feld(u"Bezeichnung"_s).setAsString(u"Anlage"_s);
        feld(u"Anschaffungsdatum"_s).setAsDate(tag(2020, 3, 15));
        // 500,00 DM (255,65 EUR): within the limits of both kinds of low-value assets in 2020.
        feld(u"Nettopreis"_s).setAsFloat(500);
        feld(u"WGArt"_s).setAsInteger(f.wgart);
        b1->ANLK.post();
        // Follows the numbering of new assets: nothing is deleted here, so the first free number
        // is always the count of assets saved so far.
        ++nr;
        EXPECT_EQ(
            books().selectValue(u"SELECT Abschrbeginn FROM AnlK WHERE KtoNr = ?"_s, {nr}).toInt(),
            f.beginn);
        EXPECT_EQ(
            books()
                .selectValue(u"SELECT Abschreibungsschluessel FROM AnlK WHERE KtoNr = ?"_s, {nr})
                .toInt(),
            f.verfahren);
    }
}

TEST_F(DataModule, EntryTextsOfTheMaster)
{
    b1->ANLK.append();
    // Not stored as 33 * 12 = 396 but as 400, which is 12 times 33 1/3.
    feld(u"Nutzungsdauer"_s).setText(u"33"_s);
    EXPECT_EQ(feld(u"Nutzungsdauer"_s).asInteger(), 400);
    // 1000 stands for the entry "---" in both directions. The refused word below must leave it in
    // place.
    feld(u"Nutzungsdauer"_s).setText(u"---"_s);
    EXPECT_EQ(feld(u"Nutzungsdauer"_s).asInteger(), 1000);
    EXPECT_EQ(feld(u"Nutzungsdauer"_s).displayText(), u"---"_s);
    EXPECT_THROW(feld(u"Nutzungsdauer"_s).setText(u"vier"_s), db::DbError);
    EXPECT_EQ(feld(u"Nutzungsdauer"_s).asInteger(), 1000);
    feld(u"Bilpos"_s).setText(u"Häusliches Arbeitszimmer im eigenen selbstbewohnten Gebäude"_s);
    EXPECT_EQ(feld(u"Bilpos"_s).asInteger(), 15);
    // The share is 95 / 190 = 50 percent and reaches both fields without a save. With no input tax
    // at all there is nothing to divide by, and -1 marks the share as not applicable.
    feld(u"Vorsteuer"_s).setAsFloat(190);
    feld(u"NAVorsteuer"_s).setAsFloat(95);
    EXPECT_EQ(feld(u"anteilVSt"_s).asInteger(), 50);
    EXPECT_EQ(feld(u"P15A"_s).asInteger(), 50);
    EXPECT_EQ(feld(u"P15A"_s).displayText(), u"50 %"_s);
    feld(u"Vorsteuer"_s).setAsFloat(0);
    feld(u"NAVorsteuer"_s).setAsFloat(0);
    EXPECT_EQ(feld(u"anteilVSt"_s).asInteger(), -1);
    EXPECT_EQ(feld(u"P15A"_s).displayText(), u"entfällt"_s);
    feld(u"Nettopreis"_s).setText(u"1.000,00"_s);
    EXPECT_DOUBLE_EQ(feld(u"Nettopreis"_s).asFloat(), 1000);
    EXPECT_THROW(feld(u"Nettopreis"_s).setText(u"tausend"_s), db::DbError);
    EXPECT_DOUBLE_EQ(feld(u"Nettopreis"_s).asFloat(), 1000);
    b1->ANLK.cancel();
    // A year raised by 10000 reads as a span of two years: 12023 becomes 2023/2024.
    EXPECT_EQ(spiegeljahrtext(12023), u"2023/2024"_s);
    EXPECT_EQ(spiegeljahrtext(2023), u"2023"_s);
}

// The test client keeps its books in marks: 1.000,00 DM are 511,29 EUR, 469,40 DM 240,00 EUR.
TEST_F(DataModule, ALowValueAssetMustNotCostMoreThanTheLimitOfItsDate)
{
    const QString zuTeuer =
        u"Aufgrund der Höhe des Anschaffungspreises kann das Wirtschaftsgut nicht als "
        u"geringwertiges Wirtschaftsgut behandelt werden!"_s;
    struct Fall {
        int datum;
        double preis;
        QString art;
        // Empty where the entry is accepted without a message.
        QString meldung;
        int ergebnis;
    };
    const QString sofort = u"Geringwertiges Wirtschaftsgut"_s;
    const QString pool = u"Geringwertiges WG (Sammelposten)"_s;
    // An accepted entry gives 0 for the immediate kind and 10 for the pool. An asset too expensive
    // for the immediate kind falls back to 1, while one refused for the pool becomes 0, the
    // immediate kind. The same 1000 DM are refused as immediate in 2009 and accepted in 2018, so
    // the date decides as well as the price.
    const Fall faelle[] = {
        {tag(2007, 6, 1), 1000, sofort, zuTeuer, 1},
        {tag(2009, 6, 1), 1000, sofort, zuTeuer, 1},
        {tag(2009, 6, 1), 1000, pool, {}, 10},
        {tag(2018, 6, 1), 1000, sofort, {}, 0},
        {tag(2018, 6, 1), 469.40, pool,
         u"Wirtschaftsgüter bis 250,00 EUR kommen nicht in den Sammelposten; sie werden im Jahr "
         u"der Anschaffung voll abgeschrieben."_s,
         0},
        {tag(2007, 6, 1), 500, pool,
         u"Einen Sammelposten gibt es erst für Wirtschaftsgüter, die ab dem 01.01.2008 "
         u"angeschafft wurden."_s,
         0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(routines::datumttmmjjjj(f.datum).toStdString() + " " + f.art.toStdString());
        b1->ANLK.append();
        // Price and date have to be in the row before the kind is typed, since the check runs on
        // that entry and needs both.
        feld(u"Nettopreis"_s).setAsFloat(f.preis);
        feld(u"Anschaffungsdatum"_s).setAsDate(f.datum);
        if (!f.meldung.isEmpty())
            testing::scriptedDialogs().expectMessage(ui::MessageKind::Error, f.meldung);
        feld(u"WGArt"_s).setText(f.art);
        EXPECT_EQ(feld(u"WGArt"_s).asInteger(), f.ergebnis);
        b1->ANLK.cancel();
    }
}

TEST_F(DataModule, PlanRowsEditedByHand)
{
    neueAnlage(u"Maschine"_s, 4800);
    ASSERT_GT(b1->ANLPLAN.recordCount(), 0);
    ASSERT_TRUE(b1->ANLPLAN.locate(u"Art"_s, {22}));
    // Kept before the edit: posting rebuilds the plan and refreshes the data set, so the cursor
    // can't be relied on to find the row again.
    const int termin = b1->ANLPLAN.fieldByName(u"Termin"_s).asDate();
    b1->ANLPLAN.edit();
    b1->ANLPLAN.fieldByName(u"Betrag"_s).setAsFloat(-2000);
    b1->ANLPLAN.post();
    // The edited row changes its `Art` from 22 to 25, and the rebuilt plan must still bring the
    // residual value down to 0.
    EXPECT_EQ(
        books()
            .selectValue(u"SELECT Art FROM AnlPlan WHERE Termin = ? AND Betrag = -2000"_s, {termin})
            .toInt(),
        25);
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2030, 1, 1), 40), 0);

    const int zeilen = zeilenVon(u"AnlPlan"_s);
    b1->ANLPLAN.append();
    // Too small an amount for a plan row: the post is aborted and the table keeps its row count.
    b1->ANLPLAN.fieldByName(u"Betrag"_s).setAsFloat(0.001);
    EXPECT_THROW(b1->ANLPLAN.post(), db::Abort);
    EXPECT_EQ(zeilenVon(u"AnlPlan"_s), zeilen);
}

TEST_F(DataModule, DeletingAnAssetKeepsItsPostingRecords)
{
    neueAnlage(u"Maschine"_s, 4800);
    // Refers to asset 1, as the usage row below does, but has to outlive it.
    books().exec(u"INSERT INTO DPN (Nummer, Beleg, Referenz) VALUES (1, 1, 1)"_s);
    books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Betrieb) VALUES (1, 1, 1)"_s);
    b1->ANLK.deleteRecord();
    EXPECT_EQ(zeilenVon(u"AnlK"_s), 0);
    EXPECT_EQ(zeilenVon(u"AnlPlan"_s), 0);
    EXPECT_EQ(zeilenVon(u"AnlSpieg"_s), 0);
    EXPECT_EQ(zeilenVon(u"Anlp15a"_s), 0);
    EXPECT_EQ(zeilenVon(u"DPN"_s), 1);
}

TEST_F(DataModule, ARefusedSaveKeepsTheRowInItsEditState)
{
    neueAnlage(u"Maschine"_s, 4800);
    b1->ANLK.append();
    // Overrides the free number proposed by `append()` with one already taken, which makes the
    // save fail.
    feld(u"KtoNr"_s).setAsInteger(1);
    feld(u"Bezeichnung"_s).setAsString(u"Doppelt"_s);
    EXPECT_THROW(b1->ANLK.post(), db::DbError);
    // The row stays in insert state with its typed values, so the user can correct the number and
    // post again.
    EXPECT_EQ(b1->ANLK.state(), db::DataSetState::Insert);
    EXPECT_EQ(feld(u"Bezeichnung"_s).asString(), u"Doppelt"_s);
    EXPECT_EQ(zeilenVon(u"AnlK"_s), 1);
    b1->ANLK.cancel();
}

} // namespace
} // namespace zelto::assets
