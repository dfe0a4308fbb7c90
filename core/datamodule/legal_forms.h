// The legal-form codes of a client: the three-digit code stored in the settings (`getgsform`),
// the entry the legal-form dialog offers for it, the entry of the fiscal-year settings' list, the
// text printed for it in the E-Bilanz, and its group (1 sole traders, 2 partnerships, 3
// corporations, 4 association), by which the chart admits accounts, the E-Bilanz chooses its
// positions and facts, and the closing and the statements treat the capital.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zelto::datamodule {

struct Rechtsform {
    int code = 0;
    // The dialog's entry ("100 Einzelunternehmen"); empty for the codes of cash-basis sole
    // traders, which the dialog does not offer.
    QString eintrag;
    // The text printed for the code ("EUN Einzelunternehmen").
    QString druck;
    // The entry of the fiscal-year settings' list ("100 Einzelunternehmen (Bilanz)"), spelled as
    // that list has always shown it.
    QString einstellung;
    int gruppe() const;
};

// The group of a legal-form code: the hundreds digit, except for the partnership limited by
// shares (213, KGaA), which is a corporation (§ 278 AktG, § 1 (1) Nr. 1 KStG) although its code
// lies among the partnerships. Every place that tells sole traders, partnerships, corporations
// and associations apart asks this, never the code's digits.
int rechtsformgruppe(int code);

// Every code in ascending order.
const std::vector<Rechtsform> &rechtsformen();
// The code's row; none for an unknown code.
const Rechtsform *rechtsform(int code);
// The dialog's entries of a group (1 to 4) in code order, the KGaA after the corporations' own
// codes.
std::vector<const Rechtsform *> rechtsformenDerGruppe(int gruppe);
// The entries of the fiscal-year settings' list, every code in ascending order.
QStringList einstellungsliste();
// The group names of the legal-form dialog: "Einzelunternehmen", "Personengesellschaft",
// "Körperschaft", "eingetragener Verein".
const std::vector<QString> &rechtsformgruppen();

} // namespace zelto::datamodule
