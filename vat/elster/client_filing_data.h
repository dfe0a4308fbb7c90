// What the ELSTER documents of the VAT workbench take from the open client: its address and tax
// numbers, the adviser, and the data transmitter (settings 101 to 105, when one is named).
//
// Read once per document from the data module, so the builders themselves are plain functions of
// their inputs.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::elster {

struct Mandantenangaben {
    QString name1;
    QString name2;
    QString strasse;
    QString plz;
    QString ort;
    QString finanzamtsnummer; // setting 75, four digits
    QString steuernummer;     // setting 28, as typed ("181/815/08155")
    QString eigeneUstId;      // setting 25
    QString beraterName1;
    QString beraterName2;
    QString beraterTelefon;
    QString beraterEmail; // setting 53
    QString beraterStrasse;
    QString beraterOrt;
    QString telefon;
    QString email;
    QString identifikationsnummer; // setting 240, the business identification number
    QString bundesland;            // the two-letter code of the client's state
    // The data transmitter (settings 101, 102, 104, 105); empty name: the client transmits.
    QString lieferantName;
    QString lieferantStrasse;
    QString lieferantPlz;
    QString lieferantOrt;
};

// The values valid today.
Mandantenangaben mandantenangaben(datamodule::TD_C1 &c1);

// The message when the client has no name; nothing is built then.
inline constexpr char16_t keinMandantenname[] =
    u"Es ist unter \"Einstellungen-Mandant\" kein Name für den Mandanten eingetragen";

// The name of the transfer header's data transmitter: the one named, else the client.
QString datenLieferant(const Mandantenangaben &m);

// The tax number as the advance return files it: the tax office number, "0", then the last eight
// of the tax number's digits (all of them when fewer). Separators typed in the tax number are
// no digits and never reach the document.
QString elsterSteuernummer(const Mandantenangaben &m);

} // namespace zelto::elster
