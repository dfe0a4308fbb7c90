/*
 * Copies the client's master data and some settings from the data module into a plain structure,
 * and derives the supplier's name and the long tax number from it. The two derivations need only
 * that structure, not the data module.
 */
#include "vat/elster/client_filing_data.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/routines/holidays.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

Mandantenangaben mandantenangaben(datamodule::TD_C1 &c1)
{
    // Taken once, so that all settings are read for the same moment.
    const double jetzt = routines::jetzt();
    Mandantenangaben m;
    m.name1 = c1.getname1();
    m.name2 = c1.getname2();
    m.strasse = c1.getstrasse();
    m.plz = c1.getplz();
    m.ort = c1.getort();
    m.finanzamtsnummer = c1.getfanr();
    m.steuernummer = c1.getsteuernummer();
    m.eigeneUstId = c1.geteigeneustidnr();
    m.beraterName1 = c1.getstb_n1();
    m.beraterName2 = c1.getstb_n2();
    m.beraterTelefon = c1.getstb_tel();
    m.beraterEmail = c1.geteinstellungstr(53, 0, jetzt);
    m.beraterStrasse = c1.getstb_str();
    m.beraterOrt = c1.getstb_ort();
    m.telefon = c1.gettel();
    m.email = c1.getemail();
    m.identifikationsnummer = c1.geteinstellungstr(240, 0, jetzt);
    m.bundesland = routines::bundeslandkuerzel(c1.getbundesland());
    m.lieferantName = c1.geteinstellungstr(101, 0, jetzt);
    m.lieferantStrasse = c1.geteinstellungstr(102, 0, jetzt);
    m.lieferantPlz = c1.geteinstellungstr(104, 0, jetzt);
    m.lieferantOrt = c1.geteinstellungstr(105, 0, jetzt);
    return m;
}

QString datenLieferant(const Mandantenangaben &m)
{
    return m.lieferantName.isEmpty() ? m.name1 : m.lieferantName;
}

// Joins the tax office number, a "0" and the last eight digits of the tax number, without its
// separators: "9181" and "181/815/08155" give "9181081508155". A tax number with fewer digits is
// not padded, so the result is then shorter.
QString elsterSteuernummer(const Mandantenangaben &m)
{
    QString ziffern;
    for (const QChar c : m.steuernummer) {
        if (c >= u'0' && c <= u'9')
            ziffern += c;
    }
    return m.finanzamtsnummer + u'0' + ziffern.right(8);
}

} // namespace zelto::elster
