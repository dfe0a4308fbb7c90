// The text export of the journal and of the accounts: the chosen columns of the rows of a range,
// one delimited line a row, in Windows-1252 or CP850.
//
// The file is written under a temporary name and renamed when complete, so a failed run never
// leaves half a file, and a range without rows leaves an existing file untouched. Numbers and
// dates have their fixed German forms whatever the locale.
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange {

// The source columns of the two sources, in the order of their lists.
QStringList journalSpalten();
QStringList kontenSpalten();
// The target columns of the two presets of the journal.
QStringList standardSpalten();
QStringList zarirurSpalten();

struct TextFormat {
    QString trenner = QStringLiteral("\t"); // tab, ";" or blank
    bool begrenzer = false;                 // text values enclosed in double quotes
    bool oem = false;                       // CP850 instead of Windows-1252
    QString dezimal = QStringLiteral(",");  // ",", "." or empty (no decimal sign)
    bool ttmmjj = false;                    // dates "TT.MM.JJ" instead of "TT.MM.JJJJ"
    bool kopfzeile = true;
    double faktor = 1; // of the chosen currency
};

struct JournalAuswahl {
    QStringList spalten;
    QString von;
    QString bis;
    bool abschluss = false;
    bool storniert = false;
    bool zusammengesetzt = true;
    bool eroeffnung = false;
    QString kontoNull; // written for account 0 when not empty
};

struct KontenAuswahl {
    QStringList spalten;
    QString von;
    QString bis;
    bool ohneVerdichtete = true; // else: all but the summary accounts
};

struct ExportErgebnis {
    enum class Feld { Keins, Von, Bis, Ziel };
    // Rows written; 0 with an empty `meldung` when the range had none (nothing was written).
    int zeilen = 0;
    QString meldung; // the error box's text; empty when the export ran
    Feld feld = Feld::Keins;
    bool ok() const { return meldung.isEmpty(); }
};

// The value of an amount column: × factor, two decimals, the chosen decimal sign.
QString exportBetrag(double betrag, const TextFormat &format);
// The tax-key column: "1" for the keys of taxable transactions the sibling products know.
QString steuerschluesselWert(int ustart);
// The rate column: the percentage, "0" for none.
QString steuersatzWert(double ustsatz);

ExportErgebnis journalExportieren(datamodule::TD_C1 &c1, const JournalAuswahl &auswahl,
                                  const TextFormat &format, const QString &ziel);
ExportErgebnis kontenExportieren(datamodule::TD_C1 &c1, const KontenAuswahl &auswahl,
                                 const TextFormat &format, const QString &ziel);

} // namespace zelto::exchange
