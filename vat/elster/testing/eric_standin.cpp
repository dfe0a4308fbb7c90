// A stand-in for the filing library, built in the test tree only and never installed.
//
// It exports the names the program binds (build variants leave some out, see CMakeLists.txt)
// and appends the name of every call, one per line, to the file named by the environment
// variable ZELTO_ERIC_STANDIN_LOG, so a test can see what ran even after the library was
// released; "geladen" and "entladen" mark the library entering and leaving the process. It never
// reports a transmission: `EricBearbeiteVorgang` always answers with an error number. Plain C
// linkage and no static objects, so the library really leaves the process when it is released.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The error number of every processing request: the stand-in sends nothing.
constexpr int keineUebermittlung = 610001001;

void record(const char *call)
{
    const char *logFile = std::getenv("ZELTO_ERIC_STANDIN_LOG");
    if (!logFile)
        return;
    if (std::FILE *log = std::fopen(logFile, "a")) {
        std::fputs(call, log);
        std::fputc('\n', log);
        std::fclose(log);
    }
}

struct Puffer {
    char *text;
};

void fill(Puffer *puffer, const char *text)
{
    if (!puffer)
        return;
    std::free(puffer->text);
    puffer->text = strdup(text);
}

__attribute__((constructor)) void geladen()
{
    record("geladen");
}

__attribute__((destructor)) void entladen()
{
    record("entladen");
}

} // namespace

// Functions the program only binds: any call just answers 0.
#define STANDIN_UNUSED(name)                                                                       \
    STANDIN_EXPORT int name()                                                                      \
    {                                                                                              \
        record(#name);                                                                             \
        return 0;                                                                                  \
    }

STANDIN_UNUSED(EricDekodiereDaten)
STANDIN_UNUSED(EricRegistriereFortschrittCallback)
STANDIN_UNUSED(EricRegistriereGlobalenFortschrittCallback)
STANDIN_UNUSED(EricRegistriereLogCallback)
STANDIN_UNUSED(EricEinstellungAlleZuruecksetzen)
STANDIN_UNUSED(EricEinstellungLesen)
STANDIN_UNUSED(EricEinstellungZuruecksetzen)
STANDIN_UNUSED(EricPruefeIdentifikationsMerkmal)
STANDIN_UNUSED(EricFormatStNr)
STANDIN_UNUSED(EricGetAuswahlListen)
STANDIN_UNUSED(EricHoleFinanzaemter)
STANDIN_UNUSED(EricHoleFinanzamtLandNummern)
STANDIN_UNUSED(EricHoleTestfinanzaemter)
STANDIN_UNUSED(EricHoleFinanzamtsdaten)
STANDIN_UNUSED(EricHoleZertifikatFingerabdruck)
STANDIN_UNUSED(EricPruefeIBAN)
STANDIN_UNUSED(EricPruefeSteuernummer)
STANDIN_UNUSED(EricRueckgabepufferLaenge)
STANDIN_UNUSED(EricCheckXML)
STANDIN_UNUSED(EricCreateKey)
STANDIN_UNUSED(EricGetErrormessagesFromXMLAnswer)
STANDIN_UNUSED(EricGetPinStatus)
STANDIN_UNUSED(EricVersion)
#ifndef ZELTO_STANDIN_WITHOUT_BIC_AND_TH
STANDIN_UNUSED(EricPruefeBIC)
STANDIN_UNUSED(EricCreateTH)
#endif

STANDIN_EXPORT int EricInitialisiere(const char *, const char *)
{
    record("EricInitialisiere");
    return 0;
}

STANDIN_EXPORT int EricBeende()
{
    record("EricBeende");
    return 0;
}

#ifndef ZELTO_STANDIN_WITHOUT_ENTLADEPLUGINS
STANDIN_EXPORT int EricEntladePlugins()
{
    record("EricEntladePlugins");
    return 0;
}
#endif

STANDIN_EXPORT int EricEinstellungSetzen(const char *name, const char *)
{
    record("EricEinstellungSetzen");
    return name ? 0 : 1;
}

STANDIN_EXPORT int EricGetHandleToCertificate(std::uint32_t *handle, std::uint32_t *pinSupport,
                                              const char *)
{
    record("EricGetHandleToCertificate");
    if (handle)
        *handle = 1;
    if (pinSupport)
        *pinSupport = 0;
    return 0;
}

STANDIN_EXPORT int EricGetPublicKey(const void *, Puffer *puffer)
{
    record("EricGetPublicKey");
    fill(puffer, "");
    return 0;
}

STANDIN_EXPORT int EricCloseHandleToCertificate(std::uint32_t)
{
    record("EricCloseHandleToCertificate");
    return 0;
}

STANDIN_EXPORT int EricBearbeiteVorgang(const char *, const char *, std::uint32_t, const void *,
                                        const void *, std::uint32_t *, Puffer *rueckgabe,
                                        Puffer *serverantwort)
{
    record("EricBearbeiteVorgang");
    fill(rueckgabe, "Platzhalter: keine Uebermittlung");
    fill(serverantwort, "");
    return keineUebermittlung;
}

STANDIN_EXPORT int EricHoleFehlerText(int fehlerkode, Puffer *puffer)
{
    record("EricHoleFehlerText");
    char text[64];
    std::snprintf(text, sizeof text, "Platzhalter-Fehler %d", fehlerkode);
    fill(puffer, text);
    return 0;
}

STANDIN_EXPORT Puffer *EricRueckgabepufferErzeugen()
{
    record("EricRueckgabepufferErzeugen");
    Puffer *puffer = static_cast<Puffer *>(std::calloc(1, sizeof(Puffer)));
    if (puffer)
        puffer->text = strdup("");
    return puffer;
}

STANDIN_EXPORT const char *EricRueckgabepufferInhalt(Puffer *puffer)
{
    record("EricRueckgabepufferInhalt");
    return puffer && puffer->text ? puffer->text : nullptr;
}

STANDIN_EXPORT int EricRueckgabepufferFreigeben(Puffer *puffer)
{
    record("EricRueckgabepufferFreigeben");
    if (!puffer)
        return 1;
    std::free(puffer->text);
    std::free(puffer);
    return 0;
}
