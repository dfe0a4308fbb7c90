// The fields of an asset's master row (`AnlK`) that the engine reads, read once per operation.
#pragma once

#include <QString>

namespace zelto::db {
class Database;
}

namespace zelto::assets {

struct Anlagenstamm {
    bool vorhanden = false;
    int ktonr = 0;
    int wgart = 0;
    int anschaffung = 0;
    int nutzungsdauer = 0;
    int verfahren = 0;
    int abschrbeginn = 0;
    int p15a = 0;
    int nutzbeginn = 0;
    int fertig = 0;
    int bauantrag = 0;
    int fibukto = 0;
    int plabkto = 0;
    int soabkto = 0;
    int bilpos = 0;
    double gesamt = 0;
    double restwert = 0;
    double ewert = 0;
    double vorsteuer = 0;
    double navorsteuer = 0;
    bool vstakt = false;
    QString ks;
    QString ebp;

    // Whether the asset is a building (kinds 2 and 3).
    static bool gebaeude(int wgart) { return wgart == 2 || wgart == 3; }
};

// The master row of asset `kto`; `vorhanden` false when there is none.
Anlagenstamm anlagenstammLesen(db::Database &books, int kto);

} // namespace zelto::assets
