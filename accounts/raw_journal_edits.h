// The trail of the raw journal view (`TD_C8`): edits there bypass the booking rules, so while
// this object lives every changed journal row gets the change-log pair the booking rules would
// write (the state before and after the change, change_log.h) in its `Data`, and every deleted
// row is remembered with its fields for the error log shown after the integrity check.
//
// It hooks the edit, post and delete events of the raw table component and gives them back when
// it goes.
#pragma once

#include "core/datamodule/journal_row.h"
#include "platform/db/dataset.h"

#include <QStringList>

namespace zelto::db {
class Table;
}

namespace zelto::accounts {

class RohjournalSpur {
public:
    // `heute`: the date the change-log lines carry.
    RohjournalSpur(db::Table &j2, int heute);
    ~RohjournalSpur();
    RohjournalSpur(const RohjournalSpur &) = delete;
    RohjournalSpur &operator=(const RohjournalSpur &) = delete;

    // One line per deleted row: "Buchung <counter> gelöscht: <fields>".
    const QStringList &geloeschteZeilen() const { return geloescht_; }

private:
    void vorBearbeiten(db::DataSet &ds);
    void vorSpeichern(db::DataSet &ds);
    void vorLoeschen(db::DataSet &ds);

    db::Table &j2_;
    int heute_;
    db::DataSetEvent beforeEdit_, beforePost_, afterPost_, afterCancel_, beforeDelete_;
    datamodule::TJournalsatz vorher_;
    bool bearbeitet_ = false;
    QStringList geloescht_;
};

} // namespace zelto::accounts
