#include "core/routines/amounts.h"

#include <QLocale>

#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace zelto::routines {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(AmountsTest, RundebetragRoundsTheValueInTheCurrencyOfTheDate)
{
    struct Case {
        const char *name;
        int decimals;
        double amount;
        double factor;
        double expected;
    };
    const Case cases[] = {
        {"a tie goes down to the even cent", 2, 0.125, 1, 0.12},
        {"stored just above the tie", 2, 0.135, 1, 0.14},
        {"negative tie", 2, -0.125, 1, -0.12},
        {"below 0.006 stays unrounded", 2, 0.005, 1, 0.005},
        {"1.005 is stored just below the tie", 2, 1.005, 1, 1.00},
        {"no decimals, 2.5 to the even 2", 0, 2.5, 1, 2},
        {"no decimals, 3.5 to the even 4", 0, 3.5, 1, 4},
        {"in marks: 10 DM-book amount as 19.56 EUR", 2, 10, 1.95583, 19.56 / 1.95583},
        {"beyond the 32-bit limit", 2, 30000000.005, 1, 30000000.00},
        {"a large amount keeps its cents", 2, 123456789.126, 1, 123456789.13},
        {"a factor of 0 leaves the amount", 2, 1.234, 0, 1.234},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(rundebetrag(c.decimals, c.amount, c.factor), c.expected);
    }
}

double halfFactor(double)
{
    return 0.5;
}

TEST(AmountsTest, RoundingByDateUsesTheInstalledFactor)
{
    EXPECT_DOUBLE_EQ(rundebetragdatum(1.234, 45000), 1.23);
    setCurrencyFactorSource(&halfFactor);
    // 1.234 × 0.5 = 0.617 → 0.62 in the currency of the date → 1.24 in the books.
    EXPECT_DOUBLE_EQ(rundebetragdatum(1.234, 45000), 1.24);
    EXPECT_DOUBLE_EQ(rundebetragheute(1.234), 1.24);
    setCurrencyFactorSource(nullptr);
    EXPECT_DOUBLE_EQ(rundebetragheute(1.234), 1.23);
}

TEST(AmountsTest, BetraggleichToleratesLessThanHalfACent)
{
    EXPECT_TRUE(betraggleich(1.0, 1.0048));
    EXPECT_FALSE(betraggleich(1.0, 1.0049));
    EXPECT_TRUE(betraggleich(-0.004, 0));
    EXPECT_FALSE(betraggleich(0.01, 0));
}

