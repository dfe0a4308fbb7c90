// Test support of the Anlage EÜR document: a sample client's year (a sole trader with income,
// expenses, interest above the allowance, withdrawals, a vehicle and a collective item of the
// previous year) and readers of the written documents.
#pragma once

#include "core/routines/dates.h"
#include "euer/elster/euer_document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>
#include <utility>

namespace zelto::euer::testing {

// The sample client: Berlin, tax office 1116, tax number "27/123/45678", a sole trader.
inline Euerdokumentangaben musterangaben()
{
    using namespace Qt::Literals::StringLiterals;
    Euerdokumentangaben a;
    elster::Mandantenangaben &m = a.mandant;
    m.name1 = u"Tischlerei Muster"_s;
    m.strasse = u"Hauptstraße 1"_s;
    m.plz = u"10115"_s;
    m.ort = u"Berlin"_s;
    m.finanzamtsnummer = u"1116"_s;
    m.steuernummer = u"27/123/45678"_s;
    m.bundesland = u"BE"_s;
    m.beraterName1 = u"Steuerbüro Beispiel"_s;
    m.beraterStrasse = u"Nebenweg 2"_s;
    m.beraterOrt = u"10117 Berlin"_s;
    a.rechtsform = 100;
    a.anlagenverzeichnis = true;
    a.heute = routines::sicheresdatum(2026, 12, 17);
    a.jetzt = a.heute + 0.5;
    return a;
}

// The sample year `jahr` (fiscal year from January, factor 1): income 55,600, expenses 36,100
// with other interest of 2,600, withdrawals of 30,000 (and 200 of interest booked as one),
// deposits of 2,000, Kz 325 1.500,00; a vehicle and a collective item of the year before.
inline Jahreswerte musterjahr(int jahr, int startmonat = 1)
{
    using namespace Qt::Literals::StringLiterals;
    Jahreswerte w;
    w.zeitraum.vjahr = wirtschaftsjahr(startmonat, jahr);
    w.zeitraum.waehrungsfaktor = 1;
    const std::pair<int, double> positionen[] = {
        {510100, -48000}, {519801, -7600}, {510000, -55600}, {520100, 12000},
        {522000, 9000},   {525301, 1500},  {523111, 6000},   {523201, 800},
        {527101, 2600},   {527000, 2600},  {529801, 3200},   {523901, 1000},
        {520000, 36100},  {210110, 30200}, {210115, 200},    {210130, -2000}};
    for (const auto &[p, wert] : positionen)
        w.positionen.setzen(p, wert);
    Euereingaben &e = w.eingaben;
    e.name = u"Muster"_s;
    e.vorname = u"Erika"_s;
    e.artDesBetriebs = u"Tischlerei"_s;
    e.zuordnung = 2;
    e.kz[325] = u"1.500,00"_s;
    e.kz[kzVorjahresentnahmen] = u"0,00"_s;
    Anlagenverzeichnis &l = w.anlagen;
    l.zelle(7, 1) = 30000;
    l.zelle(7, 2) = 24000;
    l.zelle(7, 5) = 6000;
    l.zelle(7, 7) = 18000;
    l.summen[4] = 6000;
    l.zelle(14, 1) = 800;
    l.zelle(14, 2) = 640;
    l.zelle(14, 5) = 160;
    l.zelle(14, 7) = 480;
    l.summen[5] = 160;
    return w;
}

// The `Feld` elements of a field-format document as number and value, in document order.
inline QList<std::pair<QString, QString>> felder(const QString &dokument)
{
    QList<std::pair<QString, QString>> liste;
    QXmlStreamReader r(dokument);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Feld") {
            const QXmlStreamAttributes a = r.attributes();
            liste.append({a.value(QLatin1StringView("nr")).toString(),
                          a.value(QLatin1StringView("wert")).toString()});
        }
    }
    return liste;
}

inline QStringList feldnummern(const QString &dokument)
{
    QStringList nummern;
    for (const auto &[nr, wert] : felder(dokument))
        nummern << nr;
    return nummern;
}

inline std::optional<QString> feldwert(const QString &dokument, int nr)
{
    for (const auto &[n, wert] : felder(dokument)) {
        if (n == QString::number(nr))
            return wert;
    }
    return std::nullopt;
}

// The elements below `E77` in document order: "EUER/BEin/Kleinunternehmer/Sum/E6000101=1000,00"
// for an element with text, the path alone for one without.
inline QStringList pfade(const QString &dokument)
{
    QStringList liste;
    QStringList stapel;
    bool inE77 = false;
    QXmlStreamReader r(dokument);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (inE77)
                stapel << r.name().toString();
            if (r.name() == u"E77")
                inE77 = true;
            if (inE77 && !stapel.isEmpty())
                liste << stapel.join(u'/');
        } else if (r.isCharacters() && !r.isWhitespace() && inE77 && !stapel.isEmpty()) {
            liste.last() += u'=' + r.text().toString();
        } else if (r.isEndElement()) {
            if (r.name() == u"E77")
                inE77 = false;
            else if (inE77 && !stapel.isEmpty())
                stapel.removeLast();
        }
    }
    return liste;
}

// The value of the element at `pfad` (below `E77`); none when it is not written.
inline std::optional<QString> pfadwert(const QString &dokument, const QString &pfad)
{
    for (const QString &p : pfade(dokument)) {
        if (p.startsWith(pfad + u'='))
            return p.mid(pfad.size() + 1);
        if (p == pfad)
            return QString();
    }
    return std::nullopt;
}

} // namespace zelto::euer::testing
