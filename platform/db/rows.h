// A forward-only read of a SELECT without a dataset: no fields, no events, no copy of the
// result. For the loops of the ledger that read many rows or many small answers (VAT figures,
// account sheets, rebuilds, the lookups of a posting), where a Query's dataset costs more than
// the reading itself.
//
//     Rows rows(db, u"SELECT Ktonr, Saldo FROM K WHERE Ktoart = ?"_s, {3});
//     while (rows.next())
//         ... rows.integer(0) ... rows.number(1) ...
//
// Parameters are positional ("?", "?1") or named (":name"), and always bound. The statement is
// borrowed from the connection's cache and goes back when the object dies, so keep it only for
// the loop. Numbers read as the Field readers do: an empty value is 0, a fraction read as an
// integer is rounded, a text holding a number converts; text() gives a text column as stored and
// a number in its plain form.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace zelto::db {

class Database;
class Statement;

class Rows {
public:
    Rows(Database &db, const QString &sql, const QVariantList &params = {});
    // With named parameters (":konto" with key "konto").
    Rows(Database &db, const QString &sql, const QVariantMap &params);
    ~Rows();
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    // The next row; false at the end (and on every later call).
    bool next();

    int integer(int column) const;
    qint64 largeInt(int column) const;
    double number(int column) const;
    QString text(int column) const;
    bool boolean(int column) const;
    bool isNull(int column) const;
    QVariant value(int column) const;

private:
    std::unique_ptr<Statement> m_statement;
    bool m_done = false;
};

} // namespace zelto::db
