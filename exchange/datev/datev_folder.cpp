/*
 * Builds the path of an export run's target folder, creates it and empties it. The header line is
 * reduced to one path component before it enters the path. Emptying first gathers the files and
 * then deletes them, and problems come back as a message instead of an exception.
 */
#include "exchange/datev/datev_folder.h"

#include "core/routines/dates.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace fs = std::filesystem;
using namespace routines;

QString ordnernameAusKopfzeile(const QString &kopfzeile)
{
    QString name = kopfzeile;
    for (QChar &c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    // Tested after the replacement: "../x" has become ".._x" by now, an ordinary name, so just the
    // whole names "." and ".." remain to be caught.
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return u"_"_s;
    return name;
}

namespace {

// Gives month and two-digit year with leading zeros, 02.24 for a day in February 2024.
QString monatJahr(int datum)
{
    return u"%1.%2"_s.arg(monatvon(datum), 2, 10, QChar(u'0'))
        .arg(jahrvon(datum) % 100, 2, 10, QChar(u'0'));
}

// Collects the regular files below `ordner` without following a link.
void sammeln(const fs::path &ordner, std::vector<fs::path> &dateien, std::error_code &fehler)
{
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende;
         it.increment(fehler)) {
        // symlink_status describes the link itself, not its target, so a link is neither a regular
        // file nor a directory here and is passed over.
        const fs::file_status status = it->symlink_status(fehler);
        if (fehler)
            return;
        if (fs::is_regular_file(status)) {
            // The leading dot matters for folders alone; a file whose name begins with one is
            // collected.
            dateien.push_back(it->path());
        } else if (fs::is_directory(status) && !it->path().filename().string().starts_with('.')) {
            sammeln(it->path(), dateien, fehler);
        }
    }
}

} // namespace

QString datevOrdner(const QString &ziel, const QString &kopfzeile, int von, int bis, int heute)
{
    return ziel + u'/' + ordnernameAusKopfzeile(kopfzeile) + u'/' + monatJahr(von) + u'-' +
           monatJahr(bis) + u'/' + datumiso(heute);
}

std::optional<QString> ordnerAnlegen(const QString &ordner)
{
    // mkpath also succeeds when the folder exists, so a second run on the same day gets through.
    if (QDir().mkpath(ordner) && QFileInfo(ordner).isDir())
        return std::nullopt;
    return u"Der Ordner "_s + ordner + u" kann nicht angelegt werden."_s;
}

std::optional<QString> verzeichnisleeren(const QString &ordner)
{
    std::vector<fs::path> dateien;
    std::error_code fehler;
    sammeln(fs::path(ordner.toStdString()), dateien, fehler);
    if (fehler)
        return u"Der Ordner "_s + ordner + u" kann nicht gelesen werden."_s;
    // Sorting fixes the order of deletion, and with it which file is reported first.
    std::sort(dateien.begin(), dateien.end());
    for (const fs::path &datei : dateien) {
        // remove returns false without an error when the file is already gone, which counts as a
        // failure too. Files deleted before that stay deleted.
        if (!fs::remove(datei, fehler) || fehler)
            return u"Die Datei "_s + QString::fromStdString(datei.string()) +
                   u" kann nicht gelöscht werden."_s;
    }
    return std::nullopt;
}

} // namespace zelto::exchange
