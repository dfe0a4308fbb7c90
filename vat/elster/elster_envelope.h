// The frame every ELSTER document of the program shares (transfer schema version 11), and the
// document files of the VAT workbench.
//
// A document is one text built with the XML builder (core/routines/xml_builder.h), which escapes
// element texts and attribute values once: builders pass raw text. The text is pure ASCII (every
// character above 127 is a character reference) although its declaration says UTF-8.
//
// Files: "<program folder>/XMLs/<prefix><ticket>T.XML", the XML declaration on the first line
// and one element per further line, every line ended by CR LF, no empty line. A file is written
// under a temporary name and renamed, so a failure never leaves half a document; a missing
// "XMLs" folder is created.
#pragma once

#include "core/routines/xml_builder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::elster {

// The manufacturer ID of the program in every document: the documented ELSTER test ID. A real
// filing needs the ID the tax administration assigns to the product.
inline constexpr char16_t herstellerID[] = u"74931";
// The namespace of the transfer schema, version 11.
inline constexpr char16_t elsterNamespace[] = u"http://www.elster.de/elsterxml/schema/v11";
// The test marker every document of the builders carries: a test filing. "700000004" marks a
// test transmission in ELSTER's test support for ERiC integrations (the `testmerker` of
// EricCreateTH; ELSTER's developer handbook, chapter "Testunterstützung bei der ERiC-Anbindung",
// lists the markers). A real filing carries no Testmerker at all.
inline constexpr char16_t testmerker[] = u"700000004";

// The namespace of the advance-return data of a year (from 2021).
QString ustvaNamespace(int jahr);

// The values that differ between the documents.
struct Rahmenangaben {
    QString verfahren;       // "ElsterAnmeldung", "ElsterExtern", ...
    QString datenart;        // "UStVA", "ZMDO", ...
    QString ziel;            // `Ziel` of the transfer header's recipient; empty: no recipient
    QString datenLieferant;  // the data transmitter's name
    QString nutzdatenTicket; // year and period code
    QString empfaengerId;    // recipient of the data header: "F" (tax office) or "L"
    QString empfaenger;      // its text: the tax office number, or "BF"
    QString versionstext;    // the program's version
};

// Adds an element with the builder; the builders' names and parents are constants, so a refusal
// is a fault of the program and only logged.
void elementAnfuegen(QString &dokument, const QString &eltern, const QString &name,
                     const QString &text = {}, const routines::XmlAttributes &attribute = {});

// The XML declaration and the frame, with an empty `Nutzdaten` for the payload.
QString elsterRahmen(const Rahmenangaben &rahmen);

// The two-digit period code ("01", "41").
QString zeitraumcode(int code);

// "<program folder>/XMLs/<prefix><ticket>T.XML".
QString elsterdateiname(const QString &praefix, const QString &ticket);

// The document's lines as written: split at every CR and LF, empty runs left out.
QStringList dokumentzeilen(const QString &dokument);

// Writes the document's lines, each ended by CR LF, to `datei` (the folder made when missing)
// and reads them back. No value, with a German message in `fehler`, when writing or reading
// fails; then no file is left.
std::optional<QStringList> elsterdateiSchreiben(const QString &datei, const QString &dokument,
                                                QString &fehler);

// The last steps of the workbench's builders: `protokoll` cleared, the document written to
// `datei` and its lines shown in `protokoll`; with `nurzeigen` the file deleted again. The file,
// or empty when `nurzeigen` or when writing failed (the user was told why).
QString elsterdateiAblegen(bool nurzeigen, const QString &datei, const QString &dokument,
                           QStringList &protokoll);

} // namespace zelto::elster
