#include "vat/form_pages.h"

namespace zelto::vat {

namespace {

const Seitentabelle *eingesetzt = nullptr;

} // namespace

// The pages of vat/forms are entered here as they are built.
Seitentabelle standardseiten()
{
    return {};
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
