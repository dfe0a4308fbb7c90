/*
 * Runs the print jobs of the VAT forms. Each job first loads its period and sets the title, then
 * gives `durchgaenge` a page count and a callback that turns page number and copy into a
 * `Seitenaufruf`. `durchgaenge` alone decides on order, range, copies and new sheets; `zeichnen`
 * looks up the page function and calls it. The data must be loaded before the passes start,
 * because the page functions read them while drawing.
 */
#include "vat/form_print_jobs.h"

#include "core/datamodule/client_data_module.h"
#include "report/report_works.h"
#include "vat/forms/ec_sales_list_pages.h"
#include "vat/shared_vat_matrix.h"
#include "vat/vat_periods.h"

namespace zelto::vat {

namespace {

// The passes over pages 1..`seitenzahl` and their new pages; `seite` draws page N as copy c.
void durchgaenge(Formularjob &job, int seitenzahl,
                 const std::function<void(int seite, int kopie)> &seite)
{
    report::TReportWorks &rw = job.rw;
    const bool drucker = rw.Destination() == report::dPrinter;
    const Druckauftrag &a = job.auftrag;
    // A copy count of 0 or less still prints once.
    const int kopien = drucker ? std::max(1, a.kopien) : 1;
    const int von = drucker ? a.vonSeite : 1;
    const int bis = drucker ? a.bisSeite : seitenzahl;

    const auto erzeugen = [&](int n, int c) {
        // A page outside the range is left out before any NewPage, so it costs no sheet.
        if (n < von || n > bis)
            return;
        // StartDoc already supplies the first sheet, so the first page printed must not ask for
        // another. With range 2 to 6 and two collated copies, page 2 of copy 1 starts none, pages
        // 3 to 6 start four, page 2 of copy 2 starts one as a further copy and its pages 3 to 6
        // four more: 1 + 9 = 10 sheets.
        const bool weitereKopie = drucker && kopien > 1 && c > 1;
        if (n == 1) {
            if (weitereKopie)
                rw.NewPage();
        } else if (!drucker || n != von || weitereKopie) {
            rw.NewPage();
        }
        // The preview goes through NewPage for the pages it does not draw too, so its page total
        // stays right.
        if (drucker || n == rw.CurrentPage())
            seite(n, c);
    };

    // The official forms are portrait sheets; the printer keeps the orientation of the last job,
    // and a landscape one before (the Anlage EÜR's asset list) would turn and cut every page.
    rw.setOrientation(report::poPortrait);
    // `erzeugen` has the range in hand, so the component's own page range is opened wide and does
    // not filter a second time.
    rw.setPrintPageFirst(1);
    rw.setPrintPageLast(999);
    rw.StartDoc();
    if (drucker && a.sortieren) {
        for (int c = 1; c <= kopien; ++c) {
            for (int n = 1; n <= seitenzahl; ++n)
                erzeugen(n, c);
        }
    } else {
        for (int n = 1; n <= seitenzahl; ++n) {
            for (int c = 1; c <= kopien; ++c)
                erzeugen(n, c);
        }
    }
    rw.EndDoc();
}

void zeichnen(Formularjob &job, Seitenaufruf &aufruf)
{
    // Both pointers are borrowed from the job and set here for every page, so the jobs fill in
    // only what differs from page to page.
    aufruf.daten = &job.daten;
    aufruf.c1 = &job.c1;
    const Seitenfunktion &f = seitentabelle()[std::size_t(aufruf.seite)];
    if (f)
        f(job.rw, aufruf);
}

} // namespace

void printUStVoranmeldung(Formularjob &job, const QString &tft, int jahr, int zeitraum, int flags)
{
    const Zeitraumfenster f = zeitraumfenster(jahr, zeitraum);
    // The figures are read from this matrix, so it has to hold the period before the first page is
    // drawn.
    job.matrix.halten(f.von, f.bis);
    job.rw.setTitle(voranmeldungstitel(jahr, zeitraum, job.c1.getname1()));
    // Lives outside the callback because page 1 and page 2 are separate calls. It stays 0 when
    // page 1 is not drawn, as with a range of 2 to 2 or a preview showing page 2.
    double uebertrag = 0;
    durchgaenge(job, 2, [&](int n, int kopie) {
        Seitenaufruf aufruf;
        aufruf.jahr = jahr;
        aufruf.zeitraum = zeitraum;
        aufruf.flags = flags;
        aufruf.kopie = kopie;
        if (n == 1) {
            aufruf.seite = Seite::UStVA1;
            aufruf.ticket = tft;
            zeichnen(job, aufruf);
            uebertrag = aufruf.uebertrag;
        } else {
            aufruf.seite = Seite::UStVA2;
            aufruf.uebertrag = uebertrag;
            zeichnen(job, aufruf);
        }
    });
}

void printUStErklaerung(Formularjob &job, const QString &tft, int jahr, int flags)
{
    // Period code 0 gives the whole year, 1 January to 31 December.
    const Zeitraumfenster f = zeitraumfenster(jahr, 0);
    job.matrix.halten(f.von, f.bis);
    job.rw.setTitle(erklaerungstitel(jahr, job.c1.getname1()));
    // The array order is the print order, and its length must match the 6 handed to `durchgaenge`.
    static const Seite seiten[] = {Seite::UStE1, Seite::UStE2,     Seite::UStE3,
                                   Seite::UStE4, Seite::AnlageUR1, Seite::AnlageUR2};
    durchgaenge(job, 6, [&](int n, int kopie) {
        Seitenaufruf aufruf;
        aufruf.seite = seiten[n - 1];
        aufruf.jahr = jahr;
        aufruf.kopie = kopie;
        if (n == 1) {
            aufruf.ticket = tft;
            aufruf.flags = flags;
        }
        zeichnen(job, aufruf);
    });
}

int zmZeilen(datamodule::TD_C1 &c1, int jahr, int zeitraum)
{
    const Zeitraumfenster f = zeitraumfenster(jahr, zeitraum);
    // Rebuilds `USTQuery`, which is counted next, so the count always belongs to this period.
    c1.erzeugeZMdata(f.von, f.bis);
    // Only records with a sum take a line, so only they fill continuation sheets.
    return vatforms::zmZeilenzahl(c1.USTQuery);
}

// Pages: 1 the cover, 2 lines 1-33, 3 and 4 line pages from lines 34 and 72, then per
// continuation sheet k its front and its back (a line page of sheet k).
int printZM(Formularjob &job, const QString &tft, int jahr, int zeitraum, int flags)
{
    // Counting comes first, since the number of lines decides how many continuation sheets and
    // thus how many pages there are.
    const int zms = zmZeilen(job.c1, jahr, zeitraum);
    const int ebs = einlagebogen(zms);
    job.rw.setTitle(zmtitel(jahr, zeitraum, job.c1.getname1()));
    durchgaenge(job, zmSeiten(ebs), [&](int n, int kopie) {
        Seitenaufruf aufruf;
        aufruf.jahr = jahr;
        aufruf.zeitraum = zeitraum;
        aufruf.kopie = kopie;
        if (n == 1) {
            aufruf.seite = Seite::ZM1;
            aufruf.bogen = ebs;
            aufruf.ticket = tft;
            aufruf.flags = flags;
        } else if (n == 2) {
            aufruf.seite = Seite::ZM2;
        } else if (n <= 4) {
            aufruf.seite = Seite::ZMZeilen;
            aufruf.ersteZeile = n == 3 ? 34 : 72;
        } else if (n % 2 == 1) {
            // From page 5 on, odd pages are fronts and even pages backs. Pages 5 and 6 give sheet
            // (5 - 3) / 2 = 1 and (6 - 4) / 2 = 1, pages 7 and 8 give sheet 2.
            aufruf.seite = Seite::ZMEinlagebogen;
            aufruf.bogen = (n - 3) / 2;
        } else {
            aufruf.seite = Seite::ZMZeilen;
            aufruf.ersteZeile = 29;
            aufruf.bogen = (n - 4) / 2;
        }
        zeichnen(job, aufruf);
    });
    return zms;
}

} // namespace zelto::vat
