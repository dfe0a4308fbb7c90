// The bank's name for a German bank code, read from the Bundesbank's bank-code file of the
// program folder (`bankCodeFileName`): the short name ("Kurzbezeichnung", columns 108 to 134) of
// the bank's own line (feature "1" in column 9), e.g. "Commerzbank Köln" for 37040044. The file
// is ISO-8859-1 with fixed columns; it is read once and read again only when it changed.
#pragma once

#include <QString>

namespace zelto::datamodule {

// Empty when the code is not 8 digits, unknown, or the file cannot be read.
QString bankName(const QString &bankCode);

} // namespace zelto::datamodule
