// The date edits of the windows with a period (account lists, account sheets, statements): a
// typed "," becomes ".", and a text that is no date is reported in the one German message they
// share.
#pragma once

#include <QString>

#include <optional>

class QLineEdit;

namespace zelto::coreui {

// From now on a "," typed into `edit` becomes ".".
void kommaAlsPunkt(QLineEdit *edit);

// The message for a date text that cannot be read.
QString keinDatumText(const QString &text);

// The day number of the text; none when it is no date.
std::optional<int> datumAusText(const QString &text);

// The edit's date; none after the error message for a text that is no date.
std::optional<int> datumLesen(const QLineEdit &edit);

} // namespace zelto::coreui
