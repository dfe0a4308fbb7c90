#include "core/routines/iban.h"

#include "core/routines/amounts.h"

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

int remainder(QStringView digits, int modulus)
{
    int rest = 0;
    for (const QChar c : digits) {
        if (c >= u'0' && c <= u'9')
            rest = (rest * 10 + (c.unicode() - u'0')) % modulus;
    }
    return rest;
}

} // namespace

QString ibanpruefziffer(const QString &digits, int modulus)
{
    return u"%1"_s.arg(98 - remainder(digits, modulus), 2, 10, QLatin1Char('0'));
}

// The German IBAN:
//   1. only the digits of bank code and account number count;
//   2. the bank code must have 8 digits and not be "00000000", the account number 1 to 10
//      digits (a longer one gives no valid German IBAN);
//   3. the account number is padded to 10 digits with leading zeros;
//   4. the check digits are those of bank code + account number + "131400" ("1314" for "DE",
//      "00" for the check digits) under 97.
QString germanIban(const QString &bankCode, const QString &accountNumber)
{
    // Step 1:
    const QString blz = nurziffern(bankCode);
    const QString digits = nurziffern(accountNumber);
    // Step 2:
    if (blz.size() != 8 || blz == u"00000000"_s || digits.isEmpty() || digits.size() > 10)
        return {};
    // Step 3:
    const QString konto = ziffernzehnstellig(digits);
    // Step 4:
    return u"DE"_s + ibanpruefziffer(blz + konto + u"131400"_s, 97) + blz + konto;
}

bool isValidIban(const QString &iban)
{
    const QString text = iban.simplified().remove(u' ').toUpper();
    if (text.size() < 15 || text.size() > 34)
        return false;
    if (!text[0].isLetter() || !text[1].isLetter() || !text[2].isDigit() || !text[3].isDigit())
        return false;
    // Country code and check digits move to the end; letters become 10 (A) to 35 (Z).
    QString digits;
    const QString rearranged = text.mid(4) + text.left(4);
    for (const QChar c : rearranged) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= u'A' && c <= u'Z')
            digits += QString::number(c.unicode() - u'A' + 10);
        else
            return false;
    }
    return remainder(digits, 97) == 1;
}

} // namespace zelto::routines
