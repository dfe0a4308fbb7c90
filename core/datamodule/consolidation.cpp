// Consolidation: the journals and accounts of several clients merged into the open consolidation
// client, right after its opening. The client selection copied client i into the folder named
// like the working folder with i appended ("Arbeit1", "Arbeit2", ...). The accounts of client i
// are shifted by (i - 1) x 100,000,000 so that the clients stay apart; the accounts 0, 9000
// (opening balances) and 9999 (profit and loss) are shared, the two special accounts taken from
// the first client.
//
// The merge replaces `J` and `K` of the consolidation client in one transaction: a failure (a
// client file that cannot be read, a duplicate key, an account number beyond the range of the
// account fields) leaves both as they were and ends the opening with its message. Other tables
// (open items, dunning rows, settings) are not merged.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/client_selection.h"
#include "core/datamodule/consolidation_progress.h"
#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <limits>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

ConsolidationProgress *registeredProgress = nullptr;

constexpr qint64 clientOffset = 100000000;

// Account numbers are read as 32-bit integers everywhere; a shifted number must stay in range.
constexpr qint64 highestAccount = std::numeric_limits<qint32>::max();

// The progress window of this run, ended (hidden, closed, freed, unregistered) on every way out
// of the merge, so that it never stays on screen after a failure either.
class Progress {
public:
    Progress() : m_window(consolidationProgress()) {}
    ~Progress()
    {
        if (!m_window)
            return;
        setConsolidationProgress(nullptr);
        m_window->beenden();
    }
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void show(const QString &text)
    {
        if (m_window)
            m_window->zeigeFortschritt(text);
    }

private:
    ConsolidationProgress *m_window;
};

// The merged client file, closed again however the merge of it ends.
class SourceClient {
public:
    explicit SourceClient(db::Database &database) : m_database(database) {}
    ~SourceClient() { m_database.close(); }
    SourceClient(const SourceClient &) = delete;
    SourceClient &operator=(const SourceClient &) = delete;

private:
    db::Database &m_database;
};

qint64 shifted(qint64 account, qint64 offset, int client)
{
    const qint64 result = account + offset;
    if (result > highestAccount) {
        throw db::DbError(
            u"Das Konto %1 der %2. Buchhaltung kann nicht übernommen werden: Die verschobene "
            "Kontonummer %3 ist größer als die höchste mögliche Kontonummer %4. Es können nicht "
            "so viele Buchhaltungen konsolidiert werden."_s.arg(account)
                .arg(client)
                .arg(result)
                .arg(highestAccount));
    }
    return result;
}

bool sharedAccount(qint64 account)
{
    return account == 0 || account == 9000 || account == 9999;
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << u"?"_s;
    return marks.join(u", "_s);
}

// The journal rows of one client, appended in its counter order and numbered on from `zaehler`.
// The change log is not copied.
void mergeJournal(db::Database &source, db::Database &target, const QString &journal, qint64 offset,
                  int client, qint64 &zaehler)
{
    static const QStringList copied = {u"Belegdatum"_s,  u"Buchungsdatum"_s, u"Beleg"_s,
                                       u"Nettobetrag"_s, u"Bruttobetrag"_s,  u"Ustsatz"_s,
                                       u"Ustart"_s,      u"Steuerbetrag"_s,  u"Erfolgsrechnung"_s,
                                       u"Art"_s,         u"Kommentar"_s,     u"Bmih"_s};
    const QString sql = u"INSERT INTO "_s + db::quoteIdentifier(journal) +
                        u" (Zaehler, Soll, Haben, UStSollkonto, USthabenkonto, "_s +
                        copied.join(u", "_s) + u") VALUES ("_s + placeholders(5 + copied.size()) +
                        u')';

    db::Table rows(source, u"J"_s);
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto account = [&](const QString &name) {
            const qint64 nr = rows.fieldByName(name).asLargeInt();
            return sharedAccount(nr) ? nr : shifted(nr, offset, client);
        };
        const auto taxAccount = [&](const QString &name) {
            const qint64 nr = rows.fieldByName(name).asLargeInt();
            return nr == 0 ? nr : shifted(nr, offset, client);
        };
        QVariantList values = {++zaehler, account(u"Soll"_s), account(u"Haben"_s),
                               taxAccount(u"UStSollkonto"_s), taxAccount(u"USthabenkonto"_s)};
        for (const QString &name : copied)
            values << rows.fieldByName(name).value();
        target.exec(sql, values);
    }
}

