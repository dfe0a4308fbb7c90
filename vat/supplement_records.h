// The values of the two supplement dialogs of the annual VAT return as plain records, so that
// the sums, the form pages and the document builders read them without a window:
// - `AnlageURWerte`: "Ergänzungen zur Anlage UR" (its edits as typed, its three amounts);
// - `Paragraph15aWerte`: "Angaben zu § 15 a UStG" (its check boxes, text and six amounts in the
//   stored currency).
// The VAT workbench owns one of each for the life of its window; the dialogs edit them. Each
// belongs to one year (`jahr`).
#pragma once

#include <QString>

#include <array>

namespace zelto::vatforms {
class FormFigures;
}

namespace zelto::vat {

struct AnlageURWerte {
    int jahr = 0;
    // The edits "Edit1" to "Edit10" of the dialog (index 1..10) as shown and typed.
    std::array<QString, 11> edit{};
    // Whole currency units from `Edit10`, `Edit4`, `Edit3`.
    float e10 = 0;
    float e4 = 0;
    float e3 = 0;
};

struct Paragraph15aWerte {
    int jahr = 0;
    // "CheckBox1" to "CheckBox12" (index 1..12).
    std::array<bool, 13> checkBox{};
    // "Edit1", the other change described.
    QString text;
    // Amount edits "Edit2" to "Edit7" as shown.
    std::array<QString, 8> edit{};
    // Subsequently deductible / to be repaid: land and buildings, other assets, assets used once.
    double naI = 0;
    double zuI = 0;
    double naM = 0;
    double zuM = 0;
    double naEM = 0;
    double zuEM = 0;
};

// A whole number of the text, 0 when the text is no whole number (the amounts of the Anlage UR).
float ganzzahlwert(const QString &text);

// The reset of the §15a values for `jahr`: text empty, amount edits "0,00", amounts 0, every box
// unchecked.
void p15azuruecksetzen(Paragraph15aWerte &werte, int jahr);

// The prefill of the Anlage UR values for `jahr`: paragraph edits 1, 6, 7, 9 empty; `Edit5`,
// `Edit2`, `Edit8` the bases of keys 10, 14 and 68 over all slots (German number text); `Edit10`,
// `Edit4`, `Edit3` "0" and their amounts 0.
void anlageURvorbelegen(AnlageURWerte &werte, int jahr, const vatforms::FormFigures &figures);

} // namespace zelto::vat
