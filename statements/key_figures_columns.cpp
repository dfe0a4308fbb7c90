// The report columns of the key figures from the cached months (see key_figures.h).

#include "statements/key_figures.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"

#include <map>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int letzterBestand = 41;
constexpr int letzterUmsatz = 75;
constexpr int mittelfristig = 79;
constexpr int langfristig = 80;

int monatsnummer(int datum)
{
    return routines::jahrvon(datum) * 12 + routines::monatvon(datum);
}

// The last day of the month `monate` - 1 months after the month of `anfang`.
int spaltenende(int anfang, int monate)
{
    const int nummer = monatsnummer(anfang) - 1 + monate - 1;
    return routines::monatsende(routines::sicheresdatum(nummer / 12, nummer % 12 + 1, 1));
}

std::vector<TDaten> perioden(double v, double b, int staffelung)
{
    std::vector<TDaten> spalten;
    int anfang = int(v);
    do {
        const int ende = spaltenende(anfang, staffelung);
        spalten.push_back({double(anfang), double(ende)});
        anfang = ende + 1;
    } while (spalten.back().bis < b && int(spalten.size()) <= hoechstespaltenzahl);
    return spalten;
}

// Stock positions show the last month read, flow positions add up the months.
void fuellen(Kennzahlspalte &spalte, const std::map<int, TWerte> &monate)
{
    spalte.werte.fill(0);
    const auto erster = monate.find(monatsnummer(int(spalte.daten.von)));
    if (erster == monate.end())
        return;
    const int letzter = monatsnummer(int(spalte.daten.bis));
    for (auto it = erster; it != monate.end() && it->first <= letzter; ++it) {
        const TWerte &m = it->second;
        for (int i = 0; i <= letzterBestand; ++i)
            spalte.werte[i] = m[i];
        spalte.werte[mittelfristig] = m[mittelfristig];
        spalte.werte[langfristig] = m[langfristig];
        for (int i = letzterBestand + 1; i <= letzterUmsatz; ++i)
            spalte.werte[i] += m[i];
    }
}

} // namespace

int periodenzahl(double v, double b, int staffelung)
{
    return int(perioden(v, b, staffelung).size());
}

std::optional<QString> zeitraumzulang(double v, double b, int staffelung)
{
    if (periodenzahl(v, b, staffelung) <= hoechstespaltenzahl)
        return std::nullopt;
    return u"Der Zeitraum ergibt mehr als %1 Spalten. Bitte wählen Sie einen kürzeren Zeitraum"
           u" oder eine größere Staffelung."_s.arg(hoechstespaltenzahl);
}

std::vector<Kennzahlspalte> fillkennzahlen(datamodule::TD_C1 &c1, double v, double b,
                                           int staffelung)
{
    const std::vector<TDaten> daten = perioden(v, b, staffelung);
    if (int(daten.size()) > hoechstespaltenzahl)
        return {};

    std::map<int, TWerte> monate;
    {
        QString spalten = u"Jahr, Monat"_s;
        for (int i = 0; i <= hoechsterstandard; ++i)
            spalten += u", P"_s + QString::number(i).rightJustified(2, u'0');
        db::Rows rows(c1.books(),
                      u"SELECT "_s + spalten +
                          u" FROM BILDAT WHERE Jahr * 12 + Monat BETWEEN ? AND ?"_s,
                      QVariantList{monatsnummer(int(v)), monatsnummer(int(daten.back().bis))});
        while (rows.next()) {
            TWerte &w = monate[rows.integer(0) * 12 + rows.integer(1)];
            for (int i = 0; i <= hoechsterstandard; ++i)
                w[i] = rows.number(2 + i);
        }
    }

    std::vector<Kennzahlspalte> ergebnis;
    ergebnis.reserve(daten.size() + 1);
    for (const TDaten &d : daten) {
        Kennzahlspalte &s = ergebnis.emplace_back();
        s.daten = d;
        fuellen(s, monate);
    }
    Kennzahlspalte &gesamt = ergebnis.emplace_back();
    gesamt.daten = {v, b};
    fuellen(gesamt, monate);
    return ergebnis;
}

} // namespace zelto::statements
