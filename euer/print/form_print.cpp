#include "euer/print/form_print.h"

#include "euer/kept_entries.h"
#include "euer/year_values.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

const std::vector<Formularseite> &formularseiten()
{
    // The official pages join this list as they are built.
    static const std::vector<Formularseite> seiten;
    return seiten;
}

// Steps:
//   1. the interest-deduction values of the current entries;
//   2. the document: centimetres, destination, title, margins, portrait;
//   3. the pages, each after the one before;
//   4. the document ended, then the entries kept.
void formulardruck(report::TReportWorks &rw, datamodule::TD_C1 &c1, Jahreswerte &w,
                   report::TDestination ziel)
{
    // Step 1.
    w.schuldzinsen = makeschuldzinsen(w.positionen, w.eingaben, w.jahr(), w.waehrungsfaktor());
    // Step 2.
    rw.setUnits(report::uMM);
    rw.setDestination(ziel);
    rw.setTitle(u"Anlage EÜR "_s + QString::number(w.jahr()) + u' ' + w.eingaben.name);
    rw.setLeftMargin(0);
    rw.setTopMargin(-0.5);
    rw.setOrientation(report::poPortrait);
    rw.StartDoc();
    // Step 3.
    bool erste = true;
    for (const Formularseite &seite : formularseiten()) {
        if (!erste)
            rw.NewPage();
        seite(rw, w);
        erste = false;
    }
    // Step 4.
    rw.EndDoc();
    storeformwerte(c1, w.jahr(), w.waehrungsfaktor(), w.eingaben, w.schuldzinsen);
}

} // namespace zelto::euer
