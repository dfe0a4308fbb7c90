// The legal-form codes (see legal_forms.h).

#include "core/datamodule/legal_forms.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

namespace {

// What is known of a legal form comes from one constant table, built on the first call of
// rechtsformen; the lookup by code, the dialog's group lists and the settings' list all run over
// it. The pointers they hand out lead into that table and stay valid because it is static and
// never changed. The group is not stored in the rows but computed from the code by
// rechtsformgruppe, so its single exception holds for the lists too.
constexpr int kommanditgesellschaftAufAktien = 213;
// Has to equal the hundreds digit of the ordinary corporation codes (300 / 100 = 3), or 213 would
// end up in a group of its own.
constexpr int koerperschaften = 3;

} // namespace

// Integer division drops the last two digits: 115 gives 1 and 260 gives 2, while 213 gives 3. The
// code is not checked against the table, so 999 gives 9; whether a code exists is answered by
// rechtsform.
int rechtsformgruppe(int code)
{
    return code == kommanditgesellschaftAufAktien ? koerperschaften : code / 100;
}

int Rechtsform::gruppe() const
{
    return rechtsformgruppe(code);
}

// The rows are kept in ascending order by hand, and the lists built from them pass that order on
// without sorting. The values of a row stand in the order code, eintrag, druck, einstellung. Codes
// 111 to 115 leave eintrag empty, which keeps them out of the dialog, but they still have a
// printed text and a settings entry.
const std::vector<Rechtsform> &rechtsformen()
{
    static const std::vector<Rechtsform> formen{
        {100, u"100 Einzelunternehmen"_s, u"EUN Einzelunternehmen"_s,
         u"100 Einzelunternehmen (Bilanz)"_s},
        {101, u"101 Einzelkauffrau"_s, u"EUF Einzelkauffrau"_s, u"101 Einzelkauffrau (Bilanz)"_s},
        {102, u"102 Einzelkaufmann"_s, u"EU Einzelkaufmann"_s, u"102 Einzelkaufmann (Bilanz)"_s},
        {103, u"103 Land- oder Forstwirt"_s, u"LFW Land- oder Forstwirt"_s,
         u"103 Land- oder Forstwirt (Bilanz)"_s},
        {104, u"104 Sonstiges/ ausländisches Einzelunternehmen"_s,
         u"Other.EUN Sonstige/ Ausl. Rechtsform Einzelunternehmen"_s,
         u"104 Sonstiges/ ausländisches Einzelunternehmen (Bilanz)"_s},
        {111, {}, u"EUN Einzelunternehmen"_s, u"111 Hausgewerbe (EÜR)"_s},
        {112, {}, u"EUN Einzelunternehmen"_s, u"112 Einzelgewerbe (EÜR)"_s},
        {113, {}, u"LFW Land- oder Forstwirt"_s, u"113 Land- oder Forstwirt (EÜR)"_s},
        {114, {}, u"EUN Einzelunternehmen"_s, u"114 Freier Beruf (EÜR)"_s},
        {115, {}, u"EUN Einzelunternehmen"_s, u"115 Selbstständig (EÜR)"_s},
        {200, u"200 Offene Handelsgesellschaft (OHG)"_s, u"OHG Offene Handelgesellschaft"_s,
         u"200 Offene Handesgesellschaft (OHG)"_s},
        {201, u"201 GmbH & Co. OHG"_s, u"GOHG GmbH & Co. OHG"_s, u"201 GmbH & Co. OHG"_s},
        {202, u"202 AG & Co. OHG"_s, u"AGOHG AG & Co. OHG"_s, u"202 AG & Co. OHG"_s},
        {210, u"210 Kommanditgesellschaft (KG)"_s, u"KG Kommanditgesellschaft"_s,
         u"210 Kommanditgesellschaft (KG)"_s},
        {211, u"211 GmbH & Co. KG"_s, u"GKG GmbH & Co. KG"_s, u"211 GmbH & Co. KG"_s},
        {212, u"212 AG & Co. KG"_s, u"AGKG AktiengesellschaftG & Co. KG"_s, u"212 AG & Co. KG"_s},
        {213, u"213 Kommanditgesellschaft auf Aktien"_s, u"KGAA Kommanditges. auf Aktien"_s,
         u"213 Kommanditgesellschaft auf Aktien"_s},
        {220, u"220 Gesellschaft bürgerlichen Rechts"_s, u"GBR Gesellschaft bürgerl. Rechts"_s,
         u"220 Gesellschaft bürgerlichen Rechts"_s},
        {230, u"230 Atypisch stille Gesellschaft"_s, u"ASG Atypisch stille Gesellschaft"_s,
         u"230 Atypisch stille Gesellschaft"_s},
        {240, u"240 Europäische wirtschaftliche Interessenvereinigung"_s,
         u"EW Europäische wirtschaftliche Interessenvereinigung"_s,
         u"240 Europäische wirtschaftliche Interessenvereinigung"_s},
        {250, u"250 Partnerschaftsgesellschaft"_s, u"PG Partnerschaftsgesellschaft"_s,
         u"250 Partnerschaftsgesellschaft"_s},
        {260, u"260 Sonstige Personengesellschaft"_s, u"soPG Sonstige Personengesellschaft"_s,
         u"260 Sonstige Personengesellschaft"_s},
        {300, u"300 Gesellschaft mit beschränkter Haftung (GmbH)"_s,
         u"GMBH Gesellschaft mit beschr. Haftung"_s,
         u"300 Gesellschaft mit beschränkter Haftung (GmbH)"_s},
        {301, u"301 Unternehmergesellschaft (haftungsbeschränkt)"_s,
         u"UG Unternehmergesellschaft"_s, u"301 Unternehmergesellschaft (haftungsbeschränkt)"_s},
        {302, u"302 Societas Europaea"_s, u"SE Societas Europaea"_s, u"302 Societas Europaea"_s},
        {303, u"303 Komplementär GmbH"_s, u"KOG Komplementär GmbH"_s, u"303 Komplementär GmbH"_s},
        {310, u"310 Aktiengesellschaft (AG)"_s, u"AG Aktiengesellschaft"_s,
         u"310 Aktiengesellschaft (AG)"_s},
        {320, u"320 Eingetragene Genossenschaft (eG)"_s, u"EG Eingetragene Genossenschaft"_s,
         u"320 Eingetragene Genossenschaft (eG)"_s},
        {321, u"321 Andere Erwerbs- oder Wirtschaftsgenossenschaft (EWG)"_s,
         u"EWG Andere Erwerbsgenossenschaft"_s,
         u"321 Andere Erwerbs- oder Wirtschaftgenossenschaft (EWG)"_s},
        {322, u"322 Landwirtschaftliche Nutzungs- oder Verwaltungsgenossenschaft"_s,
         u"LANDWG Landwirtschaftliche Nutzungs-/Verw. Genossensch."_s,
         u"322 Landwirtschaftliche Nutzungs- oder Verwaltungsgenossenschaft"_s},
        {323, u"323 Societas Cooperativa Europaea"_s, u"SCE Societas Cooperativa Europaea"_s,
         u"323 Societas Cooperativa Europaea"_s},
        {340, u"340 Körperschaft öffentlichen Rechts"_s,
         u"KOER Körperschaft des öffentlichen Rechts"_s, u"340 Körperschaft öffentlichen Rechts"_s},
        {350, u"350 Handelsrechtlich andere juristische Person"_s,
         u"HAJP Handelsrechtlich andere juristische Person"_s,
         u"350 Handelsrechtlich andere juristische Person"_s},
        {360, u"360 Sonstige/ ausländische Rechtsform"_s,
         u"other.KOER Sonstige Rechtsform (Körperschft)"_s,
         u"360 Sonstige/ ausländische Rechtsform"_s},
        {400, u"400 Eingetragener Verein (eV)"_s, u"EV Eingetragener Verein"_s,
         u"400 Eingetragener Verein"_s},
    };
    return formen;
}

