#!/usr/bin/env python3
"""Writes data/iban_registry.csv, the IBAN countries with their length and BBAN format.

Source: the table "stdnum/iban.dat" of python-stdnum as Debian ships it (package python3-stdnum
1.18-1, /usr/lib/python3/dist-packages/stdnum/iban.dat). python-stdnum generates it from SWIFT's
IBAN registry (swift_standards_infopaper_ibanregistry_1.txt); the table of that release was
updated on 15 August 2022. Each of its lines names a country code and the BBAN structure in the
registry's notation ("8!n10!n": 8 digits, then 10 digits).

Usage: make_iban_registry.py <iban.dat> <data folder>
"""

import re
import sys
from pathlib import Path

LINE = re.compile(r'^([A-Z]{2}) country="([^"]*)" bban="([0-9!nac]+)"$')
PART = re.compile(r"(\d+)!([nac])")


def main():
    source = Path(sys.argv[1])
    out = Path(sys.argv[2]) / "iban_registry.csv"
    rows = []
    for line in source.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        m = LINE.match(line)
        if not m:
            raise SystemExit(f"unexpected line: {line}")
        code, country, bban = m.groups()
        parts = PART.findall(bban)
        if "".join(f"{n}!{k}" for n, k in parts) != bban:
            raise SystemExit(f"unexpected BBAN format: {line}")
        length = 4 + sum(int(n) for n, _ in parts)
        rows.append(f"{code};{length};{bban};{country}")
    header = [
        "# IBAN countries: country code; IBAN length; BBAN format (n digits, a upper-case letters,",
        "# c letters or digits; \"8!n10!n\" = 8 digits then 10 digits); country.",
        "# From SWIFT's IBAN registry as python-stdnum 1.18 carries it (stdnum/iban.dat of Debian's",
        "# python3-stdnum 1.18-1, table updated 15 August 2022). Written by",
        "# data/tools/make_iban_registry.py; see data/README.md.",
    ]
    out.write_text("\n".join(header + sorted(rows)) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
