// The 37 functions of the filing library ERiC that the program binds by name, and the calls the
// program makes through them.
//
// Each entry point is empty until `ericladen` binds it and empty again after `ericentladen`.
// The table lists them in binding order with the result code the load reports when the library
// lacks one. The codes are not consecutive and not unique (the first three share 2,
// `EricEntladePlugins` shares 43 with `EricVersion`); do not derive them from the position.
//
// We have no header of the library. The calls below carry the signatures the program relies on:
// 8-bit zero-terminated texts, an int result that is 0 on success or an ERiC error number. A
// call whose entry point is not bound does not reach the library and returns `ericNotBound`
// (never an ERiC error number), as if the library had refused it; entry points that no code of
// the program calls are only bound and reported.
#pragma once

#include <array>
#include <cstdint>

namespace zelto::elster {

enum class EricEntryPoint {
    EricBearbeiteVorgang,
    EricBeende,
    EricInitialisiere,
    EricDekodiereDaten,
    EricRegistriereFortschrittCallback,
    EricRegistriereGlobalenFortschrittCallback,
    EricRegistriereLogCallback,
    EricEinstellungAlleZuruecksetzen,
    EricEinstellungLesen,
    EricEinstellungSetzen,
    EricEinstellungZuruecksetzen,
    EricPruefeIdentifikationsMerkmal,
    EricFormatStNr,
    EricGetAuswahlListen,
    EricHoleFehlerText,
    EricHoleFinanzaemter,
    EricHoleFinanzamtLandNummern,
    EricHoleTestfinanzaemter,
    EricHoleFinanzamtsdaten,
    EricHoleZertifikatFingerabdruck,
    EricPruefeBIC,
    EricPruefeIBAN,
    EricPruefeSteuernummer,
    EricRueckgabepufferErzeugen,
    EricRueckgabepufferInhalt,
    EricRueckgabepufferLaenge,
    EricRueckgabepufferFreigeben,
    EricCheckXML,
    EricCloseHandleToCertificate,
    EricCreateKey,
    EricCreateTH,
    EricGetErrormessagesFromXMLAnswer,
    EricGetHandleToCertificate,
    EricGetPinStatus,
    EricGetPublicKey,
    EricVersion,
    EricEntladePlugins,
};

inline constexpr int ericEntryPointCount = 37;

struct EricEntryPointInfo {
    EricEntryPoint entryPoint;
    const char *name;         // the name the library exports
    std::uint8_t missingCode; // the load's result when the library lacks it
};

// All entry points in binding order.
const std::array<EricEntryPointInfo, ericEntryPointCount> &ericEntryPoints();

// True while the entry point is bound to a function of the loaded library.
bool isBound(EricEntryPoint entryPoint);

// The result of a call whose entry point is not bound.
inline constexpr int ericNotBound = -1;

// Handles the library hands out and takes back.
using EricZertifikatHandle = std::uint32_t;
using EricTransferHandle = std::uint32_t;
struct EricRueckgabepuffer; // owned by the library
using EricRueckgabepufferHandle = EricRueckgabepuffer *;

// The encryption parameters of version 3: the certificate handle and, when the certificate's PIN
// flags ask for one (any of the bits 0 to 2), the PIN; otherwise null.
struct EricVerschluesselungsParameter {
    std::uint32_t version = 3;
    EricZertifikatHandle zertifikatHandle = 0;
    const char *pin = nullptr;
};

// The print parameters of version 4: two values the program leaves 0, the file the library
// writes its PDF protocol to, the footer text (the program passes an empty text, not null) and
// two entries the program leaves null.
struct EricDruckParameter {
    std::uint32_t version = 4;
    std::uint32_t wert1 = 0;
    std::uint32_t wert2 = 0;
    const char *pdfName = nullptr;
    const char *fussText = "";
    void *reserviert1 = nullptr;
    void *reserviert2 = nullptr;
};

// Start and end of the library around a filing dialog (both arguments null: its defaults).
int EricInitialisiere(const char *pluginPfad, const char *logPfad);
int EricBeende();
// Unloads the library's plug-ins; called by the unload before the library is released.
int EricEntladePlugins();

// Sets one of the library's settings (the proxy transfer: "http.proxy_host" and so on).
int EricEinstellungSetzen(const char *name, const char *wert);

// Opens the certificate (or the driver of a signature card) at the path.
int EricGetHandleToCertificate(EricZertifikatHandle *handle, std::uint32_t *pinUnterstuetzung,
                               const char *pfad);
int EricGetPublicKey(const EricVerschluesselungsParameter *parameter,
                     EricRueckgabepufferHandle puffer);
int EricCloseHandleToCertificate(EricZertifikatHandle handle);

// Processes (checks, sends, prints) an ELSTER document. `rueckgabe` receives the library's
// answer, `serverantwort` the answer of the tax administration's server.
int EricBearbeiteVorgang(const char *daten, const char *datenart, std::uint32_t flags,
                         const EricDruckParameter *druck,
                         const EricVerschluesselungsParameter *verschluesselung,
                         EricTransferHandle *transferHandle, EricRueckgabepufferHandle rueckgabe,
                         EricRueckgabepufferHandle serverantwort);

// The text the library has for an error number, written into the buffer.
int EricHoleFehlerText(int fehlerkode, EricRueckgabepufferHandle puffer);

// Return buffers. Not bound: no buffer is created (null), and the content of any buffer reads
// as an empty text.
EricRueckgabepufferHandle EricRueckgabepufferErzeugen();
const char *EricRueckgabepufferInhalt(EricRueckgabepufferHandle puffer);
int EricRueckgabepufferFreigeben(EricRueckgabepufferHandle puffer);

} // namespace zelto::elster
