#include "euer/print/form_print.h"

#include "core/datamodule/client_data_module.h"
#include "euer/kept_entries.h"
#include "euer/print/form_fields.h"
#include "euer/print/form_pages.h"
#include "euer/year_values.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

const std::vector<Formularseite> &formularseiten()
{
    static const std::vector<Formularseite> seiten = {formularseite1, formularseite2,
                                                      formularseite3, formularseite4};
    return seiten;
}

// Steps:
//   1. the interest-deduction values of the current entries;
//   2. the document: centimetres, destination, title, margins, portrait;
//   3. the pages, each after the one before, with the client's tax number and legal form;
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
    const Formulardaten daten{w, c1.getsteuernummer(), c1.getgsform()};
    bool erste = true;
    for (const Formularseite &seite : formularseiten()) {
        if (!erste)
            rw.NewPage();
        seite(rw, daten);
        erste = false;
    }
    // Step 4.
    rw.EndDoc();
    storeformwerte(c1, w.jahr(), w.waehrungsfaktor(), w.eingaben, w.schuldzinsen);
}

} // namespace zelto::euer
