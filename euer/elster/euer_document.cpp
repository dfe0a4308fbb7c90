#include "euer/elster/euer_document.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/program_info.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "euer/elster/euer_field_map.h"
#include "platform/ui/message_box.h"
#include "vat/elster/elster_envelope.h"
#include "vat/elster/elster_transmission.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

namespace {

// The namespace of the E77 data of a statement year, as the tax administration publishes it.
QString e77Namespace(int jahr)
{
    return u"http://finkonsens.de/elster/elstererklaerung/euer/e77/v"_s + QString::number(jahr);
}

// The pair ("kind of income", "owner") of each "Zuordnung" item.
constexpr char16_t zuordnungspaare[9][2] = {{u'1', u'1'}, {u'1', u'2'}, {u'2', u'1'},
                                            {u'2', u'2'}, {u'3', u'1'}, {u'3', u'2'},
                                            {u'1', u'3'}, {u'2', u'3'}, {u'3', u'3'}};

// Every value a field map can name, for one document.
class Werte {
public:
    Werte(const Jahreswerte &w, const Euerdokumentangaben &a, const QString &steuernummer)
        : w_(w), a_(a), steuernummer_(steuernummer), z_(euerSchuldzinsen(w))
    {}

    double zahl(const Quelle &q) const
    {
        switch (q.art) {
        case Quelle::Art::Position:
            return euerposwert(q.n);
        case Quelle::Art::Eingabe:
            return m(q.n);
        case Quelle::Art::Wert:
            return wert(Wert(q.n));
        case Quelle::Art::Zelle:
            return w_.anlagen.anlvz[std::size_t(q.n)];
        case Quelle::Art::Summe:
            return w_.anlagen.summen[std::size_t(q.n)];
        case Quelle::Art::Text:
            break;
        }
        return 0;
    }

    QString text(Text t) const
    {
        const elster::Mandantenangaben &ma = a_.mandant;
        const Euereingaben &e = w_.eingaben;
        const int zuordnung = e.zuordnung;
        const bool gewaehlt = zuordnung >= 0 && zuordnung < 9;
        switch (t) {
        case Text::Steuernummer:
            return steuernummer_;
        case Text::Name:
            return e.name;
        case Text::Vorname:
            return e.vorname;
        case Text::Strasse:
            return ma.strasse;
        case Text::Postleitzahl:
            return ma.plz;
        case Text::Ort:
            return ma.ort;
        case Text::Berater1:
            return ma.beraterName1;
        case Text::Berater2:
            return ma.beraterName2;
        case Text::BeraterStrasse:
            return ma.beraterStrasse;
        case Text::BeraterOrt:
            return ma.beraterOrt;
        case Text::BeraterTelefon:
            return ma.beraterTelefon;
        case Text::Kreuz:
            return u"X"_s;
        case Text::Beginn:
            return routines::datumttmm(routines::sicheresdatum(w_.zeitraum.vjahr.beginn.jahr,
                                                               w_.zeitraum.vjahr.beginn.monat, 1));
        case Text::Ende:
            return routines::datumttmmjjjj(routines::monatsende(routines::sicheresdatum(
                w_.zeitraum.vjahr.ende.jahr, w_.zeitraum.vjahr.ende.monat, 1)));
        case Text::ArtDesBetriebs:
            return e.artDesBetriebs;
        case Text::Rechtsform:
            return euerRechtsform(a_.rechtsform, w_.jahr());
        case Text::Zuordnung:
            return QString::number(gewaehlt ? zuordnung + 1 : 0);
        case Text::Einkunftsart:
            return gewaehlt ? QString(QChar(zuordnungspaare[zuordnung][0])) : QString();
        case Text::Inhaber:
            return gewaehlt ? QString(QChar(zuordnungspaare[zuordnung][1])) : QString();
        case Text::Eins:
            return u"1"_s;
        case Text::Grundstuecke:
            return e.grundstuecksverkaeufe ? u"1"_s : u"2"_s;
        case Text::Wirtschaftsid:
            return ma.identifikationsnummer;
        }
        return {};
    }

