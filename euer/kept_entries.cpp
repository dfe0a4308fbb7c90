/*
 * Loads the kept entries into the form's input structure and writes them back after a rendering,
 * each writer inside one transaction. The previous year's cumulated amount is multiplied by `wf`
 * on reading and divided by it on writing, so the store holds books' currency. Undated entries use
 * year 0.
 */
#include "euer/kept_entries.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "platform/db/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

void gehalteneLesen(datamodule::TD_C1 &c1, int jahr, double wf, Euereingaben &e)
{
    e.kz[kzVorjahresentnahmen] =
        routines::betragtext(c1.geteuerdouble(kept::kumuliert, jahr - 1) * wf);
    for (int i = 0; i < 4; ++i)
        e.kz[anlvzKennzahlen[i]] = c1.geteuerstring(kept::kz600 + i, jahr);
    e.artDesBetriebs = c1.geteuerstring(kept::art, 0);
    // Only a number from -1 to the last index of `zuordnungen()` is taken over; an empty,
    // unreadable or out-of-range text leaves `e.zuordnung` as the caller set it.
    if (const QString zuordnung = c1.geteuerstring(kept::zuordnung, 0); !zuordnung.isEmpty()) {
        bool ok = false;
        const int index = zuordnung.toInt(&ok);
        if (ok && index >= -1 && index < zuordnungen().size())
            e.zuordnung = index;
    }
    e.name = c1.geteuerstring(kept::name, 0);
    e.vorname = c1.geteuerstring(kept::vorname, 0);
}

void storeformwerte(datamodule::TD_C1 &c1, int jahr, double wf, const Euereingaben &e,
                    const TSchuldzinsen &z)
{
    db::Transaction tx(c1.books());
    c1.storeeuerwerte(kept::kumuliert, jahr, {}, {}, z.kumuliert);
    // `wf` is a divisor here and must not be 0. With a factor of 2, a typed 500,00 is stored as
    // 250 and read back as 500,00.
    if (const double vorjahr = e.betrag(kzVorjahresentnahmen) / wf; vorjahr != 0)
        c1.storeeuerwerte(kept::kumuliert, jahr - 1, {}, {}, vorjahr);
    c1.storeeuerwerte(kept::name, 0, {}, e.name, 0);
    c1.storeeuerwerte(kept::vorname, 0, {}, e.vorname, 0);
    c1.storeeuerwerte(kept::art, 0, {}, e.artDesBetriebs, 0);
    c1.storeeuerwerte(kept::zuordnung, 0, QString::number(e.zuordnung), {}, 0);
    c1.storeeuerwerte(kept::betriebsaufgabe, jahr, e.betriebsaufgabe ? u"1"_s : u"0"_s, {}, 0);
    c1.storeeuerwerte(kept::grundstuecke, jahr, e.grundstuecksverkaeufe ? u"1"_s : u"0"_s, {}, 0);
    tx.commit();
}

void anlvzwerteSpeichern(datamodule::TD_C1 &c1, int jahr, const Euereingaben &e)
{
    db::Transaction tx(c1.books());
    for (int i = 0; i < 4; ++i)
        c1.storeeuerwerte(kept::kz600 + i, jahr, e.text(anlvzKennzahlen[i]), {}, 0);
    tx.commit();
}

} // namespace zelto::euer
