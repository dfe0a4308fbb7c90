// The run of the text import: every line of a file handed to the booking or the personal-account
// reader, all of it in one transaction with a savepoint per line. A refused line is undone
// alone and listed with its reason; the others are committed together at the end, so a crash
// in the middle leaves the books as they were and the file in place, and running the file again
// books nothing twice.
//
// A compound booking (its lines name an account on one side only) is taken only when its lines
// balance: they are booked under one savepoint of the run, and a booking that does not balance by
// its last line, or one of whose lines is refused, is taken back as a whole and every line of it
// listed. No line asks the user anything (core/datamodule/import_questions.h): a line that would need an answer
// is refused and listed with the question.
#pragma once

#include "exchange/text/partner_import.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelto::datamodule {
class TD_B1;
}

namespace zelto::exchange {

// The lines of a file's bytes: CR LF, LF or CR end a line; a last line without an end counts.
QList<QByteArray> dateizeilen(const QByteArray &inhalt);
// A line decoded from CP850 (`oem`) or Windows-1252.
QString zeileDekodieren(const QByteArray &zeile, bool oem);

struct ImportLauf {
    Dateiklasse klasse = Dateiklasse::Keine;
    ImportEinstellungen einstellungen;
    bool oem = false;
    bool ersteZeileDaten = false; // off: the first line is a header and skipped
    // Runs between two lines (the dialog lets waiting window messages through).
    std::function<void()> zwischendurch;
};

struct LaufErgebnis {
    QString meldung;    // why the file was not read at all; empty when it was
    QStringList fehler; // the refused lines, each with its reason
    int genommen = 0;
    int bankaenderungenGespeichert = 0;
    bool ok() const { return meldung.isEmpty(); }
};

// Reads and books the file at `pfad`. Changed bank connections of existing accounts are listed
// and asked for once; "Nein" keeps the old ones, the rest is stored all the same. A file whose
// name begins with "TRV" leaves its number as the last Trevo batch read.
LaufErgebnis dateieinlesen(datamodule::TD_B1 &b1, const QString &pfad, const ImportLauf &lauf);

} // namespace zelto::exchange
