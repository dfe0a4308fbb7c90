// The cost-type by cost-centre matrix (`Tmatrix`): 257 × 257 amounts, row = cost type 0 to 255,
// column = cost centre 0 to 255, row and column 256 the totals. One block, allocated once by its
// owner (the window) and cleared by every evaluation.
//
// `matrixberechnen` adds the net amount of every counted booking of the period (cost_bookings.h)
// in the display currency, split by its cost-object text (cost_object_split.h): expenses count
// positive, revenues negative. The totals are sums of the cells rounded to cents, so a total
// always equals what the cells show; the grand total is the sum of the row totals. A cost type
// (cost centre) is used when any of its cells is not exactly 0.
//
// What the cells leave out is kept beside them as "ohne Zuordnung": the rows without a cost-object
// text (the year-end closing's transfers to 9999 aside) and what a text does not distribute of its
// row (percentages below 100). The grand total and that amount make the period's result.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::statements {

class Kostenmatrix {
public:
    // The row and column of the totals.
    static constexpr int gesamt = 256;
    static constexpr int groesse = 257;

    Kostenmatrix();

    double wert(int ka, int ks) const { return zellen_[std::size_t(ka) * groesse + ks]; }
    void addieren(int ka, int ks, double betrag)
    {
        zellen_[std::size_t(ka) * groesse + ks] += betrag;
    }

    // Every cell 0, nothing used, nothing left without an assignment.
    void leeren();
    void ohneZuordnungAddieren(double betrag) { ohneZuordnung_ += betrag; }
    // Rounded to cents; expenses positive, revenues negative as the cells.
    double ohneZuordnung() const;
    // The grand total with what is left without an assignment: the period's result.
    double ergebnis() const { return wert(gesamt, gesamt) + ohneZuordnung(); }
    // The totals and the used lists from the cells 0 to 255.
    void summieren();

    // The used numbers in ascending order.
    const QList<int> &usedka() const { return usedka_; }
    const QList<int> &usedks() const { return usedks_; }
    // Their counts plus one for the totals line (column).
    int kacount() const { return int(usedka_.size()) + 1; }
    int kscount() const { return int(usedks_.size()) + 1; }

private:
    std::vector<double> zellen_;
    double ohneZuordnung_ = 0;
    QList<int> usedka_;
    QList<int> usedks_;
};

// The names of the used numbers: cost types by setting 500 + i, cost centres by 200 + i with
// their short and long names; "nicht benannt" for a number without a name.
struct Kostennamen {
    QHash<int, QString> arten;
    QHash<int, QString> stellenKurz;
    QHash<int, QString> stellenLang;

    static Kostennamen lesen(datamodule::TD_C1 &c1, const Kostenmatrix &matrix);
};

// Clears `matrix` and fills it from the bookings of `von`..`bis` (day numbers), the amounts times
// `waehrungsfaktor`.
void matrixberechnen(datamodule::TD_C1 &c1, Kostenmatrix &matrix, int von, int bis,
                     double waehrungsfaktor);

// The period of an evaluation from the texts of its two edits: a text that is no date gives the
// start of the open fiscal year (from) or today (to).
struct Kostenzeitraum {
    int von = 0;
    int bis = 0;
};
Kostenzeitraum kostenzeitraum(datamodule::TD_C1 &c1, const QString &vonText,
                              const QString &bisText);

} // namespace zelto::statements
