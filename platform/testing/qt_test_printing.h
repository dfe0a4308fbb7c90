// Readable GoogleTest output for Qt values: a failed EXPECT_EQ on QString, QStringList,
// QByteArray, QDate or QVariant prints the values instead of their raw bytes.
//
// Force-included into every test source by the test main's CMake target, so that all test
// sources print these types alike. The functions live in the global namespace because Qt's types
// do (GoogleTest finds PrintTo by argument-dependent lookup).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <ostream>

inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

// Printable ASCII as is, every other byte as \xNN, so binary content stays readable.
inline void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '"') {
            *os << c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            *os << escaped;
        }
    }
    *os << '"';
}

inline void PrintTo(const QDate &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy")).toStdString()
                            : std::string("(invalid date)"));
}

inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
