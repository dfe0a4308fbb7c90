// Small services around the statement positions that the statement engines, the statement
// window and the E-Bilanz share: the budget of an account for a year, the list of Y-value groups,
// the XBRL element name of an E-Bilanz position and whether the profit appropriation carries a
// value. They work on the open client's tables; the chart-frame positions of an account stay in
// core (`TD_C1::getebpfromrahmen`).
#pragma once

#include <QList>
#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

// The Y value carried by an entry of the Y-value list; -1 stands for all positions.
struct TYWERT {
    qint16 value = -1;
};

struct YWertEintrag {
    QString text;
    TYWERT ywert;
};

// The budget of year `J` in the memo `s` of an account: the amount after "[ETAT<J>]", else after
// "[ETAT]", up to the next "[" (a signed whole amount, debit positive). Read as a German number
// whatever the locale; 0 without a tag or for an unreadable amount.
double getetatansatz(int J, const QString &s);

// "Alle Positionen" (-1), then one entry per distinct Y value of the profit-and-loss accounts in
// ascending order, named after the cost centre of that number.
void setywerteliste(datamodule::TD_C1 &c1, QList<YWertEintrag> &liste);

// The XBRL element name of the first taxonomy row of `bp`; empty when there is none.
QString gettaxotag(datamodule::TD_C1 &c1, const QString &bp);

// Whether the root of the profit appropriation ("3700000000") exists and carries a value after
// the last E-Bilanz run.
bool isergverw(datamodule::TD_C1 &c1);

} // namespace zelto::statements
