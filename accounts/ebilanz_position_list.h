// The E-Bilanz positions a client's legal form can use, as the position viewer shows them: the
// rows of the taxonomy (`Taxonomie`) that apply to the legal-form group and match a kind filter,
// as a tree by their parent positions, and the classification of a position (heading, "(davon
// ...)" position computed by the program or to be assigned, normal position).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::accounts {

// The entries of the viewer's kind box, in the order of the kinds 0 to 5.
const QStringList &positionsarten();
// Whether a position number matches kind `art` (0 "Alle Bilanzpositionen" to 5 "Konten für
// Anlagegüter").
bool passtZurPositionsart(const QString &bilpos, int art);
// Whether the viewer lists the taxonomy row: standard group up to 99, of the range 16... only
// 1610000000, 1614000000, 1615000000 and 1614100000 to 1614999999, 1615100000 to 1615999999,
// the legal-form group's bit, and the kind.
bool positionGelistet(const QString &bilpos, int standard, int bpflag, int gsformGruppe, int art);

struct Einordnung {
    bool ueberschrift = false;
    bool davon = false;       // a "(davon ...)" position
    bool automatisch = false; // computed by the program
    bool auswaehlbar = false; // accounts can be assigned to it
};
// By the display kind (above 9 counts as 0; below 1 is a heading) and the 9th digit of the
// number: "6", "8", or "7" unless the digits 8 to 10 are "171", computed; "9", to be assigned.
Einordnung einordnen(const QString &bilpos, int darstellung);

struct Positionsknoten {
    QString bilpos;
    QString text;        // `standardDe`
    int darstellung = 0; // `Darstellung`, 0 when above 9
    int eltern = -1;     // index of the parent node; -1 at the root (also when it is not listed)
    QString name;        // the XBRL element name
    int ebene = 0;       // `Ebene`
    QString stehtUnter;  // the parent position as the table names it
};
// The listed rows in table order; a row's parent is the first node of its `StehtUnter`.
std::vector<Positionsknoten> positionsbaum(datamodule::TD_C1 &c1, int gsformGruppe, int art);
// The nodes in the order the tree shows them: every node followed by its children, depth first.
std::vector<Positionsknoten> baumfolge(const std::vector<Positionsknoten> &knoten);

} // namespace zelto::accounts
