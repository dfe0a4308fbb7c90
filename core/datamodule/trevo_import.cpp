// The posting of a booking batch of the Trevo server (`TD_C1.buchetrevo`).
//
// Booking line: fields each ended by ";" (text after the last ";" is not read): 0 document date,
// 1 document number, 2 debit account, 3 credit account, 4 gross amount, 5 VAT rate, 6 not read,
// 7 comment, 8 cost-object text. The amounts are read as other programs write them
// (core/routines/text_amount.h); a rate of 1 or more is a percentage, a negative one counts 0.
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/booking_line_entry.h"
#include "core/datamodule/import_questions.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "core/routines/text_amount.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QScopeGuard>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

namespace {

constexpr int felderJeZeile = 9;
constexpr int belegLaenge = 6;

std::optional<GeleseneBuchung> zeileLesen(TD_C1 &c1, const QString &zeile, QString &grund)
{
    const QStringList f = zeile.split(u';');
    if (f.size() - 1 < felderJeZeile) {
        grund = u"Die Zeile hat weniger als neun mit „;“ abgeschlossene Felder."_s;
        return std::nullopt;
    }
    GeleseneBuchung b;
    bool sollOk = false;
    bool habenOk = false;
    b.soll = f[2].trimmed().toInt(&sollOk);
    b.haben = f[3].trimmed().toInt(&habenOk);
    if (!sollOk || !habenOk) {
        grund = (sollOk ? f[3] : f[2]) + u" ist keine gültige Kontonummer"_s;
        return std::nullopt;
    }
    // A date that cannot be read refuses the line rather than book it on a day nobody chose;
    // an empty one gives today.
    const QString datum = f[0].trimmed();
    b.belegdatum = routines::heute();
    if (!datum.isEmpty()) {
        const double gelesen = routines::datumlesen(datum, -1);
        if (gelesen < 1) {
            grund = datum + u" ist kein gültiges Datum"_s;
            return std::nullopt;
        }
        b.belegdatum = int(gelesen);
    }
    if (f[1].size() > belegLaenge) {
        grund = u"Beleg „%1“ ist länger als %2 Zeichen"_s.arg(f[1]).arg(belegLaenge);
        return std::nullopt;
    }
    b.beleg = f[1].rightJustified(belegLaenge, u' ');
    for (const int feld : {4, 5}) {
        const std::optional<double> wert = routines::textbetrag(f[feld]);
        if (!wert) {
            grund = u"Betrag „%1“ ist nicht eindeutig"_s.arg(f[feld]);
            return std::nullopt;
        }
        if (feld == 4 && !routines::plausiblerBetrag(*wert)) {
            grund = u"Betrag „%1“ ist unplausibel groß"_s.arg(f[feld]);
            return std::nullopt;
        }
        if (feld == 4)
            b.brutto = *wert / c1.wf(b.belegdatum);
        else
            b.satz = *wert < 0 ? 0 : *wert >= 1 ? *wert / 100 : *wert;
    }
    b.kommentar = f[7];
    b.erfolgsrechnung = f[8];
    return b;
}

} // namespace

TrevoUebernahme TD_C1::buchetrevo(TD_B1 &b1, const QStringList &sl, int stapel)
{
    TrevoUebernahme ergebnis;
    // A row the database cannot store fails the batch, not only its line: the batch is then
    // fetched again, whole, by the next run.
    db::Table &J = b1.J;
    const auto speicherfehler = J.onPostError;
    J.onPostError = [speicherfehler](db::DataSet &ds, const db::DbError &e, db::DataAction &a) {
        if (speicherfehler)
            speicherfehler(ds, e, a);
        a = db::DataAction::Fail;
    };
    // The grids catch up once after the batch, not per line.
    J.disableControls();
    b1.K.disableControls();
    const auto zurueck = qScopeGuard([&] {
        J.onPostError = speicherfehler;
        b1.K.enableControls();
        J.enableControls();
    });
    db::Transaction stapeltransaktion(books());
    // A batch asks nothing per line: a line that would need an answer is refused and listed.
    const OhneRueckfragen ohneRueckfragen(b1);
    for (const QString &zeile : sl) {
        QString grund;
        const std::optional<GeleseneBuchung> b = zeileLesen(*this, zeile, grund);
        if (b && buchungEintragen(b1, *b, grund))
            ++ergebnis.gebucht;
        else
            ergebnis.abgewiesen << zeile + u"  –  "_s + grund;
    }
    setTrevopn(stapel);
    stapeltransaktion.commit();
    return ergebnis;
}

} // namespace zelto::datamodule
