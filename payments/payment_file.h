// Writing a payment file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

namespace zelto::payments {

// Creates the folders of `datei` and writes `inhalt` under a temporary name beside it, renamed to
// `datei` when complete: a failed write leaves neither a partial file nor a damaged older one.
// False when the file could not be written.
bool zahlungsdateiSchreiben(const QString &datei, const QByteArray &inhalt);

} // namespace zelto::payments
