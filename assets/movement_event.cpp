/*
 * Translates one movement into the engine call for its kind, with the change and the plan rows it
 * causes inside one transaction. An unknown kind, such as the default 255, returns before the
 * commit.
 */
#include "assets/movement_event.h"

#include "assets/depreciation_module.h"
#include "platform/db/transaction.h"

namespace zelto::assets {

bool bewegungEintragen(TC1 &c1, int kto, const Bewegung &b)
{
    db::Transaction transaction(c1.books());
    int neu = 0;
    switch (b.art) {
    case 0:
        neu = c1.addverfahren(kto, b.datum, 0);
        break;
    case 1:
        // The dialog counts years and the engine months: 2 becomes 24, and -1 becomes -12.
        neu = c1.addnnd(kto, b.datum, b.nplusminus * 12, 0);
        break;
    case 11: {
        Zugang z;
        z.art = 10;
        z.termin = b.datum;
        z.nutzungsdauer = b.nplusminus * 12;
        z.betrag = b.betrag;
        z.davonVSt = b.vstakt ? b.navorsteuer : 0;
        z.nutzBeginn = b.nbeginn;
        z.vorsteuer = b.vorsteuer;
        z.davonNA = b.navorsteuer;
        neu = c1.zugangMitFolgen(kto, z, 0);
        break;
    }
    case 30:
    case 31:
    case 32:
    case 33:
    case 35:
        neu = c1.addabgang(kto, b.art, b.datum, b.betrag, b.p15a, b.nplusminus * 12, 0, b.datum);
        break;
    case 34:
        // Special depreciation passes `nbeginn` as its last date, where the other disposal kinds
        // repeat the movement's own date.
        neu = c1.addabgang(kto, 34, b.datum, b.betrag, b.p15a, b.nplusminus * 12, 0, b.nbeginn);
        break;
    case 36:
        neu = c1.addnutzung(kto, b.datum, b.p15a, 0);
        break;
    default:
        return false;
    }
    transaction.commit();
    return neu != 0;
}

} // namespace zelto::assets
