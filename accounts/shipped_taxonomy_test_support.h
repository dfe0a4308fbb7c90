// For tests of the E-Bilanz positions: the shipped taxonomy in place of the test client's own.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QFile>

namespace zelto::accounts {

// Loads ZELTO_SHIPPED_TAXONOMY into the books of `c1`; false when the file could not be put in
// place.
inline bool versandteTaxonomieLaden(datamodule::TD_C1 &c1)
{
    const QString ziel = c1.getaliaspath() + QStringLiteral("/reserve/Taxonomie.txt");
    QFile::remove(ziel);
    if (!QFile::copy(QStringLiteral(ZELTO_SHIPPED_TAXONOMY), ziel))
        return false;
    c1.Taxonomie.close();
    c1.books().deleteTable(QStringLiteral("Taxonomie"));
    c1.hole(QStringLiteral("Taxonomie"), c1.Taxonomie);
    return true;
}

} // namespace zelto::accounts
