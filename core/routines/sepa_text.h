// Transliteration of free text into the character set of SEPA payment files: the letters a–z
// and A–Z, the digits and / - ? : ( ) . , ' + and the blank. Nothing else survives.
#pragma once

#include <QString>

namespace zelto::routines {

// German umlauts and ß become "ae", "oe", "ue", "Ae", "Oe", "Ue", "ss"; "&" "u.", "$" "USD",
// "€" "EUR", "§" "Paragr."; "<", "{", "[" open and ">", "}", "]" close a parenthesis; the quotation
// mark becomes an apostrophe, "!" a point; other accented letters lose their accent ("Ð" is
// dropped); line breaks and tabs become blanks; any other character becomes a point.
QString SepaText(const QString &text);

} // namespace zelto::routines
