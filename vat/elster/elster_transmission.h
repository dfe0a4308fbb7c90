// `elstersenden`: one finished ELSTER document sent through the filing library, signed with the
// user's signature medium. The one routine of every filing window; what differs between them is
// switched by the use (`Verwendung`), never by a copy of the routine.
//
// The caller's two text areas are line lists: `protokoll` receives the document sent and the two
// answers (the library's and the server's), `meldungen` the errors. Texts exchanged with the
// library (document, data type, paths, PIN, settings, answers) are UTF-8, the encoding of its
// Linux build.
//
// Safety: the library is called only through entry points it has bound; its buffers and the
// certificate handle are released on every path; the PIN reaches it only when the certificate
// says it supports one (mask 7 of its PIN-support word). The signature entries are stored as the
// user chose, the PIN only sealed (TD_C1::SignaturdatenSpeichern).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::elster {

// The three users of the routine.
enum class Verwendung {
    Umsatzsteuer, // the VAT workbench: advance return, EC sales list, annual return
    Euer,         // the cash-basis income statement (Anlage EÜR)
    Bilanz,       // the electronic balance sheet
};

struct Sendeauftrag {
    QString xmldatei;
    // The library's data type and version ("UStVA_2024", "ZMDO"); the workbench's PDF protocol
    // is named after it.
    QString datenart;
    // A real filing: proofs are stored (and the balance sheet printed).
    bool echt = false;
    // The base name of the protocol proof ("UStVA2024M3", "EUER_2024", "Bilanz2024").
    QString nachweisname;
    Verwendung verwendung = Verwendung::Umsatzsteuer;
    // Balance sheet, real filing: prints the balance sheet as PDF into the file; true when done.
    std::function<bool(const QString &pdfDatei)> bilanzDrucken;
};

struct Sendeergebnis {
    bool gesendet = false;
    // The server's `TransferTicket` after a successful transmission (empty when the answer has
    // none); none when nothing was sent, and for the balance sheet, which keeps no ticket.
    std::optional<QString> transferTicket;
};

// The flags of every transmission: send (4) and print (32).
inline constexpr unsigned sendeflags = 36;

// The program folder's PDF protocol of a transmission.
QString protokolldatei(const Sendeauftrag &auftrag);

Sendeergebnis elstersenden(datamodule::TD_C1 &c1, const Sendeauftrag &auftrag,
                           QStringList &protokoll, QStringList &meldungen);

// Adds a text to a line list as a text area shows it: split at CR LF, LF and CR; a line break at
// the end ends the last line and starts no new one.
void textAnfuegen(QStringList &zeilen, const QString &text);

} // namespace zelto::elster
