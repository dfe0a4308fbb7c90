// A stand-in for the filing library, built in the test tree only and never installed.
//
// It exports the names the program binds (build variants leave some out, see CMakeLists.txt)
// and appends the name of every call, one per line, to the file named by the environment
// variable ZELTO_ERIC_STANDIN_LOG, so a test can see what ran even after the library was
// released; "geladen" and "entladen" mark the library entering and leaving the process. Plain C
// linkage and no static objects, so the library really leaves the process when it is released.
//
// It contacts nothing. By default `EricBearbeiteVorgang` answers with an error number. A test
// steers it through the environment:
//   ZELTO_ERIC_STANDIN_ANTWORT=erfolg   processing succeeds; the server answer names the stand-in
//                                       and carries a `TransferTicket`, and with flag 32 a small
//                                       PDF is written to the print parameters' file;
//   ZELTO_ERIC_STANDIN_FEHLER=n         this error number is returned by the function named in
//   ZELTO_ERIC_STANDIN_FEHLER_BEI       (default `EricBearbeiteVorgang`);
//   ZELTO_ERIC_STANDIN_PINSTATUS=w      the PIN-support word of a certificate (default 0).
// What the program passed goes, one "name value" a line, to the file ZELTO_ERIC_STANDIN_DETAILS:
// each setting with its value, the certificate path, the data type, the flags, whether a PIN
// came; the document itself is written to the file ZELTO_ERIC_STANDIN_DOKUMENT. None of its
// answers calls itself a transmission.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The error number of a processing request unless a test asks for success: the stand-in sends
// nothing.
constexpr int keineUebermittlung = 610001001;

// Appends `text` (and a line feed when `zeile`) to the file named by the environment variable.
void append(const char *variable, const char *text, bool zeile)
{
    const char *file = std::getenv(variable);
    if (!file)
        return;
    if (std::FILE *out = std::fopen(file, "a")) {
        std::fputs(text, out);
        if (zeile)
            std::fputc('\n', out);
        std::fclose(out);
    }
}

void record(const char *call)
{
    append("ZELTO_ERIC_STANDIN_LOG", call, true);
}

void detail(const char *name, const char *value)
{
    const char *file = std::getenv("ZELTO_ERIC_STANDIN_DETAILS");
    if (!file)
        return;
    if (std::FILE *out = std::fopen(file, "a")) {
        std::fprintf(out, "%s %s\n", name, value ? value : "(null)");
        std::fclose(out);
    }
}

// The error number a test asked `call` to return, else 0.
int fehlerFuer(const char *call)
{
    const char *fehler = std::getenv("ZELTO_ERIC_STANDIN_FEHLER");
    if (!fehler)
        return 0;
    const char *bei = std::getenv("ZELTO_ERIC_STANDIN_FEHLER_BEI");
    if (std::strcmp(bei ? bei : "EricBearbeiteVorgang", call) != 0)
        return 0;
    return std::atoi(fehler);
}

bool erfolgVerlangt()
{
    const char *antwort = std::getenv("ZELTO_ERIC_STANDIN_ANTWORT");
    return antwort && std::strcmp(antwort, "erfolg") == 0;
}

// The print parameters as the program passes them (version 4).
struct DruckParameter {
    std::uint32_t version;
    std::uint32_t wert1;
    std::uint32_t wert2;
    const char *pdfName;
    const char *fussText;
    void *reserviert1;
    void *reserviert2;
};

// The encryption parameters (version 3).
struct VerschluesselungsParameter {
    std::uint32_t version;
    std::uint32_t zertifikatHandle;
    const char *pin;
};

constexpr std::uint32_t druckenFlag = 32;

constexpr char kleinesPdf[] = "%PDF-1.4\n"
                              "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                              "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                              "trailer << /Root 1 0 R >>\n"
                              "%%EOF\n";

constexpr char ericAntwort[] = "<EricBearbeiteVorgang><Erfolg><Hinweis>Test-Attrappe: es wurde "
                               "nichts uebermittelt</Hinweis></Erfolg></EricBearbeiteVorgang>";
