// The texts the register shows for its stored codes (asset kind, method, start rule, balance
// position, plan-row kind, event kind) and the codes they are entered back as. The asset card
// print and the tax-audit export use the first three as well.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::assets {

// "Geringwertiges Wirtschaftsgut" … "Geringwertiges WG (Sammelposten)" for 0 to 10; empty else.
QString wgartstr(int art);
// "Keine" … "Individueller Plan" for 0 to 5; "Keine" else.
QString abschrstr(int art);
// "---", "Monatsbeginn", "Beginn des Halbjahres", "Jahresbeginn" for 0 to 3; "---" else.
QString beginnstr(int art);
// The balance-sheet positions 1 to 19; empty for 0 and any other number.
QString bilposstr(int bilpos);
// The kind of a plan row ("Anschaffung/Herstellung", "planm. lineare Abschr.", …); empty for
// parameter rows and unknown kinds.
QString planartstr(int art);
// The events of the movement dialog, 1 to 9; empty else.
QString ereignisartstr(int art);

// The lists of the texts in code order, for choice boxes.
QStringList wgarttexte();
QStringList abschrtexte();
QStringList beginntexte();
QStringList bilpostexte(); // 0 to 19, 0 empty

// The code of a text (compared exactly); 0 for a text of none of them.
int wgartAusText(const QString &text);
int abschrAusText(const QString &text);
int beginnAusText(const QString &text);
int bilposAusText(const QString &text);
// -1 for a text of none of the events.
int ereignisartAusText(const QString &text);

// The useful life (months) as whole years; 1000 months is "---".
QString nutzungsdauertext(int monate);
// The months of an entered useful life: "---" is 1000, whole years times 12, and 33 years
// (the statutory 3 % of a building) 400 months; none for a text that is no whole number.
std::optional<int> nutzungsdauerAusText(const QString &text);
// A schedule year; a fiscal year not starting in January (12023) is "2023/2024".
QString spiegeljahrtext(int jahr);

} // namespace zelto::assets
