/*
 * Checks the entries of the export dialog and proposes a period. Both page checks first read the
 * dates through zeitraum and go on to the numbers when the period holds, so a result carries one
 * message at a time.
 */
#include "exchange/datev/datev_checks.h"

#include "core/routines/dates.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

using namespace routines;

bool imwirtschaftsjahr(int von, int bis, int wjstart)
{
    if (bis - von > 366)
        return false;
    const int monat = monatvon(wjstart);
    // Just the month of wjstart counts. With July and a period from 1.3.2024, 1.7.2024 is too
    // late, so the year begins on 1.7.2023 and bis must lie before 1.7.2024.
    int beginn = sicheresdatum(jahrvon(von), monat, 1);
    if (beginn > von)
        beginn = sicheresdatum(jahrvon(von) - 1, monat, 1);
    return bis < sicheresdatum(jahrvon(beginn) + 1, monat, 1);
}

namespace {

bool zahlZwischen(const QString &text, int min, int max)
{
    bool ok = false;
    // toInt clears ok for empty, non-numeric and overflowing text, so such entries fail like a
    // number out of range.
    const int wert = text.trimmed().toInt(&ok);
    return ok && wert >= min && wert <= max;
}

// The dates and the period rule, messages 1, 2, 9 and 10.
DatevPruefung zeitraum(const DatevEingaben &e, int wjstart)
{
    DatevPruefung p;
    try {
        p.von = textdatum(e.von.trimmed());
    } catch (const DateError &) {
        p.fehler = e.von + u" ist kein gültiges Datum"_s;
        return p;
    }
    try {
        p.bis = textdatum(e.bis.trimmed());
    } catch (const DateError &) {
        p.fehler = e.bis + u" ist kein gültiges Datum"_s;
        return p;
    }
    if (p.von > p.bis)
        p.fehler = u"\"von\" muss früher als \"bis\" liegen"_s;
    else if (!imwirtschaftsjahr(p.von, p.bis, wjstart))
        p.fehler = u"Der Zeitraum muss innerhalb eines Wirtschaftsjahres liegen"_s;
    return p;
}

// Overwrites p.fehler, so callers run it only while no earlier check has failed.
void nummern(const DatevEingaben &e, DatevPruefung &p)
{
    if (!zahlZwischen(e.beraterNummer, 1001, 9999999))
        p.fehler = e.beraterNummer + u" ist keine gültige Beraternummer"_s;
    else if (!zahlZwischen(e.mandantenNummer, 1, 99999))
        p.fehler = e.mandantenNummer + u" ist keine gültige Mandantennummer"_s;
}

} // namespace

DatevZeitraum datevZeitraumVorschlag(int von, int bis, int wjstart)
{
    if (von <= bis)
        return {von, bis};
    // For an open year from 1.1.2027 this gives 1.1.2026 to 31.12.2026, the day before the open
    // year begins.
    const int vorjahr = sicheresdatum(jahrvon(wjstart) - 1, monatvon(wjstart), 1);
    return {vorjahr, sicheresdatum(jahrvon(wjstart), monatvon(wjstart), 1) - 1};
}

DatevPruefung pruefeDatevPro(const DatevEingaben &e, int wjstart)
{
    DatevPruefung p = zeitraum(e, wjstart);
    if (p.ok())
        nummern(e, p);
    return p;
}

DatevPruefung pruefeDatevAlt(const DatevEingaben &e, int wjstart)
{
    DatevPruefung p = zeitraum(e, wjstart);
    if (!p.ok())
        return p;
    // The carrier and accounting numbers come before the consultant and client numbers, which
    // decides the message when several are wrong.
    if (!zahlZwischen(e.datentraegerNummer, 1, 999))
        p.fehler = e.datentraegerNummer + u" ist keine gültige Datenträgernummer"_s;
    else if (!zahlZwischen(e.abrechnungsNummer, 1, 69))
        p.fehler = u"Die Abrechnungsnummer muss zwischen 1 und 69 liegen"_s;
    else
        nummern(e, p);
    return p;
}

} // namespace zelto::exchange
