// Splitting and reading reference-file lines (see reference_row.h).

#include "core/datamodule/reference_row.h"

#include "platform/db/day_number.h"

#include <QLocale>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// No value comes back for empty text, a fraction or an overflow, so callers can tell these from a
// real 0. Base 10 reads "0033" as 33.
std::optional<int> toInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// German numbers without thousands separators, whatever the process locale.
std::optional<double> toNumber(const QString &text)
{
    // Built on the first call and reused by later ones.
    static const QLocale german = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        // Without this option "1.234,5" would read as 1234.5; with it the conversion fails.
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double value = german.toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<ReferenceRow> ReferenceRow::parse(const QString &line)
{
    if (!line.contains(u';'))
        return std::nullopt;
    QString text = line;
    text.replace(u'#', u'§');
    text.replace(QChar(0x00FF), u"\r\n"_s);
    // The check for a separator guarantees at least two parts here, so last() is valid and one
    // field always remains. "a;b;;" splits into four parts and keeps three.
    QStringList fields = text.split(u';');
    // The text after the last separator is a field only when it is not empty.
    if (fields.last().isEmpty())
        fields.removeLast();
    return ReferenceRow(std::move(fields));
}

// The other readers fetch their field through this check, so even the lenient ones throw for a
// missing column. Columns count from 0 but the message from 1: column 2 of a two-field line is
// reported as field 3.
QString ReferenceRow::text(int column) const
{
    if (column < 0 || column >= count())
        throw Error{u"Das Feld %1 fehlt (die Zeile hat %2 Felder)."_s.arg(column + 1).arg(count())};
    return m_fields.at(column);
}

int ReferenceRow::integer(int column) const
{
    return toInteger(text(column)).value_or(0);
}

double ReferenceRow::number(int column) const
{
    return toNumber(text(column)).value_or(0.0);
}

// The message quotes the field untrimmed, although blanks around a number are accepted.
int ReferenceRow::strictInteger(int column) const
{
    const QString value = text(column);
    if (const std::optional<int> result = toInteger(value))
        return *result;
    throw Error{u"'%1' ist kein gültiger Integerwert."_s.arg(value)};
}

double ReferenceRow::strictNumber(int column) const
{
    const QString value = text(column);
    if (const std::optional<double> result = toNumber(value))
        return *result;
    throw Error{u"'%1' ist kein gültiger Gleitkommawert."_s.arg(value)};
}

bool ReferenceRow::boolean(int column) const
{
    // Compared without trimming, so " Wahr" with a blank is false.
    return text(column) == u"Wahr"_s;
}

int ReferenceRow::date(int column) const
{
    const QString value = text(column);
    const std::optional<int> day = db::parseDayNumber(value.trimmed());
    // Day number 0 is refused like a failed parse, so callers never receive 0 as a date.
    if (day && *day != 0)
        return *day;
    throw Error{u"'%1' ist kein gültiges Datum."_s.arg(value)};
}

} // namespace zelto::datamodule
