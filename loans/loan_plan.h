// `TD_N3`, the loan plan module: the loan register's tables and the planning of one loan.
//
// For every ledger account of kind 4 the register keeps the terms (`DK`), the disbursements
// (`DKAUSZ`), the interest rates from a date on (`DKZINSEN`) and the special repayments
// (`DKTILG`). From them `MakePlan` computes three results, always rebuilt and never edited: the
// interest and repayment plan (`DKZiTi`, which the year-end statements read), the payment plan
// (`DKZAHL`) and the totals per fiscal year (`DKBelast`). The register posts nothing to the
// journal.
//
// The plan walks the loan day by day from its first disbursement: each day's balance earns the
// day's interest at the rate of the day, by actual days over 365 (a disbursement earning from its
// own day) or by 30 days a month over 360 (a whole month 30 days, the 31st none, a disbursement
// earning from the day after it); a repayment leaves the balance after its day's interest. An
// interest date of the interest rhythm gets a plan row with the interest accrued since the previous
// one and the repayment of the day; a repayment date without interest gets a row of its own, and so
// does a special repayment. A repayment never exceeds the balance. The plan ends the day the
// balance is repaid, at the latest 36,500 days after the first disbursement. With prepayments the
// payment plan spreads each interest and regular repayment over the starts of the prepayment
// periods before it falls due.
//
// The module is created with the loan window and freed with it, or for a moment by the journal
// data module; its tables are created when missing. A loan is replanned whole or not at all
// (`planen`: one transaction); a loan without disbursements has no plan.
#pragma once

#include "platform/db/table.h"

#include <QString>

#include <vector>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::loans {

// The terms of one loan, as the `DK` row holds them (or as the user is editing them).
struct Konditionen {
    int konto = 0;
    double summe = 0;
    double disagio = 0; // percent of `summe`, charged with the first disbursement
    bool zinsen30 = true;
    int zinsenAb = 0;        // first interest date; the interest rhythm counts from it
    QString zinstermine;     // "M", "V", "H", "J"
    QString tilgung;         // "A" annuity, "G" equal rates, "U" irregular, "E" one sum, "K" none
    QString tilgungstermine; // as `zinstermine`, or "K" none
    double betrag1Tilgung = 0;
    int tilgungAb = 0;
    double betragTilgung = 0; // for "A" the annuity: interest and repayment together
    QString vorauszahlungen;  // "K" none, "M", "V", "H": at the starts of these periods

    // The terms of the current row of a data set over `DK`.
    static Konditionen aus(const db::DataSet &dk);
};

class TD_N3 {
public:
    // Opens the loan tables of the open client, creating those that are missing.
    explicit TD_N3(datamodule::TD_C1 &c1);
    ~TD_N3();
    TD_N3(const TD_N3 &) = delete;
    TD_N3 &operator=(const TD_N3 &) = delete;

    db::Table DK;
    db::Table DKAUSZ;
    db::Table DKZINSEN;
    db::Table DKTILG;
    db::Table DKZAHL;
    db::Table DKBelast;

    // Replaces the plan of the loan in one transaction: `KillPlan`, then `MakePlan`.
    void planen(const Konditionen &k);
    // Rebuilds the loan's `DKZiTi`, `DKZAHL` and `DKBelast` rows from the terms and its input
    // rows; a loan without disbursements changes nothing. Its old plan rows go first, so a plan
    // is never counted twice. Always 0.
    int MakePlan(const Konditionen &k);
    // Deletes the loan's `DKZiTi` rows.
    bool KillPlan(int konto);
    // The date of the loan's first disbursement (in the order written); 0 without one.
    int GetErsteAusz(int konto);
    // The rate in force at `dat` (the latest `DKZINSEN` row not after it); 0 without one.
    double GetZinssatz(int konto, int dat);
    // The sums of the loan's disbursements and special repayments dated `dat`.
    double Auszahlungen(int konto, int dat);
    double Tilgungen(int konto, int dat);
    // Empties every loan table but the plan.
    void alleweg();

private:
    // The rows of one loan in one of the input tables, by date: rates one entry a row,
    // disbursements and special repayments one entry a date with the date's sum. Filled on first
    // use for a loan and kept while nothing was written to the books.
    struct Eintrag {
        int termin = 0;
        double wert = 0;
    };
    struct Cache {
        int konto = 0;
        quint64 stand = 0;
        std::vector<Eintrag> eintraege;
    };
    const std::vector<Eintrag> &eintraege(Cache &cache, const QString &tabelle, const QString &feld,
                                          bool jeTermin, int konto);
    static double amTag(const std::vector<Eintrag> &e, int dat);

    datamodule::TD_C1 &m_c1;
    Cache m_zinssatz;
    Cache m_auszahlungen;
    Cache m_tilgungen;
};

} // namespace zelto::loans
