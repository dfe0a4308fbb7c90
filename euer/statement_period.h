// The fiscal year of an Anlage EÜR: which years the dialog offers, and the statement period with
// its previous period and currency factor for the year chosen.
//
// The statement year is the calendar year in which the fiscal year starts; a fiscal year that does
// not start in January is named after both of its calendar years ("2023/2024").
#pragma once

#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

// A month of a year.
struct vdattype {
    quint16 monat = 0;
    quint16 jahr = 0;
};

// First and last month of the fiscal year.
struct vjahrtype {
    vdattype beginn;
    vdattype ende;
};

// The fiscal year that starts in month `startmonat` (1 to 12) of `jahr`.
vjahrtype wirtschaftsjahr(int startmonat, int jahr);

// The five year captions, from four years before `heutigesJahr` up to it.
QStringList jahresbeschriftungen(int startmonat, int heutigesJahr);

// The statement year a caption names: the number of its first four characters, 0 for none.
int jahrausbeschriftung(const QString &beschriftung);

struct Euerzeitraum {
    vjahrtype vjahr;
    // First and last day of the statement period and of the one before.
    int von = 0;
    int bis = 0;
    int vvon = 0;
    int vbis = 0;
    // Shown or printed amount = stored amount × factor (the currency valid on `von`).
    double waehrungsfaktor = 1;

    int jahr() const { return vjahr.beginn.jahr; }
};

// `setvonbis`: the period of statement year `jahr` with the client's fiscal-year start.
Euerzeitraum setvonbis(datamodule::TD_C1 &c1, int jahr);

} // namespace zelto::euer
