// The key figures window on clients opened with the shipped SKR04 chart: the range lists, the
// computation through the monthly cache, and the report read back from the PDF printer.

#include "statements/ui/key_figures_window.h"

#include "statements/ui/menu_registration.h"
#include "statements/ui/statement_window_test_fixture.h"

#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace zelto::statements {
namespace {

// Drives the window through its controls, looked up by object name, on a client whose fiscal year
// starts on 01.01.2024. Results are checked in three places: the lists, the rows of `BILDAT` and
// the text of the printed pages.
class KeyFiguresWindowTest : public StatementWindowTest<TD_G2> {
protected:
    void SetUp() override
    {
        StatementWindowTest::SetUp();
        // Has to be set before the window is built, because the constructor derives the
        // preselected range from it.
        module->setwjstart(datum(u"01.01.2024"_s));
    }

    QListWidget &liste(int nr) { return kind<QListWidget>(u"ListBox"_s + QString::number(nr)); }
    // Selects a row as a click does.
    void waehle(int nr, const QString &text)
    {
        // An exact match with one hit makes a misspelt or doubled entry fail here and not later as
        // a wrong range.
        const QList<QListWidgetItem *> treffer = liste(nr).findItems(text, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << text.toStdString();
        // Changing the current row emits the signal that runs `ListBox1Click`, so the range is
        // normalised after each call. Choosing the row that is already current emits nothing.
        liste(nr).setCurrentItem(treffer.first());
    }
    // "Staffelung", then start and end: "JAN 2024", "DEZ 2024".
    void bereich(const QString &staffelung, const QString &von, const QString &bis)
    {
        // The column length comes first, so that the following steps are normalised with it, and
        // the end month last, because earlier steps may move the end. After the half-year case
        // below, "Jahr" from JUL 2021 passes through the ends JUN 2025 and JUN 2023 before DEZ is
        // chosen and extended to JUN 2024.
        waehle(5, staffelung);
        waehle(2, von.section(u' ', 1));
        waehle(1, von.section(u' ', 0, 0));
        waehle(4, bis.section(u' ', 1));
        waehle(3, bis.section(u' ', 0, 0));
    }
    QString ende()
    {
        // Read from the lists and not from `bis`, so it also checks that the moved end was
        // selected again.
        return liste(3).currentItem()->text() + u' ' + liste(4).currentItem()->text();
    }
    int bildatZeilen(int aktuell)
    {
        // In these tests a computed month carries 1, a month touched by a later booking 0, and a
        // month with calculatory figures 2.
        return module->books()
            .selectValue(u"SELECT COUNT(*) FROM BILDAT WHERE Aktuell = ?"_s, QVariantList{aktuell})
            .toInt();
    }
};

// The lines of a page text that hold `wort`, their blanks run together.
QStringList zeilenMit(const QString &seite, const QString &wort)
{
    QStringList zeilen;
    for (const QString &z : seite.split(u'\n')) {
        // Collapsing the blanks makes the comparison independent of the column spacing, so
        // expected lines can be written with single blanks.
        if (z.simplified().contains(wort))
            zeilen << z.simplified();
    }
    return zeilen;
}

TEST_F(KeyFiguresWindowTest, AYearByMonthFromTheCacheAndAgainAfterABooking)
{
    gmbh2024();
    TD_G2 &f = zeigen();
    EXPECT_EQ(f.windowTitle(), u"Betriebswirtschaftliche Kennzahlen"_s);
    bereich(u"Monat"_s, u"JAN 2024"_s, u"DEZ 2024"_s);
    // The first run forms all months; the box must be unticked again afterwards.
    kind<QCheckBox>(u"CheckBox8"_s).setChecked(true);
    klick(u"BitBtn1"_s);
    EXPECT_EQ(bildatZeilen(1), 12);
    // Twelve months and the total column.
    EXPECT_EQ(f.spalten(), 13);
    EXPECT_FALSE(kind<QCheckBox>(u"CheckBox8"_s).isChecked());

    // A second run takes the cached months as they are.
    module->books().exec(u"UPDATE BILDAT SET P01 = 7 WHERE Monat = 1"_s);
    // The planted 7 tells reading from computing: a fresh computation of January would replace it.
    klick(u"BitBtn1"_s);
    EXPECT_EQ(f.Werte[0].werte[1], 7);

    // A booking into May: May to December are computed again, January is kept.
    buchungen(u"15.05.2024 6300 1800 100,00"_s);
    // May to December are eight months; a booking changes its own month and the accumulated ones
    // after it.
    EXPECT_EQ(bildatZeilen(0), 8);
    klick(u"BitBtn1"_s);
    EXPECT_EQ(bildatZeilen(1), 12);
    EXPECT_EQ(f.Werte[0].werte[1], 7);
    // Columns count from 0, so index 4 is May and index 12 the total. The total holds May's 100
    // and 2,000 from the other months.
    EXPECT_DOUBLE_EQ(f.Werte[4].werte[49], 100);
    EXPECT_DOUBLE_EQ(f.Werte[12].werte[49], 2100);

    // The calculatory figures replace the rows.
    kind<QCheckBox>(u"CheckBox3"_s).setChecked(true);
    // All twelve rows change although no booking was made, because the cached rows were formed
    // without the calculatory values.
    klick(u"BitBtn1"_s);
    EXPECT_EQ(bildatZeilen(2), 12);
}

TEST_F(KeyFiguresWindowTest, TheRangeListsKeepWholeColumns)
{
    mandant(gmbh, {1800});
    zeigen();
    // A fiscal year from January.
    EXPECT_EQ(liste(1).currentItem()->text(), u"JAN"_s);
    EXPECT_EQ(liste(2).currentItem()->text(), u"2024"_s);
    EXPECT_EQ(ende(), u"DEZ 2024"_s);
    EXPECT_EQ(liste(5).currentItem()->text(), u"Monat"_s);
    // Taken from today's date, because the constructor ends the year lists one year after the
    // current one.
    const int naechstes = routines::jahrvon(routines::heute()) + 1;
    EXPECT_EQ(liste(4).item(liste(4).count() - 1)->text(), QString::number(naechstes));

    struct Fall {
        const char16_t *staffelung;
        const char16_t *von;
        const char16_t *bis;
        const char16_t *ende;
    };
    // NOV 2023 to JAN 2024 is 3 months, so 3 more fill the half-year up to APR 2024. JUL 2021 to
    // DEZ 2023 is 30 months, so 6 more make three years up to JUN 2024. A single month with
    // "Monat" already fits and stays.
    const Fall faelle[] = {
        {u"Quartal", u"JAN 2024", u"MAI 2024", u"JUN 2024"},
        {u"Halbjahr", u"NOV 2023", u"JAN 2024", u"APR 2024"},
        {u"Jahr", u"JUL 2021", u"DEZ 2023", u"JUN 2024"},
        {u"Monat", u"MRZ 2024", u"MRZ 2024", u"MRZ 2024"},
    };
    for (const Fall &fall : faelle) {
        bereich(QString::fromUtf16(fall.staffelung), QString::fromUtf16(fall.von),
                QString::fromUtf16(fall.bis));
        EXPECT_EQ(ende(), QString::fromUtf16(fall.ende))
            << QString::fromUtf16(fall.von).toStdString();
    }

    // A start after the end: the end of the start month, then a whole quarter.
    waehle(5, u"Quartal"_s);
    // Switching MRZ 2024 to "Quartal" has already moved the end to MAI 2024, so AUG starts after
    // it. The end first becomes August and then gets the two months missing from the quarter.
    waehle(1, u"AUG"_s);
    EXPECT_EQ(ende(), u"OKT 2024"_s);
}

TEST_F(KeyFiguresWindowTest, AFiscalYearFromJulyEndsInTheNextYear)
{
    mandant(gmbh, {1800});
    // The current year is used because the lists then end at `jahr + 1`, which the last step
    // needs.
    const int jahr = routines::jahrvon(routines::heute());
    // Replaces the start set in `SetUp`, and again has to come before the window is built.
    module->setwjstart(routines::sicheresdatum(jahr, 7, 1));
    zeigen();
    EXPECT_EQ(liste(1).currentItem()->text(), u"JUL"_s);
    EXPECT_EQ(liste(2).currentItem()->text(), QString::number(jahr));
    EXPECT_EQ(ende(), u"JUN "_s + QString::number(jahr + 1));
    // "Jahr" from August moves the end into the year after next, which joins the lists.
    bereich(u"Jahr"_s, u"AUG "_s + QString::number(jahr), u"DEZ "_s + QString::number(jahr + 1));
    // August to December of the next year is 17 months; two whole years end in July of `jahr + 2`.
    // That year is not in the lists at first, so `endeauswaehlen` must add it before it can be
    // selected.
    EXPECT_EQ(ende(), u"JUL "_s + QString::number(jahr + 2));
}

TEST_F(KeyFiguresWindowTest, RefusedRangesComputeNothing)
{
    mandant(gmbh, {1800});
    TD_G2 &f = zeigen();
    {
        // With the signals running, `ListBox1Click` would repair the range at once and the refusal
        // could not be reached.
        const QSignalBlocker b1(liste(1));
        const QSignalBlocker b3(liste(3));
        // Rows 5 and 2 are June and March, so the range would run from June back to March 2024.
        liste(1).setCurrentRow(5);
        liste(3).setCurrentRow(2);
    }
    // Announced before the click, because the message appears while the click is still being
    // handled.
    zelto::testing::scriptedDialogs().expectMessage(ui::MessageKind::Error,
                                                    u"Negative Zeiträume sind nicht zulässig"_s);
    klick(u"BitBtn1"_s);
    // The refusal comes before the cache is touched: no columns, no rows in `BILDAT`, and a
    // preview that stays hidden.
    EXPECT_EQ(f.spalten(), 0);
    EXPECT_EQ(bildatZeilen(1), 0);
    EXPECT_FALSE(kind<QWidget>(u"RW"_s).isVisible());
}

TEST_F(KeyFiguresWindowTest, OnePeriodAndFivePeriodsInPageGroups)
{
    gmbh2024();
    TD_G2 &f = zeigen();
    bereich(u"Quartal"_s, u"JAN 2024"_s, u"MRZ 2024"_s);
    klick(u"BitBtn1"_s);
    // One quarter and the total, which would repeat the same figures.
    EXPECT_EQ(f.spalten(), 2);
    QStringList seiten = drucken();
    // Balance development (two pages), structure, analysis, earnings (the quarter without the
    // total), earnings analysis.
    ASSERT_EQ(seiten.size(), 6);
    EXPECT_EQ(fake.printer.jobTitle, u"Kennzahlen 2024 "_s + module->getname1());
    // One heading line with this range shows that the earnings page prints the quarter.
    EXPECT_EQ(zeilenMit(seiten[4], u"01.01.2024-31.03.2024"_s).size(), 1);

    bereich(u"Monat"_s, u"JAN 2024"_s, u"MAI 2024"_s);
    klick(u"BitBtn1"_s);
    EXPECT_EQ(f.spalten(), 6);
    seiten = drucken();
    // Every section in two groups: January to April, then May (with the total in the earnings
    // sections); the balance development with two pages a group.
    ASSERT_EQ(seiten.size(), 12);
    // The balance headings give the last day of each month; the fifth month starts a new page and
    // has no total beside it.
    EXPECT_EQ(zeilenMit(seiten[0], u"EUR / %"_s),
              QStringList{u"31.01.2024 EUR / % 29.02.2024 EUR / % 31.03.2024 EUR / % 30.04.2024"
                          u" EUR / %"_s});
    EXPECT_EQ(zeilenMit(seiten[2], u"EUR / %"_s), QStringList{u"31.05.2024 EUR / %"_s});
    // The earnings heading gives first and last day, and the total over all five months follows
    // May.
    EXPECT_EQ(zeilenMit(seiten[9], u"01.05.2024-31.05.2024"_s),
              QStringList{u"01.05.2024-31.05.2024 01.01.2024-31.05.2024"_s});
    for (int i : {0, 2})
        EXPECT_EQ(zeilenMit(seiten[i], u"AKTIVA"_s).size(), 1) << i;
    for (int i : {1, 3})
        EXPECT_EQ(zeilenMit(seiten[i], u"PASSIVA"_s).size(), 1) << i;

    // The balance of May: assets and liabilities agree, the result balancing them.
    EXPECT_EQ(zeilenMit(seiten[2], u"Barvermögen"_s), QStringList{u"Barvermögen 44.800,00 82%"_s});
    EXPECT_EQ(zeilenMit(seiten[2], u"54.800,00"_s).size(), 1);
    EXPECT_EQ(zeilenMit(seiten[3], u"54.800,00"_s).size(), 1);
    // 19,000 of 54,800 is 34.7 %, printed as 35 %.
    EXPECT_EQ(zeilenMit(seiten[3], u"Ergebnis"_s), QStringList{u"Ergebnis 19.000,00 35%"_s});
    // The loan by term: 4,250 after one year, 5,750 after five years, nothing within a year.
    EXPECT_EQ(zeilenMit(seiten[4], u"Kurzfristige Verbindlichkeiten"_s),
              QStringList{u"Kurzfristige Verbindlichkeiten, Rückstellungen 10.000,00 15%"
                          u" 18.000,00 28% 800,00 2% 800,00 2%"_s});
    EXPECT_EQ(zeilenMit(seiten[4], u"Mittelfristige"_s),
              QStringList{u"+ Mittelfristige Verbindlichkeiten, ½ Sonderposten 4.250,00 7%"
                          u" 4.250,00 7% 4.250,00 9% 4.250,00 9%"_s});
    EXPECT_EQ(zeilenMit(seiten[4], u"Langfristige"_s),
              QStringList{u"+ Langfristige Verbindlichkeiten, Pensionsrückst. 5.750,00 9%"
                          u" 5.750,00 9% 5.750,00 13% 5.750,00 13%"_s});
}

TEST_F(KeyFiguresWindowTest, ExhaustedEquityIsShownAsADeficitInItsColumnOnly)
{
    mandant(gmbh, {1800, 2900, 4400, 6300});
    buchungen(uR"(
        01.01.2024 1800 9000 1000,00
        01.01.2024 9000 2900 1000,00
        15.01.2024 1800 4400  500,00
        10.02.2024 6300 1800 3000,00
    )"_s);
    zeigen();
    bereich(u"Monat"_s, u"JAN 2024"_s, u"FEB 2024"_s);
    klick(u"BitBtn1"_s);
    const QStringList seiten = drucken();
    ASSERT_GE(seiten.size(), 4);
    const QString aktiva = seiten[0];
    const QString passiva = seiten[1];
    // February starts with 1,000 of equity and a profit of 500 from January. The expense of 3,000
    // turns the result into a loss of 2,500, so equity would be 1,000 - 2,500 = -1,500. It appears
    // as a positive deficit among the assets, with the loss of 2,500 as 167 % of the total of
    // 1,500.
    EXPECT_EQ(zeilenMit(aktiva, u"Nicht durch Eigenkapital"_s),
              QStringList{u"Nicht durch Eigenkapital gedeckter Fehlbetrag 1.500,00 100%"_s});
    EXPECT_EQ(zeilenMit(aktiva, u"Ergebnis"_s), QStringList{u"Ergebnis 2.500,00 167%"_s});
    // January keeps its equity; both totals agree in each column.
    EXPECT_EQ(zeilenMit(passiva, u"Eigenkapital"_s), QStringList{u"Eigenkapital 1.500,00 100%"_s});
    EXPECT_EQ(zeilenMit(passiva, u"Ergebnis"_s), QStringList{u"Ergebnis 500,00 33%"_s});
    // The line of totals holds both months, and the same line must stand on the liabilities side.
    EXPECT_EQ(zeilenMit(aktiva, u"1.500,00 100% 1.500,00 100%"_s).size(), 1);
    EXPECT_EQ(zeilenMit(passiva, u"1.500,00 100% 1.500,00 100%"_s).size(), 1);
    // Page 3 is the balance analysis, after two pages of development and one of structure.
    // February shows a word in place of a percentage.
    EXPECT_EQ(zeilenMit(seiten[3], u"Eigenkapitalanteil"_s),
              QStringList{u"Eigenkapitalanteil (Eigenkapital:Gesamtkapital) 100% negativ"_s});
}

// A loss month that leaves equity: the loss reduces the equity, the balance total is the assets'
// total, so the asset side adds up to 100 % and the equity ratio is 8.460 of 10.000. From 2016 on
// an extraordinary income counts among the other income and has no line of its own.
TEST_F(KeyFiguresWindowTest, ALossMonthReducesEquityAndTheTotalIsTheAssets)
{
    mandant(gmbh, {1800, 2900, 3300, 6300, 7400});
    buchungen(uR"(
        01.01.2024 1800 9000 11000,00
        01.01.2024 9000 2900  9460,00
        01.01.2024 9000 3300  1540,00
        15.01.2024 6300 1800  1200,00
        20.01.2024 1800 7400   200,00
    )"_s);
    zeigen();
    bereich(u"Monat"_s, u"JAN 2024"_s, u"JAN 2024"_s);
    klick(u"BitBtn1"_s);
    const QStringList seiten = drucken();
    ASSERT_EQ(seiten.size(), 6);
    // The bank account ends at 11,000 - 1,200 + 200 = 10,000. `contains` is used because other
    // lines of the page may hold the same amount.
    EXPECT_TRUE(zeilenMit(seiten[0], u"10.000,00"_s).contains(u"10.000,00 100%"_s));
    // 9,460 of equity less the loss of 1,000 leaves 8,460, rounded to 85 %.
    EXPECT_EQ(zeilenMit(seiten[1], u"Eigenkapital"_s), QStringList{u"Eigenkapital 8.460,00 85%"_s});
    // The amount keeps its minus sign, while the share in the balance is printed without one.
    EXPECT_EQ(zeilenMit(seiten[1], u"Ergebnis"_s), QStringList{u"Ergebnis -1.000,00 10%"_s});
    EXPECT_EQ(zeilenMit(seiten[1], u"10.000,00"_s), QStringList{u"10.000,00 100%"_s});
    // The deficit line belongs to equity below zero; a loss that equity can bear must not bring it
    // up.
    EXPECT_TRUE(zeilenMit(seiten[0], u"Fehlbetrag"_s).isEmpty());
    EXPECT_EQ(zeilenMit(seiten[3], u"Eigenkapitalanteil"_s),
              QStringList{u"Eigenkapitalanteil (Eigenkapital:Gesamtkapital) 85%"_s});
    // The liabilities of 1,540 are 15.4 % of 10,000 and round to 15 %.
    EXPECT_EQ(zeilenMit(seiten[3], u"Verschuldungsgrad"_s),
              QStringList{u"Verschuldungsgrad (Fremdkapital:Gesamtkapital) 15%"_s});
    EXPECT_TRUE(zeilenMit(seiten[4], u"a.o."_s).isEmpty());
    EXPECT_EQ(zeilenMit(seiten[4], u"Sonstige Erträge"_s),
              QStringList{u"Sonstige Erträge 200,00 100%"_s});
    // Unlike the balance, the earnings page writes a negative share as a word.
    EXPECT_EQ(zeilenMit(seiten[4], u"Gesamtergebnis"_s),
              QStringList{u"Gesamtergebnis -1.000,00 neg."_s});
}

TEST_F(KeyFiguresWindowTest, RatiosWithoutLiabilitiesRevenuesOrParticipations)
{
    mandant(gmbh, {1800, 2900, 4400, 6300});
    buchungen(uR"(
        01.01.2024 1800 9000 10000,00
        01.01.2024 9000 2900 10000,00
        15.01.2024 6300 1800   200,00
        15.02.2024 1800 4400   100,00
        16.02.2024 6300 1800   300,00
    )"_s);
    zeigen();
    // January: no revenues at all.
    bereich(u"Monat"_s, u"JAN 2024"_s, u"JAN 2024"_s);
    klick(u"BitBtn1"_s);
    QStringList seiten = drucken();
    ASSERT_EQ(seiten.size(), 6);
    // The client has neither liabilities nor fixed assets, so these six ratios would divide by 0
    // and print words. Comparing the whole list also fixes their order and shows that no other
    // ratio on the page is undefined.
    EXPECT_EQ(zeilenMit(seiten[3], u"nicht definiert"_s),
              (QStringList{u"Liquidität ersten Grades (Barmittel:Kurzfristige Verbindlichkeiten)"
                           u" nicht definiert"_s,
                           u"Liquidität zweiten Grades (Barmittel+kurzfr.Ford.:kurzfr.Verbindl.)"
                           u" nicht definiert"_s,
                           u"Liquidität dritten Grades nicht definiert"_s,
                           u"Working Capital (Umlaufvermögen:kurz- und mittelfr.Verbindl.)"
                           u" nicht definiert"_s,
                           u"Deckungsgrad A (Eigenkapital:Anlagevermögen) nicht definiert"_s,
                           u"Deckungsgrad B (Eigenkap.+langfr.Verbindl.:Anlagevermögen)"
                           u" nicht definiert"_s}));
    // The heading is the only line with a percent sign: without revenues there is no base, so no
    // row gets a share.
    EXPECT_EQ(zeilenMit(seiten[4], u"%"_s), QStringList{u"EUR %"_s});
    EXPECT_EQ(
        zeilenMit(seiten[5], u"intensität"_s),
        (QStringList{u"Materialintensität (Materialeinsatz:Gesamtleistung) nicht definiert"_s,
                     u"Personalintensität (Personalkosten:Gesamtleistung) nicht definiert"_s}));
    // Without participations the line is left out altogether and not marked as undefined.
    EXPECT_TRUE(zeilenMit(seiten[5], u"Beteiligungsrendite"_s).isEmpty());

    // February: revenues below expenses.
    bereich(u"Monat"_s, u"FEB 2024"_s, u"FEB 2024"_s);
    klick(u"BitBtn1"_s);
    seiten = drucken();
    ASSERT_EQ(seiten.size(), 6);
    // Revenues of 100 less expenses of 300 give -200. January's expense of 200 is not in it, as
    // the range covers February alone.
    EXPECT_EQ(zeilenMit(seiten[4], u"Betriebsergebnis"_s),
              QStringList{u"Betriebsergebnis -200,00 neg."_s});
    EXPECT_EQ(zeilenMit(seiten[4], u"Gesamtleistung"_s),
              QStringList{u"Gesamtleistung 100,00 100%"_s});
    // -200 to 100 is printed as a word, not as -200 %.
    EXPECT_EQ(zeilenMit(seiten[5], u"Umsatzrendite"_s),
              QStringList{u"Umsatzrendite (Betriebsergebnis:Gesamtleistung) negativ"_s});
}

TEST_F(KeyFiguresWindowTest, PagingSectionsAndTheReference)
{
    gmbh2024();
    TD_G2 &f = zeigen();
    bereich(u"Quartal"_s, u"JAN 2024"_s, u"JUN 2024"_s);
    klick(u"BitBtn1"_s);
    // Two quarters and the total.
    EXPECT_EQ(f.spalten(), 3);
    QSpinBox &seite = kind<QSpinBox>(u"UpDown1"_s);
    // Three columns fit one page group, so the balance development takes two pages and the other
    // four sections one each.
    EXPECT_EQ(seite.maximum(), 6);
    // Called directly, because the spin box would cut 99 down to its maximum before emitting
    // anything.
    f.UpDown1Click(99);
    EXPECT_EQ(f.RW.CurrentPage(), 6);
    EXPECT_EQ(seite.value(), 6);

    // Fewer sections: the page shown moves back to the last one.
    for (const char16_t *name : {u"CheckBox1", u"CheckBox2", u"CheckBox4"})
        kind<QCheckBox>(QString::fromUtf16(name)).click();
    EXPECT_EQ(seite.maximum(), 2);
    EXPECT_EQ(seite.value(), 2);
    EXPECT_EQ(f.RW.CurrentPage(), 2);
    // All sections are switched on again, so that the comparison below covers the whole document.
    for (const char16_t *name : {u"CheckBox1", u"CheckBox2", u"CheckBox4"})
        kind<QCheckBox>(QString::fromUtf16(name)).click();

    drucken();
    EXPECT_EQ(
        report::testing::compareWithReference(
            report::testing::readPdfWords(fake.printer.outputFile), u"key_figures_gmbh_2024"_s),
        QString());
}

TEST_F(KeyFiguresWindowTest, FitsALaptopScreenEscapeClosesAndTheMenuOpensIt)
{
    mandant(gmbh, {1800});
    TD_G2 &f = zeigen();
    // The frame is measured, not the client area, so a title bar counts towards the limit as well.
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
    EXPECT_TRUE(kind<QPushButton>(u"BitBtn1"_s).isDefault());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());

    registerStatementMenus();
    ASSERT_TRUE(coreui::hasMenuHandler(coreui::menu::Kennzahlen1));
    QString name;
    // Set up before the menu handler runs, since the handler returns only when the modal window
    // has been closed.
    zelto::testing::erwarteModalen<QWidget>([&](QWidget &w) {
        name = w.objectName();
        w.close();
    });
    QWidget hauptfenster;
    coreui::menuHandler(coreui::menu::Kennzahlen1)(hauptfenster);
    EXPECT_EQ(name, u"TD_G2"_s);
    // The handlers are registered outside the fixture and would stay in place for later tests.
    for (coreui::menu::Name punkt :
         {coreui::menu::Bilanz1, coreui::menu::Kennzahlen1, coreui::menu::Jahresabschluss1,
          coreui::menu::AlteBilPos1, coreui::menu::NeueBilPos1})
        coreui::unregisterMenuHandler(punkt);
}

} // namespace
} // namespace zelto::statements
