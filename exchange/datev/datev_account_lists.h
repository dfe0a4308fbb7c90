// The three account lists DATEV publishes per chart of accounts, shipped in the program folder
// as "auto_SKR03.lst", "sammel_SKR03.lst", "reserviert_SKR03.lst" and their SKR04 twins: one
// account number a line. Automatic accounts get no BU key in the export; collective and reserved
// accounts are refused by DATEV, so bookings on them raise a note.
#pragma once

#include <QSet>
#include <QString>

namespace zelto::exchange {

struct DatevKontenlisten {
    QSet<QString> automatik;
    QSet<QString> sammel;
    QSet<QString> reserviert;

    // Whether the account, written in decimal without leading zeros, is a line of the list.
    bool istautomatik(int konto) const { return automatik.contains(QString::number(konto)); }
    bool istsammelkonto(int konto) const { return sammel.contains(QString::number(konto)); }
    bool istreserviert(int konto) const { return reserviert.contains(QString::number(konto)); }
};

// The lists of chart `kontenrahmen` ("03" or "04") from `programmordner`; with another chart, or
// for a file that is missing, the list stays empty.
DatevKontenlisten datevKontenlistenLaden(const QString &programmordner,
                                         const QString &kontenrahmen);

} // namespace zelto::exchange
