// What the tax-audit export writes: the boxes of the export window as a scope, and every table
// the export can write, with its file, columns and their declared types, key, references and
// validity. The writers take their header lines from here and the description "index.xml"
// describes the same tables, so a file's header and its description cannot drift apart.
#pragma once

#include "exchange/gdpdu/audit_period.h"

#include <QList>
#include <QString>

namespace zelto::exchange::gdpdu {

// The boxes of the export window. Journal, accounts, VAT keys and closing positions are always
// written; the asset files only when the client has assets and their box is ticked.
struct Pruefumfang {
    bool firmenstamm = true;
    bool buchungsnummer = false;
    bool buchungsdatum = false;
    bool summenSalden = true;
    bool ohneVerdichtungskonten = true; // else: without the accounts that are summarised
    bool personenkontenMitAdresse = false;
    bool steuerbuchungenExtra = false;
    bool anlagenverzeichnis = false;
    bool anlagenspiegel = false;
    bool bewegungsplaene = false;
    bool korrekturen = false;
};

// Declared types: alphanumeric, whole number, amount with two decimals, date YYYYMMDD.
enum class Typ { Alpha, Int, Betrag, Datum };

struct Spalte {
    QString name;
    Typ typ;
};

struct Verweis {
    QString spalte;
    QString tabelle;
};

struct Tabelle {
    QString name;
    QString url;
    QString beschreibung;
    int gueltigVon = 0; // 0: no validity
    int gueltigBis = 0;
    bool dezimal = false;    // decimal and digit-grouping symbol are declared
    bool schluessel = false; // the first column is the primary key
    QList<Spalte> spalten;
    QList<Verweis> verweise;

    QString kopfzeile() const;
};

Tabelle firmaTabelle();
Tabelle ustcasesTabelle();
Tabelle abschlussposTabelle();
Tabelle sAbschlussposTabelle();
Tabelle hAbschlussposTabelle();
Tabelle kontenTabelle(const Pruefumfang &umfang);
// "Sollkonten", "Habenkonten", "StSollktn", "StHabenktn", in this order (the last two without
// "Steuerbuchungen extra" only).
QList<Tabelle> kontenlistenTabellen(const Pruefumfang &umfang);
Tabelle journalTabelle(const Pruefumfang &umfang, const Pruefperiode &periode, int jahr);
Tabelle buchungenTabelle(const Pruefumfang &umfang, const Pruefperiode &periode, int jahr);
Tabelle susaTabelle(const Pruefperiode &periode, int jahr);
Tabelle anlagenverzeichnisTabelle(const Pruefperiode &periode);
Tabelle anlagenspiegelTabelle(const Pruefperiode &periode);
Tabelle bewegungsplanTabelle(const Pruefperiode &periode);
Tabelle korrekturenTabelle(const Pruefperiode &periode);

// Every table the export can write for the scope and period, in the order of the description.
QList<Tabelle> alleTabellen(const Pruefumfang &umfang, const Pruefperiode &periode);

} // namespace zelto::exchange::gdpdu
