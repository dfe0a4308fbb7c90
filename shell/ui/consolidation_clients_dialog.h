// `TD_O8` "Folgende Mandanten konsolidieren ...": the choice of the clients a consolidation slot
// merges.
//
// The grid `StringGrid1` lists every slot that is set up (status 1 or 2) with a check column,
// "Nummer" and "Mandantenbezeichnung", all unchecked; a double-click on a row (or Space on the
// current row) toggles its check. The designation of a consolidation lists its clients in the
// order chosen, so the checks are kept in the order they were made, and the check column shows
// each client's place. "OK" `Button1` hands the checked numbers in that order to `sl`; "Abbruch"
// `Button2` and Escape cancel.
#pragma once

#include "shell/slot_table.h"

#include <QDialog>
#include <QList>

class QTableWidget;

namespace zelto::shell {

class TD_O8 : public QDialog {
    Q_OBJECT
public:
    TD_O8(const TMandanten &mandanten, int fensterfarbe, QWidget *parent = nullptr);

    // The checked slot numbers in the order they were checked; filled by "OK".
    QList<int> sl;

    // The slots checked so far, in the order they were checked.
    QList<int> gewaehlt() const { return gewaehlt_; }
    // Toggles the check of the row (0-based).
    void umschalten(int zeile);

private:
    QTableWidget *grid_ = nullptr;
    QList<int> gewaehlt_;
};

} // namespace zelto::shell
