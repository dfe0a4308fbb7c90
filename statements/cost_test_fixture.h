// Tests of the cost-type by cost-centre evaluation on the small ledger chart: expenses 4000 and
// revenue 8400 are result accounts, bank 1200 and cash 1000 balance accounts. Bookings carry a
// cost-object text; cost types and cost centres can be named.
#pragma once

#include "core/datamodule/ledger_test_fixture.h"

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

class CostFixture : public datamodule::LedgerFixture {
protected:
    // A booking on `datum` with `text` as its cost-object text; returns its counter.
    int kostenbuchung(int datum, int soll, int haben, double netto, const QString &text,
                      const QString &kommentar = {})
    {
        Buchung b;
        b.datum = datum;
        b.soll = soll;
        b.haben = haben;
        b.netto = netto;
        b.kommentar = kommentar;
        b.beleg = u"R1"_s;
        const int zaehler = buche(b);
        module->books().exec(u"UPDATE J SET Erfolgsrechnung = ? WHERE Zaehler = ?"_s,
                             QVariantList{text, zaehler});
        return zaehler;
    }
    void kostenart(int nummer, const QString &name)
    {
        module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, TextB, Descr) VALUES"
                             u" (?, 0, '', ?, 'Kostenart')"_s,
                             QVariantList{500 + nummer, name});
    }
    void kostenstelle(int nummer, const QString &kurz, const QString &lang)
    {
        module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, TextB, Descr) VALUES"
                             u" (?, 0, ?, ?, 'Kostenstelle')"_s,
                             QVariantList{200 + nummer, kurz, lang});
    }
};

} // namespace zelto::statements
