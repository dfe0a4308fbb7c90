// Opening the account maintenance window `TD_I1`: from the main menu in maintenance mode, for a
// number a booking named that the chart does not supply (preset-number mode), and for the capital
// account of the year-end closing (position mode). Each opening creates the window, restores its
// geometry, shows it modally, stores the geometry and frees it.
//
// While a client is open one `AccountWindowOpening` is the registered `AccountMaintenance` of
// the data module.
#pragma once

#include "core/datamodule/account_maintenance.h"

class QWidget;

namespace zelto::accounts {

class AccountWindowOpening : public datamodule::AccountMaintenance {
public:
    AccountWindowOpening();
    ~AccountWindowOpening() override;
    AccountWindowOpening(const AccountWindowOpening &) = delete;
    AccountWindowOpening &operator=(const AccountWindowOpening &) = delete;

    void neuesKonto(int ktonr, int standardbilpos) override;
    int kapitalkonto(int standardbilpos, const QString &standardnewbilpos, const QString &hinweis,
                     const QString &neueskontoname) override;
};

// "Konten...": the window on the accounts as they are.
void kontenPflegen(QWidget *parent);

} // namespace zelto::accounts
