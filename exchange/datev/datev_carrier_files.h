// The older DATEV data-carrier files: "DE001." and "DE002." (account labels and bookings, in
// 256-byte blocks of which at most 250 bytes carry records) and the administration file "DV01."
// that describes them. Text is Windows-1252; account labels and booking texts are CP850, as DOS
// read them; a character the code page cannot carry becomes "?". The journal is read in the order
// of its counter, so the compression of repeated document numbers, dates and accounts is the same
// on every run.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

struct DatevAltAuftrag {
    QString ordner; // the dated target folder, created
    QString datentraegerNummer;
    QString beraterNummer;
    QString beraterName;
    QString namenskuerzel;
    QString mandantenNummer;
    QString abrechnungsNummer;
    int von = 0;
    int bis = 0;
    int nullsubstitut = 0;
    bool kontenbeschriftungen = false;
    double waehrungsfaktor = 1;
};

struct DatevAltErgebnis {
    QStringList dateien;
    QString fehler; // empty when every file was written
};

// Writes a file; the German message when it cannot. The program writes under a temporary name
// and renames; tests put in a writer that fails.
using DatevDateischreiber =
    std::function<std::optional<QString>(const QString &pfad, const QByteArray &inhalt)>;

// Writes the files; "Im angegebenen Zeitraum sind keine exportierbaren Buchungen vorhanden" and
// no file when the period holds no booking to export; "Die Datei <Name> konnte nicht vollständig
// geschrieben werden." when a file fails (the files before it stay).
DatevAltErgebnis writedatevalt(datamodule::TD_C1 &c1, const DatevAltAuftrag &auftrag,
                               const DatevDateischreiber &schreiber = {});

} // namespace zelto::exchange
