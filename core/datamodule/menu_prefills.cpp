#include "core/datamodule/menu_prefills.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

using namespace routines;

int abschlussdatum(int wjstart)
{
    return monatsende(wjstart + 364);
}

// The period ends the day before the fiscal year starts, so a fiscal year from July names July
// two years back to June of the past year, and a calendar year the whole past year.
Pruefzeitraum pruefzeitraum(int wjstart, int heute)
{
    Pruefzeitraum p;
    const int vortag = wjstart - 1;
    p.vonMonat = monatvon(wjstart);
    p.bisMonat = monatvon(vortag);
    p.bisJahr = jahrvon(vortag);
    p.vonJahr = p.bisMonat == 12 ? p.bisJahr : p.bisJahr - 1;
    p.hoechstesJahr = jahrvon(heute);
    return p;
}

// The export goes on from the day after the last day exported (the valid-from date of setting 61,
// which the export keeps as one row), but never before the open fiscal year; it ends with the
// calendar year the fiscal year ends in, or today when that is earlier.
DatevVorbelegung datevVorbelegung(TD_C1 &c1, int heute, const QString &programmordner)
{
    DatevVorbelegung v;
    v.datentraegerNummer = u"1"_s;
    v.beraterNummer = c1.geteinstellungstr(55, 0, heute);
    v.beraterName = grossumlaut(c1.geteinstellungstr(56, 0, heute));
    v.namenskuerzel = grossumlaut(c1.geteinstellungstr(54, 0, heute));
    v.mandantenNummer = c1.geteinstellungstr(57, 0, heute);
    const int abrechnung = c1.geteinstellung(62, heute);
    v.abrechnungsNummer = abrechnung > 68 ? u"1"_s : QString::number(abrechnung + 1);
    const int wjstart = int(c1.getwjstart());
    const int letzterExport = c1.books()
                                  .selectValue(u"SELECT MAX(ab) FROM EMD WHERE Art = 61"
                                               u" AND ab < :morgen"_s,
                                               QVariantMap{{u"morgen"_s, heute + 1}})
                                  .toInt();
    v.von = letzterExport > 0 ? std::max(wjstart, letzterExport + 1) : wjstart;
    v.bis = std::min(sicheresdatum(jahrvon(wjstart + 360), 12, 31), heute);
    v.verzeichnis = c1.geteinstellungstr(11, 0, heute);
    if (v.verzeichnis.isEmpty())
        v.verzeichnis = programmordner + u"/DatevExport"_s;
    return v;
}

} // namespace zelto::datamodule
