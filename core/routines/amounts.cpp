// Rounding, comparison and text forms of amounts (see amounts.h for the policy).

#include "core/routines/amounts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

CurrencyFactorSource factorSource = nullptr;

double factorAt(double datum)
{
    return factorSource ? factorSource(datum) : 1.0;
}

// Adds one to the last digit of a run of decimal digits, carrying to the left.
void incrementDigits(QString &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
}

// The integer digits with "." between each group of three.
QString grouped(const QString &digits)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += u'.';
        result += digits[i];
    }
    return result;
}

// `value` in the German amount form with `decimals` decimals. The value is first cut to 15
// significant digits as decimal text and then rounded half away from zero on that text, so 1.005
// (stored just below) is shown as "1,01", as the book-keeper typed it.
QString germanAmount(double value, int decimals)
{
    if (std::fabs(value) < 0.0001)
        value = 0;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    QString text = magnitude < 1e15 ? QString::number(magnitude, 'g', 15) : QString();
    if (text.isEmpty() || text.contains(u'e'))
        text = QString::number(magnitude, 'f', decimals);

    const qsizetype point = text.indexOf(u'.');
    const QString integerPart = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    fraction = fraction.leftJustified(decimals + 1, u'0');
    QString digits = integerPart + fraction.left(decimals);
    if (fraction[decimals] >= u'5')
        incrementDigits(digits);

    const QString whole = digits.left(digits.size() - decimals);
    const QString decimalsText = digits.right(decimals);
    QString result = grouped(whole);
    if (decimals > 0)
        result += u',' + decimalsText;
    const bool zero =
        std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    return negative && !zero ? u'-' + result : result;
}

} // namespace

void setCurrencyFactorSource(CurrencyFactorSource source)
{
    factorSource = source;
}

double rundebetrag(int dezimalen, double betrag, double faktor)
{
    // Step 1: below 0.006 in the currency of the date (and a factor of 0: an infinite bound).
    if (!(std::fabs(betrag) >= 0.006 / faktor))
        return betrag;
    // Step 2: the scaled value, rounded to the even neighbour at a tie (the default rounding
    // mode), held as 64-bit; from 2^52 on a double has no fraction left to round.
    const double scale = std::pow(10.0, dezimalen);
    const double scaled = betrag * faktor * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52)
        return betrag;
    const auto whole = static_cast<qint64>(std::nearbyint(scaled));
    // Step 3:
    return double(whole) / scale / faktor;
}

double rundebetragdatum(double betrag, double datum)
{
    return rundebetrag(currencyDecimals, betrag, factorAt(datum));
}

double rundebetragheute(double betrag)
{
    return rundebetrag(currencyDecimals, betrag, factorAt(0));
}

bool betraggleich(double a, double b)
{
    return a - 0.0049 < b && b < a + 0.0049;
}

QString betragtext(double betrag)
{
    return germanAmount(betrag, currencyDecimals);
}

QString saldotext(double betrag)
{
    if (betraggleich(betrag, 0))
        return u"ausgeglichen"_s;
    return betragtext(std::fabs(betrag)) + (betrag >= 0 ? u" S"_s : u" H"_s);
}

QString absbetragtext(double betrag)
{
    return betraggleich(betrag, 0) ? QString() : betragtext(std::fabs(betrag));
}

QString betragtextleer(double betrag)
{
    return betraggleich(betrag, 0) ? QString() : betragtext(betrag);
}

QString negbetragtext(double betrag)
{
    return betragtext(-betrag);
}

QString betragpunkt(double betrag)
{
    return QString::number(betrag, 'f', 2);
}

QString betragkomma(double betrag)
{
    return QString::number(betrag, 'f', 2).replace(u'.', u',');
}

QString betragsql(double betrag)
{
    return QString::number(betrag, 'f', currencyDecimals);
}

QString ganzzahltext(double zahl)
{
    return QString::number(std::trunc(zahl), 'f', 0);
}

QString zahlkomma(double zahl)
{
    return QLocale::c().toString(zahl, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}

std::optional<double> zahlaustext(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double wert = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        wert = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

QString zahltrenner(const QString &trenner, int dezimalen, double zahl)
{
    return QString::number(zahl, 'f', dezimalen).replace(u"."_s, trenner);
}

QString vorkommatext(const QString &text)
{
    const qsizetype comma = text.lastIndexOf(u',');
    QString result = comma < 0 ? text : text.left(comma);
    result.replace(u',', u'.');
    if (result == u"0"_s && nachkommatext(text) == u"--"_s)
        return u"--"_s;
    return result;
}

QString nachkommatext(const QString &text)
{
    const qsizetype comma = text.lastIndexOf(u',');
    const QString result = comma < 0 ? u"00"_s : text.mid(comma + 1, 2).leftJustified(2, u'0');
    return result == u"00"_s ? u"--"_s : result;
}

QString gesperrttext(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (!result.isEmpty())
            result += u' ';
        result += c;
    }
    return result;
}

QString nurzahlzeichen(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c == u'-' || c == u',' || (c >= u'0' && c <= u'9'))
            result += c;
    }
    return result;
}

QString nurziffern(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            result += c;
    }
    return result;
}

QString ziffernzehnstellig(const QString &text)
{
    return nurziffern(text).rightJustified(10, u'0');
}

// Steps:
//   1. the words of the text (split at blanks), each split at ";", in text order;
//   2. the first part with a digit is the candidate;
//   3. its digits alone form the number, as many leading ones as fit into 32 bits;
//   4. the candidate is the word.
InvoiceNumber rechnungsnummeraustext(const QString &text)
{
    // Step 1:
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        for (const QString &part : word.split(u';', Qt::SkipEmptyParts)) {
            // Step 2:
            const QString digits = nurziffern(part);
            if (digits.isEmpty())
                continue;
            // Step 3:
            qint64 number = 0;
            for (const QChar c : digits) {
                const qint64 next = number * 10 + (c.unicode() - u'0');
                if (next > std::numeric_limits<qint32>::max())
                    break;
                number = next;
            }
            // Step 4:
            return {int(number), part};
        }
    }
    return {};
}

int anteilganz(int a, int b, int c)
{
    if (b == 0)
        return 0;
    return int(std::trunc(double(a) / b * c));
}

int letzteposition(const QString &teil, const QString &text)
{
    if (teil.isEmpty())
        return 0;
    return int(text.lastIndexOf(teil)) + 1;
}

QString grossumlaut(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'Ä':
        case u'ä':
            result += u"AE"_s;
            break;
        case u'Ö':
        case u'ö':
            result += u"OE"_s;
            break;
        case u'Ü':
        case u'ü':
            result += u"UE"_s;
            break;
        case u'ß':
            result += u"SS"_s;
            break;
        default:
            result += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - u'a' + u'A') : c;
        }
    }
    return result;
}

} // namespace zelto::routines
