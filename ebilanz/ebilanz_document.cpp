#include "ebilanz/ebilanz_document.h"

#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/datamodule/program_info.h"
#include "core/routines/dates.h"
#include "ebilanz/document_build.h"
#include "ebilanz/ebilanz_basics.h"
#include "ebilanz/taxonomy_namespaces.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/rows.h"
#include "statements/position_services.h"
#include "vat/elster/elster_envelope.h"

#include <QHash>

#include <cmath>

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;

namespace {

// The register's tables all exist: only then is the register asked, so a client without assets
// gets no tables created by the build.
bool anlagentabellenDa(db::Database &books)
{
    for (const QString &t : {u"AnlK"_s, u"AnlPlan"_s, u"Anlp15a"_s, u"AnlSpieg"_s, u"Werte"_s,
                             u"DPN"_s, u"KALK"_s, u"zuatemp"_s})
        if (!books.tableExists(t))
            return false;
    return true;
}

// The schedule lines of the year of `bis` from the register, for years after 2025. The register's
// module exists only while its window is open, so the build makes one for the call.
QStringList anlagenspiegel(Aufbau &a)
{
    QStringList zeilen;
    const int jahr = routines::jahrvon(a.bis);
    if (jahr <= 2025 || !anlagentabellenDa(a.c1.books()))
        return zeilen;
    assets::TC1 register_;
    register_.getEAnlagenspiegel(jahr, zeilen, a.auftrag.eroeffnung);
    return zeilen;
}

QString nurZiffernDerSteuernummer(const QString &steuernummer)
{
    QString z;
    for (const QChar c : steuernummer)
        if (c != u' ' && c != u'/' && c != u'-')
            z += c;
    return z;
}

// Steps 1 and 2: the envelope up to `ebilanz:EBilanz`, left open.
void umschlag(Aufbau &a, XbrlText &x)
{
    const auto attribut = &XbrlText::attribut;
    x.deklaration();
    x.oeffnen(u"Elster"_s, attribut(u"xmlns"_s, QString::fromUtf16(elsterNamensraum)));
    x.oeffnen(u"TransferHeader"_s, attribut(u"version"_s, u"11"_s));
    x.wert(u"Verfahren"_s, {}, u"ElsterBilanz"_s);
    x.wert(u"DatenArt"_s, {}, u"Bilanz"_s);
    x.wert(u"Vorgang"_s, {}, u"send-Auth"_s);
    x.wert(u"Testmerker"_s, {}, QString::fromUtf16(elster::testmerker));
    x.wert(u"HerstellerID"_s, {}, QString::fromUtf16(elster::herstellerID));
    QString lieferant = a.c1.geteinstellungstr(101, 0, routines::jetzt()).trimmed();
    if (lieferant.isEmpty())
        lieferant = a.c1.getname1().trimmed();
    if (lieferant.isEmpty()) {
        lieferant = u"KEIN DATENLIEFERANT ERMITTELBAR"_s;
        a.hinweis(u"Es kann kein Datenlieferant (Transferheader) ermittelt werden. Es ist kein "
                  u"(Name) für den Mandanten angegeben. Die ElStER-Datei kann nicht versandt "
                  u"werden."_s);
    }
    x.wert(u"DatenLieferant"_s, {}, lieferant);
    x.oeffnen(u"Datei"_s);
    x.wert(u"Verschluesselung"_s, {}, u"CMSEncryptedData"_s);
    x.wert(u"Kompression"_s, {}, u"GZIP"_s);
    x.schliessen();
    x.wert(u"VersionClient"_s, {}, u"ZELTOv"_s + datamodule::versionstext());
    x.schliessen(); // TransferHeader

    x.oeffnen(u"DatenTeil"_s);
    x.oeffnen(u"Nutzdatenblock"_s);
    x.oeffnen(u"NutzdatenHeader"_s, attribut(u"version"_s, u"11"_s));
    x.wert(u"NutzdatenTicket"_s, {}, u"0001"_s);
    QString finanzamt = a.c1.getfanr();
    if (finanzamt.size() != 4) {
        finanzamt = u"FINANZAMTSNUMMER FEHLT"_s;
        a.hinweis(u"Es ist keine Finanzamtsnummer angegeben. Die ElStER-Datei kann nicht "
                  u"versandt werden."_s);
    }
    x.wert(u"Empfaenger"_s, attribut(u"id"_s, u"F"_s), finanzamt);
    x.oeffnen(u"Hersteller"_s);
    x.wert(u"ProduktName"_s, {}, u"ZELTO"_s);
    x.wert(u"ProduktVersion"_s, {}, datamodule::versionstext());
    x.schliessen(); // Hersteller
    x.schliessen(); // NutzdatenHeader
    x.oeffnen(u"Nutzdaten"_s);
    x.oeffnen(u"ebilanz:EBilanz"_s,
              attribut(u"version"_s, u"000002"_s) +
                  attribut(u"xmlns:ebilanz"_s, QString::fromUtf16(ebilanzNamensraum)));
    x.wert(u"ebilanz:stichtag"_s, {}, routines::datumjjjjmmtt(a.jahresabschluss() ? a.bis : a.von));
}

void einheiten(XbrlText &x)
{
    for (const auto &[id, mass] :
         {std::pair{u"EUR"_s, u"iso4217:EUR"_s}, std::pair{u"PURE"_s, u"xbrli:pure"_s}}) {
        x.oeffnen(u"xbrli:unit"_s, XbrlText::attribut(u"id"_s, id));
        x.wert(u"xbrli:measure"_s, {}, mass);
        x.schliessen();
    }
}

} // namespace

