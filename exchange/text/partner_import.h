// One line of a customer or supplier file becomes one personal account (kind 3) with its name,
// matchcode, VAT identification number and address-tag record, written through the account data
// set `TD_B1.K` so that its rules for saving an account apply. A new account gets the positions
// of a customer or of a supplier; an existing personal account is updated and keeps what the
// file does not supply; any other existing account is refused.
//
// The bank data of an existing account are not changed by the line itself: a file that names
// another bank connection than the stored one is a way of redirecting payments, so the change is
// handed back for the run to confirm once for all lines.
#pragma once

#include "exchange/text/booking_import.h"

#include <QList>
#include <QString>

namespace zelto::datamodule {
class TD_B1;
}

namespace zelto::exchange {

struct Bankverbindung {
    QString konto;
    QString blz;
    QString iban;
    QString bic;
    bool leer() const
    {
        return konto.isEmpty() && blz.isEmpty() && iban.isEmpty() && bic.isEmpty();
    }
    bool operator==(const Bankverbindung &) const = default;
};
// "IBAN DE.., BIC .." / "Konto .., BLZ .."; "keine" when empty.
QString bankText(const Bankverbindung &b);

struct Bankaenderung {
    int konto = 0;
    Bankverbindung alt;
    Bankverbindung neu;
    // "Konto <Nr>: Bankverbindung <alt> → <neu>"
    QString text() const;
};

// The salutation key of a text: a number as it stands, else "F" 1, "K" 2, "H" 3, "W" 4, "E" 5,
// else 0.
int anredeschluessel(const QString &text);

// True when the account was written. A refused line changes nothing and says why in `grund`;
// a changed bank connection of an existing account is appended to `bankaenderungen`.
bool personenkontoeinlesen(datamodule::TD_B1 &b1, const ImportEinstellungen &e,
                           const QString &zeile, QString &grund,
                           QList<Bankaenderung> &bankaenderungen);

// Stores the new bank connection of each change (after the user agreed).
void bankaenderungenSpeichern(datamodule::TD_B1 &b1, const QList<Bankaenderung> &aenderungen);

} // namespace zelto::exchange
