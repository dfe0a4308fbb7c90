// The capital account of the year-end closing: the user creates it in the account maintenance
// window, preset with the position the closing needs and named by the client's legal form.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/account_maintenance.h"
#include "core/datamodule/legal_forms.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// The standard capital position of group `sbp` for legal-form group `gruppe`.
QString kapitalbpname(int sbp, int gruppe)
{
    // Only 23 ignores `gruppe`; 22 and 26 give an empty string for a legal-form group they don't
    // list, as does any other `sbp`.
    switch (sbp) {
    case 22:
        if (gruppe == 1 || gruppe == 2)
            return u"210102 (Variables Kapital Vollhafter)"_s;
        return gruppe == 3 ? u"210301 (Gezeichnetes Kapital)"_s : QString();
    case 23:
        return u"210202 (Gewinn-/ Verlustausgleich Teilhafter)"_s;
    case 26:
        if (gruppe == 3)
            return u"210504 (Gewinnrücklagen)"_s;
        return gruppe == 4 ? u"210504 (Rücklagen)"_s : QString();
    default:
        return {};
    }
}

// Preset name for the new account, chosen by legal-form group alone; unlike `kapitalbpname` it is
// never empty, since unlisted groups get a neutral text.
QString kapitalkontoname(int gruppe)
{
    switch (gruppe) {
    case 1:
        return u"Kapitalkonto Unternehmer"_s;
    case 2:
        return u"Kapital Vollhafter"_s;
    case 3:
        return u"Jahresergebnis"_s;
    case 4:
        return u"Vereinsvermögen"_s;
    default:
        return u"Neue Kontonummer"_s;
    }
}

} // namespace

// Returns what the maintenance window's `kapitalkonto` returns, or 0 when no window is attached;
// the first parameter is ignored.
int TD_C1::getstandardkapitalkonto(int /*kr*/, int sbp, const QString &newbp)
{
    if (!accountMaintenance)
        return 0;
    const int gruppe = rechtsformgruppe(getgsform());
    QString hinweis;
    // Exactly 10 characters make `newbp` the position named in the hint; any other length,
    // including empty, falls back to `sbp`. With `sbp` 26, group 3 and an empty `newbp`, the hint
    // names 210504 (Gewinnrücklagen) and the account name is "Jahresergebnis".
    if (newbp.size() == 10)
        hinweis = u"Richten Sie ein Konto mit der E-Bilanzposition "_s + newbp + u" ("_s +
                  getbilposbezeichnung(newbp) + u")"_s +
                  u" zur Abrechnung des Gewinn- und Verlustrechnungskontos"_s +
                  u" und ggf. der Privatkonten ein."_s;
    else
        hinweis = u"Richten Sie ein Konto mit der Bilanzposition "_s + kapitalbpname(sbp, gruppe) +
                  u" zur Abrechnung des Gewinn- und Verlustrechnungskontos"_s +
                  u" bzw. der Privatkonten ein."_s;
    hinweis += u"\r\n\r\nFalls Sie sich zunächst orientieren möchten oder"_s +
               u" zusätzliche Kapitalkonten benötigen, führen Sie den Vorgang zu Ende"_s +
               u" durch und beenden die Buchhaltung danach mit \"Abbrechen ohne zu speichern\"."_s;
    // This length test must match the one that chose the hint, or text and preset would differ: -1
    // replaces `sbp` when `newbp` decides.
    return accountMaintenance->kapitalkonto(newbp.size() == 10 ? -1 : sbp, newbp, hinweis,
                                            kapitalkontoname(gruppe));
}

} // namespace zelto::datamodule
