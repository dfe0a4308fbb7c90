// Conversion between QString and the 8-bit code pages of files that peers read or that come from
// the old Windows program (Windows-1252, CP850 of DOS, ISO-8859-x ...).
//
// Conversions go through glibc's iconv, by the code page's iconv name ("WINDOWS-1252", "CP850").
// Lossy on purpose, never failing halfway:
//   - on the way out, a character the code page cannot hold becomes "?" (one "?" per character,
//     also for characters outside the Basic Multilingual Plane);
//   - on the way in, a byte the code page does not define (0x81 in Windows-1252) or an incomplete
//     multi-byte sequence at the end becomes U+FFFD.
// The euro sign is 0x80 in Windows-1252; CP850 and ISO-8859-1 have none, so it becomes "?" there.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelto::os {

class CodePage {
public:
    // The code page of that iconv name; none when glibc does not know it.
    static std::optional<CodePage> byName(const QString &name);
    // The two every glibc has.
    static CodePage windows1252();
    static CodePage cp850();

    QString name() const { return name_; }
    QByteArray fromUnicode(const QString &text) const;
    QString toUnicode(const QByteArray &bytes) const;

private:
    explicit CodePage(const QString &name) : name_(name) {}
    QString name_;
};

// Shorthands for the code page of the old Windows files.
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

} // namespace zelto::os
