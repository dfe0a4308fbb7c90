// The asking seam through which a transmission asks for the signature medium (the dialog
// "Authentifizieren" in the program, a script in tests).
//
// The transmission asks before every filing, pre-filling the question with the stored entries;
// the answer is what the user confirmed, or nothing when the dialog was cancelled.
#pragma once

#include <QString>

#include <optional>

namespace zelto::elster {

// The kinds of signature medium.
inline constexpr int softtoken = 0;      // a certificate file "*.pfx"
inline constexpr int stickOderKarte = 2; // a stick or signature card with its driver "*.so"

struct Signaturmedium {
    int devicetype = softtoken;
    int devicesubtype = 0;
    QString dateiname;            // the certificate or driver file
    QString passwort;             // the PIN
    bool angabenSpeichern = true; // "Angaben (außer PIN) speichern"
    bool pinSpeichern = false;    // "auch PIN speichern"
};

class SignaturAbfrage {
public:
    virtual ~SignaturAbfrage() = default;
    // Shows the question pre-filled with `vorgabe`; the entries confirmed, none when cancelled.
    virtual std::optional<Signaturmedium> signaturmedium(const Signaturmedium &vorgabe) = 0;
};

// Installs the implementation that answers from now on; the caller keeps ownership. Without one
// every question counts as cancelled.
void setSignaturAbfrage(SignaturAbfrage *abfrage);
SignaturAbfrage *signaturAbfrage();

} // namespace zelto::elster
