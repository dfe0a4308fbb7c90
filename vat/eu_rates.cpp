/*
 * Reads and writes the VAT rates of the EU member states as settings rows numbered 200 plus the
 * state's index. `euLaender` fixes that index, `euSaetzeLesen` turns the stored fractions into
 * percent texts for the grid, and `euSaetzeSpeichern` turns them back. Both select rows through
 * `rateRows`, so they agree on what counts as a rate row. Storing first checks the whole grid and
 * only then writes.
 */
#include "vat/eu_rates.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_queries.h"
#include "core/datamodule/vat_type.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

// The position gives the index and with it the stored number: Austria at position 19 has index 20
// and number 220. Inserting or moving an entry would attach stored rows to another state. The
// first two letters are also written to `descr`.
const QStringList &euLaender()
{
    static const QStringList laender = {
        u"BE Belgien"_s,      u"BG Bulgarien"_s,
        u"CZ Tschechien"_s,   u"DK Dänemark"_s,
        u"DE Deutschland"_s,  u"EE Estland"_s,
        u"EL Griechenland"_s, u"ES Spanien"_s,
        u"FR Frankreich"_s,   u"HR Kroatien"_s,
        u"IE Irland"_s,       u"IT Italien"_s,
        u"CY Zypern"_s,       u"LV Lettland"_s,
        u"LT Litauen"_s,      u"LU Luxemburg"_s,
        u"HU Ungarn"_s,       u"MT Malta"_s,
        u"NL Niederlande"_s,  u"AT Österreich"_s,
        u"PL Polen"_s,        u"PT Portugal"_s,
        u"RO Rumänien"_s,     u"SI Slowenien"_s,
        u"SK Slowakei"_s,     u"FI Finnland"_s,
        u"SE Schweden"_s,     u"UK Vereinigtes Königreich"_s,
    };
    return laender;
}

int euLandindex(const QString &text)
{
    return datamodule::eulandindex(text.left(2));
}

namespace {

QString rateRows()
{
    // Callers append their own `AND` or `ORDER BY`, must bind `:art`, and read the columns by
    // position: 0 `rowid`, 1 `ab`, 2 `werta`, 3 `texta`.
    return u"SELECT rowid, ab, werta, texta FROM emd WHERE "_s +
           QString::fromUtf16(datamodule::euRateRowSql);
}

} // namespace

std::vector<EuSatzzeile> euSaetzeLesen(datamodule::TD_C1 &c1, int index)
{
    db::Query q(c1.books(), rateRows() + u" ORDER BY ab, texta"_s);
    q.setParam(u"art"_s, 200 + index);
    q.open();
    std::vector<EuSatzzeile> zeilen;
    for (; !q.eof(); q.next()) {
        const double allgemein = q.field(2).asFloat();
        const double ermaessigt = routines::zahlaustext(q.field(3).asString()).value_or(allgemein);
        // The grid gets percent: 0.2 is shown as "20".
        zeilen.push_back({routines::datumttmmjjjj(q.field(1).asInteger()),
                          datamodule::prozenttext(allgemein), datamodule::prozenttext(ermaessigt)});
    }
    return zeilen;
}

// Storing:
//   1. every row is read first, so that a fault stores nothing;
//   2. the row of the date is overwritten or a row added, in one transaction.
std::optional<EuSatzfehler> euSaetzeSpeichern(datamodule::TD_C1 &c1, int index,
                                              std::span<const EuSatzzeile> zeilen)
{
    // Step 1:
    struct Satz {
        int ab;
        double allgemein;
        double ermaessigt;
    };
    std::vector<Satz> saetze;
    // `i` counts empty rows too, so a reported fault names the row as the grid shows it.
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const EuSatzzeile &z = zeilen[size_t(i)];
        const bool mitDatum = !z.ab.trimmed().isEmpty();
        const bool mitSatz = !z.allgemein.trimmed().isEmpty() || !z.ermaessigt.trimmed().isEmpty();
        if (!mitDatum && !mitSatz)
            continue;
        int ab = 0;
        try {
            // An empty date beside a rate ends here as well and is reported as `KeinDatum` with an
            // empty text.
            ab = routines::textdatum(z.ab.trimmed());
        } catch (const routines::DateError &) {
            return EuSatzfehler{EuSatzfehler::KeinDatum, i, z.ab.trimmed()};
        }
        const std::optional<double> allgemein = datamodule::prozentsatz(z.allgemein);
        const std::optional<double> ermaessigt = datamodule::prozentsatz(z.ermaessigt);
        // One missing rate is enough for a fault; a rate of 0 passes this check.
        if (!allgemein || !ermaessigt || *allgemein < 0 || *ermaessigt < 0)
            return EuSatzfehler{EuSatzfehler::KeinSatz, i, routines::datumttmmjjjj(ab)};
        saetze.push_back({ab, *allgemein, *ermaessigt});
    }

    // Step 2:
    db::Database &books = c1.books();
    db::Transaction transaction(books);
    // `value` yields an empty text for an index outside the list, where `[]` would be out of
    // range.
    const QString land = euLaender().value(index - 1).left(2);
    for (const Satz &s : saetze) {
        // Looked up row by row inside the transaction: if the grid holds a date twice, the second
        // finds the row just added and overwrites it.
        db::Query vorhanden(books, rateRows() + u" AND ab = :ab LIMIT 1"_s);
        vorhanden.setParam(u"art"_s, 200 + index);
        vorhanden.setParam(u"ab"_s, s.ab);
        vorhanden.open();
        const QString ermaessigt = routines::zahlkomma(s.ermaessigt);
        if (!vorhanden.eof()) {
            // A row shown unchanged keeps its text.
            const bool gleich =
                qFuzzyCompare(1 + vorhanden.field(2).asFloat(), 1 + s.allgemein) &&
                qFuzzyCompare(1 + routines::zahlaustext(vorhanden.field(3).asString()).value_or(-1),
                              1 + s.ermaessigt);
            if (gleich)
                continue;
            books.exec(u"UPDATE emd SET werta = :werta, texta = :texta WHERE rowid = :zeile"_s,
                       QVariantMap{{u"werta"_s, s.allgemein},
                                   {u"texta"_s, ermaessigt},
                                   {u"zeile"_s, vorhanden.field(0).value()}});
        } else {
            books.exec(u"INSERT INTO emd (art, ab, texta, textb, descr, werta)"
                       u" VALUES (:art, :ab, :texta, '', :descr, :werta)"_s,
                       QVariantMap{{u"art"_s, 200 + index},
                                   {u"ab"_s, s.ab},
                                   {u"texta"_s, ermaessigt},
                                   {u"descr"_s, land},
                                   {u"werta"_s, s.allgemein}});
        }
    }
    transaction.commit();
    // After the commit, so that an open `EMD` picks up the new rows.
    if (c1.EMD.active())
        c1.EMD.refresh();
    return std::nullopt;
}

} // namespace zelto::vat