// The accounts of one client, field by field in the layout's order, with the account and its
// summary account shifted; 9000 and 9999 only from the first client.
void mergeAccounts(db::Database &source, db::Database &target, const QString &accounts,
                   qint64 offset, int client)
{
    const QList<db::FieldDef> fields = target.tableDef(accounts).fields;
    db::Table rows(source, u"K"_s);
    rows.open();
    const qsizetype count = std::min<qsizetype>(fields.size(), rows.fieldCount());
    QStringList columns;
    for (qsizetype i = 0; i < count; ++i)
        columns << db::quoteIdentifier(fields[i].name);
    const QString sql = u"INSERT INTO "_s + db::quoteIdentifier(accounts) + u" ("_s +
                        columns.join(u", "_s) + u") VALUES ("_s + placeholders(count) + u')';

    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 ktonr = rows.fieldByName(u"Ktonr"_s).asLargeInt();
        if (client > 1 && (ktonr == 9000 || ktonr == 9999))
            continue;
        QVariantList values;
        for (qsizetype i = 0; i < count; ++i) {
            const db::Field &field = rows.field(int(i));
            const QString &name = fields[i].name;
            if (name.compare(u"Ktonr"_s, Qt::CaseInsensitive) == 0) {
                values << shifted(ktonr, offset, client);
            } else if (name.compare(u"Vkto"_s, Qt::CaseInsensitive) == 0) {
                const qint64 vkto = field.asLargeInt();
                values << (vkto < 1 ? 0 : shifted(vkto, offset, client));
            } else {
                values << field.value();
            }
        }
        target.exec(sql, values);
    }
}

// Steps 2 to 6 of the merge, in one transaction on the books; `J` and `K` are closed meanwhile
// and open again at the end.
void merge(TD_C1 &module, Progress &progress)
{
    db::Database &books = module.books();
    const QString folder = routines::ohnebackslash(clientSelection().tempvz());
    db::Transaction transaction(books);

    // Step 2:
    books.exec(u"DELETE FROM "_s + db::quoteIdentifier(module.J.tableName()));
    books.exec(u"DELETE FROM "_s + db::quoteIdentifier(module.K.tableName()));

    // Step 3:
    qint64 zaehler = 0;

    // Step 4:
    for (int i = 1; i <= module.konsolidierung; ++i) {
        progress.show(u"Lese Buchhaltung "_s + QString::number(i) + u" ..."_s);
        db::Database &source = db::Database::define(
            u"hinzuzufuegen"_s, folder + QString::number(i) + u"/zeltov23.abs"_s);
        if (!source.fileExists())
            continue;
        const SourceClient closing(source);
        source.open();
        const qint64 offset = (i - 1) * clientOffset;
        mergeJournal(source, books, module.J.tableName(), offset, i, zaehler);
        mergeAccounts(source, books, module.K.tableName(), offset, i);
    }
    module.J.open();
    module.K.open();

    // Step 5:
    progress.show(u"Verarbeite konsolidierte Buchhaltung ... "_s);

    // Step 6: the merged journal carries the balances; the clients' own ledger rows do not.
    module.saldenneubuchen();
    transaction.commit();
}

} // namespace

void setConsolidationProgress(ConsolidationProgress *window)
{
    registeredProgress = window;
}

ConsolidationProgress *consolidationProgress()
{
    return registeredProgress;
}

// Steps:
//   1. nothing unless `konsolidierung` is above 1;
//   2. `J` and `K` emptied;
//   3. the journal counter starts at 0;
//   4. for each client i that has a file: its journal appended (counter on, accounts shifted
//      unless shared, tax accounts shifted unless 0, no change log), then its accounts (shifted,
//      summary accounts shifted or 0; 9000 and 9999 from the first client only);
//   5. the progress shows the processing;
//   6. balances and monthly turnovers rebuilt from the merged journal;
//   7. the progress window ends (also when the merge failed).
void TD_C1::konsolidiere()
{
    // Step 1:
    if (konsolidierung <= 1)
        return;
    Progress progress;
    J.close();
    K.close();
    try {
        merge(*this, progress);
    } catch (...) {
        // The rollback restored both tables; they open again for the closing that follows.
        try {
            J.open();
            K.open();
        } catch (const db::DbError &) {
        }
        throw;
    }
}

} // namespace zelto::datamodule
