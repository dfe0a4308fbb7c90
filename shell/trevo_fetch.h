// "Buchungen abholen (Trevo)": the booking batches of the corresponding business are fetched
// from the Trevo server and posted, one after the other, until the server has no further one.
//
// Each pass either advances the last batch number (client setting 81) or is the last one, so no
// batch is asked for twice and the loop never makes more passes than the server holds batches
// above the last one, plus one. An empty batch posts nothing, stores its number all the same and
// the loop goes on: it can never block the batches after it.
#pragma once

#include "core/datamodule/client_data_module.h"

#include <QList>

#include <functional>

namespace zelto::datamodule {
class TD_B1;
}

namespace zelto::shell {

class TrevoLink;

struct TrevoAbholung {
    bool betriebBenannt = true; // false: setting 80 is no whole number, nothing was asked
    QList<int> gebucht;         // the batches posted
    QList<int> leer;            // the empty batches passed over
};

// Runs the fetch. `nachStapel` gets each posted batch's number and result (the window shows it).
// Throws net::NetError when an FTP step fails once the connection stands, and db::DbError when a
// batch cannot be stored (that batch is then not posted at all); the batches before it stay.
TrevoAbholung buchungenAbholen(
    TrevoLink &link, datamodule::TD_B1 &b1,
    const std::function<void(int, const datamodule::TrevoUebernahme &)> &nachStapel = {});

} // namespace zelto::shell
