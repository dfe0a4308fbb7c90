// The account-sheet export file ".ktoblatt": one account's sheet as delimited text for other
// programs. Windows-1252, every line ended by CR LF, no quoting; fields separated by a tab or
// ";". An optional title line, then one line per sheet line with the ten fields "Buchung",
// "Datum", "Beleg", "Kommentar", "Gegenkto.", "KER", "USt-Satz", "Soll", "Haben", "Saldo" in
// German number and date texts whatever the process locale.
//
// No text adds a field or a line: a ";" in a text becomes ",", and a tab (with the tab
// separator), a carriage return or a line feed becomes a blank.
#pragma once

#include "accounts/account_sheets.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

namespace zelto::accounts {

struct Kontoblattexport {
    QChar trennzeichen = u'\t'; // or ';'
    bool ueberschriften = true;
    double waehrungsfaktor = 1;
};

// The file's name for an account: "1200.ktoblatt".
QString kontoblattDateiname(int konto);

// The bytes of the file of account `konto` with these sheet lines.
QByteArray kontoblattDatei(int konto, const QList<Kontoblattzeile> &zeilen,
                           const Kontoblattexport &format);

// Writes `inhalt` to `pfad` under a temporary name and renames it when complete, so a failure
// leaves no partial file (an existing file stays as it was). The German message naming the file
// when it cannot be written.
std::optional<QString> dateiSchreiben(const QString &pfad, const QByteArray &inhalt);

} // namespace zelto::accounts
