#!/usr/bin/env python3
"""Writes the DATEV account lists of the program folder, one account number a line (CR LF):

  * auto_SKR03.lst, auto_SKR04.lst: the accounts that carry the DATEV automatic flag "A" in
    rahmen_konten.txt (made by make_charts.py from the kivitendo chart scripts);
  * sammel_SKR0x.lst: the collective accounts of trade receivables and payables, which DATEV
    books only through the personal accounts (SKR03 1400/1600, SKR04 1200/3300);
  * reserviert_SKR0x.lst: accounts DATEV reserves; none could be confirmed from a public source
    at hand, so these files ship empty (see data/README.md).

Run from data/: python3 tools/make_datev_lists.py
"""
from pathlib import Path

SAMMEL = {"03": [1400, 1600], "04": [1200, 3300]}
RESERVIERT = {"03": [], "04": []}
CHART_CODE = {"03": "2", "04": "3"}


def write(path, numbers):
    path.write_bytes("".join(f"{n}\r\n" for n in numbers).encode("ascii"))


def main():
    here = Path(__file__).resolve().parent.parent
    rows = (here / "rahmen_konten.txt").read_text(encoding="utf-8").splitlines()
    for chart, code in CHART_CODE.items():
        auto = sorted({int(f[2]) for f in (r.split(";") for r in rows)
                       if len(f) > 16 and f[0] == code and f[16] == "A"})
        write(here / f"auto_SKR{chart}.lst", auto)
        write(here / f"sammel_SKR{chart}.lst", SAMMEL[chart])
        write(here / f"reserviert_SKR{chart}.lst", RESERVIERT[chart])


if __name__ == "__main__":
    main()
