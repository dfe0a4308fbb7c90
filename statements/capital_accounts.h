// The capital accounts of the year-end closing: over which capital account a capital sub-account
// (a private account, a partner's sub-account) is settled, which capital accounts receive the
// result, and the capital account for bookings of results or differences (`getkapkonto`).
//
// Where no fitting capital account exists the user creates one in the account maintenance window
// (`TD_C1::getstandardkapitalkonto`); without a registered window none is created and the answer
// is 0.
#pragma once

#include <QList>
#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

// Whether the client's statement is built by standard groups (an association or a cash-basis
// client) rather than by E-Bilanz positions.
bool nachStandardgruppen(datamodule::TD_C1 &c1);

// A capital sub-account to settle. `art`: 0 a private account of standard group 24, 1 one of
// group 25, 10 a sub-account identified by its E-Bilanz position `ebp`.
struct Unterkonto {
    int art = 0;
    int konto = 0;
    QString ebp;
};

struct Kapitalkandidat {
    int konto = 0;
    QString bezeichnung;
};

// The capital accounts that `u` may be settled over, in account order: group 22 for `art` 0,
// group 23 for `art` 1, the position of `ebp` with "171" in its last three places for `art` 10.
QList<Kapitalkandidat> kapitalkandidaten(datamodule::TD_C1 &c1, const Unterkonto &u);
// The capital account the user creates for `u` when none qualifies; 0 when none was created.
int kapitalkontoAnlegen(datamodule::TD_C1 &c1, const Unterkonto &u);
// The capital account for `u` when it is evident: the only candidate, or the one the user
// creates when there is none (0 when none was created). With several candidates the result is
// 0 and `kandidaten` holds them for the user's choice.
int kapitalkontoStartwert(datamodule::TD_C1 &c1, const Unterkonto &u,
                          QList<Kapitalkandidat> &kandidaten);
// The question of the choice: "Über welches Kapitalkonto soll das Konto Nr. <n> (<name>)
// abgerechnet werden?"
QString kapitalkontoFrage(datamodule::TD_C1 &c1, const Unterkonto &u);

// The capital accounts that receive the result of the profit-and-loss account, in account
// order: groups 22 and 26 by standard groups; otherwise by legal-form group the positions
// 2113000171 (sole trader), 2114000171, 2115000171, 2182000001 (partnership), 2194000171,
// 2183000171 (corporation); none for any other group.
QList<Kapitalkandidat> ergebniskapitalkonten(datamodule::TD_C1 &c1);
// The capital account the user creates to receive the result when there is none: group 26 for
// an association, 22 on cash basis, else the position of the legal-form group (2113000171,
// 2114000171, for a corporation the profit carried forward 2183000171); 0 when none was created
// or the legal form has no rule.
int ergebniskapitalkontoAnlegen(datamodule::TD_C1 &c1);

// The capital account for bookings of results or differences from `dat` on: the first account
// of kind 1 booked against 9999 from `dat` on; without one the account the user creates for the
// client's legal form (0 for a corporation on cash basis and for legal forms without a rule,
// without asking).
int getkapkonto(datamodule::TD_C1 &c1, double dat);

} // namespace zelto::statements
