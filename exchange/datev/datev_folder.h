// The dated target folder of a DATEV export run and its emptying.
//
// The folder is <target>/<report header line>/<MM.YY-MM.YY of the period>/<YYYY-MM-DD of today>.
// The header line is the client's own text, so it is made a single safe folder name first: it
// can never name a parent folder or a path of its own.
#pragma once

#include <QString>

#include <optional>

namespace zelto::exchange {

// The header line as one folder name: "/", "\" and control characters become "_", and so does a
// name that is empty, "." or "..".
QString ordnernameAusKopfzeile(const QString &kopfzeile);

// "<ziel>/<header line>/<MM.YY-MM.YY>/<YYYY-MM-DD>" (dates are day numbers).
QString datevOrdner(const QString &ziel, const QString &kopfzeile, int von, int bis, int heute);

// Creates the folder with all missing parents; "Der Ordner <Pfad> kann nicht angelegt werden."
// when that fails.
std::optional<QString> ordnerAnlegen(const QString &ordner);

// Deletes the regular files of `ordner` and of its subfolders whose names do not begin with ".",
// so that a second run into the same folder leaves only its own files. Symbolic links are neither
// followed nor deleted, folders stay. The German message of the first file that cannot be
// deleted (the run stops there).
std::optional<QString> verzeichnisleeren(const QString &ordner);

} // namespace zelto::exchange
