/*
 * Reads typed dialog texts as amounts through one parser, zahlaustext, so reading and checking
 * agree on what a number is, and holds the fixed list from which the digit of the chosen
 * "Zuordnung" item is cut.
 */
#include "euer/form_entries.h"

#include "core/routines/amounts.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

double eingabebetrag(const QString &text)
{
    return routines::zahlaustext(text).value_or(0);
}

bool istBetrag(const QString &text)
{
    return text.trimmed().isEmpty() || routines::zahlaustext(text).has_value();
}

QString keinBetragMeldung(const QString &text)
{
    return u"„"_s + text + u"“ ist kein Betrag"_s;
}

const QStringList &zuordnungen()
{
    // The kept item index points into this list and zuordnungsziffer returns an item's leading
    // digit, so reordering the items changes what a kept index means.
    static const QStringList liste{u"1 Land-/Forstwirtschaft Ehemann/Stpfl."_s,
                                   u"2 Land-/Forstwirtschaft Ehefrau"_s,
                                   u"3 Gewerbebetrieb Ehemann/Stpfl."_s,
                                   u"4 Gewerbebetrieb Ehefrau"_s,
                                   u"5 Selbstständig Ehemann/Stpfl."_s,
                                   u"6 Selbstständig Ehefrau"_s,
                                   u"7 Land-/Forstwirtschaft beide"_s,
                                   u"8 Gewerbebetrieb beide"_s,
                                   u"9 Selbstständig beide"_s};
    return liste;
}

QString Euereingaben::zuordnungsziffer() const
{
    // Index 2, the default, gives "3"; -1 and 9 both give an empty text.
    if (zuordnung < 0 || zuordnung >= zuordnungen().size())
        return {};
    return zuordnungen().at(zuordnung).left(1);
}

} // namespace zelto::euer
