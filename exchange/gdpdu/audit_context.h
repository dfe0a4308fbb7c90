// What every writer of the tax-audit export reads: the open client, the boxes, the audit period,
// the export folder and the currency factor of the period start; and what the writers leave: the
// files they wrote, which the description names.
#pragma once

#include "exchange/gdpdu/audit_period.h"
#include "exchange/gdpdu/audit_tables.h"

#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::exchange::gdpdu {

struct Pruefkontext {
    datamodule::TD_C1 &c1;
    Pruefumfang umfang;
    Pruefperiode periode;
    QString ordner;
    double faktor = 1; // of the currency valid at the start of the audit period
    QStringList geschrieben;

    QString betrag(double wert) const;
};

} // namespace zelto::exchange::gdpdu
