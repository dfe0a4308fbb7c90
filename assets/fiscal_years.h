// The client's fiscal years as the register counts them: the first and last day of the fiscal
// year of a date, the halves of a fiscal year (the business's short first year has halves of its
// own), the year number relative to the open fiscal year, the months left in a year. The schedule
// names a fiscal year by the calendar year in which it starts.
#pragma once

namespace zelto::assets {

class Wirtschaftsjahre {
public:
    // `wjstart`: a day of the open fiscal year's start month (its month is the start month of
    // every fiscal year); `gtstart`: the business start.
    Wirtschaftsjahre(int wjstart, int gtstart);

    int ErsterTagDesJahres(int datum) const;
    int LetzterTagDesJahres(int datum) const;
    int ErsterTagDesHalbjahres(int datum) const;
    // 1 for the open fiscal year, 2 for the next, 0 for the one before.
    int whichgsj(int datum) const;
    // The months from the date's month to the end of its fiscal year, both counted.
    int monatebisjahresende(int datum) const;
    // The calendar year in which the date's fiscal year starts.
    int spiegeljahr(int datum) const;
    int startmonat() const { return m_startmonat; }

private:
    int m_startmonat;
    int m_wjstart;
    int m_gtstart;
};

// The first day of the month `n` months after the date's month (n may be negative).
int monatsanfangplus(int n, int datum);
// Whole months from `von` to `bis` (a month counts once the day of `von` is reached again).
int ganzeMonate(int von, int bis);

} // namespace zelto::assets
