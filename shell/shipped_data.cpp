#include "shell/shipped_data.h"

#include "core/datamodule/bank_code_file.h"
#include "core/routines/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

bool current(const QFileInfo &copy, const QFileInfo &original)
{
    return copy.size() == original.size() && copy.lastModified() >= original.lastModified();
}

QString notFound(const QString &name, const QString &programFolder,
                 const QString &installationFolder)
{
    const QString searched =
        programFolder == installationFolder
            ? u"Gesucht im Ordner %1."_s.arg(programFolder)
            : u"Gesucht in den Ordnern %1 und %2."_s.arg(programFolder, installationFolder);
    return u"%1 nicht gefunden. ZELTO kann nicht ausgeführt werden.\r%2"_s.arg(name, searched);
}

} // namespace

QStringList shippedFiles()
{
    return {u"ZELTODATA.ZIP"_s, datamodule::bankCodeFileName()};
}

QStringList optionalShippedFiles()
{
    QStringList names;
    for (const QString &list : {u"auto"_s, u"sammel"_s, u"reserviert"_s}) {
        for (const QString &chart : {u"03"_s, u"04"_s})
            names << list + u"_SKR"_s + chart + u".lst"_s;
    }
    names << u"Dokumentation/zelto.pdf"_s;
    return names;
}

QString installShippedData(const QString &programFolder, const QString &installationFolder)
{
    const QString program = QDir::cleanPath(programFolder);
    const QString installation = QDir::cleanPath(installationFolder);
    const QStringList required = shippedFiles();
    for (const QString &name : required + optionalShippedFiles()) {
        const QFileInfo copy(program + u'/' + name);
        const QFileInfo original(installation + u'/' + name);
        if (!original.isFile()) {
            if (copy.isFile() || !required.contains(name))
                continue;
            return notFound(name, program, installation);
        }
        if (program == installation || (copy.isFile() && current(copy, original)))
            continue;
        if (!QDir().mkpath(copy.path()) ||
            !routines::dateikopieren(original.filePath(), copy.filePath()))
            return u"%1 kann nicht aus dem Ordner %2 in den Programmordner %3 kopiert werden. "
                   "ZELTO kann nicht ausgeführt werden."_s.arg(name, installation, program);
    }
    return {};
}

} // namespace zelto::shell
