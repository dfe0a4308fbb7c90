// How the cost-type by cost-centre evaluation reads the cost-object text of a journal row
// (`J.Erfolgsrechnung`): the A section names cost types, the S section cost centres, each with up
// to ten entries of a number 0 to 255 and a whole percentage ("A1(30)2(70)S5").
//
// The matrix and its detail list both read the text here, so that a list always adds up to the
// cell it was opened from. The rules, per section:
//   - the section is everything after the first occurrence of its letter (either case); a text
//     without the letter reads as number 0 at 100 %, a letter at the very end as well;
//   - "n(p)" is an entry; the number wraps modulo 256, an unreadable percentage is 0;
//   - one bare number as the first entry is that number at 100 % ("A5");
//   - the last entry takes what the entries before it leave of 100 %, whatever it says itself
//     ("A1(30)2(50)" gives 1: 30, 2: 70; "A1(60)2(60)" gives 1: 60, 2: 40);
//   - any other character ends the section: outside the parentheses the rule above still
//     applies ("A1(50) 2(50)" gives 1: 100); inside them after digits of a percentage those digits
//     are the last entry's percentage and nothing is added ("A1(33,5)" gives 1: 33, 67 % are not
//     distributed);
//   - entries after the tenth are not read.
#pragma once

#include <QList>
#include <QString>

namespace zelto::statements {

struct KaksEintrag {
    int nummer = 0;
    int prozent = 0;
    bool operator==(const KaksEintrag &) const = default;
};

// The entries of both sections, in the order written; never empty.
struct KaksAufteilung {
    QList<KaksEintrag> arten;
    QList<KaksEintrag> stellen;
};

// The highest number of cost types and cost centres (0 to 255) and the entries a section holds.
inline constexpr int kaksAnzahl = 256;
inline constexpr int kaksEintraege = 10;

KaksAufteilung kaksaufteilung(const QString &text);

// What the text gives of `betrag` to cost type `ka` and cost centre `ks` (-1: any): the sum of
// percentage of the type × `betrag` × percentage of the centre / 10000 over the matching pairs,
// cost-type entries at 0 % left out. The matrix adds each pair into its cell by the same rule.
double kaksanteil(const KaksAufteilung &aufteilung, int ka, int ks, double betrag);

// One pair's share, computed in the one order both the matrix and the list use.
inline double kaksprodukt(int artProzent, double betrag, int stellenProzent)
{
    return artProzent * betrag * stellenProzent / 10000.0;
}

} // namespace zelto::statements