// Every text form, run once under the C locale and once under a German one: the results must
// not differ.
void expectGermanTexts()
{
    struct Case {
        const char *name;
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {"betragtext thousands", betragtext(1234567.891), u"1.234.567,89"_s},
        {"betragtext negative", betragtext(-1234.5), u"-1.234,50"_s},
        {"betragtext no negative zero", betragtext(-0.00005), u"0,00"_s},
        {"betragtext zero after rounding", betragtext(-0.001), u"0,00"_s},
        {"betragtext 15 digits, half up", betragtext(1.005), u"1,01"_s},
        {"betragtext carry", betragtext(999.999), u"1.000,00"_s},
        {"saldotext credit", saldotext(-12.5), u"12,50 H"_s},
        {"saldotext debit", saldotext(12.5), u"12,50 S"_s},
        {"saldotext zero", saldotext(0.004), u"ausgeglichen"_s},
        {"absbetragtext", absbetragtext(-3.2), u"3,20"_s},
        {"absbetragtext zero", absbetragtext(0.001), QString()},
        {"betragtextleer", betragtextleer(-3.2), u"-3,20"_s},
        {"betragtextleer zero", betragtextleer(0), QString()},
        {"negbetragtext", negbetragtext(3.2), u"-3,20"_s},
        {"betragpunkt", betragpunkt(1234.5), u"1234.50"_s},
        {"betragkomma", betragkomma(1234.5), u"1234,50"_s},
        {"betragsql", betragsql(-7), u"-7.00"_s},
        {"ganzzahltext", ganzzahltext(-1234.99), u"-1234"_s},
        {"zahltrenner comma", zahltrenner(u","_s, 2, 3.14159), u"3,14"_s},
        {"zahltrenner none", zahltrenner(QString(), 2, 3.14159), u"314"_s},
        {"nachkommatext one digit", nachkommatext(u"12,5"_s), u"50"_s},
        {"nachkommatext none", nachkommatext(u"12"_s), u"--"_s},
        {"nachkommatext zero", nachkommatext(u"12,00"_s), u"--"_s},
        {"vorkommatext zero", vorkommatext(u"0,00"_s), u"--"_s},
        {"vorkommatext thousands", vorkommatext(u"1.234,56"_s), u"1.234"_s},
        {"vorkommatext zero with cents", vorkommatext(u"0,50"_s), u"0"_s},
        {"gesperrttext", gesperrttext(u"DE12"_s), u"D E 1 2"_s},
        {"nurzahlzeichen", nurzahlzeichen(u"EUR -1.234,56 €"_s), u"-1234,56"_s},
        {"nurziffern", nurziffern(u"RE-4711/24"_s), u"471124"_s},
        {"ziffernzehnstellig", ziffernzehnstellig(u"12-345"_s), u"0000012345"_s},
        {"ziffernzehnstellig long", ziffernzehnstellig(u"123456789012"_s), u"123456789012"_s},
        {"grossumlaut", grossumlaut(u"Müßig"_s), u"MUESSIG"_s},
        {"grossumlaut others stay", grossumlaut(u"Ärger café"_s), u"AERGER CAFé"_s},
        {"zahlkomma", zahlkomma(0.07), u"0,07"_s},
        {"zahlkomma no trailing zeros", zahlkomma(-1234.5), u"-1234,5"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    // Stored and typed numbers: German first, a decimal point accepted; nothing else is a number.
    struct Read {
        QString text;
        std::optional<double> value;
    };
    const Read reads[] = {
        {u" 0,07 "_s, 0.07}, {u"1.234,5"_s, 1234.5},    {u"0.19"_s, 0.19},
        {u"-5"_s, -5.0},     {QString(), std::nullopt}, {u"12a"_s, std::nullopt},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.text.toStdString());
        EXPECT_EQ(zahlaustext(r.text), r.value);
    }
}

TEST(AmountsTest, TextsAreGermanUnderTheCLocale)
{
    expectGermanTexts();
}

TEST(AmountsTest, TextsAreTheSameUnderAGermanLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const QLocale previousDefault;
    // The German C locale may be missing on the machine; Qt's German locale is always there.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    expectGermanTexts();
    EXPECT_DOUBLE_EQ(rundebetrag(2, 0.135, 1), 0.14);
    QLocale::setDefault(previousDefault);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(AmountsTest, TheInvoiceNumberComesFromTheFirstWordWithADigit)
{
    struct Case {
        const char *name;
        QString text;
        int number;
        QString word;
    };
    const Case cases[] = {
        {"a word among others", u"Zahlung RE4711 danke"_s, 4711, u"RE4711"_s},
        {"digits of the word only", u"RE-4711/24 und 99"_s, 471124, u"RE-4711/24"_s},
        {"parts split at ;", u"Rg;Nr;815;x"_s, 815, u"815"_s},
        {"too long for 32 bits", u"RE12345678901"_s, 1234567890, u"RE12345678901"_s},
        {"no digit", u"Zahlung danke"_s, -1, QString()},
        {"empty", QString(), -1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const InvoiceNumber found = rechnungsnummeraustext(c.text);
        EXPECT_EQ(found.number, c.number);
        EXPECT_EQ(found.word, c.word);
    }
}

TEST(AmountsTest, SharesAndPositions)
{
    EXPECT_EQ(anteilganz(1, 3, 100), 33);
    EXPECT_EQ(anteilganz(5, 0, 100), 0);
    EXPECT_EQ(letzteposition(u"ab"_s, u"abcab"_s), 4);
    EXPECT_EQ(letzteposition(u"x"_s, u"abcab"_s), 0);
}

} // namespace
} // namespace zelto::routines
