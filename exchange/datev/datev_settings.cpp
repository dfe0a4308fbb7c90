/*
 * Puts the values of a finished export run into the client's settings rows by number, inside one
 * transaction. Texts update the first row of their number or create it, while the two period dates
 * replace whatever rows their numbers had. The values of the older format are touched only when
 * its flag is set, so a run without it leaves stored ones as they are.
 */
#include "exchange/datev/datev_settings.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/settings_rows.h"
#include "core/routines/dates.h"
#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

void text(datamodule::TD_C1 &c1, int art, const QString &wert, const QString &beschreibung)
{
    datamodule::upsertFirstRow(c1.EMD, art, [&](db::Table &t, bool neu) {
        // Date and description are set on a new row only; an existing row keeps both.
        if (neu) {
            t.fieldByName(u"ab"_s).setValue(routines::sicheresdatum(1950, 1, 1));
            t.fieldByName(u"descr"_s).setValue(beschreibung);
        }
        // Text past 40 characters is cut here, while textb keeps the whole value.
        t.fieldByName(u"texta"_s).setValue(wert.left(40));
        t.fieldByName(u"textb"_s).setValue(wert);
    });
}

// The one row of `art`, valid from `datum`, with an empty text.
void datum(datamodule::TD_C1 &c1, int art, int tag, const QString &beschreibung)
{
    c1.books().exec(u"DELETE FROM emd WHERE art = :art"_s, QVariantMap{{u"art"_s, art}});
    // The delete went past the open table, so its rows are reread before the new one is added.
    c1.EMD.refresh();
    c1.seteinstellung(art, tag, QString(), beschreibung);
}

} // namespace

void datevEinstellungenSpeichern(datamodule::TD_C1 &c1, const DatevEinstellungen &e)
{
    db::Transaction tx(c1.books());
    if (e.altesFormat) {
        text(c1, 54, e.namenskuerzel, u"DATEV NKZ"_s);
        text(c1, 56, e.beraterName, u"DATEV Name"_s);
        text(c1, 62, e.abrechnungsNummer, u"DATEV Abrechnungsnummer"_s);
    }
    text(c1, 55, e.beraterNummer, u"DATEV Nr"_s);
    text(c1, 57, e.mandantenNummer, u"DATEV Mandant"_s);
    datum(c1, 59, e.von, u"DATEV ab"_s);
    datum(c1, 61, e.bis, u"DATEV bis"_s);
    text(c1, 11, routines::ohnebackslash(e.ordner), u"DATEV Speicherdirectory"_s);
    tx.commit();
}

} // namespace zelto::exchange
