// The export files of the cost-type by cost-centre evaluation: the matrix ("KAKS.TXT") and the
// detail list of one position ("KAKS_A3_S12.TXT" ...). Other programs read them: Windows-1252,
// lines ended by CR LF, fields separated by ";" with none at a line's end, numbers in German form
// whatever the locale. A file is written under a temporary name and renamed when complete, so a
// failed write leaves the old file (or none) behind, never half a file.
//
// The folder the save dialog starts in is per-user setting 20021; the folder of the file written
// is stored there again.
#pragma once

#include "statements/cost_detail_list.h"
#include "statements/cost_matrix.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

// A number in its shortest general form with 15 significant digits and "," ("1234,5", "-80",
// "0").
QString zahlkurz(double zahl);

// One line per grid row: "KAs", the long cost-centre names, "Gesamt"; a line per used cost type
// with its cells and its total; "Gesamt" with the column totals and the grand total. Values
// negated: revenues positive.
QStringList matrixExportzeilen(const Kostenmatrix &matrix, const Kostennamen &namen);

// The title line, then the ten cells of each line (cost_detail_list.h).
QStringList nachweisExportzeilen(const std::vector<Nachweiszeile> &liste);

// Writes the lines; a German message when the file cannot be written.
std::optional<QString> kaksDateiSchreiben(const QString &pfad, const QStringList &zeilen);

// The stored export folder when it is an existing folder, otherwise the user's home folder.
QString kaksOrdner(datamodule::TD_C1 &c1);
// Stores the folder of `datei` as the export folder.
void kaksOrdnerMerken(datamodule::TD_C1 &c1, const QString &datei);

} // namespace zelto::statements