Aufbau::Aufbau(datamodule::TD_C1 &c1_, const Dokumentauftrag &auftrag_) : c1(c1_), auftrag(auftrag_)
{
    von = db::dayNumber(auftrag.von);
    bis = db::dayNumber(auftrag.bis);
    tv = taxonomieversion(auftrag.bis.year());
    g = datamodule::rechtsformgruppe(c1.getgsform());
    f = c1.wf(von);
    const QString ziffern = nurZiffernDerSteuernummer(c1.getsteuernummer());
    kennung = c1.getfanr() + u'0' + ziffern.right(8);
    kennungGueltig = kennung.size() == 13 && nurziffern(kennung);
    db::Rows r(c1.books(), u"SELECT Nr, XMLTag FROM Unternehmensangaben"_s);
    while (r.next()) {
        bool zahl = false;
        const int nr = r.text(0).trimmed().toInt(&zahl);
        if (zahl && !r.text(1).trimmed().isEmpty() && !m_gcd.contains(nr))
            m_gcd.insert(nr, u"de-gcd:"_s + r.text(1).trimmed());
    }
}

bool Aufbau::offenesJahr() const
{
    return von >= int(c1.getwjstart());
}

namespace {

// Each hint once, in the order of its first appearance; a hint given more than once (the one of
// a missing tax number comes with every context) says how often.
QStringList einmalig(const QStringList &hinweise)
{
    QStringList reihe;
    QHash<QString, int> anzahl;
    for (const QString &h : hinweise) {
        if (anzahl[h]++ == 0)
            reihe << h;
    }
    for (QString &h : reihe) {
        if (const int n = anzahl.value(h); n > 1)
            h += u" (%1-mal)"_s.arg(n);
    }
    return reihe;
}

} // namespace

void Aufbau::hinweis(const QString &text)
{
    hinweise << text;
    ok = false;
}

QString Aufbau::gcdtag(int nr) const
{
    return m_gcd.value(nr);
}

QString xbrlbetrag(int faktor, int art, double x)
{
    if (faktor == 0)
        faktor = art == 2 ? -1 : (art == 1 || art == 3 ? 1 : 0);
    QString text = QString::number(faktor * x, 'f', 2);
    if (text == u"-0.00"_s)
        text = u"0.00"_s;
    return text;
}

void betragsfakt(XbrlText &x, const QString &name, const QString &kontext, const QString &betrag)
{
    x.wert(name,
           XbrlText::attribut(u"decimals"_s, u"2"_s) +
               XbrlText::attribut(u"contextRef"_s, kontext) +
               XbrlText::attribut(u"unitRef"_s, u"EUR"_s),
           betrag);
}

void nilfakt(XbrlText &x, const QString &name, const QString &kontext, const QString &einheit)
{
    QString attribute =
        XbrlText::attribut(u"xsi:nil"_s, u"true"_s) + XbrlText::attribut(u"contextRef"_s, kontext);
    if (!einheit.isEmpty())
        attribute += XbrlText::attribut(u"unitRef"_s, einheit);
    x.leer(name, attribute);
}

void markierung(XbrlText &x, const QString &name)
{
    x.leer(name, XbrlText::attribut(u"contextRef"_s, kontextD));
}

void textfakt(XbrlText &x, const QString &name, const QString &text)
{
    x.wert(name, XbrlText::attribut(u"contextRef"_s, kontextD), text);
}

void kontext(Aufbau &a, XbrlText &x, const QString &id, int stichtag,
             const std::vector<Dimension> &szenario, const QString &hinweisText)
{
    x.oeffnen(u"xbrli:context"_s, XbrlText::attribut(u"id"_s, id));
    x.oeffnen(u"xbrli:entity"_s);
    if (a.kennungGueltig) {
        x.wert(u"xbrli:identifier"_s,
               XbrlText::attribut(u"scheme"_s, QString::fromUtf16(steuernummerSchema)), a.kennung);
    } else {
        x.wert(u"xbrli:identifier"_s,
               XbrlText::attribut(u"scheme"_s, QString::fromUtf16(steuernummerSchema)),
               platzhalterSteuernummer);
        a.hinweis(hinweisText);
    }
    x.schliessen();
    x.oeffnen(u"xbrli:period"_s);
    if (stichtag > 0) {
        x.wert(u"xbrli:instant"_s, {}, routines::datumiso(stichtag));
    } else {
        x.wert(u"xbrli:startDate"_s, {}, routines::datumiso(a.von));
        x.wert(u"xbrli:endDate"_s, {}, routines::datumiso(a.bis));
    }
    x.schliessen();
    if (!szenario.empty()) {
        x.oeffnen(u"xbrli:scenario"_s);
        for (const Dimension &d : szenario) {
            const QString dimension = XbrlText::attribut(u"dimension"_s, d.dimension);
            if (!d.mitglied.isEmpty()) {
                x.wert(u"xbrldi:explicitMember"_s, dimension, d.mitglied);
            } else {
                x.oeffnen(u"xbrldi:typedMember"_s, dimension);
                x.wert(u"de-gaap-ci:dim_keyType"_s, {}, d.schluessel);
                x.schliessen();
            }
        }
        x.schliessen();
    }
    x.schliessen();
}

