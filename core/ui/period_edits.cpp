/*
 * Turns typed text into a day number in small steps: datumLesen asks datumAusText, which turns the
 * parser's exception into an empty result, and shows the message when no date came back.
 */
#include "core/ui/period_edits.h"

#include "core/routines/dates.h"
#include "platform/ui/message_box.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

void kommaAlsPunkt(QLineEdit *edit)
{
    // textEdited fires for typing but not for setText, so the replacement below does not call this
    // handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (!text.contains(u','))
            return;
        // setText moves the cursor to the end; one character replaces one, so the old position
        // still fits.
        const int pos = edit->cursorPosition();
        edit->setText(QString(text).replace(u',', u'.'));
        edit->setCursorPosition(pos);
    });
}

QString keinDatumText(const QString &text)
{
    return u"\""_s + text +
           u"\" ist kein gültiges Datum. Verwenden Sie das unter Windows "
           u"(Ländereinstellungen) festgelegte Datumsformat!"_s;
}

std::optional<int> datumAusText(const QString &text)
{
    try {
        return routines::textdatum(text);
    } catch (const routines::DateError &) {
        return std::nullopt;
    }
}

std::optional<int> datumLesen(const QLineEdit &edit)
{
    const std::optional<int> datum = datumAusText(edit.text());
    if (!datum)
        ui::showError(keinDatumText(edit.text()));
    return datum;
}

} // namespace zelto::coreui