    bool gilt(const Feldzeile &f) const
    {
        const int jahr = w_.jahr();
        if (jahr < f.jahre.von || jahr > f.jahre.bis)
            return false;
        switch (f.bedingung) {
        case Bedingung::NichtLeer:
            return !text(Text(f.quelle.n)).isEmpty();
        case Bedingung::Positiv:
            return zahl(f.quelle) > 0;
        case Bedingung::Negativ:
            return zahl(f.quelle) < 0;
        default:
            return bedingung(f.bedingung);
        }
    }

    bool bedingung(Bedingung b) const
    {
        const int form = a_.rechtsform;
        switch (b) {
        case Bedingung::Keine:
        case Bedingung::NichtLeer:
        case Bedingung::Positiv:
        case Bedingung::Negativ:
            return true;
        case Bedingung::Berater:
            return a_.berater;
        case Bedingung::ZuordnungGewaehlt:
            return w_.eingaben.zuordnung >= 0 && w_.eingaben.zuordnung < 9;
        case Bedingung::Betriebsaufgabe:
            return w_.eingaben.betriebsaufgabe;
        case Bedingung::GewinnPositiv:
            return z_.gewinn > 0;
        case Bedingung::GewinnNegativ:
            return z_.gewinn < 0;
        case Bedingung::DifferenzPositiv:
            return z_.differenz > 0;
        case Bedingung::DifferenzNegativ:
            return z_.differenz < 0;
        case Bedingung::Zinsabschnitt:
            return zinsabschnitt();
        case Bedingung::Personengesellschaft:
            return form >= 200 && form <= 299;
        case Bedingung::Einzelunternehmen:
            return form >= 100 && form <= 199;
        case Bedingung::KeinKleinunternehmer:
            return euerposwert(513001) == 0;
        case Bedingung::AbweichendesWirtschaftsjahr:
            return w_.zeitraum.vjahr.beginn.monat != 1;
        }
        return false;
    }

    // The interest section is part of the document when the other interest exceeds the allowance.
    bool zinsabschnitt() const { return z_.uebrigezinsen * faktor() > zinsfreibetrag; }

private:
    double faktor() const { return w_.waehrungsfaktor(); }
    double S(int p) const { return w_.positionen.getbilsumme(p); }
    double m(int kz) const { return w_.eingaben.betrag(kz); }

    // `euerposwert`: 0 for a missing position and for an exact 0.
    double euerposwert(int p) const
    {
        const double wert = S(p);
        return wert == 0 ? 0 : w_.formwert(p);
    }

    double korrekturGuV() const
    {
        return -(S(510000) + S(520000) + S(530000) - S(530101)) * faktor() + m(250) + m(255) +
               m(180) + m(181) + m(182);
    }

    double steuerpflichtig2012() const
    {
        return -(S(510000) + S(520000) + S(530000) + S(540000)) * faktor() + m(250) + m(262);
    }

