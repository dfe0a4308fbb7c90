// The table of page functions through which the print jobs draw the official VAT forms: one
// entry per page kind (advance return pages 1 and 2, annual return pages 1 to 4, Anlage UR pages
// 1 and 2, EC sales list cover page, first line page, line pages and continuation fronts).
//
// The pages live in vat/forms and are entered in `standardseiten`; an entry that is empty (a page
// not built) draws nothing. Tests put a recorder in its place with `ScopedSeitentabelle`.
#pragma once

#include "vat/forms/annual_return_inputs.h"

#include <QString>

#include <array>
#include <functional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {
class FormFigures;
}

namespace zelto::vat {

using vatforms::AnlageURWerte;
using vatforms::Erklaerungseingaben;
using vatforms::Paragraph15aWerte;

enum class Seite {
    UStVA1,
    UStVA2,
    UStE1,
    UStE2,
    UStE3,
    UStE4,
    AnlageUR1,
    AnlageUR2,
    ZM1,
    ZM2,
    ZMZeilen,
    ZMEinlagebogen,
};
inline constexpr int seitenarten = 12;

// What the workbench gives every page besides its arguments.
struct Formulardaten {
    const vatforms::FormFigures *figures = nullptr;
    const AnlageURWerte *anlageUR = nullptr;
    const Paragraph15aWerte *p15a = nullptr;
    const Erklaerungseingaben *erklaerung = nullptr;
};

// The arguments of one page.
struct Seitenaufruf {
    Seite seite = Seite::UStVA1;
    int jahr = 0;
    int zeitraum = 0; // period code of the advance return and the EC sales list
    QString ticket;   // transfer ticket of the cover pages; empty for an ordinary print
    int flags = 0;    // filing options of the cover pages
    // Advance return: page 1 leaves its carry value here, page 2 receives it (0 when page 1 was
    // not printed in the job).
    double uebertrag = 0;
    int bogen = 0;      // EC sales list: sheets on the cover page, sheet number otherwise
    int ersteZeile = 0; // EC sales list line page: its first line (sheet 0)
    int kopie = 1;      // the copy the page belongs to; the pages ignore it
    const Formulardaten *daten = nullptr;
    // The open client: its settings, and the EC sales list's lines in `USTQuery`.
    datamodule::TD_C1 *c1 = nullptr;
};

using Seitenfunktion = std::function<void(report::TReportWorks &rw, Seitenaufruf &aufruf)>;
using Seitentabelle = std::array<Seitenfunktion, seitenarten>;

// The program's pages.
Seitentabelle standardseiten();
// The table the print jobs use: the program's pages unless a test put another in place.
const Seitentabelle &seitentabelle();

class ScopedSeitentabelle {
public:
    explicit ScopedSeitentabelle(const Seitentabelle &tabelle);
    ~ScopedSeitentabelle();
    ScopedSeitentabelle(const ScopedSeitentabelle &) = delete;
    ScopedSeitentabelle &operator=(const ScopedSeitentabelle &) = delete;

private:
    const Seitentabelle *vorher_;
};

} // namespace zelto::vat
