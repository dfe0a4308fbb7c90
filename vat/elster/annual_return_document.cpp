#include "vat/elster/annual_return_document.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/program_info.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/ui/message_box.h"
#include "vat/elster/annual_return_layouts.h"
#include "vat/elster/elster_envelope.h"
#include "vat/forms/annual_return_figures.h"
#include "vat/shared_vat_matrix.h"
#include "vat/vat_figures.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

QString usteNamespace(int jahr)
{
    return u"http://finkonsens.de/elster/elstererklaerung/ust/e50/v"_s + QString::number(jahr);
}

QString usteDatenart(int jahr)
{
    return u"USt_"_s + QString::number(jahr);
}

QString usteSendename(int jahr)
{
    return u"UStE"_s + QString::number(jahr);
}

namespace {

// Writes the fields of a layout into the document: as elements "E<number>" in their groups, or
// as `Feld` elements of the return in the field format.
class Schreibwerk {
public:
    Schreibwerk(QString &dokument, const UStEWerte &werte, bool feldformat)
        : d_(dokument), w_(werte), feldformat_(feldformat)
    {}

    void knoten(const Knoten &k, const QString &eltern)
    {
        if (k.feld != 0) {
            feld(k, eltern);
            return;
        }
        if (!bedingung(k))
            return;
        QString innen = eltern;
        if (!k.gruppe.isEmpty() && !feldformat_) {
            elementAnfuegen(d_, eltern, k.gruppe);
            innen = k.gruppe;
        }
        for (const Knoten &kind : k.kinder)
            knoten(kind, innen);
    }

private:
    // The text a field's writer writes; none when it leaves the value out.
    std::optional<QString> text(const Knoten &k) const
    {
        const double v = w_.zahl(k.feld);
        const bool nichtNull = std::abs(v) > 0.004;
        switch (k.schreiber) {
        case Schreiber::G:
            return nichtNull ? std::optional(routines::ganzzahltext(v)) : std::nullopt;
        case Schreiber::B:
            return nichtNull ? std::optional(routines::betragkomma(v)) : std::nullopt;
        case Schreiber::I:
            return routines::betragkomma(v);
        case Schreiber::T:
            break;
        }
        const auto it = w_.texte.find(k.feld);
        return it == w_.texte.end() ? std::nullopt : std::optional(it->second);
    }

    void feld(const Knoten &k, const QString &eltern)
    {
        const std::optional<QString> wert = text(k);
        if (!wert)
            return;
        const QString nr = QString::number(k.feld);
        if (feldformat_)
            elementAnfuegen(d_, eltern, u"Feld/"_s, {},
                            {{u"nr"_s, nr},
                             {u"index"_s, u"01"_s},
                             {u"wert"_s, *wert},
                             {u"lfdNr"_s, u"00001"_s}});
        else
            elementAnfuegen(d_, eltern, u'E' + nr, *wert);
    }

    bool etwasZuSchreiben(const Knoten &k) const
    {
        if (k.feld != 0)
            return w_.vorhanden(k.feld);
        for (const Knoten &kind : k.kinder) {
            if (etwasZuSchreiben(kind))
                return true;
        }
        return false;
    }

    bool weitere(const Knoten &k) const
    {
        for (const int feld : k.weitere) {
            if (w_.vorhanden(feld))
                return true;
        }
        return false;
    }

    bool bedingung(const Knoten &k) const
    {
        switch (k.wann) {
        case Knoten::Wann::Immer:
            return true;
        case Knoten::Wann::Kleinunternehmer:
            return w_.kleinunternehmer;
        case Knoten::Wann::Regelbesteuerung:
            return !w_.kleinunternehmer;
        case Knoten::Wann::NurWeitere:
            return weitere(k);
        case Knoten::Wann::Werte:
            break;
        }
        return weitere(k) || etwasZuSchreiben(k);
    }

