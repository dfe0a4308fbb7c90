// One movement of an asset after its acquisition, as the movement dialogs describe it, and its
// recording by the engine: a later addition (11), a disposal (30 full, 31 partial, 32
// extraordinary wear, with the share in percent), a write-down (33), special depreciation (34), a
// write-up (35), a change of the useful life (1), of the method to straight-line (0) or of the
// deductible use (36). Kind 255: nothing to do.
#pragma once

namespace zelto::assets {

class TC1;

struct Bewegung {
    int art = 255;
    int datum = 0;
    double betrag = 0;      // amount, or the share in percent of a disposal
    double vorsteuer = 0;   // input tax of an addition
    int nplusminus = 0;     // change of the useful life in years
    int p15a = 0;           // deductible percentage afterwards
    int nbeginn = 0;        // start of use of an addition; end of a special depreciation
    bool vstakt = false;    // an addition's non-deductible input tax capitalised
    double navorsteuer = 0; // an addition's non-deductible input tax
};

// Records the movement with the later events recorded anew and the input-tax corrections
// rebuilt, in one transaction; false when there was nothing to record or the engine recorded
// nothing.
bool bewegungEintragen(TC1 &c1, int kto, const Bewegung &b);

} // namespace zelto::assets
