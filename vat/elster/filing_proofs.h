// The proofs of real ELSTER filings in the client's table `FATexte`: appending them, the filter
// of the proof list, and a proof written out as a file of the program folder to be opened.
//
// `Beleg` holds the proof's bytes exactly (a protocol as UTF-8 text, a PDF as it is). Opening a
// proof is guarded because a client file may come from elsewhere: its `Name` is reduced to a
// plain file name (no folder part, no ".."), only ".txt" and ".pdf" files are written and opened,
// never over the program's own bank-code files, and the file is written under a temporary name
// and renamed.
#pragma once

#include <QByteArray>
#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::elster {

// Kinds of filing (`Art`) and of proof (`BelegArt`).
inline constexpr int nachweisBilanz = 1;
inline constexpr int nachweisUmsatzsteuer = 3;
inline constexpr int belegProtokoll = 1;
inline constexpr int belegVisualisierung = 3;

// Appends a proof dated today.
void nachweisAnhaengen(datamodule::TD_C1 &c1, int art, const QString &name, int belegart,
                       const QByteArray &beleg);

// The filter of the proof list: "Art in (1)", "Art in (3)", "Art in (1,3)"; empty for neither.
QString nachweisfilter(bool bilanz, bool umsatzsteuer);

// The file a proof named `name` is written to in the program folder; empty when the name is
// refused, with the German reason in `fehler`.
QString nachweisdatei(const QString &name, QString &fehler);

// Writes the proof into the program folder under its name (an existing file replaced) and opens
// it with the desktop's program. False with a German message when refused or failed; nothing is
// opened then.
bool nachweisOeffnen(const QString &name, const QByteArray &beleg, QString &fehler);

} // namespace zelto::elster