    QString &d_;
    const UStEWerte &w_;
    bool feldformat_;
};

// `AbsName` to `AbsOrt`: the data transmitter when one is named, else the client.
void absender(QString &d, const QString &eltern, const Mandantenangaben &m)
{
    const bool lieferant = !m.lieferantName.isEmpty();
    elementAnfuegen(d, eltern, u"AbsName"_s, lieferant ? m.lieferantName : m.name1);
    elementAnfuegen(d, eltern, u"AbsStr"_s, lieferant ? m.lieferantStrasse : m.strasse);
    elementAnfuegen(d, eltern, u"AbsPlz"_s, lieferant ? m.lieferantPlz : m.plz);
    elementAnfuegen(d, eltern, u"AbsOrt"_s, lieferant ? m.lieferantOrt : m.ort);
}

void feldformat(QString &d, const UStEAngaben &a, const UStEWerte &w, const UStELayout &l)
{
    const QString wurzel = u"Jahressteuererklaerung"_s;
    const QString vorsatz = u"Vorsatz"_s;
    elementAnfuegen(d, u"Nutzdaten"_s, wurzel, {}, {{u"version"_s, u"2"_s}});
    elementAnfuegen(
        d, wurzel, vorsatz, {},
        {{u"unterfallart"_s, u"50"_s}, {u"ordNrArt"_s, u"S"_s}, {u"vorgang"_s, u"01"_s}});
    elementAnfuegen(d, vorsatz, u"StNr"_s, elsterSteuernummer(a.mandant));
    elementAnfuegen(d, vorsatz, u"Zeitraum"_s, QString::number(a.jahr));
    elementAnfuegen(d, vorsatz, u"Erstelldatum"_s, routines::datumjjjjmmtt(a.heute));
    elementAnfuegen(d, vorsatz, u"Erstellzeit"_s, routines::zeithhmmss(a.jetzt));
    absender(d, vorsatz, a.mandant);
    elementAnfuegen(d, vorsatz, u"Copyright"_s, datamodule::herstellerCopyright());
    elementAnfuegen(d, vorsatz, u"Rueckuebermittlung/"_s, {}, {{u"bescheid"_s, u"nein"_s}});
    Schreibwerk s(d, w, true);
    for (const Knoten &k : l.inhalt)
        s.knoten(k, wurzel);
}

void elementformat(QString &d, const UStEAngaben &a, const UStEWerte &w, const UStELayout &l)
{
    const QString jahr = QString::number(a.jahr);
    elementAnfuegen(d, u"Nutzdaten"_s, u"E50"_s, {},
                    {{u"xmlns"_s, usteNamespace(a.jahr)}, {u"version"_s, jahr}});
    elementAnfuegen(d, u"E50"_s, u"USt2A"_s);
    Schreibwerk s(d, w, false);
    for (const Knoten &k : l.inhalt)
        s.knoten(k, u"USt2A"_s);
    const QString vorsatz = u"Vorsatz"_s;
    elementAnfuegen(d, u"E50"_s, vorsatz);
    elementAnfuegen(d, vorsatz, u"Unterfallart"_s, u"50"_s);
    elementAnfuegen(d, vorsatz, u"Vorgang"_s, u"01"_s);
    elementAnfuegen(d, vorsatz, u"StNr"_s, elsterSteuernummer(a.mandant));
    elementAnfuegen(d, vorsatz, u"Zeitraum"_s, jahr);
    absender(d, vorsatz, a.mandant);
    elementAnfuegen(d, vorsatz, u"Copyright"_s, datamodule::herstellerCopyright());
    elementAnfuegen(d, vorsatz, u"OrdNrArt"_s, u"S"_s);
    elementAnfuegen(d, vorsatz, u"Rueckuebermittlung"_s);
    elementAnfuegen(d, u"Rueckuebermittlung"_s, u"Bescheid"_s, u"2"_s);
}

} // namespace

// Steps:
//   1. the frame: "ElsterErklaerung", "USt", the client's state, the year as ticket;
//   2. the payload of the year's layout in its format.
QString usteDokument(const UStEAngaben &a, const vatforms::FormFigures &f)
{
    // Step 1:
    Rahmenangaben r;
    r.verfahren = u"ElsterErklaerung"_s;
    r.datenart = u"USt"_s;
    r.ziel = a.mandant.bundesland;
    r.datenLieferant = datenLieferant(a.mandant);
    r.nutzdatenTicket = QString::number(a.jahr);
    r.empfaengerId = u"F"_s;
    r.empfaenger = a.mandant.finanzamtsnummer;
    r.versionstext = a.versionstext;
    QString d = elsterRahmen(r);
    // Step 2:
    const UStELayout &l = usteLayout(a.jahr);
    const UStEWerte w = usteWerte(a, f, l.feldformat);
    if (l.feldformat)
        feldformat(d, a, w, l);
    else
        elementformat(d, a, w, l);
    return d;
}

void usteMandantLesen(UStEAngaben &a, datamodule::TD_C1 &c1, const vatforms::FormFigures &f)
{
    a.mandant = mandantenangaben(c1);
    a.ustVerfahren = c1.getUStVerfahren(routines::sicheresdatum(a.jahr, 12, 31));
    // A small business files no prepayments: no tax account is asked for.
    a.vorauszahlungssoll =
        a.ustVerfahren == 0 ? 0 : vatforms::vorauszahlungssoll(c1, f, a.jahr, a.erklaerung);
}

// Steps:
//   1. no client name, or a year before 2012: the message, nothing built;
//   2. the year in the matrix, summed in the workbench's currency;
//   3. the client's inputs, the clock;
//   4. the document, written and shown.
QString erzeugeUStExml(bool nurzeigen, UStEAngaben a, datamodule::TD_C1 &c1,
                       vat::GeteilteUstMatrix &matrix, double waehrungsfaktor,
                       QStringList &protokoll)
{
    // Step 1:
    if (c1.getname1().isEmpty()) {
        ui::showError(QString::fromUtf16(keinMandantenname));
        return {};
    }
    if (a.jahr < 2012) {
        ui::showError(QString::fromUtf16(usteVor2012));
        return {};
    }
    // Step 2:
    using routines::sicheresdatum;
    matrix.halten(sicheresdatum(a.jahr, 1, 1), sicheresdatum(a.jahr, 12, 31));
    vat::MatrixFigures figures(matrix.matrix());
    figures.setWaehrungsfaktor(waehrungsfaktor);
    figures.setSummenfaktor(vat::summenfaktor(true, a.jahr, waehrungsfaktor));
    // Step 3:
    usteMandantLesen(a, c1, figures);
    a.heute = routines::heute();
    a.jetzt = routines::jetzt();
    a.versionstext = datamodule::versionstext();
    // Step 4:
    const QString dokument = usteDokument(a, figures);
    const QString datei = elsterdateiname(u"UStE"_s, QString::number(a.jahr));
    return elsterdateiAblegen(nurzeigen, datei, dokument, protokoll);
}

} // namespace zelto::elster
