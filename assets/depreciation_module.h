// `TC1`, the depreciation data module of the fixed-asset register: the register's tables, its
// dated parameters and standard accounts, the depreciation engine and the asset schedule.
//
// One instance exists while the register is open, reached through `C1`. It needs the open
// client (`datamodule::D_C1`): its tables live in the client's books ("ZELTOV23", or "MEMORY" in
// memory mode), it reads the fiscal year, the business start, the currency factors, the VAT rates
// and the E-Bilanz positions from there.
//
// The class is split over several files by topic: depreciation_module.cpp (tables, opening,
// parameters, look-ups by asset number), depreciation_engine.cpp (`AddZugang`,
// `AktualisiereAbschreibungen` and the plan look-ups), asset_schedule_module.cpp
// (`aktualisierefortschreibung`, `aktfort`, `getEAnlagenspiegel`). The plan of one asset is held
// in memory while it is worked on (asset_plan.h); the schedule rows are computed by
// asset_schedule.h. Every operation that writes rows is one transaction: a failure (db::DbError)
// leaves the register as it was.
#pragma once

#include "assets/fiscal_years.h"
#include "platform/db/table.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zelto::assets {

class Anlagenplan;
struct Anlagenstamm;
struct Planzeile;

// Kinds of `Werte` rows.
namespace wertart {
inline constexpr int Waehrung = 1;
inline constexpr int Regelsteuersatz = 2;
inline constexpr int MindestVorsteuer = 3;
inline constexpr int SofortigeAnmeldung = 4;
inline constexpr int SchwankungProzent = 5;
inline constexpr int SchwankungBetrag = 6;
inline constexpr int GwgGrenze = 7;
inline constexpr int AnteilVorsteuer = 8;
inline constexpr int AbsoluterBetrag = 9;
} // namespace wertart

// Stored units of the register per euro: the register keeps its amounts and limits in the
// client's first system currency, the mark (1,95583 a euro) for a client whose books began before
// 2002, the euro for one kept in euros from the start.
double gespeichertJeEuro();

// An acquisition or subsequent addition as `AddZugang` records it.
struct Zugang {
    // Acquisition: the start rule 0 to 3 (from the date, its month, its half of the fiscal
    // year, its fiscal year); 10: a subsequent addition.
    int art = 0;
    int termin = 0;
    // Acquisition: the useful life in months; addition: its change (0 = none).
    int nutzungsdauer = 0;
    double betrag = 0;
    double davonVSt = 0; // capitalised non-deductible input tax contained in the amount
    int verfahren = 0;   // method (acquisition)
    double vorsteuer = 0;
    double davonNA = 0;
    int nutzBeginn = 0; // start of use for the input-tax correction
    int wgart = 0;      // asset kind (acquisition)
    int bauantrag = 0;  // building application (acquisition of a building)
    int fertig = 0;     // construction date (acquisition of a building)
    double restwert = 0;
};

// One position of the E-Bilanz asset schedule; amounts absolute, in the statement's currency.
struct TEAnlagespiegelRec {
    QString bp;
    double ah_beg = 0, ah_zug = 0, ah_abg = 0, ah_umb = 0, ah_end = 0;
    double ab_beg = 0, ab_zug = 0, ab_abg = 0, ab_umb = 0, ab_end = 0;
    double bw_beg = 0, bw_end = 0;
    double zuschr = 0, abdj = 0, abdj_plan = 0, abdj_ausserplan = 0, abdj_sonder = 0;
    double abdj_7g = 0, abdj_6b = 0;
    // "bp;" and the 19 amounts with two decimals and a point, each followed by ";".
    QString zeile() const;
};

class TC1 {
public:
    // Puts the tables on the client's books and opens the register (`openall`). Throws
    // db::DbError with a German message naming the table when a table cannot be opened or
    // created; the module is then not usable.
    TC1();
    // Runs `closeall`; clears `C1` when it names this module.
    ~TC1();
    TC1(const TC1 &) = delete;
    TC1 &operator=(const TC1 &) = delete;

