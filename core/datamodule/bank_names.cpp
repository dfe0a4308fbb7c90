/*
 * Answers name lookups from a hash that is built from the bank-code file and kept between calls.
 * Each valid query compares the file's path, time and size with those of the last reading; a
 * difference in one of them makes `lesen` rebuild the hash before the lookup.
 */
#include "core/datamodule/bank_names.h"

#include "core/datamodule/bank_code_file.h"
#include "platform/os/program_folder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

namespace {

struct Namensliste {
    QString datei;
    QDateTime geaendert;
    qint64 groesse = -1;
    QHash<QString, QString> namen;
};

// The names of the bank codes of `datei`: the short name of the bank's own line, else of its
// first line.
void lesen(Namensliste &liste, const QString &datei)
{
    // Cleared before opening, so an unreadable file leaves no outdated names behind.
    liste.namen.clear();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QHash<QString, bool> eigeneZeile;
    while (!f.atEnd()) {
        QByteArray zeile = f.readLine();
        while (zeile.endsWith('\n') || zeile.endsWith('\r'))
            zeile.chop(1);
        // The short name ends at byte 134 (107 + 27), so a shorter line cannot hold it whole.
        if (zeile.size() < 134)
            continue;
        const QString code = QString::fromLatin1(zeile.left(8));
        const bool eigene = zeile.at(8) == '1';
        const QString name = QString::fromLatin1(zeile.mid(107, 27)).trimmed();
        // An own line replaces a branch's name, otherwise the first name stays: features 2, 1, 2
        // leave the second line's name.
        if (name.isEmpty() || (liste.namen.contains(code) && (eigeneZeile.value(code) || !eigene)))
            continue;
        liste.namen.insert(code, name);
        eigeneZeile.insert(code, eigene);
    }
}

} // namespace

QString bankName(const QString &bankCode)
{
    const QString code = bankCode.trimmed();
    if (code.size() != 8 || code == u"00000000"_s)
        return {};
    for (const QChar c : code) {
        if (!c.isDigit())
            return {};
    }
    static Namensliste liste;
    const QString datei = os::programFolder() + u'/' + bankCodeFileName();
    const QFileInfo info(datei);
    if (datei != liste.datei || info.lastModified() != liste.geaendert ||
        info.size() != liste.groesse) {
        liste.datei = datei;
        liste.geaendert = info.lastModified();
        liste.groesse = info.size();
        lesen(liste, datei);
    }
    return liste.namen.value(code);
}

} // namespace zelto::datamodule
