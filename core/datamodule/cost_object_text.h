// The cost-object text of a journal row (`Erfolgsrechnung`) and of an account (`Kostenstelle`):
// "A", the cost-type entries, "S", the cost-centre entries; an entry is a number with its share
// in percent in parentheses ("A3(50)7(50)S1(100)"). A number at the end of a group without
// parentheses takes the rest of the group's 100 % ("A0S0" is cost type 0 and cost centre 0, each
// with 100 %).
//
// The one reader and writer of the text: the cost-object dialog, the split display of the lists
// (`TD_C1::getka`, `getks`) and whoever compares two texts read it here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace zelto::datamodule {

struct KostenEintrag {
    int nummer = 0;
    int prozent = 0;
    bool operator==(const KostenEintrag &) const = default;
};

struct Kostenaufteilung {
    QList<KostenEintrag> arten;
    QList<KostenEintrag> stellen;
};

// The entries of one group text ("3(60)7" gives 3 with 60 % and 7 with 40 %). The first entry
// starts with 100 %; the entry after the last one closed by ")" gets what the closed ones leave of
// 100 %. Never empty: an empty group is number 0 with 100 %.
QList<KostenEintrag> kostengruppeLesen(QStringView gruppe);
// The two group texts: the cost types after the first "A" up to the first "S" after it, the cost
// centres after that "S".
std::pair<QString, QString> kostenGruppen(const QString &text);
// Both groups of a text: the cost types after the first "A" up to the first "S" after it, the
// cost centres after that "S". An empty text reads as "A0S0".
Kostenaufteilung kostenLesen(const QString &text);

// The number shown in a dialog row and the share as a text, the form the dialog writes.
struct KostenZeile {
    int nummer = 0;
    QString prozent;
};
// "A" + the first row, then every further row whose share is not "0", then "S" and the cost
// centres the same way.
QString kostentextBilden(const QList<KostenZeile> &arten, const QList<KostenZeile> &stellen);

// Whether two texts split the same way: "A0S0", "" and "A0(100)S0(100)" are the same split.
bool kostengleich(const QString &a, const QString &b);

// The shares of the five rows of one group, balanced to 100 % after a change: the rows are added
// up from the first until 100 % is reached, a row that is not positive ends the list; the row that
// crosses 100 % is cut down and the rows after it become "0"; when less than 100 % is reached the
// row after the last positive one gets the rest (the fifth row adds it to its own share). A share
// that is no whole number, or a negative one, counts as 0. With a first row that is not positive
// nothing changes.
QStringList prozenteAusgleichen(QStringList prozente);

} // namespace zelto::datamodule
