// A journal row the user is still typing when a run is about to book (the asset posting, the
// payment files): settled first by asking, so that the run neither stores it unseen nor fails on
// it halfway.
#pragma once

namespace zelto::datamodule {
class TD_B1;
}

namespace zelto::coreui {

enum class BegonneneBuchung {
    keine,       // no row was being typed
    gespeichert, // the row was stored
    verworfen,   // the row was dropped (asked, or empty)
    abgebrochen, // the user stopped, or the posting rules refused the row: the run must not start
};

// When the journal of `b1` holds a row being typed or changed, asks whether to store it first
// ("Ja"), to discard it ("Nein") or to stop ("Abbrechen"). A new row nobody typed into (only the
// journal's proposals) or without accounts, amounts and text is discarded without a question. A row the posting rules refuse has shown their
// message and stays as it is for the user to correct.
BegonneneBuchung begonneneBuchungKlaeren(datamodule::TD_B1 &b1);

} // namespace zelto::coreui
