/*
 * Builds the table that maps each page kind to the function drawing it, and hands out the table in
 * force. Each entry checks the pointers its page dereferences, repacks the call into the arguments
 * of a print function in vat/forms and calls it. Callers go through `seitentabelle`, which returns
 * the table put in place by a `ScopedSeitentabelle` or else the built-in one. That choice rests on
 * one file-wide pointer without a lock, so swapping and looking up belong on the same thread.
 */
#include "vat/form_pages.h"

#include "vat/forms/advance_return_pages.h"
#include "vat/forms/anlage_ur_pages.h"
#include "vat/forms/annual_return_pages.h"
#include "vat/forms/ec_sales_list_pages.h"
#include "vat/vat_figures.h"

namespace zelto::vat {

namespace {

// Null selects the built-in table. Otherwise it points to a table owned by whoever created the
// `ScopedSeitentabelle`.
const Seitentabelle *eingesetzt = nullptr;

// An annual page with what the workbench gives; nothing without it.
template <typename Seitenzeichner>
void erklaerungsseite(report::TReportWorks &rw, const Seitenaufruf &a, Seitenzeichner seite)
{
    // Everything tested here is dereferenced below. One missing input leaves the sheet blank, but
    // the job has started that sheet all the same.
    if (!a.c1 || !a.daten || !a.daten->figures || !a.daten->erklaerung || !a.daten->p15a ||
        !a.daten->anlageUR)
        return;
    const vatforms::Erklaerungsseite s{rw,
                                       *a.c1,
                                       *a.daten->figures,
                                       a.jahr,
                                       *a.daten->erklaerung,
                                       *a.daten->p15a,
                                       URbei(*a.daten->figures, *a.daten->anlageUR)};
    seite(s);
}

} // namespace

// The pages of vat/forms; those not built yet stay empty.
Seitentabelle standardseiten()
{
    // The enum value is the array index, so `seitenarten` has to grow with `Seite`. An entry not
    // assigned here stays an empty std::function, which the job tests before calling.
    Seitentabelle t;
    // The carry goes back through the non-const `a`, where the job picks it up after the call;
    // without figures it keeps its initial 0.
    t[std::size_t(Seite::UStVA1)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1 && a.daten && a.daten->figures)
            a.uebertrag = vatforms::printUStVASeite1(
                {rw, *a.c1, *a.daten->figures, a.jahr, a.zeitraum, a.flags}, a.ticket);
    };
    t[std::size_t(Seite::UStVA2)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1 && a.daten && a.daten->figures)
            vatforms::printUStVASeite2({rw, *a.c1, *a.daten->figures, a.jahr, a.zeitraum, a.flags});
    };
    t[std::size_t(Seite::UStE1)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        // Page 1 also needs the ticket, hence the wrapping lambda; pages 2 to 4 take the inputs
        // alone and are passed directly.
        erklaerungsseite(rw, a, [&a](const vatforms::Erklaerungsseite &s) {
            vatforms::printUStESeite1(s, a.ticket);
        });
    };
    t[std::size_t(Seite::UStE2)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        erklaerungsseite(rw, a, vatforms::printUStESeite2);
    };
    t[std::size_t(Seite::UStE3)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        erklaerungsseite(rw, a, vatforms::printUStESeite3);
    };
    t[std::size_t(Seite::UStE4)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        erklaerungsseite(rw, a, vatforms::printUStESeite4);
    };
    t[std::size_t(Seite::AnlageUR1)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1 && a.daten && a.daten->figures && a.daten->anlageUR)
            vatforms::printAnlageUR1({rw, *a.c1, *a.daten->figures, a.jahr, *a.daten->anlageUR});
    };
    t[std::size_t(Seite::AnlageUR2)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1 && a.daten && a.daten->figures && a.daten->anlageUR)
            vatforms::printAnlageUR2({rw, *a.c1, *a.daten->figures, a.jahr, *a.daten->anlageUR});
    };
    // The EC sales list pages draw from the client alone, so they print without figures from the
    // workbench.
    t[std::size_t(Seite::ZM1)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1)
            vatforms::printZMSeite1(rw, *a.c1, a.jahr, a.zeitraum, a.bogen, a.ticket, a.flags);
    };
    t[std::size_t(Seite::ZM2)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1)
            vatforms::printZMSeite2(rw, *a.c1, a.jahr);
    };
    t[std::size_t(Seite::ZMZeilen)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1)
            vatforms::printZMZeilenseite(rw, *a.c1, a.jahr, a.ersteZeile, a.bogen);
    };
    t[std::size_t(Seite::ZMEinlagebogen)] = [](report::TReportWorks &rw, Seitenaufruf &a) {
        if (a.c1)
            vatforms::printZMEinlagebogen(rw, *a.c1, a.jahr, a.zeitraum, a.bogen);
    };
    return t;
}

const Seitentabelle &seitentabelle()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Seitentabelle programm = standardseiten();
    return eingesetzt ? *eingesetzt : programm;
}

// `vorher_` is initialised before the body overwrites `eingesetzt`, so nested scopes restore each
// other in reverse order. Only the address is kept: `tabelle` must outlive this object.
ScopedSeitentabelle::ScopedSeitentabelle(const Seitentabelle &tabelle) : vorher_(eingesetzt)
{
    eingesetzt = &tabelle;
}

ScopedSeitentabelle::~ScopedSeitentabelle()
{
    eingesetzt = vorher_;
}

} // namespace zelto::vat
