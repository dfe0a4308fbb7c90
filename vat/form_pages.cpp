#include "vat/form_pages.h"

#include "vat/forms/advance_return_pages.h"

namespace zelto::vat {

namespace {

const Seitentabelle *eingesetzt = nullptr;

} // namespace

// The pages of vat/forms; those not built yet stay empty.
Seitentabelle standardseiten()
{
    Seitentabelle t;
    t[std::size_t(Seite::UStVA1)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1 && a.daten && a.daten->figures)
            a.uebertrag = vatforms::printUStVASeite1(
                {rw, *a.c1, *a.daten->figures, a.jahr, a.zeitraum, a.flags}, a.ticket);
    };
    t[std::size_t(Seite::UStVA2)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1 && a.daten && a.daten->figures)
            vatforms::printUStVASeite2({rw, *a.c1, *a.daten->figures, a.jahr, a.zeitraum, a.flags});
    };
    return t;
}

const Seitentabelle &seitentabelle()
{
    static const Seitentabelle programm = standardseiten();
    return eingesetzt ? *eingesetzt : programm;
}

ScopedSeitentabelle::ScopedSeitentabelle(const Seitentabelle &tabelle) : vorher_(eingesetzt)
{
    eingesetzt = &tabelle;
}

ScopedSeitentabelle::~ScopedSeitentabelle()
{
    eingesetzt = vorher_;
}

} // namespace zelto::vat
