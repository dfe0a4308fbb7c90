// A statement prepared once and run many times with new values: the writers that store
// thousands of rows in one go (the account sheet's lines, rebuilt ledgers) bind their values by
// position without building a value list for every row.
//
//     Command insert(db, u"INSERT INTO ktoblatt (Datum, Nummer, Soll) VALUES (?, ?, ?)"_s);
//     for (const Zeile &z : zeilen)
//         insert.bind(1, z.datum).bind(2, z.nummer).bind(3, z.soll).run();
//
// Each run() executes the statement once and resets it; the values are cleared for the next
// row (an unbound "?" is NULL). The statement is borrowed from the connection's cache and goes
// back when the object dies. Writes count as any other (change stamps, change watches).
#pragma once

#include <QString>

#include <memory>

namespace zelto::db {

class Database;
class Statement;

class Command {
public:
    Command(Database &db, const QString &sql);
    ~Command();
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    // Positions start at 1.
    Command &bind(int position, int value);
    Command &bind(int position, qint64 value);
    Command &bind(int position, double value);
    Command &bind(int position, const QString &value);
    // Any value as Statement binds it: an invalid QVariant is NULL, a QByteArray a blob.
    Command &bind(int position, const QVariant &value);
    // Runs the statement with the values bound; the rows it changed.
    int run();

private:
    Database &m_db;
    std::unique_ptr<Statement> m_statement;
};

} // namespace zelto::db
