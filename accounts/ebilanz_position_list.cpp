// The E-Bilanz positions of the position viewer (see ebilanz_position_list.h).

#include "accounts/ebilanz_position_list.h"

#include "accounts/ebilanz_positions.h"
#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

const QStringList &positionsarten()
{
    static const QStringList arten{u"Alle Bilanzpositionen"_s,
                                   u"Bilanzkonten"_s,
                                   u"Erfolgskonten"_s,
                                   u"Kontokorrentkonten"_s,
                                   u"Konten für fristige Ford./ Verb."_s,
                                   u"Konten für Anlagegüter"_s};
    return arten;
}

// For kinds 1 to 5 the number itself is not looked at here; positionAngeboten decides on it later.
// Any kind outside 0 to 5 matches nothing.
bool passtZurPositionsart(const QString &bilpos, int art)
{
    // Kinds 1 to 5 are the account kinds of the account window's position picker.
    if (art == 0)
        return bilpos.startsWith(u'1') || bilpos.startsWith(u'2') || bilpos.startsWith(u'3');
    return art >= 1 && art <= 5;
}

bool positionGelistet(const QString &bilpos, int standard, int bpflag, int gsformGruppe, int art)
{
    if (!passtZurPositionsart(bilpos, art))
        return false;
    // Kind 0 is not passed on: it lists what kind 1 or kind 2 would offer, limited to the leading
    // digits checked above.
    if (art == 0)
        return positionAngeboten(bilpos, standard, bpflag, gsformGruppe, 1) ||
               positionAngeboten(bilpos, standard, bpflag, gsformGruppe, 2);
    return positionAngeboten(bilpos, standard, bpflag, gsformGruppe, art);
}

Einordnung einordnen(const QString &bilpos, int darstellung)
{
    Einordnung e;
    // Values above 9 fold to 0 and therefore count as headings, so 12 is one while 9 is not.
    e.ueberschrift = (darstellung > 9 ? 0 : darstellung) < 1;
    // A number shorter than nine digits yields a null character, which matches none of the digits
    // below, so it is neither automatic nor "davon". A 7 within "171" also fails both tests and
    // leaves a normal position.
    const QChar neunte = bilpos.size() >= 9 ? bilpos[8] : QChar();
    e.automatisch =
        neunte == u'6' || neunte == u'8' || (neunte == u'7' && bilpos.mid(7, 3) != u"171"_s);
    e.davon = e.automatisch || neunte == u'9';
    e.auswaehlbar = !e.ueberschrift && !e.automatisch;
    return e;
}

std::vector<Positionsknoten> positionsbaum(datamodule::TD_C1 &c1, int gsformGruppe, int art)
{
    // The columns are read by index below, so a change to their order must be made in both places.
    // The table order matters too, because a parent is looked up only among rows already read.
    db::Rows r(c1.books(), u"SELECT BilPos, Standard, StehtUnter, Darstellung, standardDe,"
                           u" BpFlag, Name, Ebene FROM Taxonomie ORDER BY rowid"_s);
    std::vector<Positionsknoten> knoten;
    QHash<QString, int> erster;
    while (r.next()) {
        const QString bp = r.text(0);
        if (!positionGelistet(bp, r.integer(1), r.integer(5), gsformGruppe, art))
            continue;
        const int darstellung = r.integer(3);
        // The parent index is smaller than the node's own index, or -1 when the parent is filtered
        // out or comes later in the table. baumfolge builds on this.
        Positionsknoten k{bp,
                          r.text(4),
                          darstellung > 9 ? 0 : darstellung,
                          erster.value(r.text(2), -1),
                          r.text(6),
                          r.integer(7),
                          r.text(2)};
        // When a number occurs twice, both rows become nodes, but children attach to the first.
        if (!erster.contains(bp))
            erster.insert(bp, int(knoten.size()));
        knoten.push_back(std::move(k));
    }
    return knoten;
}

// Walks the tree with a stack of its own instead of recursion. With B and D under A, and C a root,
// the input A, B, C, D becomes A, B, D, C. The copies keep their parent index, which still refers
// to the input vector and not to the returned one.
std::vector<Positionsknoten> baumfolge(const std::vector<Positionsknoten> &knoten)
{
    // A parent always comes before its children, so one pass collects the children in order.
    std::vector<std::vector<int>> kinder(knoten.size());
    std::vector<int> wurzeln;
    for (int i = 0; i < int(knoten.size()); ++i)
        (knoten[size_t(i)].eltern >= 0 ? kinder[size_t(knoten[size_t(i)].eltern)] : wurzeln)
            .push_back(i);
    std::vector<Positionsknoten> folge;
    folge.reserve(knoten.size());
    // The stack is emptied from the back, so roots and children are pushed in reverse to come out
    // in table order.
    std::vector<int> stapel(wurzeln.rbegin(), wurzeln.rend());
    while (!stapel.empty()) {
        const int i = stapel.back();
        stapel.pop_back();
        folge.push_back(knoten[size_t(i)]);
        const std::vector<int> &k = kinder[size_t(i)];
        stapel.insert(stapel.end(), k.rbegin(), k.rend());
    }
    return folge;
}

} // namespace zelto::accounts
