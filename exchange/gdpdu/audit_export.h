// The run of the tax-audit export: the export folder "pruefcd" in the client's working folder,
// the document type definition from the client's reference files, the data files in their
// order, and the description "index.xml" of the files written.
//
// The folder holds the files only while the disc is burnt or the user copies them; afterwards
// it is emptied again. A failing query (db::DbError) or file (Dateifehler) stops the run where
// it happened: the files written so far stay, no description is written.
#pragma once

#include "exchange/gdpdu/audit_period.h"
#include "exchange/gdpdu/audit_tables.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange::gdpdu {

// The groups of files in the order the run writes them; each is announced before it is written.
enum class Gruppe {
    Abschlusspositionen,
    Umsatzsteuerschluessel,
    Firmenstamm,
    Journal,
    Kontenverzeichnis,
    SummenSalden,
    Anlagenverzeichnis,
    Anlagenspiegel,
    Bewegungsplaene,
    Korrekturen,
};

// "<arbeitsordner>/pruefcd".
QString pruefcdOrdner(const QString &arbeitsordner);
// Creates the folder when missing and empties it. A symbolic link in its place is removed and a
// real folder made, so the emptying can never reach what a link points to. Dateifehler when the
// folder cannot be made.
void ordnerVorbereiten(const QString &ordner);
// Deletes the regular files directly in the folder; symbolic links, hidden files and subfolders
// are left alone.
void verzeichnisleeren(const QString &ordner);

// Copies "gdpdu-01-08-2002.dtd" from the reference files of the client ("reserve" in the working
// folder), writes the groups of the scope for the period and the description; the files written,
// in order. `vorGruppe` is called before each group.
QStringList pruefcdSchreiben(datamodule::TD_C1 &c1, const Pruefumfang &umfang,
                             const Pruefperiode &periode, const QString &ordner,
                             const std::function<void(Gruppe)> &vorGruppe);

} // namespace zelto::exchange::gdpdu
