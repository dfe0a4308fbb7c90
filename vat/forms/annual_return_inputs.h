// What the annual VAT return takes from the VAT workbench besides the books, as plain records:
// - `Erklaerungseingaben`: the inputs of the workbench's annual tab;
// - `AnlageURWerte`: the supplement "Ergänzungen zur Anlage UR" (its edits as typed, its three
//   amounts);
// - `Paragraph15aWerte`: the supplement "Angaben zu § 15 a UStG" (its check boxes, text and six
//   amounts in the stored currency).
// The workbench owns one of each for the life of its window; the supplement dialogs edit the two
// records, the form pages and the filing documents read them. Each record belongs to one year
// (`jahr`).
#pragma once

#include <QString>

#include <array>

namespace zelto::vatforms {

struct Erklaerungseingaben {
    QString name;  // "Name des Unternehmers"
    QString firma; // "ggf. abweichender Firmenname"
    QString art;   // "Art des Unternehmens"
    QString datum; // "Datum"
    bool datumSichtbar = true;
    QString umsatzVJ; // "Umsatz VJ", as typed
    QString umsatzDJ; // "Umsatz DJ", as typed
    // Advance payments: 0 "keine", 1 "Quartal", 2 "Monat".
    int vorauszahlungen = 1;
    QString vorauszahlungssoll; // "Vorauszahlungssoll (Erstattung = neg.)"
    bool kz110 = false;         // "Kz 110 Berichtigte Erklärung"
    bool kz129 = false;         // "Kz 129 Verrechnung erwünscht"
    bool berater = false;       // "Berater soll angegeben werden"
};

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
    // "CheckBox1" to "CheckBox12" (index 1..12): 9 first use of land and buildings; 10, 11, 12
    // circumstances changed for land and buildings, other assets, assets used once; the reasons
    // 1 "Veräußerung", 2 "Lieferung i.S. des §3 Abs.1b UStG", 3 "Nutzungsänderung, und zwar",
    // 4 change of letting or of the allocation key, 5 and 6 change between own use and tax-free
    // letting, 7 "Wechsel der Besteuerungsform", 8 another change (`text`).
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

} // namespace zelto::vatforms
