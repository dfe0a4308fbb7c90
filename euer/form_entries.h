// What the user types into the Anlage EÜR dialog, as typed: the descriptive entries and the
// amounts of the numbered form fields (Kz) that the books cannot supply. The form print, the
// asset-list page and the ELSTER document read them from here.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace zelto::euer {

// A typed amount: a German number with or without thousands points ("12.500,00" is 12500); a
// text that is no number, and an empty one, count 0.
double eingabebetrag(const QString &text);
// Whether the text is empty or an amount `eingabebetrag` reads.
bool istBetrag(const QString &text);
// The message for a field left with a text that is no amount.
QString keinBetragMeldung(const QString &text);

// The items of "Zuordnung", in their order; the item index is what is kept.
const QStringList &zuordnungen();

// The Kz fields without a number of their own.
inline constexpr int kzVeraeusserungsgewinn = -1; // "Veräußerungsgewinn/ -verlust (-)"
inline constexpr int kzVorjahresentnahmen = -2;   // cumulated over/under-withdrawals (until 2013)

struct Euereingaben {
    QString name;
    QString vorname;
    QString artDesBetriebs;
    // Item index of "Zuordnung" (0 to 8), -1 for none.
    int zuordnung = 2;
    bool betriebsaufgabe = false;
    bool grundstuecksverkaeufe = false;
    // The amount fields by Kz number (171, 162, 240 ... 151, 325, 335, 405, 600 ... 606, and the
    // two above), as typed.
    QMap<int, QString> kz;

    QString text(int nummer) const { return kz.value(nummer); }
    double betrag(int nummer) const { return eingabebetrag(kz.value(nummer)); }
    // The first character of the chosen "Zuordnung" item ("3" for "3 Gewerbebetrieb ..."),
    // empty for none.
    QString zuordnungsziffer() const;
};

} // namespace zelto::euer