// Searches from the front for an exact match; a code between the rows, such as 110, gives nullptr,
// so a caller with a stored code has to test the result before using it.
const Rechtsform *rechtsform(int code)
{
    const std::vector<Rechtsform> &f = rechtsformen();
    const auto it =
        std::find_if(f.begin(), f.end(), [code](const Rechtsform &r) { return r.code == code; });
    return it == f.end() ? nullptr : &*it;
}

std::vector<const Rechtsform *> rechtsformenDerGruppe(int gruppe)
{
    // The group's own codes first, so that the dialog opens a group on its usual first entry
    // (the corporations on the GmbH); a code of another hundred that belongs here (the KGaA)
    // follows them.
    std::vector<const Rechtsform *> z;
    // The table is walked twice, first for codes whose hundreds digit is the group, then for the
    // others that belong to it.
    for (const bool eigene : {true, false}) {
        for (const Rechtsform &r : rechtsformen()) {
            // For group 3 the first pass takes 300 to 360; 213 waits for the second, as 213 / 100
            // is 2. For group 2 the code 213 fails the first condition in both passes. A group
            // outside 1 to 4 matches no row and gives an empty list.
            if (r.gruppe() == gruppe && !r.eintrag.isEmpty() && (r.code / 100 == gruppe) == eigene)
                z.push_back(&r);
        }
    }
    return z;
}

// Unlike the dialog's lists this one includes the cash-basis codes 111 to 115. Entry i belongs to
// row i of rechtsformen, so a position in the list can be turned back into a code.
QStringList einstellungsliste()
{
    QStringList liste;
    for (const Rechtsform &r : rechtsformen())
        liste << r.einstellung;
    return liste;
}

// The order follows the group numbers, shifted by one: group 1 is at index 0 and group 3,
// "Körperschaft", at index 2.
const std::vector<QString> &rechtsformgruppen()
{
    static const std::vector<QString> gruppen{u"Einzelunternehmen"_s, u"Personengesellschaft"_s,
                                              u"Körperschaft"_s, u"eingetragener Verein"_s};
    return gruppen;
}

} // namespace zelto::datamodule
