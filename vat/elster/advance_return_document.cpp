#include "vat/elster/advance_return_document.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/program_info.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/ui/message_box.h"
#include "vat/elster/elster_envelope.h"
#include "vat/forms/advance_return_fields.h"
#include "vat/shared_vat_matrix.h"
#include "vat/vat_figures.h"
#include "vat/vat_periods.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

int ustvaJahr(const UStVAEingaben &e)
{
    return e.jahr > 0 ? e.jahr : routines::jahrvon(routines::heute());
}

int ustvaZeitraum(const UStVAEingaben &e)
{
    return e.zeitraum == 0 ? 19 : e.zeitraum;
}

QString ustvaSendename(int jahr, int zeitraum)
{
    const QString art = zeitraum >= 41 ? u"Q"_s + QString::number(zeitraum - 40)
                                       : u"M"_s + QString::number(zeitraum);
    return u"UStVA"_s + QString::number(jahr) + art;
}

namespace {

// `Kz09`: the manufacturer ID, with the adviser "*name 1[*name 2]*area code*number*e-mail".
QString kz09(const UStVAEingaben &e, const Mandantenangaben &m)
{
    QString text = QString::fromUtf16(herstellerID);
    if (!e.berater)
        return text;
    text += u'*' + m.beraterName1;
    if (!m.beraterName2.isEmpty())
        text += u'*' + m.beraterName2;
    text += u'*' + vat::ziffernteil(1, m.beraterTelefon) + u'*' +
            vat::ziffernteil(2, m.beraterTelefon) + u'*' + m.beraterEmail;
    return text;
}

// Every field of the return in ascending order: `Kz09`, the ticked options, the figures the
// field table writes.
std::vector<std::pair<int, QString>> kennzahlen(const UStVAEingaben &e, const Mandantenangaben &m,
                                                const vatforms::Voranmeldungswerte &werte)
{
    std::vector<std::pair<int, QString>> felder{{9, kz09(e, m)}};
    for (const auto &[kz, gesetzt] : {std::pair{10, e.berichtigt},
                                      {22, e.belegeUebersandt},
                                      {26, e.widerrufEZE},
                                      {29, e.verrechnung}}) {
        if (gesetzt)
            felder.emplace_back(kz, u"1"_s);
    }
    for (const vatforms::Feldwert &f : werte.felder()) {
        if (f.schreiben)
            felder.emplace_back(f.kennzahl, f.basis ? vat::ganzbetragtext(f.wert)
                                                    : routines::betragpunkt(f.wert));
    }
    std::stable_sort(felder.begin(), felder.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    return felder;
}

} // namespace

// Steps:
//   1. the frame: "ElsterAnmeldung", "UStVA", the ticket, the tax office as recipient;
//   2. `Anmeldungssteuern` with the attributes of the year, its date and data transmitter;
//   3. the return: year, period, tax number, the fields.
QString ustvaDokument(const UStVAEingaben &e, const Mandantenangaben &m,
                      const vatforms::Voranmeldungswerte &werte, int heute,
                      const QString &versionstext)
{
    const int jahr = ustvaJahr(e);
    const QString zeitraum = zeitraumcode(ustvaZeitraum(e));
    // Step 1:
    Rahmenangaben r;
    r.verfahren = u"ElsterAnmeldung"_s;
    r.datenart = u"UStVA"_s;
    r.datenLieferant = datenLieferant(m);
    r.nutzdatenTicket = QString::number(jahr) + zeitraum;
    r.empfaengerId = u"F"_s;
    r.empfaenger = m.finanzamtsnummer;
    r.versionstext = versionstext;
    QString d = elsterRahmen(r);
    const auto add = [&d](const QString &eltern, const QString &name, const QString &text = {},
                          const routines::XmlAttributes &attribute = {}) {
        elementAnfuegen(d, eltern, name, text, attribute);
    };
    // Step 2:
    const QString jahrText = QString::number(jahr);
    const routines::XmlAttributes attribute =
        jahr < 2021
            ? routines::XmlAttributes{{u"art"_s, u"UStVA"_s}, {u"version"_s, jahrText + u"01"_s}}
            : routines::XmlAttributes{{u"xmlns"_s, ustvaNamespace(jahr)}, {u"version"_s, jahrText}};
    add(u"Nutzdaten"_s, u"Anmeldungssteuern"_s, {}, attribute);
    add(u"Anmeldungssteuern"_s, u"Erstellungsdatum"_s, routines::datumjjjjmmtt(heute));
    add(u"Anmeldungssteuern"_s, u"DatenLieferant"_s);
    const bool lieferant = !m.lieferantName.isEmpty();
    add(u"DatenLieferant"_s, u"Name"_s, lieferant ? m.lieferantName : m.name1);
    add(u"DatenLieferant"_s, u"Strasse"_s, lieferant ? m.lieferantStrasse : m.strasse);
    add(u"DatenLieferant"_s, u"PLZ"_s, lieferant ? m.lieferantPlz : m.plz);
    add(u"DatenLieferant"_s, u"Ort"_s, lieferant ? m.lieferantOrt : m.ort);
    add(u"Anmeldungssteuern"_s, u"Steuerfall"_s);
    // Step 3:
    const QString va = u"Umsatzsteuervoranmeldung"_s;
    add(u"Steuerfall"_s, va);
    add(va, u"Jahr"_s, jahrText);
    add(va, u"Zeitraum"_s, zeitraum);
    add(va, u"Steuernummer"_s, elsterSteuernummer(m));
    for (const auto &[kz, text] : kennzahlen(e, m, werte))
        add(va, u"Kz"_s + QString::number(kz).rightJustified(2, u'0'), text);
    return d;
}

// Steps:
//   1. no client name: the message, nothing built;
//   2. the period's totals in the matrix, summed in the currency valid today;
//   3. the document, written and shown.
QString erzeugeUStVAxml(bool nurzeigen, const UStVAEingaben &e, datamodule::TD_C1 &c1,
                        vat::GeteilteUstMatrix &matrix, QStringList &protokoll)
{
    // Step 1:
    const Mandantenangaben m = mandantenangaben(c1);
    if (m.name1.isEmpty()) {
        ui::showError(QString::fromUtf16(keinMandantenname));
        return {};
    }
    // Step 2:
    const int jahr = ustvaJahr(e);
    const int zeitraum = ustvaZeitraum(e);
    const vat::Zeitraumfenster fenster = vat::zeitraumfenster(jahr, zeitraum);
    matrix.halten(fenster.von, fenster.bis);
    vat::MatrixFigures figures(matrix.matrix());
    // Without any currency entry the amounts stay as booked.
    const double heutigerFaktor = c1.wf() > 0 ? c1.wf() : 1.0;
    figures.setWaehrungsfaktor(heutigerFaktor);
    figures.setSummenfaktor(vat::summenfaktor(true, jahr, heutigerFaktor));
    const vatforms::Voranmeldungswerte werte =
        vatforms::voranmeldungswerte(figures, jahr, zeitraum);
    // Step 3:
    const QString dokument =
        ustvaDokument(e, m, werte, routines::heute(), datamodule::versionstext());
    const QString datei =
        elsterdateiname(u"USTVA"_s, QString::number(jahr) + zeitraumcode(zeitraum));
    return elsterdateiAblegen(nurzeigen, datei, dokument, protokoll);
}

} // namespace zelto::elster
