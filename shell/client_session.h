// The data-module half of one opening of a client (`TD_O1.aufruf` without its windows).
//
// `oeffnen` creates `TD_C1` on the working copies, hands it the new-client values, opens it and
// merges the clients of a consolidation run into it; `schliessen` closes it by the close code:
// code 5 drops the four VAT tables (the next opening rebuilds them from the reference data) and
// continues as code 1; code 2 writes no memory table back. The journal module `TD_B1` lives from
// the end of `oeffnen` to the start of `schliessen`, inside the life of `TD_C1`, so the windows
// created in between find both. The windows that live with the client come with their own
// changes; their places are marked in the window's `aufruf`.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"

#include <QString>

#include <memory>

namespace zelto::shell {

class ClientSelection;

// What the opening hands the data module; the master data matter for a new client only.
struct Oeffnungswerte {
    int condition = 0;
    qint16 laenderkennung = 0;
    qint16 gesellschaftsform = -1;
    qint16 kontenrahmen = -1;
    qint16 abrechnung = -1;
    int wjbeginn = 0;
    QString kopfzeile;
    bool neu = false;
    int mnr = 0;
    // A restored state: the date and time of its backup, shown in the window caption.
    QString sicherungVom;
};

class ClientSession {
public:
    explicit ClientSession(ClientSelection &auswahl);
    ~ClientSession();
    ClientSession(const ClientSession &) = delete;
    ClientSession &operator=(const ClientSession &) = delete;

    // `aktuell` := mnr, `openfertig` := false; `TD_C1` created, given the values, opened and,
    // for a consolidation run (condition n x 256), the n clients merged into it; its cache of VAT
    // cases and display settings loaded (`holeglobalwerte`); then `TD_B1` created on it. Throws
    // db::DbError when the opening or the merge fails; the module is then closed again, and
    // nothing is written back.
    void oeffnen(const Oeffnungswerte &werte);

    struct Ende {
        int code = 0;
        bool zurueckgeschrieben = true; // false: memory tables were lost; copy nothing back
        QString fehler; // why the VAT tables of code 5 could not be deleted; empty normally
    };
    // Closes and frees the data module by the close code; `aktuell` := 0.
    Ende schliessen(int code);

private:
    ClientSelection &auswahl_;
    std::unique_ptr<datamodule::TD_C1> modul_;
    std::unique_ptr<datamodule::TD_B1> journal_;
};

} // namespace zelto::shell
