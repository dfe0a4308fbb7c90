// The texts of the journal query's fields as the journal window shows them: amounts times the
// display currency's factor, the document number without its leading blanks, the VAT rate in
// percent ("LE " before a negative rate, "entfällt" for no rate on a row whose accounts carry no
// VAT). The window asks for the rows on screen only.
#pragma once

#include <QString>

namespace zelto::accounts {

// An amount times `faktor`: a tiny one (not 0, up to 0.009) with five decimals, otherwise as an
// amount text;
// "Fehler" when it is no number.
QString journalbetragText(double betrag, double faktor);
QString journalbelegText(const QString &beleg);
// `ohneUstArt`: the row's account pair has no VAT type (checked only for a rate of 0).
QString journalsatzText(double satz, bool ohneUstArt);

} // namespace zelto::accounts
