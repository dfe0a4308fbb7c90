// The in-memory form of one journal row, as the booking rules hand it to the ledger posting and
// the VAT automatic, and the bits of the journal field `Art`.
#pragma once

#include <QString>
#include <QtGlobal>

namespace zelto::datamodule {

// Bits of `J.Art` (16 bits; a row typed by the user starts with `Art` empty, read as 0).
namespace art {
// Cancelled row: amounts 0, comment prefixed with "STORNIERT "; it may no longer be changed.
inline constexpr quint16 storniert = 4;
// Reversal record: only in records handed to the posting (the reversal of a changed or deleted
// row); in `J` it appears only inside the change log.
inline constexpr quint16 umkehrung = 8;
// Further row of a compound booking.
inline constexpr quint16 sammelfolge = 256;
// First row of a compound booking.
inline constexpr quint16 sammelanfang = 512;
// Closing entry of the year-end closing.
inline constexpr quint16 abschluss = 1024;
// Rounding-difference row of the currency changeover.
inline constexpr quint16 rundung = 2048;
} // namespace art

struct TJournalsatz {
    qint32 zaehler = 0;
    double belegdatum = 0;
    double buchungsdatum = 0;
    QString beleg; // at most 6 characters, right-aligned with blanks
    qint32 soll = 0;
    qint32 haben = 0;
    double netto = 0;
    double brutto = 0;
    double ustsatz = 0;      // a fraction: 0.19 for 19 %
    qint32 ustart = 0;       // -1: not yet determined
    QString erfolgsrechnung; // at most 255 characters
    QString Kommentar;       // at most 255 characters
    qint32 ustsoll = 0;
    qint32 usthaben = 0;
    double steuerbetrag = 0;
    quint16 art = 0;
    // Summary accounts of the debit and credit account; both 0 when they are the same.
    qint32 sollvkto = 0;
    qint32 habenvkto = 0;
    qint16 bmimhaben = 0;
};

// The longest text a record field holds.
inline constexpr int journalsatzTextMax = 255;

} // namespace zelto::datamodule
