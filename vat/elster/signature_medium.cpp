/*
 * Keeps one process-wide pointer to the installed question, null until one is set.
 */
#include "vat/elster/signature_medium.h"

namespace zelto::elster {

namespace {
SignaturAbfrage *installiert = nullptr;
}

void setSignaturAbfrage(SignaturAbfrage *abfrage)
{
    installiert = abfrage;
}

SignaturAbfrage *signaturAbfrage()
{
    return installiert;
}

} // namespace zelto::elster
