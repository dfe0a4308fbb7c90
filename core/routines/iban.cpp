#include "core/routines/iban.h"

#include "core/routines/amounts.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

// The text of data/iban_registry.csv, built into the program (iban_registry_text.cpp).
extern const char zeltoIbanRegistryText[];

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

// The registry's lines "code;length;format;country"; "#" starts a comment line.
QList<IbanCountry> readRegistry()
{
    QList<IbanCountry> countries;
    const QString text = QString::fromUtf8(zeltoIbanRegistryText);
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u';');
        if (fields.size() >= 3)
            countries.append({fields[0].trimmed(), fields[1].toInt(), fields[2].trimmed()});
    }
    std::sort(countries.begin(), countries.end(),
              [](const IbanCountry &a, const IbanCountry &b) { return a.code < b.code; });
    return countries;
}

const IbanCountry *countryOf(QStringView code)
{
    const QList<IbanCountry> &countries = ibanCountries();
    const auto it = std::lower_bound(
        countries.begin(), countries.end(), code,
        [](const IbanCountry &c, QStringView value) { return QStringView(c.code) < value; });
    return it != countries.end() && it->code == code ? &*it : nullptr;
}

// Whether the account part matches the format: runs of "<count>!<kind>", n digits, a upper-case
// letters, c letters or digits (the IBAN is upper case here).
bool matchesFormat(QStringView bban, const QString &format)
{
    static const QRegularExpression run(u"(\\d+)!([nac])"_s);
    qsizetype pos = 0;
    for (auto it = run.globalMatch(format); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype count = m.captured(1).toInt();
        const QChar kind = m.captured(2).at(0);
        if (pos + count > bban.size())
            return false;
        for (const QChar ch : bban.mid(pos, count)) {
            const bool digit = ch >= u'0' && ch <= u'9';
            const bool letter = ch >= u'A' && ch <= u'Z';
            if ((kind == u'n' && !digit) || (kind == u'a' && !letter) || (!digit && !letter))
                return false;
        }
        pos += count;
    }
    return pos == bban.size();
}

// Letters as 10 (A) to 35 (Z), digits as they are; none for any other character.
std::optional<QString> lettersAsDigits(QStringView text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= u'A' && c <= u'Z')
            digits += QString::number(c.unicode() - u'A' + 10);
        else
            return std::nullopt;
    }
    return digits;
}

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

// The IBAN check:
//   1. blanks removed, upper case;
//   2. a country of the registry, its length;
//   3. check digits 02 to 98, the account part in the registry's format;
//   4. country code and check digits moved to the end, letters as 10 (A) to 35 (Z): the number
//      leaves remainder 1 under 97.
bool isValidIban(const QString &iban)
{
    // Step 1:
    const QString text = iban.simplified().remove(u' ').toUpper();
    // Step 2:
    if (text.size() < 5)
        return false;
    const IbanCountry *country = countryOf(QStringView(text).left(2));
    if (!country || text.size() != country->length)
        return false;
    // Step 3:
    if (!text[2].isDigit() || !text[3].isDigit())
        return false;
    const int pruefziffer = text.mid(2, 2).toInt();
    if (pruefziffer < 2 || pruefziffer > 98 ||
        !matchesFormat(QStringView(text).mid(4), country->format))
        return false;
    // Step 4:
    // Country code and check digits move to the end; letters become 10 (A) to 35 (Z).
    const std::optional<QString> digits = lettersAsDigits(QString(text.mid(4) + text.left(4)));
    return digits && remainder(*digits, 97) == 1;
}

const QList<IbanCountry> &ibanCountries()
{
    static const QList<IbanCountry> countries = readRegistry();
    return countries;
}

// The creditor identifier check:
//   1. blanks removed, upper case; 8 to 35 characters;
//   2. two letters, two digits;
//   3. national identifier, country code and the check digits: remainder 1 under 97.
bool isValidCreditorId(const QString &id)
{
    // Step 1:
    const QString text = id.simplified().remove(u' ').toUpper();
    if (text.size() < 8 || text.size() > 35)
        return false;
    // Step 2:
    if (!text[0].isLetter() || !text[1].isLetter() || !text[2].isDigit() || !text[3].isDigit())
        return false;
    // Step 3:
    const std::optional<QString> digits = lettersAsDigits(QString(text.mid(7) + text.left(4)));
    return digits && lettersAsDigits(QStringView(text).mid(4, 3)) && remainder(*digits, 97) == 1;
}

} // namespace zelto::routines