// The build, in document order:
//   1. the schedule lines of the register (years after 2025), the values of the build;
//   2. the envelope and the wrapper with the reporting date;
//   3. the statement facts, written aside first: whether they name the context of the whole
//      fixed assets decides whether the instance declares it;
//   4. `xbrli:xbrl` with its namespaces and the two schema references;
//   5. the contexts: "I-AKTJAHR", "D-AKTJAHR", the per-position schedule contexts (versions
//      below 32 and from 16384) or the context of the whole fixed assets (32 to 8192, and
//      whenever a fact names it);
//   6. partnerships except version 4: the partners' capital contexts and facts;
//   7. the units, the company data, the statement facts;
//   8. the hints of the statement engine after the build's own.
Dokument makeebilanzxml(datamodule::TD_C1 &c1, const Dokumentauftrag &auftrag)
{
    Aufbau a(c1, auftrag);
    // Step 1:
    a.anlagenzeilen = anlagenspiegel(a);
    anlagenkennungen(a);
    QStringList weglassen;
    if (a.tv == 16384) {
        if (!statements::isergverw(c1))
            weglassen << u"<de-gaap-ci:incomeUse"_s;
        weglassen << u"<de-gaap-ci:fplgm"_s;
        if (a.g != 2)
            weglassen << u"<de-gaap-ci:kke"_s;
        weglassen << u"<de-gaap-ci:is.netIncome.regular.operatingCOGS"_s;
        if (auftrag.eroeffnung)
            weglassen << u"<de-gaap-ci:is"_s << u"<de-gaap-ci:fpl"_s << u"<de-gaap-ci:BVV"_s;
    }

    // Step 2:
    XbrlText x;
    x.setWeglassen(weglassen);
    umschlag(a, x);

    // Step 3:
    XbrlText fakten;
    fakten.setWeglassen(weglassen);
    bool anlagenkontextBenutzt = false;
    abschlussfakten(a, fakten, anlagenkontextBenutzt);
    const bool einzelkontexte = a.tv < 32 || a.tv > 8192;
    const bool anlagenkontext = !einzelkontexte || anlagenkontextBenutzt;

    // Step 4:
    x.oeffnen(u"xbrli:xbrl"_s, xbrlNamensraeume(a.tv, anlagenkontext));
    for (const QString &schema : {gcdSchema(a.tv), gaapSchema(a.tv)})
        x.leer(u"link:schemaRef"_s, XbrlText::attribut(u"xlink:type"_s, u"simple"_s) +
                                        XbrlText::attribut(u"xlink:href"_s, schema));

    // Step 5:
    kontext(a, x, kontextI, a.jahresabschluss() ? a.bis : a.von);
    kontext(a, x, kontextD, 0);
    if (einzelkontexte)
        anlagenkontexte(a, x);
    if (anlagenkontext)
        kontext(a, x, kontextAnlagen, 0,
                {{u"de-gaap-ci:dim_changes.nt.ass.gross"_s, u"de-gaap-ci:bs.ass.fixAss"_s, {}},
                 {u"de-gaap-ci:dim_taxTrans"_s, u"de-gaap-ci:dim_taxBal"_s, {}}});

    // Step 6:
    if (a.g == 2 && a.tv != 4)
        kapitalkonten(a, x);

    // Step 7:
    einheiten(x);
    unternehmensangaben(a, x);
    x.anhaengen(fakten);
    x.schliessen(); // xbrli:xbrl
    x.schliessen(); // ebilanz:EBilanz
    x.schliessen(); // Nutzdaten
    x.schliessen(); // Nutzdatenblock
    x.schliessen(); // DatenTeil
    x.schliessen(); // Elster

    // Step 8:
    Dokument d;
    d.xml = x.text().toLatin1();
    d.ok = a.ok;
    d.hinweise = einmalig(a.hinweise + auftrag.fl);
    d.hinweiseZeigen = !d.hinweise.isEmpty();
    if (d.hinweise.isEmpty())
        d.hinweise << u" --- "_s;
    return d;
}

} // namespace zelto::ebilanz