    // Opens every table in the module's order, creating a missing one with its indexes (`Werte`
    // with its first rows); `ABSCHTAB` is loaded again from the reference file (empty when there
    // is none). A table that exists but cannot be opened is never created anew: the opening stops
    // with a message naming it. Afterwards `AnlK` is upgraded (E-Bilanz position, start rule of
    // land) and `Werte` completed.
    void openall();
    void closeall();
    db::Database &books() const;

    db::Table AnlK;
    db::Table AnlPlan;
    db::Table Anlp15a;
    db::Table AnlSpieg;
    db::Table Werte;
    db::Table DPN;
    db::Table ABSCHTAB;
    db::Table KALK;
    db::Table zuatemp;

    // Parameters. `getwert`: the value of kind `art` valid at `dat` (`WertA` for "A", else
    // `WertB`); kind 2 is the ledger's standard VAT rate of that month; 0 when none is valid.
    double getwert(int dat, int art, const QString &welchen = QStringLiteral("A"));
    // The standard account of kind 10 to 23 (first row of the kind, rounded); 0 when none.
    int getstandardkonto(int art);
    void setstandardkonto(int art, int wert);
    // The ledger account a plan row of kind `art` of asset `kto` is posted to; 0 when the asset
    // does not exist or no account applies (1000000 for disposals: the asset's own account).
    int getkonto(int kto, int art);
    QString getks(int kto);
    // The acquisition date; today when the asset does not exist.
    int getahdatum(int kto);
    // The German label of an E-Bilanz position; "???" when unknown.
    QString getebpname(const QString &bp);
    // The next asset number not in use from `start` upward or downward (0: from the first asset,
    // 1 in an empty register); downward a search reaching 0 returns `start`.
    int nextfree(bool up, int start);

    // Fiscal years of the client.
    Wirtschaftsjahre wirtschaftsjahre() const;
    int ErsterTagDesJahres(int dat) const { return wirtschaftsjahre().ErsterTagDesJahres(dat); }
    int LetzterTagDesJahres(int dat) const { return wirtschaftsjahre().LetzterTagDesJahres(dat); }
    int ErsterTagDesHalbjahres(int dat) const
    {
        return wirtschaftsjahre().ErsterTagDesHalbjahres(dat);
    }
    int whichgsj(int dat) const { return wirtschaftsjahre().whichgsj(dat); }
    int monatebisjahresende(int dat) const { return wirtschaftsjahre().monatebisjahresende(dat); }

    // The engine. `AddZugang` records an acquisition or addition with its parameter rows, then
    // rebuilds the schedule and recomputes the depreciation; `index` names the movement row to
    // rewrite (0: a new addition, or the acquisition row of an acquisition). Returns the row
    // number of the movement row; 0 when nothing was recorded (an addition dated before the
    // acquisition is refused with a message).
    int AddZugang(int kto, const Zugang &z, int index);
    // Recomputes the planned depreciation rows (kinds 21 to 24) of the asset; returns the
    // depreciation of the months whose last day lies in `ab`..`bis` (negative), 1.0 when the
    // asset follows an individual plan in that window, 0 without a plan.
    double AktualisiereAbschreibungen(int kto, int ab, int bis);
    bool PlanExists(int kto);
    int PlanFirstZugang(int kto);
    double GetVorsteuer(int kto);
    int GetP15AWert(int kto, int indexdummy);
    int GetNutzBeginn(int kto);
    double PlanAktuellerRestwert(int kto, int termin, int art);

    // The schedule: `aktualisierefortschreibung` normalises the plan of the asset and rebuilds
    // its `AnlSpieg` rows; `aktfort` carries every asset forward once a calendar year (setting 7
    // holds the year of the last run); `getEAnlagenspiegel` fills `sl` with one line per E-Bilanz
    // position of schedule year `jahr` (only the opening values with `EB`).
    void aktualisierefortschreibung(int kto);
    void aktfort(int nr);
    bool getEAnlagenspiegel(int jahr, QStringList &sl, bool EB);
    std::vector<TEAnlagespiegelRec> eAnlagenspiegel(int jahr, bool EB);