    double wert(Wert w) const
    {
        const double f = faktor();
        switch (w) {
        case Wert::Null:
            return 0;
        case Wert::UmsatzsteuerfreiEinnahmen:
            return -(S(511001) + S(511501) + S(512001)) * f;
        case Wert::WeitereEinnahmen:
            return -(S(518000) - S(518301)) * f;
        case Wert::Einnahmen:
            return -(S(510000) - S(518301)) * f;
        case Wert::Verpflegung:
            return S(523751) * f - m(171);
        case Wert::Kfz2012:
            return (S(523001) + S(523003) + S(523005) + S(523009)) * f;
        case Wert::Ausgaben:
            return (S(520000) + S(530001)) * f;
        case Wert::KorrekturGuV2012:
            return -(S(510000) + S(520000) + S(530000) - S(530101) + S(540000)) * f + m(250) +
                   m(255);
        case Wert::KorrekturGuV:
            return korrekturGuV();
        case Wert::SteuerpflichtigerGewinn2012:
            return steuerpflichtig2012();
        case Wert::Steuergewinn:
            return z_.steuergewinn * f;
        case Wert::GewinnNachZinsen:
            return (w_.jahr() <= 2013 ? steuerpflichtig2012() : z_.steuergewinn * f) +
                   z_.nichtabziehbar * f;
        case Wert::Personengesellschaft:
            return korrekturGuV() + z_.nichtabziehbar * f;
        case Wert::Entnahmen:
            return z_.entnahmen * f;
        case Wert::Einlagen:
            return z_.einlagen * f;
        case Wert::RuecklagenBildung:
            return euerposwert(528001) + euerposwert(528501) + euerposwert(528401);
        case Wert::RuecklagenAufloesung:
            return euerposwert(518001) + euerposwert(518401);
        case Wert::Gewinn:
            return z_.gewinn * f;
        case Wert::BetragGewinn:
            return std::abs(z_.gewinn * f);
        case Wert::BetragEinlagen:
            return std::abs(z_.einlagen * f);
        case Wert::Differenz:
            return z_.differenz * f;
        case Wert::BetragDifferenz:
            return std::abs(z_.differenz * f);
        case Wert::BetragVorjahreseinlagen:
            return std::abs(m(335));
        case Wert::Verbleibend:
            return z_.verbleibend * f;
        case Wert::BetragAbzug:
            return std::abs(z_.abzug * f);
        case Wert::Kumuliert:
            return z_.kumuliert * f;
        case Wert::Sechsprozent:
            return z_.sechsprozent * f;
        case Wert::Zinsen:
            return z_.zinsen * f;
        case Wert::Investitionszinsen:
            return -z_.investitionszinsen * f;
        case Wert::UebrigeZinsen:
            return z_.uebrigezinsen * f;
        case Wert::Korrekturzinsen:
            return -m(405);
        case Wert::Arbeitszimmer:
            return -m(162);
        case Wert::Freibetrag:
            return zinsfreibetrag;
        case Wert::Hoechstbetrag:
            return z_.hoechstbetrag * f;
        case Wert::Nichtabziehbar:
            return z_.nichtabziehbar * f;
        case Wert::NichtAbziehbareAusgaben:
            return euerposwert(210111) + euerposwert(210112) + m(162) + euerposwert(210113) +
                   euerposwert(523011);
        case Wert::VeraeusserungWechsel:
            return m(250) + m(kzVeraeusserungsgewinn);
        case Wert::Vorjahresentnahmen:
            return m(kzVorjahresentnahmen);
        case Wert::UeberUnterentnahmen:
            return z_.differenz * f + m(kzVorjahresentnahmen);
        case Wert::EntnahmenMitVorjahr:
            return z_.entnahmen * f + m(325);
        case Wert::EinlagenMitVorjahr:
            return std::abs(z_.einlagen * f) + m(335);
        case Wert::EinlagenMitVorjahrBetrag:
            return std::abs(z_.einlagen * f + m(335));
        case Wert::Entnahmeueberschuss:
            return z_.entnahmen * f + m(325) - (std::abs(z_.einlagen * f) + m(335));
        }
        return 0;
    }

    const Jahreswerte &w_;
    const Euerdokumentangaben &a_;
    QString steuernummer_;
    TSchuldzinsen z_;
};

// The one writer of both formats: a field as `Feld` of `Jahressteuererklaerung` or as the
// element "E" + number of its group.
class Schreibwerk {
public:
    Schreibwerk(QString &dokument, const Werte &werte, bool feldformat)
        : d_(dokument), w_(werte), feldformat_(feldformat)
    {}

