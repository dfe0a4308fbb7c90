// One line of a reference file, split into its fields, with the readers the loader uses.
//
// A line without any ";" holds no row. Before splitting, "#" becomes "§" and "ÿ" a line break
// ("\r\n"). The fields are the texts between the separators; a final ";" closes the last field
// and adds no empty one after it; there is no quoting. Numbers use the German decimal comma,
// dates "dd.mm.yyyy", Booleans are true exactly for "Wahr".
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::datamodule {

class ReferenceRow {
public:
    // A value the loader cannot use: a missing field, or an invalid value where one is required.
    struct Error {
        QString message;
    };

    // The fields of the line; none for a line without a separator.
    static std::optional<ReferenceRow> parse(const QString &line);

    int count() const { return int(m_fields.size()); }
    const QStringList &fields() const { return m_fields; }

    // Each reader throws Error when the line has no field `column` (counted from 0).
    QString text(int column) const;
    // Decimal integer; a text that is none gives 0.
    int integer(int column) const;
    // Decimal number with comma; a text that is none gives 0.
    double number(int column) const;
    // As integer/number, but a text that is none is an Error.
    int strictInteger(int column) const;
    double strictNumber(int column) const;
    bool boolean(int column) const;
    // A date "d.m.yyyy" as day number; an empty or invalid text is an Error.
    int date(int column) const;

private:
    explicit ReferenceRow(QStringList fields) : m_fields(std::move(fields)) {}
    QStringList m_fields;
};

} // namespace zelto::datamodule
