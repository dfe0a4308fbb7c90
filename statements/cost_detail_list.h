// The detail list behind one position of the cost-type by cost-centre matrix (`TD_U2`): one cell,
// one cost type (any cost centre, `ks` -1) or one cost centre (any cost type, `ka` -1), for the
// period of the matrix.
//
// It takes the bookings the matrix takes and reads their cost-object texts by the matrix's rules,
// so its last balance is the matrix cell negated: the list shows revenues positive and expenses
// negative. Each line carries the booking, its net amount, the share the text gives to the
// position ("Effektiver Betrag") and the running balance, all converted with the factor of the
// system currency valid at the booking's document date. A booking whose share is within 0.0049
// of 0 is not listed.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

struct Nachweiszeile {
    int zaehler = 0;
    int datum = 0;
    QString beleg;
    int soll = 0;
    int haben = 0;
    double betrag = 0;
    QString kommentar;
    QString schluessel;
    double effektiv = 0;
    double saldo = 0;
};

std::vector<Nachweiszeile> einzelnachweis(datamodule::TD_C1 &c1, int ka, int ks, int von, int bis);

// An amount with two decimals and "," whatever the locale: times 100 rounded to the even
// neighbour at a tie, divided again ("12,00", "12,50", "-70,00").
QString betragzweistellig(double betrag);

// The column titles of the list and of its export.
QStringList nachweisSpalten();

// The file name the export proposes: "KAKS_A3_S12.TXT", "KAKS_S12.TXT" (any cost type),
// "KAKS_A3.TXT" (any cost centre).
QString nachweisDateiname(int ka, int ks);

// The ten cells of a line as the export and the print write them: the date as a date, the three
// amounts through `betragzweistellig`.
QStringList nachweisZellen(const Nachweiszeile &zeile);

} // namespace zelto::statements
