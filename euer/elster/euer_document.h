// The Anlage EÜR as an ELSTER document (`makeeuerxml`) and its test transmission.
//
// The document is the program's ELSTER frame (vat/elster/elster_envelope.h) with the Anlage EÜR's
// transfer data ("ElsterErklaerung", "EUER", the client's state as `Ziel`, the bare year as the
// ticket) and the test marker, and a body in the format of the statement year: for 2012 to 2020
// the field format (`Jahressteuererklaerung` with one `Feld` per value), from 2021 the E77 format
// (`E77` with `EUER`, `AVEUER`, `SZ`, `Vorsatz`). Which fields are written comes from the field
// maps (euer_field_map.h); the values from the year values of the dialog's last refresh and its
// entries as they stand, the interest-deduction values computed here for the document.
//
// The document is pure ASCII (the XML builder writes every other character as a reference) and is
// written to "<program folder>/XMLs/AnlEUER<year>T.XML", overwritten by each build.
#pragma once

#include "euer/year_values.h"
#include "vat/elster/client_filing_data.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

// The refusals of the build, in the order they are checked.
inline constexpr char16_t euerVor2012[] =
    u"Mit ZELTO ist die elektronische Übermittlung der Anlage EÜR erst für VZ ab 2012 möglich.";
// "Die Steuernummer <Nr> oder die Finanzamtsnummer <Nr> ist unvollständig."
QString steuernummerUnvollstaendig(const QString &steuernummer, const QString &finanzamt);

// What the document takes besides the year values: the client, read today, and the dialog's two
// check boxes of the filing tab.
struct Euerdokumentangaben {
    elster::Mandantenangaben mandant;
    QString steuerIdNr; // the tax identification number (setting 6)
    int rechtsform = 0; // legal-form code (1xx sole traders, 2xx partnerships, ...)
    // "Anlagenverzeichnis übermitteln" enabled and checked.
    bool anlagenverzeichnis = false;
    // "Berater soll angegeben werden".
    bool berater = false;
    // Creation date (day number) and time (day number with the time of day).
    int heute = 0;
    double jetzt = 0;
};

// The client's part, read from the data module.
void euerMandantLesen(Euerdokumentangaben &a, datamodule::TD_C1 &c1);

// The 13-character tax number: the four-digit tax-office number, "0", the last eight digits of
// the stored tax number after blanks, "/" and "-" are removed. None when fewer than eight digits
// remain, another character does, or the office number has not four digits.
std::optional<QString> euerSteuernummer(const elster::Mandantenangaben &m);

// The legal form as the document writes it: the last two digits of 111 to 115 (followed by "0"
// from 2020), otherwise "19" ("190").
QString euerRechtsform(int code, int jahr);

// The non-deductible interest and the values around it as the document computes them: unlike the
// form print, the profit is reduced by the home-office costs that may not be deducted (Kz 162).
TSchuldzinsen euerSchuldzinsen(const Jahreswerte &w);

// The document text of a year from 2012 with a complete tax number (none otherwise).
std::optional<QString> euerDokument(const Jahreswerte &w, const Euerdokumentangaben &a);

// "<program folder>/XMLs/AnlEUER<year>T.XML".
QString euerDateiname(int jahr);

// `makeeuerxml`: checks (client name, year from 2012, tax number; each refusal shown as an error
// message, nothing written), builds the document, writes it and puts its lines into `protokoll`
// (cleared first). With `nuransicht` the file is deleted again and the result is empty;
// otherwise the result is the file.
QString makeeuerxml(bool nuransicht, const Jahreswerte &w, const Euerdokumentangaben &a,
                    QStringList &protokoll);

// The library's data type of a year's test transmission: "EUER_<year>".
QString euerDatenart(int jahr);

// "Testsendung": the year's document built and written (nothing more when it is refused), then
// sent as a test through the shared send routine with the Anlage EÜR's differences (the PDF
// "<program folder>/EUER.pdf", no proof stored). `protokoll` receives the document and the
// answers, `meldungen` the errors.
void euerTestsendung(datamodule::TD_C1 &c1, const Jahreswerte &w, const Euerdokumentangaben &a,
                     QStringList &protokoll, QStringList &meldungen);

} // namespace zelto::euer
