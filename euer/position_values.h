// The cash-basis position values of one Anlage EÜR year, as the statement engine left them in
// `BIL`: the year's value (`Summe`) and the previous year's (`Vergleich`) per position, in the
// books' currency with debit positive (income and deposits negative, expenses and withdrawals
// positive). Sign rules and the currency factor belong to the reader.
#pragma once

#include <QHash>

#include <utility>

namespace zelto::db {
class Database;
}

namespace zelto::euer {

class Positionswerte {
public:
    // Reads every row of `BIL` of the books.
    static Positionswerte lesen(db::Database &books);

    // 0 for a position without a row.
    double getbilsumme(int position) const { return werte_.value(position).first; }
    double getbilvergleich(int position) const { return werte_.value(position).second; }

    // Tests and prints without books: sets one position.
    void setzen(int position, double summe, double vergleich = 0)
    {
        werte_.insert(position, {summe, vergleich});
    }

private:
    QHash<int, std::pair<double, double>> werte_;
};

} // namespace zelto::euer
