#include "shell/shell_test_support.h"

#include "platform/zip/archive_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell::testsupport {

QString programFolder()
{
    return qEnvironmentVariable("ZELTO_HOME");
}

void useTestConfigFolder()
{
    setenv("XDG_CONFIG_HOME", QFile::encodeName(programFolder() + u"/.config-test"_s).constData(),
           1);
}

void ShellTest::TearDown()
{
    unsetenv("XDG_CONFIG_HOME");
}

bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    zip::ArchiveWriter writer(path);
    for (const auto &[name, content] : entries) {
        if (!writer.addData(name, content))
            return false;
    }
    return writer.commit();
}

bool writeTemplateArchive()
{
    return writeZip(
        programFolder() + u"/ZELTODATA.ZIP"_s,
        {{u"taxonomie.txt"_s, "1;Bilanz\n"_ba}, {u"laender.txt"_s, "DE;Deutschland\n"_ba}});
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray smallBooks(const QByteArray &text)
{
    QTemporaryDir folder;
    const QByteArray file = QFile::encodeName(folder.filePath(u"b.abs"_s));
    sqlite3 *handle = nullptr;
    sqlite3_open(file.constData(), &handle);
    const QByteArray sql = "PRAGMA journal_mode = WAL; CREATE TABLE J (Text TEXT);"
                           "INSERT INTO J VALUES ('" +
                           text + "');";
    sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return readFile(QFile::decodeName(file));
}

} // namespace zelto::shell::testsupport
