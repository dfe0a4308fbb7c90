#include "core/routines/iban.h"

#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::routines;

namespace {

TEST(Iban, CheckDigitsOfGermanAccounts)
{
    struct Case {
        const char *name;
        QString bankCode;
        QString account;
        QString expected;
    };
    const Case cases[] = {
        {"ten digits", u"12345678"_s, u"1234567890"_s, u"DE87123456781234567890"_s},
        {"padded account", u"12345678"_s, u"4711"_s, u"DE14123456780000004711"_s},
        {"known-good IBAN", u"37040044"_s, u"532013000"_s, u"DE89370400440532013000"_s},
        {"separators typed", u"370 400 44"_s, u"0532-013000"_s, u"DE89370400440532013000"_s},
        {"bank code too short", u"1234567"_s, u"4711"_s, QString()},
        {"bank code of zeros", u"00000000"_s, u"4711"_s, QString()},
        {"no account number", u"12345678"_s, QString(), QString()},
        {"account number too long", u"12345678"_s, u"12345678901"_s, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString iban = germanIban(c.bankCode, c.account);
        EXPECT_EQ(iban, c.expected);
        EXPECT_EQ(isValidIban(iban), !c.expected.isEmpty());
    }
    EXPECT_EQ(ibanpruefziffer(u"370400440532013000131400"_s, 97), u"89"_s);
}

// An IBAN of the country with the account part `bban` and its check digits.
QString mitPruefziffern(const QString &country, const QString &bban)
{
    QString digits;
    for (const QChar c : QString(bban + country + u"00"_s))
        digits += c.isDigit() ? QString(c) : QString::number(c.unicode() - u'A' + 10);
    return country + ibanpruefziffer(digits, 97) + bban;
}

TEST(Iban, Validation)
{
    struct Case {
        const char *name;
        QString iban;
        bool valid;
    };
    const Case cases[] = {
        {"German", u"DE89370400440532013000"_s, true},
        {"with blanks, lower case", u"de89 3704 0044 0532 0130 00"_s, true},
        {"Austrian", u"AT611904300234573201"_s, true},
        {"British, letters in the bank code", u"GB82WEST12345698765432"_s, true},
        {"Maltese, letters and digits", u"MT84MALT011000012345MTLCAST001S"_s, true},
        {"wrong check digits", u"DE88370400440532013000"_s, false},
        {"last digit wrong", u"DE89370400440532013001"_s, false},
        {"swapped digits", u"DE89370400440532031000"_s, false},
        {"German of 21 characters", u"DE8103935149290082290"_s, false},
        {"German of 23 characters", mitPruefziffern(u"DE"_s, u"370400440532013000"_s + u'0'),
         false},
        {"country not in the registry", u"XX82WEST12345698765432"_s, false},
        {"United States", mitPruefziffern(u"US"_s, u"12345678901234567"_s), false},
        {"Austrian length for a German IBAN", mitPruefziffern(u"DE"_s, u"1904300234573201"_s),
         false},
        {"digits where the registry puts letters",
         mitPruefziffern(u"GB"_s, u"1234123456"
                                  u"98765432"_s),
         false},
        {"letters where the registry puts digits",
         mitPruefziffern(u"DE"_s, u"3704004405320130AB"_s), false},
        {"check digits 01", u"DE01370400440532013000"_s, false},
        {"too short", u"DE8937040044"_s, false},
        {"no country", u"1289370400440532013000"_s, false},
        {"foreign character", u"DE89370400440532013ä00"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidIban(c.iban), c.valid) << c.iban.toStdString();
    }
}

TEST(Iban, CreditorIdentifiers)
{
    const struct {
        const char *name;
        QString id;
        bool valid;
    } cases[] = {
        {"German", u"DE98ZZZ09999999999"_s, true},
        {"lower case, blanks", u"de98 zzz 09999999999"_s, true},
        {"the business code does not count", u"DE98ABC09999999999"_s, true},
        {"Austrian", u"AT61ZZZ01234567890"_s, true},
        {"wrong check digits", u"DE97ZZZ09999999999"_s, false},
        {"a digit of the identifier wrong", u"DE98ZZZ09999999998"_s, false},
        {"no country", u"1298ZZZ09999999999"_s, false},
        {"letters as check digits", u"DEAAZZZ09999999999"_s, false},
        {"too short", u"DE98ZZZ"_s, false},
        {"foreign character", u"DE98ZZZ0999999999ä"_s, false},
        {"empty", QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidCreditorId(c.id), c.valid);
    }
}

// For every country of the registry an IBAN of its length and format with right check digits
// is accepted, and the same with one character less or more is refused.
TEST(Iban, EveryRegistryCountryHasItsLengthAndFormat)
{
    const QList<IbanCountry> &countries = ibanCountries();
    EXPECT_GE(countries.size(), 80);
    const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    for (const IbanCountry &country : countries) {
        SCOPED_TRACE(country.code.toStdString());
        QString bban;
        static const QRegularExpression runs(u"(\\d+)!([nac])"_s);
        for (auto it = runs.globalMatch(country.format); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (int i = 0; i < m.captured(1).toInt(); ++i) {
                const int n = int(bban.size());
                const QChar kind = m.captured(2).at(0);
                const bool letter = kind == u'a' || (kind == u'c' && n % 2 == 0);
                bban += letter ? letters.at(n % 26) : QChar(u'0' + (n * 7 + 3) % 10);
            }
        }
        const QString iban = mitPruefziffern(country.code, bban);
        EXPECT_EQ(iban.size(), country.length);
        EXPECT_TRUE(isValidIban(iban)) << iban.toStdString();
        EXPECT_FALSE(isValidIban(mitPruefziffern(country.code, bban.chopped(1))));
        EXPECT_FALSE(isValidIban(mitPruefziffern(country.code, bban + u'0')));
    }
    // The German entry as the registry gives it.
    const auto de = std::find_if(countries.begin(), countries.end(),
                                 [](const IbanCountry &c) { return c.code == u"DE"_s; });
    ASSERT_NE(de, countries.end());
    EXPECT_EQ(de->length, 22);
    EXPECT_EQ(de->format, u"8!n10!n"_s);
}

} // namespace
