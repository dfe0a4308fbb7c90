#!/usr/bin/env python3
"""Writes data/ABSCHTAB.txt, the official depreciation table, from the confirmed rows.

Where the facts come from: the rows of the AfA table for generally usable assets ("AfA-Tabelle
AV", BMF 15.12.2000) that public copies state, one row per index entry with its Fundstelle,
useful life and the copies that state it (afa/afa-tabelle-av.tsv of the reference data; its
README names the copies). A row is shipped when a copy of the table's official alphabetical
index states it (urbs.de or betriebsausgabe.de in the column "row:") or when two independent
copies state its Fundstelle with that useful life ("row:" and "fst:" together). Every other row
is left out and printed, so that data/README can name it; nothing is filled in from elsewhere.

Each name carries its Fundstelle, "(Fundstelle 6.14.3.2)", so that the picker shows where the
life is written and finds a row by its number too. The table's name field holds 100 characters:
a longer name is shortened at a word boundary, marked with "…", and keeps its Fundstelle.

Usage: make_abschtab.py <afa-tabelle-av.tsv> <data folder>
"""

import csv
import sys
from pathlib import Path

NAME_FIELD = 100
INDEX_COPIES = {"URBS", "BAUS"}
# Umlauts sort as their vowels, as in the table's index.
UMLAUTS = str.maketrans({"ä": "a", "ö": "o", "ü": "u", "ß": "ss"})


def groups(sources):
    """The source groups of a row: {"row": [...], "fst": [...], ...}."""
    result = {}
    for part in sources.split(";"):
        part = part.strip()
        if not part:
            continue
        key, _, ids = part.partition(":")
        result[key.strip()] = [i.strip() for i in ids.split(",") if i.strip()]
    return result


def confirmed(sources):
    g = groups(sources)
    stating = set(g.get("row", [])) | set(g.get("fst", []))
    return bool(INDEX_COPIES & set(g.get("row", []))) or len(stating) >= 2


def name_with_fundstelle(name, fundstelle):
    suffix = f" (Fundstelle {fundstelle})"
    if len(name) + len(suffix) <= NAME_FIELD:
        return name + suffix
    words = name.split(" ")
    while words:
        words.pop()
        cut = " ".join(words).rstrip(",;") + " …"
        # A parenthesis opened in the kept part is closed again.
        if cut.count("(") > cut.count(")"):
            cut += ")"
        if len(cut) + len(suffix) <= NAME_FIELD:
            break
    return cut + suffix


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, data = Path(sys.argv[1]), Path(sys.argv[2])
    rows, left_out = [], []
    with source.open(encoding="utf-8", newline="") as f:
        for r in csv.DictReader(f, delimiter="\t"):
            years = int(r["nutzungsdauer_jahre"])
            if confirmed(r["sources"]):
                rows.append((name_with_fundstelle(r["anlagegut"], r["fundstelle"]), years))
            else:
                left_out.append(f'{r["fundstelle"]} {r["anlagegut"]} ({r["sources"]})')
    # The picker lists the rows in the order of their names.
    rows.sort(key=lambda row: row[0].casefold().translate(UMLAUTS))
    with (data / "ABSCHTAB.txt").open("w", encoding="utf-8", newline="\n") as f:
        for name, years in rows:
            assert ";" not in name and "#" not in name and len(name) <= NAME_FIELD, name
            # NDauer (acquisitions up to 2000) is not confirmed for any row: left empty.
            f.write(f"{name};;{years}\n")
    print(f"{len(rows)} rows written; left out ({len(left_out)}):")
    for line in left_out:
        print("  " + line)


if __name__ == "__main__":
    main()