    void feld(const Feldzeile &f, const QString &eltern)
    {
        if (!w_.gilt(f))
            return;
        QString wert;
        if (f.schreiber == Schreiber::Text) {
            wert = w_.text(Text(f.quelle.n));
        } else {
            const double betrag = w_.zahl(f.quelle);
            if (f.schreiber == Schreiber::NichtNull && std::abs(betrag) <= 0.004)
                return;
            // An amount that shows as 0,00 carries no sign.
            wert = routines::betragkomma(std::abs(betrag) < 0.005 ? 0.0 : betrag);
        }
        const QString nr = QString::number(f.nr);
        if (feldformat_)
            elster::elementAnfuegen(d_, eltern, u"Feld/"_s, {},
                                    {{u"nr"_s, nr},
                                     {u"index"_s, u"01"_s},
                                     {u"wert"_s, wert},
                                     {u"lfdNr"_s, u"00001"_s}});
        else
            elster::elementAnfuegen(d_, eltern, u'E' + nr, wert);
    }

    void felder(const std::vector<Feldzeile> &tabelle, const QString &eltern)
    {
        for (const Feldzeile &f : tabelle)
            feld(f, eltern);
    }

    void knoten(const Knoten &k, const QString &eltern)
    {
        if (!k.gruppe) {
            feld(k.feld, eltern);
            return;
        }
        if (!geschrieben(k))
            return;
        const QString name = QString::fromUtf16(k.gruppe);
        elster::elementAnfuegen(d_, eltern, name);
        for (const Knoten &kind : k.kinder)
            knoten(kind, name);
    }

    void knoten(const std::vector<Knoten> &baum, const QString &eltern)
    {
        for (const Knoten &k : baum)
            knoten(k, eltern);
    }

private:
    bool geschrieben(const Knoten &k) const
    {
        if (w_.bedingung(k.bedingung) == false)
            return false;
        if (k.jahre.von > 0 || k.jahre.bis < 9999) {
            Feldzeile jahre;
            jahre.jahre = k.jahre;
            if (!w_.gilt(jahre))
                return false;
        }
        if (k.immer)
            return true;
        if (!k.pruefen.empty()) {
            for (const Quelle &q : k.pruefen) {
                if (w_.zahl(q) != 0)
                    return true;
            }
            return false;
        }
        return einBetrag(k);
    }

    // Whether one of the amounts of its fields, at any depth, is not exactly 0.
    bool einBetrag(const Knoten &k) const
    {
        if (!k.gruppe)
            return k.feld.schreiber != Schreiber::Text && w_.zahl(k.feld.quelle) != 0;
        for (const Knoten &kind : k.kinder) {
            if (einBetrag(kind))
                return true;
        }
        return false;
    }

