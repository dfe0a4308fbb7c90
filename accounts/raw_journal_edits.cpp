#include "accounts/raw_journal_edits.h"

#include "core/datamodule/change_log.h"
#include "platform/db/table.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// The row as the change log records it (summary accounts are not part of a raw row).
datamodule::TJournalsatz satzAus(const db::DataSet &ds)
{
    const auto f = [&ds](const char16_t *name) -> const db::Field & {
        return ds.fieldByName(QString::fromUtf16(name));
    };
    datamodule::TJournalsatz js;
    js.zaehler = f(u"Zaehler").asInteger();
    js.belegdatum = f(u"Belegdatum").asDateTime();
    js.buchungsdatum = f(u"Buchungsdatum").asDateTime();
    js.beleg = f(u"Beleg").asString();
    js.soll = f(u"Soll").asInteger();
    js.haben = f(u"Haben").asInteger();
    js.netto = f(u"Nettobetrag").asFloat();
    js.brutto = f(u"Bruttobetrag").asFloat();
    js.ustsatz = f(u"Ustsatz").asFloat();
    js.ustart = f(u"Ustart").asInteger();
    js.erfolgsrechnung = f(u"Erfolgsrechnung").asString();
    js.Kommentar = f(u"Kommentar").asString();
    js.ustsoll = f(u"UStSollkonto").asInteger();
    js.usthaben = f(u"USthabenkonto").asInteger();
    js.steuerbetrag = f(u"Steuerbetrag").asFloat();
    js.art = quint16(f(u"Art").asInteger());
    js.bmimhaben = qint16(f(u"Bmih").asInteger());
    return js;
}

// Runs `eigenes`, then the handler that was there before.
db::DataSetEvent davor(db::DataSetEvent eigenes, db::DataSetEvent bisher)
{
    return [eigenes = std::move(eigenes), bisher = std::move(bisher)](db::DataSet &ds) {
        eigenes(ds);
        if (bisher)
            bisher(ds);
    };
}

} // namespace

RohjournalSpur::RohjournalSpur(db::Table &j2, int heute)
    : j2_(j2), heute_(heute), beforeEdit_(j2.beforeEdit), beforePost_(j2.beforePost),
      afterPost_(j2.afterPost), afterCancel_(j2.afterCancel), beforeDelete_(j2.beforeDelete)
{
    j2.beforeEdit = davor([this](db::DataSet &ds) { vorBearbeiten(ds); }, beforeEdit_);
    j2.beforePost = davor([this](db::DataSet &ds) { vorSpeichern(ds); }, beforePost_);
    const auto fertig = [this](db::DataSet &) { bearbeitet_ = false; };
    j2.afterPost = davor(fertig, afterPost_);
    j2.afterCancel = davor(fertig, afterCancel_);
    j2.beforeDelete = davor([this](db::DataSet &ds) { vorLoeschen(ds); }, beforeDelete_);
}

RohjournalSpur::~RohjournalSpur()
{
    j2_.beforeEdit = beforeEdit_;
    j2_.beforePost = beforePost_;
    j2_.afterPost = afterPost_;
    j2_.afterCancel = afterCancel_;
    j2_.beforeDelete = beforeDelete_;
}

void RohjournalSpur::vorBearbeiten(db::DataSet &ds)
{
    vorher_ = satzAus(ds);
    bearbeitet_ = true;
}

// A stored row whose fields changed gets the pair of lines; a new row has no trail yet.
void RohjournalSpur::vorSpeichern(db::DataSet &ds)
{
    if (ds.state() != db::DataSetState::Edit || !bearbeitet_)
        return;
    const datamodule::TJournalsatz nachher = satzAus(ds);
    if (datamodule::protokolltext(nachher) == datamodule::protokolltext(vorher_))
        return;
    db::Field &data = ds.fieldByName(u"Data"_s);
    data.setAsString(data.asString() + datamodule::protokolleintrag(vorher_, nachher, heute_));
}

void RohjournalSpur::vorLoeschen(db::DataSet &ds)
{
    const datamodule::TJournalsatz satz = satzAus(ds);
    geloescht_ << u"Buchung "_s + QString::number(satz.zaehler) + u" gelöscht: "_s +
                      datamodule::protokolltext(satz);
}

} // namespace zelto::accounts
