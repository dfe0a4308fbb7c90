// The change log of a journal row (`J.Data`): every change of a posted row appends two lines,
// "[O<date>]<the row before>" and "[S<date>]<the reversal posted for it>", each ended by a line
// feed. A record text is 18 fields, each followed by ";".
//
// Numbers are written and read in the fixed German form (comma decimals) whatever the process
// locale, so a log written anywhere reads back anywhere. Texts are written unescaped: a ";" or a
// marker inside the cost-object text or the comment reads back as a separator or marker.
#pragma once

#include "core/datamodule/journal_row.h"

#include <QString>

#include <optional>

namespace zelto::datamodule {

// The record text of `js`.
QString protokolltext(const TJournalsatz &js);
// The two lines logged for a change on day `datum`: the row before it and its reversal.
QString protokolleintrag(const TJournalsatz &alt, const TJournalsatz &umkehrung, int datum);
// Field `n` of the last record in `s`; 0 gives the text of `s` through its first "]" (a line's
// marker and date). Empty when there is no marker, no "]" after it, or the field is empty or not
// ended by ";".
QString protokollfeld(const QString &s, int n);
// Net, gross and tax amount of the last "[O" record in `s`; all three 0 when there is none or
// one of them is not a number.
void protokollbetraege(const QString &s, double &netto, double &brutto, double &steuer);
// Field `n` (from 1) of the last "[O" record in `s`; none when there is no such record or it does
// not hold exactly its 18 fields (a ";" inside one of its texts).
std::optional<QString> protokollaltfeld(const QString &s, int n);

} // namespace zelto::datamodule