    QString &d_;
    const Werte &w_;
    bool feldformat_;
};

// `AbsName` to `AbsOrt`: the data transmitter when one is named, else the client.
void absender(QString &d, const QString &eltern, const elster::Mandantenangaben &m)
{
    const bool lieferant = !m.lieferantName.isEmpty();
    elster::elementAnfuegen(d, eltern, u"AbsName"_s, lieferant ? m.lieferantName : m.name1);
    elster::elementAnfuegen(d, eltern, u"AbsStr"_s, lieferant ? m.lieferantStrasse : m.strasse);
    elster::elementAnfuegen(d, eltern, u"AbsPlz"_s, lieferant ? m.lieferantPlz : m.plz);
    elster::elementAnfuegen(d, eltern, u"AbsOrt"_s, lieferant ? m.lieferantOrt : m.ort);
}

void feldformat(QString &d, const Jahreswerte &w, const Euerdokumentangaben &a, const Werte &werte,
                const QString &steuernummer)
{
    const QString wurzel = u"Jahressteuererklaerung"_s;
    const QString vorsatz = u"Vorsatz"_s;
    elster::elementAnfuegen(d, u"Nutzdaten"_s, wurzel, {}, {{u"version"_s, u"2"_s}});
    elster::elementAnfuegen(
        d, wurzel, vorsatz, {},
        {{u"unterfallart"_s, u"77"_s}, {u"ordNrArt"_s, u"S"_s}, {u"vorgang"_s, u"01"_s}});
    elster::elementAnfuegen(d, vorsatz, u"StNr"_s, steuernummer);
    if (!a.steuerIdNr.isEmpty())
        elster::elementAnfuegen(d, vorsatz, u"Id"_s, a.steuerIdNr);
    elster::elementAnfuegen(d, vorsatz, u"Zeitraum"_s, QString::number(w.jahr()));
    elster::elementAnfuegen(d, vorsatz, u"Erstelldatum"_s, routines::datumjjjjmmtt(a.heute));
    elster::elementAnfuegen(d, vorsatz, u"Erstellzeit"_s, routines::zeithhmmss(a.jetzt));
    absender(d, vorsatz, a.mandant);
    elster::elementAnfuegen(d, vorsatz, u"Copyright"_s, datamodule::herstellerCopyright());
    elster::elementAnfuegen(d, vorsatz, u"Rueckuebermittlung/"_s, {}, {{u"bescheid"_s, u"nein"_s}});
    Schreibwerk s(d, werte, true);
    s.felder(feldformatFelder(), wurzel);
    if (a.anlagenverzeichnis)
        s.felder(feldformatAnlagenverzeichnis(), wurzel);
    if (werte.zinsabschnitt())
        s.felder(feldformatZinsabschnitt(), wurzel);
}

void e77format(QString &d, const Jahreswerte &w, const Euerdokumentangaben &a, const Werte &werte,
               const QString &steuernummer)
{
    const QString jahr = QString::number(w.jahr());
    const QString e77 = u"E77"_s;
    elster::elementAnfuegen(d, u"Nutzdaten"_s, e77, {},
                            {{u"xmlns"_s, e77Namespace(w.jahr())}, {u"version"_s, jahr}});
    Schreibwerk s(d, werte, false);
    elster::elementAnfuegen(d, e77, u"EUER"_s);
    s.knoten(e77Euer(), u"EUER"_s);
    if (a.anlagenverzeichnis) {
        elster::elementAnfuegen(d, e77, u"AVEUER"_s);
        s.knoten(e77Anlagenverzeichnis(), u"AVEUER"_s);
    }
    if (werte.zinsabschnitt()) {
        elster::elementAnfuegen(d, e77, u"SZ"_s);
        s.knoten(e77Zinsabschnitt(), u"SZ"_s);
    }
    const QString vorsatz = u"Vorsatz"_s;
    elster::elementAnfuegen(d, e77, vorsatz);
    elster::elementAnfuegen(d, vorsatz, u"Unterfallart"_s, u"77"_s);
    elster::elementAnfuegen(d, vorsatz, u"Vorgang"_s, u"01"_s);
    elster::elementAnfuegen(d, vorsatz, u"StNr"_s, steuernummer);
    elster::elementAnfuegen(d, vorsatz, u"Zeitraum"_s, jahr);
    absender(d, vorsatz, a.mandant);
    elster::elementAnfuegen(d, vorsatz, u"Copyright"_s, datamodule::herstellerCopyright());
    elster::elementAnfuegen(d, vorsatz, u"OrdNrArt"_s, u"S"_s);
    elster::elementAnfuegen(d, vorsatz, u"Rueckuebermittlung"_s);
    elster::elementAnfuegen(d, u"Rueckuebermittlung"_s, u"Bescheid"_s, u"2"_s);
}

} // namespace

QString steuernummerUnvollstaendig(const QString &steuernummer, const QString &finanzamt)
{
    return u"Die Steuernummer %1 oder die Finanzamtsnummer %2 ist unvollständig."_s.arg(
        steuernummer, finanzamt);
}

void euerMandantLesen(Euerdokumentangaben &a, datamodule::TD_C1 &c1)
{
    a.mandant = elster::mandantenangaben(c1);
    a.steuerIdNr = c1.GetStIdNummer();
    a.rechtsform = c1.getgsform();
    a.heute = routines::heute();
    a.jetzt = routines::jetzt();
}

std::optional<QString> euerSteuernummer(const elster::Mandantenangaben &m)
{
    QString ziffern = m.steuernummer;
    ziffern.remove(u' ').remove(u'/').remove(u'-');
    const auto nurZiffern = [](const QString &text) {
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return false;
        }
        return true;
    };
    if (ziffern.size() < 8 || !nurZiffern(ziffern) || m.finanzamtsnummer.size() != 4 ||
        !nurZiffern(m.finanzamtsnummer))
        return std::nullopt;
    return m.finanzamtsnummer + u'0' + ziffern.right(8);
}

