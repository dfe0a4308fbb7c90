// Which cells of the journal entry grid a row allows: the VAT and cost-object columns by the VAT
// type of the row's account pair (`TD_C1::checkreadonly`), and the debit and credit columns while
// a booking is entered (`TD_B1::sollhaben`, `TD_B1::sollhabenvalidate`).

#include "core/datamodule/journal_windows.h"
#include "core/datamodule/td_b1.h"
#include "core/datamodule/td_c1.h"

#include "platform/db/query.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

// The row is read with a query of its own, so no cursor of the windows moves; `K` is left on the
// last account the classification read.
quint8 TD_C1::checkreadonly(int ds)
{
    double datum = 0;
    int soll = 0;
    int haben = 0;
    db::Query q(books(), u"SELECT Belegdatum, Soll, Haben FROM J WHERE Zaehler = :z"_s);
    q.setParam(u"z"_s, ds);
    q.open();
    if (!q.isEmpty()) {
        datum = q.field(0).asDateTime();
        soll = q.field(1).asInteger();
        haben = q.field(2).asInteger();
    } else if (D_B1 && D_B1->J.active()) {
        datum = D_B1->J.fieldByName(u"Belegdatum"_s).asDateTime();
        soll = D_B1->J.fieldByName(u"Soll"_s).asInteger();
        haben = D_B1->J.fieldByName(u"Haben"_s).asInteger();
    }
    quint16 vg = 0;
    qint16 bmimhaben = 0;
    qint16 erfart = 0;
    QString erfvg;
    const quint16 ustart =
        getkombiustart(datum, soll, haben, getUStVerfahren(datum), vg, bmimhaben, erfart, erfvg);
    quint8 result = 0;
    if (ustart == 0)
        result |= 1;
    if (erfart == 0)
        result |= 2;
    return result;
}

void TD_B1::sollhaben()
{
    if (JournalMainWindow *mainWindow = journalMainWindow()) {
        mainWindow->setKontoSpalteEditierbar(1, true);
        mainWindow->setKontoSpalteEditierbar(2, true);
    }
}

// Inside a compound booking one side of each row stays empty: a row with a debit account gets no
// credit account. Never both columns locked, or the row could not be finished.
void TD_B1::sollhabenvalidate()
{
    JournalMainWindow *mainWindow = journalMainWindow();
    if (J.fieldByName(u"Soll"_s).asInteger() > 0) {
        J.fieldByName(u"Haben"_s).setAsInteger(0);
        if (mainWindow)
            mainWindow->setKontoSpalteEditierbar(2, false);
    }
    if (mainWindow && !mainWindow->kontoSpalteEditierbar(1) &&
        !mainWindow->kontoSpalteEditierbar(2))
        mainWindow->setKontoSpalteEditierbar(1, true);
}

} // namespace zelto::datamodule
