// The client of the changeover and smoothing tests: the booking-rule client of core/datamodule
// with the currencies "DM" (factor 1 from 1.1.1990) and "EUR" (0.51129 from 1.1.2002) when asked
// for, a difference account 2480 (profit and loss) and a capital account 880, journal rows
// written straight into `J`, and an account sheet that records its hiding.
#pragma once

#include "core/datamodule/booking_test_support.h"
#include "core/datamodule/journal_windows.h"
#include "platform/ui/window_messages.h"

#include <QObject>

namespace zelto::exchange::testing {

class StandInSheet : public QObject,
                     public datamodule::AccountSheetWindow,
                     public ui::WindowMessageReceiver {
public:
    StandInSheet() { datamodule::setAccountSheetWindow(this); }
    ~StandInSheet() override { datamodule::setAccountSheetWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    bool sichtbar() const override { return shown; }
    int kontonummer() const override { return 1200; }
    void ausblenden() override { shown = false; }
    void einblenden() override { shown = true; }
    void windowMessage(const ui::WindowMessage &) override {}
    bool shown = true;
};

struct Zeile {
    int datum = 0;
    int soll = 0;
    int haben = 0;
    double netto = 0;
    double brutto = 0;
    double steuer = 0;
    int ustsoll = 0;
    int usthaben = 0;
};

class ChangeoverTest : public datamodule::BookingTest {
protected:
    void SetUp() override;

    // The currency table with "DM" and "EUR".
    void dmUndEuro();
    // Appends the row; its counter.
    int zeile(const Zeile &z);
    void neuBuchen();
    int zeilen();
    // Every field of every journal row, one line a row, floating values to the last bit.
    QStringList journal();

    static int tag(int y, int m, int d);
    static constexpr double euro = 0.51129;
    static constexpr int differenzkonto = 2480;
    static constexpr int kapitalkonto = 880;
};

} // namespace zelto::exchange::testing