constexpr char serverAntwort[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">\n"
    "<TransferHeader version=\"11\"><Verfahren>Test-Attrappe</Verfahren>"
    "<TransferTicket> attrappe-ticket-0001 </TransferTicket>"
    "<Rueckgabe><Code>0</Code><Text>Antwort der Test-Attrappe, keine Uebermittlung</Text>"
    "</Rueckgabe></TransferHeader>\n</Elster>";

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

STANDIN_EXPORT int EricEinstellungSetzen(const char *name, const char *wert)
{
    record("EricEinstellungSetzen");
    if (name)
        detail(name, wert);
    return name ? 0 : 1;
}

STANDIN_EXPORT int EricGetHandleToCertificate(std::uint32_t *handle, std::uint32_t *pinSupport,
                                              const char *pfad)
{
    record("EricGetHandleToCertificate");
    detail("zertifikat", pfad);
    if (const int fehler = fehlerFuer("EricGetHandleToCertificate"))
        return fehler;
    if (handle)
        *handle = 1;
    if (pinSupport) {
        const char *status = std::getenv("ZELTO_ERIC_STANDIN_PINSTATUS");
        *pinSupport = status ? std::uint32_t(std::strtoul(status, nullptr, 10)) : 0;
    }
    return 0;
}

STANDIN_EXPORT int EricGetPublicKey(const VerschluesselungsParameter *parameter, Puffer *puffer)
{
    record("EricGetPublicKey");
    detail("publickey-handle", parameter && parameter->zertifikatHandle == 1 ? "ok" : "falsch");
    if (const int fehler = fehlerFuer("EricGetPublicKey"))
        return fehler;
    fill(puffer, "Platzhalter-Schluessel");
    return 0;
}

STANDIN_EXPORT int EricCloseHandleToCertificate(std::uint32_t)
{
    record("EricCloseHandleToCertificate");
    return 0;
}

// Steps:
//   1. record what came: data type, flags, PIN or not, transfer handle, the document;
//   2. an error number a test asked for, or the default one unless success was asked for;
//   3. success: both answers, and with flag 32 the PDF protocol.
STANDIN_EXPORT int EricBearbeiteVorgang(const char *daten, const char *datenart,
                                        std::uint32_t flags, const DruckParameter *druck,
                                        const VerschluesselungsParameter *verschluesselung,
                                        std::uint32_t *transferHandle, Puffer *rueckgabe,
                                        Puffer *serverantwort)
{
    record("EricBearbeiteVorgang");
    // Step 1:
    char zahl[16];
    std::snprintf(zahl, sizeof zahl, "%u", unsigned(flags));
    detail("datenart", datenart);
    detail("flags", zahl);
    detail("pin", verschluesselung && verschluesselung->pin ? "ja" : "nein");
    detail("transferhandle", transferHandle ? "gesetzt" : "null");
    detail("druckversion", druck && druck->version == 4 ? "4" : "falsch");
    append("ZELTO_ERIC_STANDIN_DOKUMENT", daten ? daten : "", false);
    // Step 2:
    if (const int fehler = fehlerFuer("EricBearbeiteVorgang")) {
        fill(rueckgabe,
             "<EricBearbeiteVorgang><Fehler>Platzhalter</Fehler></EricBearbeiteVorgang>");
        fill(serverantwort, "<Elster><Fehler>Platzhalter-Serverantwort</Fehler></Elster>");
        return fehler;
    }
    if (!erfolgVerlangt()) {
        fill(rueckgabe, "Platzhalter: keine Uebermittlung");
        fill(serverantwort, "");
        return keineUebermittlung;
    }
    // Step 3:
    fill(rueckgabe, ericAntwort);
    fill(serverantwort, serverAntwort);
    if ((flags & druckenFlag) && druck && druck->pdfName) {
        if (std::FILE *pdf = std::fopen(druck->pdfName, "wb")) {
            std::fputs(kleinesPdf, pdf);
            std::fclose(pdf);
        }
    }
    return 0;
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
