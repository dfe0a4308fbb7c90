#include "platform/db/file_check.h"

#include "platform/db/german_collation.h"
#include "platform/db/savepoint_journal.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

QString logFault(const QString &fileName)
{
    if (QFileInfo(fileName + u"-wal"_s).size() > 0)
        return u"Die Datenbankdatei \"%1\" wurde nicht vollständig geschrieben: ihre letzten "
               "Änderungen stehen noch in \"%1-wal\"."_s.arg(fileName);
    return {};
}

QString closedFileFault(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile())
        return u"Die Datenbankdatei \"%1\" fehlt."_s.arg(fileName);
    if (QString fault = logFault(fileName); !fault.isEmpty())
        return fault;

    // Opened as immutable: the file is read as it lies, no log or lock file is made beside it.
    QUrl uri = QUrl::fromLocalFile(file.absoluteFilePath());
    uri.setQuery(u"immutable=1"_s);
    sqlite3 *handle = nullptr;
    keepSavepointJournalsInMemory();
    const int opened = sqlite3_open_v2(uri.toEncoded().constData(), &handle,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    QString fault;
    sqlite3_stmt *check = nullptr;
    // The books' case-insensitive indexes are checked in their own collation.
    if (opened == SQLITE_OK)
        registerGermanCollation(handle);
    if (opened != SQLITE_OK ||
        sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        fault = QString::fromUtf8(sqlite3_errmsg(handle));
    } else {
        const int rc = sqlite3_step(check);
        if (rc != SQLITE_ROW)
            fault = QString::fromUtf8(sqlite3_errmsg(handle));
        else if (const auto *text = sqlite3_column_text(check, 0);
                 !text || qstrcmp(reinterpret_cast<const char *>(text), "ok") != 0)
            fault = text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : u"?"_s;
    }
    sqlite3_finalize(check);
    sqlite3_close(handle);
    if (fault.isEmpty())
        return {};
    return u"Die Datenbankdatei \"%1\" ist beschädigt (%2)."_s.arg(fileName, fault);
}

} // namespace zelto::db
