// The tax-number row of the advance return's page 1 (`stnrzeile`): 32 characters, one per box,
// that put the client's tax number into the uniform federal layout with the case code "11", the
// form code and the period.
//
// The layout depends on the federal state. The client setting 35 numbers 16 states from 1
// "Baden-Württemberg" to 16 "Thüringen"; the layouts are kept in the numbering of 17 states that
// counts "Berlin (Ost)" as 4, so the setting is mapped first (4 to 16 become 5 to 17):
// - 10-digit numbers FF BBB UUUUP: 1, 3, 4, 6, 7, 8, 10, 12, 16;
// - 11-digit numbers FFF BBB UUUUP: 2, 5, 9, 13, 14, 15, 17;
// - Nordrhein-Westfalen (11) FFF BBBB UUUP with its own form code;
// - any other state (also none): the case code, four blanks and the period only.
#pragma once

#include <QString>

namespace zelto::vatforms {

// The state of client setting 35 in the numbering of 17 states; 0 for none.
int bundesland17(int einstellung);

// The period: two digits of the year, then the month (01 to 12) or quarter (41 to 44); for any
// other period code the century ("2401", "2442", "2420").
QString zeitraumkennung(int jahr, int zeitraum);

// The row for tax number `steuernummer` and client setting 35 `bundesland`. A tax number too
// short gives the characters it has.
QString stnrzeile(const QString &steuernummer, int bundesland, int jahr, int zeitraum);

} // namespace zelto::vatforms
