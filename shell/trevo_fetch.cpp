#include "shell/trevo_fetch.h"

#include "core/datamodule/journal_data_module.h"
#include "platform/db/transaction.h"
#include "shell/trevo_link.h"

namespace zelto::shell {

TrevoAbholung
buchungenAbholen(TrevoLink &link, datamodule::TD_B1 &b1,
                 const std::function<void(int, const datamodule::TrevoUebernahme &)> &nachStapel)
{
    TrevoAbholung abholung;
    datamodule::TD_C1 &c1 = b1.c1();
    bool ok = false;
    const int betrieb = c1.getTrevokorrmandant().trimmed().toInt(&ok);
    if (!ok) {
        abholung.betriebBenannt = false;
        return abholung;
    }
    for (;;) {
        const int letzte = c1.getTrevopn();
        QStringList sl;
        const int stapel = link.holetrevobuchungen(betrieb, letzte, sl);
        // The link only names batches above the last one; anything else ends the loop.
        if (stapel <= 0 || stapel <= letzte)
            break;
        if (sl.isEmpty()) {
            db::Transaction schritt(c1.books());
            c1.setTrevopn(stapel);
            schritt.commit();
            abholung.leer << stapel;
            continue;
        }
        const datamodule::TrevoUebernahme uebernahme = c1.buchetrevo(b1, sl, stapel);
        abholung.gebucht << stapel;
        if (nachStapel)
            nachStapel(stapel, uebernahme);
    }
    return abholung;
}

} // namespace zelto::shell
