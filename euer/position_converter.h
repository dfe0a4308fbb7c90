// The converter of cash-basis positions: the lists of the dialog that gives every account still
// on a cash-basis position (5xxxxx) a position of the current Anlage EÜR layout, and the write of
// the chosen position.
#pragma once

#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::euer {

// The positions of the older layout, each "<number>  <name>", where the number changed its
// meaning with "neu:" and the current meaning; the last item is "xxxxxxx  Andere Bilpos".
const QStringList &bisherigePositionen();
// The four withdrawal positions of non-deductible expenses, then every `BIL` position from
// 500000 to 549999 that takes bookings (`Standard` above 0), "#" shown as "§".
QStringList vorschlagspositionen(datamodule::TD_C1 &c1);
// "<account>  <Bezeichnung>" of every account with 500000 < `Bilpos` < 600000.
QStringList kontenMitEaPosition(datamodule::TD_C1 &c1);

// The account number of an account item: its text before the first two blanks.
int kontoVonEintrag(const QString &eintrag);
// The position number of a position item (its first six characters); 0 for "xxxxxxx".
int positionVonEintrag(const QString &eintrag);
// The item of `bisherigePositionen` of the account's `Bilpos` ("Andere Bilpos" when the older
// list does not know it).
int bisherigerIndex(datamodule::TD_C1 &c1, const QString &konto);
// The item of `vorschlaege` the client's chart proposes for the account (the first when none).
int vorschlagIndex(datamodule::TD_C1 &c1, const QStringList &vorschlaege, const QString &konto);
// Sets `Aktivbilpos`, `Passivbilpos` and `Bilpos` of the account to `bp`; false when the account
// no longer exists or the row was refused (nothing is changed then).
bool speichereneu(datamodule::TD_C1 &c1, const QString &konto, int bp);

} // namespace zelto::euer
