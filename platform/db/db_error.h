// The two exceptions of the database layer.
//
// `DbError` is a failure the user is told about: it carries the German text to show (and the
// SQLite result code when SQLite produced it). Engines raise their own database errors the same
// way: `throw zelto::db::DbError(u"Das Konto existiert nicht."_s);`.
//
// `Abort` is the silent stop: an event handler (BeforePost, BeforeDelete, OnValidate, ...) throws
// it to refuse an operation without a message. The dataset restores its state (an edit stays in
// edit, nothing is stored) and lets `Abort` travel on, so the operation that triggered the post
// stops as well; whoever dispatches user actions (a window's slot) catches it and shows nothing.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zelto::db {

class DbError : public std::exception {
public:
    explicit DbError(QString message, int sqliteCode = 0);
    const QString &message() const { return m_message; }
    // The SQLite (extended) result code, 0 when the error did not come from SQLite.
    int sqliteCode() const { return m_sqliteCode; }
    bool isConstraint() const;
    const char *what() const noexcept override;

private:
    QString m_message;
    int m_sqliteCode = 0;
    QByteArray m_utf8;
};

class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "zelto::db::Abort"; }
};

} // namespace zelto::db