QString euerRechtsform(int code, int jahr)
{
    const QString ziffern = code >= 111 && code <= 115 ? QString::number(code).right(2) : u"19"_s;
    return jahr >= 2020 ? ziffern + u'0' : ziffern;
}

TSchuldzinsen euerSchuldzinsen(const Jahreswerte &w)
{
    return makeschuldzinsen(w.positionen, w.eingaben, w.jahr(), w.waehrungsfaktor(),
                            w.eingaben.betrag(162));
}

// Steps:
//   1. the frame: "ElsterErklaerung", "EUER", the client's state, the year as ticket, the tax
//      office as recipient;
//   2. the body in the year's format, the asset list when it is sent, the interest section when
//      the other interest exceeds the allowance.
std::optional<QString> euerDokument(const Jahreswerte &w, const Euerdokumentangaben &a)
{
    const std::optional<QString> steuernummer = euerSteuernummer(a.mandant);
    if (!steuernummer || w.jahr() < 2012)
        return std::nullopt;
    // Step 1:
    elster::Rahmenangaben r;
    r.verfahren = u"ElsterErklaerung"_s;
    r.datenart = u"EUER"_s;
    r.ziel = a.mandant.bundesland;
    r.datenLieferant = elster::datenLieferant(a.mandant);
    r.nutzdatenTicket = QString::number(w.jahr());
    r.empfaengerId = u"F"_s;
    r.empfaenger = a.mandant.finanzamtsnummer;
    r.versionstext = datamodule::versionstext();
    QString d = elster::elsterRahmen(r);
    // Step 2:
    const Werte werte(w, a, *steuernummer);
    if (w.jahr() <= 2020)
        feldformat(d, w, a, werte, *steuernummer);
    else
        e77format(d, w, a, werte, *steuernummer);
    return d;
}

QString euerDateiname(int jahr)
{
    return elster::elsterdateiname(u"AnlEUER"_s, QString::number(jahr));
}

// Steps:
//   1. the checks, in this order: client name, year, tax number;
//   2. the document built, written, read back into the protocol; removed again for viewing.
QString makeeuerxml(bool nuransicht, const Jahreswerte &w, const Euerdokumentangaben &a,
                    QStringList &protokoll)
{
    // Step 1:
    protokoll.clear();
    if (a.mandant.name1.isEmpty()) {
        ui::showError(QString::fromUtf16(elster::keinMandantenname));
        return {};
    }
    if (w.jahr() < 2012) {
        ui::showError(QString::fromUtf16(euerVor2012));
        return {};
    }
    const std::optional<QString> dokument = euerDokument(w, a);
    if (!dokument) {
        ui::showError(
            steuernummerUnvollstaendig(a.mandant.steuernummer, a.mandant.finanzamtsnummer));
        return {};
    }
    // Step 2:
    return elster::elsterdateiAblegen(nuransicht, euerDateiname(w.jahr()), *dokument, protokoll);
}

QString euerDatenart(int jahr)
{
    return u"EUER_"_s + QString::number(jahr);
}

void euerTestsendung(datamodule::TD_C1 &c1, const Jahreswerte &w, const Euerdokumentangaben &a,
                     QStringList &protokoll, QStringList &meldungen)
{
    meldungen.clear();
    elster::Sendeauftrag auftrag;
    auftrag.xmldatei = makeeuerxml(false, w, a, protokoll);
    if (auftrag.xmldatei.isEmpty())
        return;
    auftrag.datenart = euerDatenart(w.jahr());
    auftrag.nachweisname = auftrag.datenart;
    auftrag.verwendung = elster::Verwendung::Euer;
    elster::elstersenden(c1, auftrag, protokoll, meldungen);
}

} // namespace zelto::euer
