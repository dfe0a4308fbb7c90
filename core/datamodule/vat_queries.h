// The asking seam of the tax-key rules: the four VAT query dialogs as questions.
//
// `TD_C1.getStSchl` asks through the installed `VatQueries`; the program installs the real
// dialogs of core_ui at start-up, tests a scripted stand-in. Each question returns what the
// dialog holds when it is closed, however it was closed; the rules turn that into a key. The
// default values of the answers are the dialogs' opening state.
#pragma once

#include <QString>

#include <optional>

namespace zelto::datamodule {

// "Nachfrage zum innergemeinschaftlichen Erwerb" (`TD_C2`).
struct ErwerbAntwort {
    // 0 the acquisition ("Umsatzsteuer auf diesen innergemeinschaftlichen Erwerb:"), 1 the
    // service of an EU business ("Umsatzsteuer für diese sonstige Leistung eines EU Untern.").
    int option = 0;
    // The rate fields in percent as typed (`Edit1`, `Edit2`); empty means not a number.
    QString satzErwerb = {};
    QString satzLeistung = {};
    bool vorsteuerErwerb = true;
    bool dreiecksgeschaeft = false;
    bool vorsteuerLeistung = true;
};

// "Nachfrage zu einem Erwerb" (`TD_C10`), a reverse-charge acquisition.
struct Erwerb13bAntwort {
    // `RadioGroup2`: 0 an acquisition or service under §13b, 1 new vehicles from a supplier
    // without VAT ID, 2 another acquisition without deduction; -1 none.
    int art = 0;
    // `Edit1`, the rate in percent as typed.
    QString satz = {};
    // `RadioGroup1`: the paragraph group 0 to 3; -1 none.
    int absatz = 2;
    // `CheckBox1`: input tax is deducted.
    bool vorsteuer = true;
    // "Abbrechen": nothing is booked, the user returns to the row.
    bool abgebrochen = false;
};

// The tax key of a booking whose VAT question the user cancelled: the row is not stored.
inline constexpr int schlNachfrageAbgebrochen = -9;

class VatQueries {
public:
    virtual ~VatQueries() = default;
    // `TD_C2`; its rate fields open with `standardsatz` (a fraction) in percent.
    virtual ErwerbAntwort innergemeinschaftlicherErwerb(double standardsatz) = 0;
    // `TD_C10`; its rate field opens with `standardsatz` in percent.
    virtual Erwerb13bAntwort erwerb13b(double standardsatz) = 0;
    // `TD_C4` and `TD_C5`, "Nachfrage zu einem steuerfreien Umsatz": the index of the answer
    // chosen (from 0; the first is preselected), -1 for none.
    virtual int steuerfreierUmsatz() = 0;
    virtual int steuerfreieEuLieferung() = 0;
};

// Installs the implementation that answers from now on; the caller keeps ownership.
void setVatQueries(VatQueries *queries);
VatQueries &vatQueries();

// A rate fraction as the percent text of a rate field: German, as short as exact ("19", "5,5").
QString prozenttext(double satz);
// The fraction of a percent text ("19" → 0.19); none when it is not a number.
std::optional<double> prozentsatz(const QString &text);

} // namespace zelto::datamodule
