/*
 * Forwards calls to the filing library through addresses looked up at run time. The public
 * functions pass their arguments to `callBound`, which asks `ericBinding()` for the address anew
 * on each call, so a load or unload takes effect at once and no pointer is kept here. The table
 * gives `EricBinding::bind` the exported name and the loader the code for a missing one. `bind`
 * picks its row by enum value, so the rows must stand in enum order. The declared signatures are
 * the only description of the library's parameters, and a wrong one still compiles.
 */
#include "vat/elster/eric_entry_points.h"

#include "vat/elster/eric_binding.h"

namespace zelto::elster {

namespace {

using E = EricEntryPoint;

// A new entry point needs an enum value, a row at the same position and a higher
// `ericEntryPointCount`. Too many rows do not compile. Too few leave zeroed rows at the end, whose
// entry point has the value 0 and so fails the order check below.
constexpr std::array<EricEntryPointInfo, ericEntryPointCount> table{{
    {E::EricBearbeiteVorgang, "EricBearbeiteVorgang", 2},
    {E::EricBeende, "EricBeende", 2},
    {E::EricInitialisiere, "EricInitialisiere", 2},
    {E::EricDekodiereDaten, "EricDekodiereDaten", 3},
    {E::EricRegistriereFortschrittCallback, "EricRegistriereFortschrittCallback", 4},
    {E::EricRegistriereGlobalenFortschrittCallback, "EricRegistriereGlobalenFortschrittCallback",
     5},
    {E::EricRegistriereLogCallback, "EricRegistriereLogCallback", 6},
    {E::EricEinstellungAlleZuruecksetzen, "EricEinstellungAlleZuruecksetzen", 12},
    {E::EricEinstellungLesen, "EricEinstellungLesen", 13},
    {E::EricEinstellungSetzen, "EricEinstellungSetzen", 14},
    {E::EricEinstellungZuruecksetzen, "EricEinstellungZuruecksetzen", 15},
    {E::EricPruefeIdentifikationsMerkmal, "EricPruefeIdentifikationsMerkmal", 16},
    {E::EricFormatStNr, "EricFormatStNr", 17},
    {E::EricGetAuswahlListen, "EricGetAuswahlListen", 18},
    {E::EricHoleFehlerText, "EricHoleFehlerText", 19},
    {E::EricHoleFinanzaemter, "EricHoleFinanzaemter", 20},
    {E::EricHoleFinanzamtLandNummern, "EricHoleFinanzamtLandNummern", 21},
    {E::EricHoleTestfinanzaemter, "EricHoleTestfinanzaemter", 22},
    {E::EricHoleFinanzamtsdaten, "EricHoleFinanzamtsdaten", 23},
    {E::EricHoleZertifikatFingerabdruck, "EricHoleZertifikatFingerabdruck", 24},
    {E::EricPruefeBIC, "EricPruefeBIC", 26},
    {E::EricPruefeIBAN, "EricPruefeIBAN", 27},
    {E::EricPruefeSteuernummer, "EricPruefeSteuernummer", 28},
    {E::EricRueckgabepufferErzeugen, "EricRueckgabepufferErzeugen", 29},
    {E::EricRueckgabepufferInhalt, "EricRueckgabepufferInhalt", 30},
    {E::EricRueckgabepufferLaenge, "EricRueckgabepufferLaenge", 31},
    {E::EricRueckgabepufferFreigeben, "EricRueckgabepufferFreigeben", 32},
    {E::EricCheckXML, "EricCheckXML", 34},
    {E::EricCloseHandleToCertificate, "EricCloseHandleToCertificate", 35},
    {E::EricCreateKey, "EricCreateKey", 36},
    {E::EricCreateTH, "EricCreateTH", 37},
    {E::EricGetErrormessagesFromXMLAnswer, "EricGetErrormessagesFromXMLAnswer", 38},
    {E::EricGetHandleToCertificate, "EricGetHandleToCertificate", 39},
    {E::EricGetPinStatus, "EricGetPinStatus", 41},
    {E::EricGetPublicKey, "EricGetPublicKey", 42},
    {E::EricVersion, "EricVersion", 43},
    {E::EricEntladePlugins, "EricEntladePlugins", 43},
}};

// EricBinding indexes the table by the enum value.
constexpr bool tableFollowsTheEnum()
{
    // Swapping the rows of `EricBeende` (1) and `EricInitialisiere` (2) would put value 2 at
    // position 1 and give false. Without the check, `bind` would store the address of one function
    // in the slot of the other, to be called with the wrong parameters.
    for (std::size_t at = 0; at < table.size(); ++at) {
        if (std::size_t(table[at].entryPoint) != at)
            return false;
    }
    return true;
}
// Evaluated while compiling, so a misplaced row stops the build and costs nothing at run time.
static_assert(tableFollowsTheEnum());

// Calls the bound function with exactly the parameter types of the caller, or returns `refused`.
template <typename Result, typename... Args>
Result callBound(EricEntryPoint entryPoint, Result refused, Args... args)
{
    using Function = Result (*)(Args...);
    // The address carries no type, so `Function` is built from the deduced types: `Result` from
    // `refused`, `Args` from the arguments as passed. The cast checks nothing; they must agree
    // with what the library exports. Before the first load the address is null, since the binding
    // starts with all addresses cleared.
    const auto function = reinterpret_cast<Function>(ericBinding().address(entryPoint));
    return function ? function(args...) : refused;
}

} // namespace

const std::array<EricEntryPointInfo, ericEntryPointCount> &ericEntryPoints()
{
    return table;
}

bool isBound(EricEntryPoint entryPoint)
{
    // Tests the same address as `callBound`, so true means that a call made before the next load
    // or unload reaches the library.
    return ericBinding().address(entryPoint) != nullptr;
}

int EricInitialisiere(const char *pluginPfad, const char *logPfad)
{
    return callBound(E::EricInitialisiere, ericNotBound, pluginPfad, logPfad);
}

int EricBeende()
{
    return callBound(E::EricBeende, ericNotBound);
}

int EricEntladePlugins()
{
    return callBound(E::EricEntladePlugins, ericNotBound);
}

int EricEinstellungSetzen(const char *name, const char *wert)
{
    return callBound(E::EricEinstellungSetzen, ericNotBound, name, wert);
}

// When not bound, `handle` and `pinUnterstuetzung` are not written, so callers must check the
// result before using either.
int EricGetHandleToCertificate(EricZertifikatHandle *handle, std::uint32_t *pinUnterstuetzung,
                               const char *pfad)
{
    return callBound(E::EricGetHandleToCertificate, ericNotBound, handle, pinUnterstuetzung, pfad);
}

int EricGetPublicKey(const EricVerschluesselungsParameter *parameter,
                     EricRueckgabepufferHandle puffer)
{
    return callBound(E::EricGetPublicKey, ericNotBound, parameter, puffer);
}

int EricCloseHandleToCertificate(EricZertifikatHandle handle)
{
    return callBound(E::EricCloseHandleToCertificate, ericNotBound, handle);
}

int EricBearbeiteVorgang(const char *daten, const char *datenart, std::uint32_t flags,
                         const EricDruckParameter *druck,
                         const EricVerschluesselungsParameter *verschluesselung,
                         EricTransferHandle *transferHandle, EricRueckgabepufferHandle rueckgabe,
                         EricRueckgabepufferHandle serverantwort)
{
    // The parameter types above fix what `callBound` deduces: a literal 36 for `flags` arrives
    // here as `std::uint32_t`, while passed straight to `callBound` it would be deduced as int.
    return callBound(E::EricBearbeiteVorgang, ericNotBound, daten, datenart, flags, druck,
                     verschluesselung, transferHandle, rueckgabe, serverantwort);
}

int EricHoleFehlerText(int fehlerkode, EricRueckgabepufferHandle puffer)
{
    return callBound(E::EricHoleFehlerText, ericNotBound, fehlerkode, puffer);
}

EricRueckgabepufferHandle EricRueckgabepufferErzeugen()
{
    // The typed null makes `Result` the handle type; a bare `nullptr` would be deduced as
    // `std::nullptr_t` and give the function a wrong return type.
    return callBound(E::EricRueckgabepufferErzeugen, EricRueckgabepufferHandle(nullptr));
}

const char *EricRueckgabepufferInhalt(EricRueckgabepufferHandle puffer)
{
    // A null buffer (one the unbound creation did not make) reads as empty as well.
    if (!puffer)
        return "";
    const char *content =
        callBound(E::EricRueckgabepufferInhalt, static_cast<const char *>(""), puffer);
    // A bound library may itself return null; turning that into "" lets callers build or compare a
    // text without a null check.
    return content ? content : "";
}

int EricRueckgabepufferFreigeben(EricRueckgabepufferHandle puffer)
{
    // Unlike the content call, this one passes a null buffer on to the library when bound.
    return callBound(E::EricRueckgabepufferFreigeben, ericNotBound, puffer);
}

} // namespace zelto::elster
