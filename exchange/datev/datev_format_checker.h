// A checker of DATEV-Format files for the tests, written from DATEV's public format description:
// the 31 header fields, the column count of the category, the quoting of text fields (quotes
// doubled inside), the field types, the maximum lengths, the amount form "0,00" and the document
// date "TTMM". Knows header version 510 with the categories 21 (Buchungsstapel, version 7),
// 20 (Kontenbeschriftungen, version 2) and 16 (Debitoren/Kreditoren, version 4), and header
// version 700 with 21 (version 13, each filled booking field against the expression the
// description documents for it), 20 (version 3) and 16 (version 5).
#pragma once

#include <QByteArray>
#include <QStringList>

namespace zelto::exchange::testing {

// The faults found, one a line naming line and column; empty when the file passes.
QStringList datevFormatFehler(const QByteArray &datei);

// The fields of one line, unquoted (quotes removed, doubled quotes single).
QStringList datevFelder(const QString &zeile);

} // namespace zelto::exchange::testing
