#include "core/routines/iban.h"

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
        {"wrong check digits", u"DE88370400440532013000"_s, false},
        {"swapped digits", u"DE89370400440532031000"_s, false},
        {"too short", u"DE8937040044"_s, false},
        {"no country", u"1289370400440532013000"_s, false},
        {"foreign character", u"DE89370400440532013ä00"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidIban(c.iban), c.valid);
    }
}

} // namespace
