// The VAT queries answered by the real dialogs `TD_C2`, `TD_C10`, `TD_C4` and `TD_C5`. The program
// installs one at start-up. Each question creates its dialog, restores its geometry, shows it
// modally, stores the geometry and reads the answers.
#pragma once

#include "core/datamodule/vat_queries.h"

namespace zelto::coreui {

class QtVatQueries : public datamodule::VatQueries {
public:
    datamodule::ErwerbAntwort innergemeinschaftlicherErwerb(double standardsatz) override;
    datamodule::Erwerb13bAntwort erwerb13b(double standardsatz) override;
    int steuerfreierUmsatz() override;
    int steuerfreieEuLieferung() override;
};

} // namespace zelto::coreui
