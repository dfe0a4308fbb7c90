// The description "index.xml" of the tax-audit export: for every table written its file, name,
// description, validity, number format, column delimiter, columns with their types, key and
// references, in the vocabulary of the GDPdU description standard of 1 August 2002, whose
// document type definition "gdpdu-01-08-2002.dtd" lies beside it.
//
// The children of a table follow the standard's order (decimal symbols before the range of the
// data lines). The document is pure ASCII: every character above 127 is a character reference.
#pragma once

#include "exchange/gdpdu/audit_tables.h"

#include <QList>
#include <QString>

namespace zelto::exchange::gdpdu {

inline const QString dtdName = QStringLiteral("gdpdu-01-08-2002.dtd");

// Who supplies the data: the client's first name line and town.
struct Datenlieferant {
    QString name;
    QString ort;
};

// The text of "index.xml" for the tables, lines separated by CR LF, the last one included.
QString indextext(const Datenlieferant &lieferant, const QList<Tabelle> &tabellen);
// Writes it as `ordner`/"index.xml"; Dateifehler when that fails.
void indexschreiben(const QString &ordner, const Datenlieferant &lieferant,
                    const QList<Tabelle> &tabellen);

} // namespace zelto::exchange::gdpdu
