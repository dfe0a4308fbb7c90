// `TB1`: the texts of the value parameters, the posting records and the lists (see
// asset_data_module.h).

#include "assets/asset_data_module.h"

#include "assets/asset_routines.h"
#include "assets/asset_texts.h"
#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using datamodule::D_C1;

// A typed number; anything that is no number is refused, the field keeps its value.
double zahlOderFehler(const QString &text)
{
    const std::optional<double> zahl = routines::zahlaustext(text.trimmed());
    if (!zahl)
        throw db::DbError(u"„%1“ ist keine gültige Zahl."_s.arg(text.trimmed()));
    return *zahl;
}

// A typed number of which only the minus sign, the digits and the decimal separator count.
double zahlzeichenOderFehler(const QString &text)
{
    const QString zeichen = routines::nurzahlzeichen(text);
    if (zeichen.isEmpty())
        throw db::DbError(u"„%1“ ist keine gültige Zahl."_s.arg(text.trimmed()));
    return zahlOderFehler(zeichen);
}

TB1::Listenwaehrung heutigeWaehrung()
{
    TB1::Listenwaehrung w;
    w.faktor = D_C1->wf(0, w.name);
    return w;
}

// Amounts of a list in its currency, with the currency's name.
void listenbetrag(db::Field &f, const std::function<TB1::Listenwaehrung()> &waehrung)
{
    f.onGetText = [waehrung](db::Field &feld, QString &t, bool anzeige) {
        const TB1::Listenwaehrung w = waehrung();
        t = anzeige ? betragohnewaehrung(feld.asFloat() * w.faktor) + u' ' + w.name
                    : routines::zahlkomma(feld.asFloat() * w.faktor);
    };
    f.onSetText = [waehrung](db::Field &feld, const QString &t) {
        const TB1::Listenwaehrung w = waehrung();
        feld.setAsFloat(zahlzeichenOderFehler(t) / (w.faktor == 0 ? 1 : w.faktor));
    };
}

} // namespace

TB1::Listenwaehrung TB1::spiegelwaehrung() const
{
    return spiegeldruck ? *spiegeldruck : heutigeWaehrung();
}

TB1::Listenwaehrung TB1::buchungsfensterwaehrung() const
{
    return buchungsfenster ? *buchungsfenster : heutigeWaehrung();
}

void TB1::listentexteVerbinden()
{
    // `Werte.WertA` by the kind being edited: a reciprocal rate (1), a percentage stored as a
    // fraction (2) or as it is (5, 8), an amount in the currency valid at the row's date (3, 4,
    // 6, 7, 9); other kinds show nothing and take nothing.
    WERTE.afterOpen = [this](db::DataSet &ds) {
        db::Field &wert = ds.fieldByName(u"WertA"_s);
        wert.onGetText = [this](db::Field &f, QString &t, bool anzeige) {
            const double v = f.asFloat();
            switch (wertetag) {
            case 1:
                t = v == 0 ? QString() : routines::zahlkomma(1 / v);
                break;
            case 2:
                t = anzeige ? prozenttext(v * 100) : routines::zahlkomma(v * 100);
                break;
            case 5:
            case 8:
                t = anzeige ? prozenttext(v) : routines::zahlkomma(v);
                break;
            case 3:
            case 4:
            case 6:
            case 7:
            case 9: {
                QString name;
                const double faktor = D_C1->wf(f.dataSet().fieldByName(u"Ab"_s).asDate(), name);
                t = anzeige ? betragohnewaehrung(v * faktor) + u' ' + name
                            : routines::zahlkomma(v * faktor);
                break;
            }
            default:
                t.clear();
                break;
            }
        };
        wert.onSetText = [this](db::Field &f, const QString &t) {
            switch (wertetag) {
            case 1: {
                const double kurs = zahlOderFehler(t);
                if (kurs == 0)
                    throw db::DbError(u"Der Kurs darf nicht 0 sein."_s);
                f.setAsFloat(1 / kurs);
                break;
            }
            case 2:
                f.setAsFloat(zahlzeichenOderFehler(t) / 100);
                break;
            case 5:
            case 8:
                f.setAsFloat(zahlzeichenOderFehler(t));
                break;
            case 3:
            case 4:
            case 6:
            case 7:
            case 9: {
                const double faktor = D_C1->wf(f.dataSet().fieldByName(u"Ab"_s).asDate());
                f.setAsFloat(zahlzeichenOderFehler(t) / (faktor == 0 ? 1 : faktor));
                break;
            }
            default:
                break;
            }
        };
    };

    // Posting records: amounts in the posting window's currency, the VAT rate in percent, and
    // what an empty account is booked against.
    DPN.afterOpen = [this](db::DataSet &ds) {
        for (const QString &name : {u"BetragN"_s, u"BetragB"_s, u"UStBetrag"_s})
            listenbetrag(ds.fieldByName(name), [this] { return buchungsfensterwaehrung(); });
        db::Field &satz = ds.fieldByName(u"UStSatz"_s);
        satz.onGetText = [](db::Field &f, QString &t, bool) { t = prozenttext(f.asFloat() * 100); };
        satz.onSetText = [](db::Field &f, const QString &t) {
            f.setAsFloat(zahlzeichenOderFehler(t) / 100);
        };
        ds.fieldByName(u"Soll"_s).onGetText = [](db::Field &f, QString &t, bool anzeige) {
            t.clear();
            if (!anzeige)
                return;
            if (f.asInteger() != 0) {
                t = QString::number(f.asInteger());
                return;
            }
            switch (f.dataSet().fieldByName(u"Art"_s).asInteger()) {
            case 30:
            case 31: {
                const int heute = routines::heute();
                t = QString::number(std::lround(C1->getwert(heute, 19))) + u"<->"_s +
                    QString::number(std::lround(C1->getwert(heute, 20)));
                break;
            }
            case 41:
                t = u"VSt-Kto"_s;
                break;
            case 42:
                t = u"n.a. VSt"_s;
                break;
            case 43:
                t = u"Zahlungskto"_s;
                break;
            default:
                break;
            }
        };
        ds.fieldByName(u"Haben"_s).onGetText = [](db::Field &f, QString &t, bool anzeige) {
            t.clear();
            if (!anzeige)
                return;
            if (f.asInteger() != 0) {
                t = QString::number(f.asInteger());
                return;
            }
            switch (f.dataSet().fieldByName(u"Art"_s).asInteger()) {
            case 10:
            case 11:
            case 41:
            case 42:
                t = u"Zahlungskto"_s;
                break;
            case 43:
                t = u"Erlös Anl.verk."_s;
                break;
            default:
                break;
            }
        };
    };

    // The schedule sums per balance-sheet position in the currency of the schedule print.
    Query1.afterOpen = [this](db::DataSet &ds) {
        ds.fieldByName(u"bilpos"_s).onGetText = [](db::Field &f, QString &t, bool) {
            t = bilposstr(f.asInteger());
        };
        for (const QString &name : ds.fieldNames()) {
            if (name.startsWith(u"SUM OF "_s, Qt::CaseInsensitive))
                listenbetrag(ds.fieldByName(name), [this] { return spiegelwaehrung(); });
        }
    };

    // The asset list of the picker: the position as its text.
    Query3.afterOpen = [](db::DataSet &ds) {
        ds.fieldByName(u"Bilpos"_s).onGetText = [](db::Field &f, QString &t, bool) {
            t = bilposstr(f.asInteger());
        };
    };
}

} // namespace zelto::assets
