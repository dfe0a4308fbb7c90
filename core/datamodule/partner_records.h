// The client's records that share their setting numbers with cost types and cost centres: the
// partners of a partnership (500 + n, n = 1 to 299), the parent company (500) and the business
// identification number (240 = cost centre 40).
//
// Files of every program version hold both kinds under these numbers, so the numbers stay and the
// rows are told apart by their descriptions: "Gesellschafterangaben", "Angaben zur Mutter" and
// "Wirtschafts-Id-Nr". The readers and writers here take only their own rows; the cost-type and
// cost-centre views, their names and their numbering take only the others, so naming a cost type
// never overwrites a partner, nor the reverse.
//
// A partner or parent record is a list of lines in `textb`, each line ended by CR LF.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {

inline constexpr int parentRecordNumber = 500;
inline constexpr int firstPartnerNumber = 1;
inline constexpr int lastPartnerNumber = 299;
inline constexpr int businessIdNumber = 240;

inline const QString partnerRecordDescription = QStringLiteral("Gesellschafterangaben");
inline const QString parentRecordDescription = QStringLiteral("Angaben zur Mutter");
inline const QString businessIdDescription = QStringLiteral("Wirtschafts-Id-Nr");

// Whether a row of `EMD` is one of these records rather than a cost type or cost centre.
bool isPartnerRecordRow(int art, const QString &descr);
// The same test in SQL on the columns `art` and `descr`, prefixed by `alias` ("f." or empty).
QString partnerRecordRowSql(const QString &alias = {});

// The lines of partner n (1 to 299); none without its row.
std::optional<QStringList> readPartnerRecord(db::Database &books, int n);
// Replaces the lines of partner n, or appends its row valid from today.
void writePartnerRecord(db::Database &books, int n, const QStringList &lines);
// The numbers n of the partners that have a record, ascending.
QList<int> partnerNumbers(db::Database &books);

std::optional<QStringList> readParentRecord(db::Database &books);
void writeParentRecord(db::Database &books, const QStringList &lines);

// The business identification number; empty without its row.
QString readBusinessId(db::Database &books);
// Written into the first row of its own, or a new row valid from today.
void writeBusinessId(db::Database &books, const QString &value);

// The lines of a record's text (CR LF, LF or CR end a line) and back.
QStringList recordLines(const QString &text);
QString recordText(const QStringList &lines);

} // namespace zelto::datamodule
