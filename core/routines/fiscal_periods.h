// Months and years counted relative to the open fiscal year: the fiscal month numbers of the
// turnover tables and their labels "mm/yy".
//
// Every routine takes the start of the open fiscal year (`TD_C1.getwjstart`, a day number) as
// its last argument, so they stay free of the data module. Month 1 is the first month of the
// fiscal year, -1 the month before it; 0 gathers every month older than three years.
#pragma once

#include <QString>

#include <utility>

namespace zelto::routines {

// The fiscal month number of the date: 1 for the start month, -1 for the month before; every
// month before -36 is 0.
qint16 monatsnummer(int date, int wjstart);
// The label mm/yy of the fiscal month `n` (0 names the start month as 1 does).
QString monatsperiode(int n, int wjstart);
// The label of fiscal year `k` relative to the open one (1: the open year, -1: the year
// before): "07/24-06/25"; for 0 "bis " and the last month before the three earlier years.
QString jahresperiode(int k, int wjstart);
// The number of the fiscal year that holds the date: its first calendar year, plus 10000 when
// fiscal years do not start in January (July 2024 to June 2025 is 12024).
int wirtschaftsjahrnr(int date, int wjstart);

// The period a window with period fields proposes: from the start of the open fiscal year to
// `bis` (today, or the end of the current month). Right after a year-end closing the open year
// begins after `bis`; the period then ends with the open year's first month, so it is never
// reversed ("01.01.2027 - 31.12.2026").
std::pair<int, int> offenerZeitraum(int wjstart, int bis);

} // namespace zelto::routines
