// Text macros typed into the comment cell of the journal: a letter between blanks, followed by a
// blank, is replaced by the text stored for that letter ("Miete M " becomes "Miete Monatsmiete "
// when M stands for "Monatsmiete"). Upper- and lower-case letters have macros of their own.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::shell {

// The last three characters typed into the comment cell.
class TextmakroEingabe {
public:
    // A key typed in another cell: nothing is tracked (counts as blanks).
    void zuruecksetzen();
    // A character typed into the comment cell, backspace as '\b'. After a blank that follows a
    // single letter after a blank (or the start), the letter whose macro is to replace it.
    std::optional<QChar> getippt(QChar zeichen);

private:
    static constexpr QChar nichts{char16_t(255)};
    QChar m1_ = nichts;
    QChar m2_ = nichts;
    QChar m3_ = nichts;
};

// The line after `makro` replaced the letter and the blank just before `cursor`: the macro text
// and a blank in their place; `cursor` ends behind that blank.
QString textmakroEinsetzen(const QString &text, int &cursor, const QString &makro);

// The macro texts that are not empty, of "A" to "Z", then of "a" to "z".
QStringList textmakroTexte(datamodule::TD_C1 &c1);

} // namespace zelto::shell
