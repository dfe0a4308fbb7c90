// The layouts of the annual VAT return's ELSTER document, one per format year: which fields the
// document writes, in which order, in which groups and under which conditions. One builder reads
// them (annual_return_document.h); a new tax year is a new layout here.
//
// A layout is a tree of nodes. A field node names its field number and writer; a group node its
// element name (none: a block that only bundles a condition) and its children. A group is
// written when its condition holds: always, for a small business only, for regular taxation
// only, or when one of its fields (at any depth) or of its further values has something to write
// (`UStEWerte::vorhanden`).
//
// The field format (2012 to 2020) writes every field as a `Feld` of the return, whatever group
// holds it; the element format (from 2021) writes a group as an element and a field as the
// element "E" + field number.
#pragma once

#include <QString>

#include <vector>

namespace zelto::elster {

// G: the whole part, left out within ±0.004; B: two decimals with ",", left out within ±0.004;
// I: as B, always; T: a text, when present.
enum class Schreiber { G, B, I, T };

struct Knoten {
    enum class Wann { Immer, Werte, Kleinunternehmer, Regelbesteuerung, NurWeitere };

    QString gruppe; // the element; empty: a field, or a block without element
    int feld = 0;   // a field's number
    Schreiber schreiber = Schreiber::T;
    Wann wann = Wann::Werte;
    std::vector<int> weitere; // values of the condition without a field of their own here
    std::vector<Knoten> kinder;
};

struct UStELayout {
    int abJahr = 0;
    bool feldformat = false;
    std::vector<Knoten> inhalt; // the children of `USt2A` or `Jahressteuererklaerung`
};

// The layout of the year (2012 or later).
const UStELayout &usteLayout(int jahr);

} // namespace zelto::elster