    // Events after the acquisition. Each runs with its chain in one transaction: the later
    // additions and disposals are recorded anew (all of them, in plan order) and the input-tax
    // correction is rebuilt. `index` names the event row to rewrite (0: a new one); the result is
    // the event's row number, 0 when nothing was recorded.
    // Disposal (30), partial disposal (31) and extraordinary wear (32) with the share leaving in
    // percent; write-down (33), special depreciation (34) and write-up (35) with the amount;
    // `ANDplusminus` changes the useful life from the next month, `nbemtermin` the date after
    // which the new depreciation base applies, `AP15A` the deductible percentage afterwards.
    int addabgang(int kto, int AArt, int ATermin, double AProzent, int AP15A, int ANDplusminus,
                  int index, int nbemtermin);
    int addnnd(int kto, int ATermin, int ANDplusminus, int index);
    // Change to the straight-line method.
    int addverfahren(int kto, int ATermin, int index);
    // Change of the deductible use to `AP15A` percent.
    int addnutzung(int kto, int ATermin, int AP15A, int index);
    // An acquisition (the asset's master saved) or an addition (`z.art` 10) with the later events
    // recorded anew; rows that come to lie before the start of depreciation are deleted.
    int zugangMitFolgen(int kto, const Zugang &z, int index);
    // Deletes the event row and the rows its `Zus` names, then records the later events anew.
    void loescheereignis(int kto, int Termin, int art, int indexdummy);
    // The later additions and disposals (kinds 11, 30 to 35) after (`abtermin`, `abArt`,
    // `abindex`) in plan order, the row `abindex` itself left out.
    std::vector<int> getkorrlist(int kto, int abtermin, int abArt, int abindex);
    // Records the addition or disposal `z` anew (other kinds stay as they are).
    void LoeschenUndNeu(int kto, int z);
    // Every plan rebuilt from the asset master (later events are lost). One transaction.
    void makeanlplan();
    // The amount of the plan row with that number; 0 when there is none.
    double getahwert(int index);

    // Input-tax corrections of asset `kto` (0: of every asset), imputed depreciation (one row per
    // asset and month with `detailiert`, else per account kind and month), the schedule smoothed
    // after a currency changeover, the document numbers of posting batch `nr` closed up after
    // document `ab` was removed. Each one transaction.
    void makep15a(int kto);
    void makekalk(bool detailiert);
    void glaetten();
    void DPNnumerieren(int nr, int ab);

private:
    void tabelleOeffnen(db::Table &table);
    void anlkNachOeffnen();
    void werteErgaenzen();
    void abschtabLaden();
    // The engine's steps on a plan held in memory (depreciation_engine.cpp).
    int zugangEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, const Zugang &z, int index);
    double abschreibungenBerechnen(Anlagenplan &plan, const Anlagenstamm &anlage, int ab, int bis);
    void spiegelNeu(Anlagenplan &plan, const Anlagenstamm &anlage, bool schreiben);
    // Events on a plan held in memory (asset_events.cpp).
    int ereignisVorbereiten(Anlagenplan &plan, int termin, int art, int index, QString &zus);
    int ereignisSchreiben(Anlagenplan &plan, int nummer, Planzeile zeile);
    double jahresabschreibung(const Anlagenplan &plan, int termin) const;
    double abgelaufenerAnteil(int termin) const;
    int abgangEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int art, int termin,
                        double prozent, int p15a, int ndPlusMinus, int index, int nbemtermin);
    int nutzungsdauerEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin,
                               int ndPlusMinus, int index);
    int verfahrenEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin, int index);
    int nutzungEintragen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin, int p15a,
                         int index);
    void ereignisEntfernen(Anlagenplan &plan, const Anlagenstamm &anlage, int termin, int art,
                           int indexdummy);
    std::vector<int> korrekturliste(const Anlagenplan &plan, int abtermin, int abArt,
                                    int abindex) const;
    void neuErfassen(Anlagenplan &plan, const Anlagenstamm &anlage, int nummer);
    int ereignisKette(int kto, int termin, int art, int index,
                      const std::function<int(Anlagenplan &, const Anlagenstamm &)> &eintragen);
    // The input-tax corrections of the plan's asset (input_tax_corrections.cpp).
    void p15aNeu(const Anlagenplan &plan);
};

// The open register's depreciation data module; empty while the register is closed.
inline TC1 *C1 = nullptr;

} // namespace zelto::assets
