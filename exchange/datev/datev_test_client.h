// The client of the DATEV export tests: the booking-rule client of core/datamodule with chart 03,
// the standard and reduced rates of 2020 to today (19/7 %, 16/5 % from July to December 2020),
// a fixed clock, and journal rows written straight into `J` with the tax key and rate given.
#pragma once

#include "core/datamodule/booking_test_support.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zelto::exchange::testing {

struct Journalzeile {
    int datum = 0;
    int soll = 0;
    int haben = 0;
    double brutto = 0;
    double satz = 0;
    int ustart = 0;
    QString kommentar = {};
    QString beleg = {};
    int art = 0;
};

class DatevClientTest : public datamodule::BookingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends the row; its counter.
    int zeile(const Journalzeile &z);
    // Rebuilds balances and turnovers from the journal (the master files read them).
    void neuBuchen();
    QByteArray lesen(const QString &name) const;
    static int tag(int y, int m, int d);

    QTemporaryDir ausgabe;
    QString ordner; // the export folder inside `ausgabe`
};

} // namespace zelto::exchange::testing
