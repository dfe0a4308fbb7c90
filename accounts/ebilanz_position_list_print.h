// The list of all E-Bilanz positions of a legal-form group, as the position viewer writes it to a
// PDF file: a first page that explains the list and counts its entries, then every position in
// the order of the viewer's tree under the headings "Aktiva", "Passiva", "Gewinn- und
// Verlustrechnung" and "Ergebnisverwendung", each with its label (in parentheses for a "(davon
// ...)" position to be assigned, in braces for one the program computes), its element name, its
// parent and its classification. Positions that take no accounts are grey. Every page but the last
// carries its number at the foot. A4 portrait, centimetres from the margins.
#pragma once

#include "accounts/ebilanz_position_list.h"

#include <functional>
#include <vector>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

// "Einzelunternehmen)", "Personengesellschaften)", "Kapitalgesellschaften)" for the groups 1 to 3
// (what follows the count on the first page); empty for any other group.
QString gruppenzusatz(int gsformGruppe);

// Lays the list of `knoten` (in tree order, baumfolge) out; `titel` names the document. The
// progress is told every 20 entries and at the end (entries done). The number of pages.
int positionslistedrucken(report::TReportWorks &rw, const std::vector<Positionsknoten> &knoten,
                          int gsformGruppe, const QString &titel,
                          const std::function<void(int)> &fortschritt = {});

} // namespace zelto::accounts
