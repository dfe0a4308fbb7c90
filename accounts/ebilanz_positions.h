// The E-Bilanz positions offered for an account: the rows of the taxonomy that fit the client's
// legal form and the account's kind, as a tree by their parent positions.
#pragma once

#include <QString>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::accounts {

// Whether a taxonomy row is offered: standard group up to 99; of the range 16... only
// 1614100000 to 1614999999, 1615100000 to 1615999999 and 1610000000, 1614000000, 1615000000;
// the legal-form bit of the group (1 and 4: bit 1, 2: bit 2, 3: bit 4; others none); and the
// leading characters that the account kind admits (kinds 0 and 6 none).
bool positionAngeboten(const QString &bilpos, int standard, int bpflag, int gsformGruppe,
                       int ktoart);

struct EBilanzKnoten {
    QString bilpos;
    QString text;
    int symbol = 0;  // `Darstellung` below 10, else 0: 0 is a heading
    int eltern = -1; // index of the parent node, -1 at the top
};

// The offered rows of `Taxonomie` in stored order; a row's parent is the first node of its
// `StehtUnter` added before it. Rows of several taxonomy versions give several nodes.
std::vector<EBilanzKnoten> ebilanzbaum(datamodule::TD_C1 &c1, int ktoart);

} // namespace zelto::accounts
