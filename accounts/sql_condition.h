// A search condition as the account and journal windows hand it to their queries: the text of a
// WHERE condition with named placeholders, and the value of every placeholder. Values the user
// typed only ever travel as bound values; the text is assembled from fixed fragments.
//
// Texts are compared case-insensitively with the German folding of platform/db
// ("ZELTO_FOLD": "MÜLLER" matches "müller"). In LIKE patterns "%", "_" and "\" typed by the user
// are escaped, so they match themselves; "[" is no pattern character in SQLite.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace zelto::db {
class Query;
}

namespace zelto::accounts {

struct SqlBedingung {
    QString text; // without "WHERE"; empty for no condition
    QVariantMap werte;

    bool leer() const { return text.isEmpty(); }
};

// Binds every value of `bedingung` to `query`.
void werteBinden(db::Query &query, const SqlBedingung &bedingung);

// `text` with "\", "%" and "_" escaped for LIKE ... ESCAPE '\'.
QString likeWoertlich(const QString &text);

// Collects the parenthesised parts of a condition and their values.
class BedingungBauer {
public:
    // A placeholder for `wert` (":p1", ":p2", ...).
    QString wert(const QVariant &wert);
    // Adds one part; it is enclosed in parentheses.
    void teil(const QString &text);
    // `spalte` BETWEEN `von` AND `bis` (placeholders in that order).
    QString zwischen(const QString &spalte, const QVariant &von, const QVariant &bis);
    // The days `von` to `bis` of a date column, whatever time of day a date carries.
    QString ganzeTage(const QString &spalte, int von, int bis);
    // `spalte` LIKE `muster` (escape "\"), both folded: letter case and umlauts do not count.
    QString enthaeltGefaltet(const QString &spalte, const QString &muster);
    // The parts joined by AND (`und`) or OR; empty without parts.
    SqlBedingung verbinden(bool und) const;

private:
    QStringList teile_;
    QVariantMap werte_;
};

} // namespace zelto::accounts
