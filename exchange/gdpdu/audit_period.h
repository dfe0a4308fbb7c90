// The audit period of the tax-audit export and its fiscal-year windows.
//
// The period runs from the first day of the start month in the start year to the last day of the
// end month in the end year. It is cut into fiscal-year windows, each labelled by the year it
// ends in: with January as start month the calendar years, with July the twelve months from July
// of the year before the label to June of the label.
#pragma once

#include <QList>
#include <QString>

namespace zelto::exchange::gdpdu {

struct Pruefperiode {
    int vonMonat = 1;
    int vonJahr = 0;
    int bisMonat = 12;
    int bisJahr = 0;

    int beginn() const;
    int ende() const;
    // The labels in ascending order; none when the start year lies above the end year.
    QList<int> jahre() const;
    int fensterVon(int jahr) const;
    int fensterBis(int jahr) const;
    // "7/2022 bis 6/2023": the window of the label.
    QString fenstertext(int jahr) const;
    // "7/2022 bis 6/2024": the whole period.
    QString periodentext() const;
};

} // namespace zelto::exchange::gdpdu
