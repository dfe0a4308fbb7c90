/*
 * Turns the sales of one period into the ELSTER text of the EC sales list and files it.
 * erzeugeZMxml runs the whole path: client data, period window, lines from the books, document
 * text, file. zmDokument works from its arguments, so it can be called without an open client. The
 * same period code yields the ticket, the quart value and the file name, which keeps them in step.
 */
#include "vat/elster/ec_sales_list_document.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/program_info.h"
#include "core/routines/amounts.h"
#include "platform/ui/message_box.h"
#include "vat/elster/elster_envelope.h"
#include "vat/vat_periods.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

QString zmQuart(int zeitraum)
{
    if (zeitraum >= 1 && zeitraum <= 12)
        return QString::number(zeitraum + 20);
    // Months become 21 to 32 and quarters 1 to 4, so the two cannot collide: 3 gives 23, 14 gives
    // 2. Codes outside 1 to 16 fall through to the year.
    if (zeitraum >= 13 && zeitraum <= 16)
        return QString::number(zeitraum - 12);
    return u"5"_s;
}

QString zmSendename(int jahr, int zeitraum)
{
    QString art = u"J"_s;
    if (zeitraum >= 1 && zeitraum <= 12)
        art = u"M"_s + QString::number(zeitraum);
    else if (zeitraum >= 13 && zeitraum <= 16)
        art = u"Q"_s + QString::number(zeitraum - 12);
    return u"ZM"_s + QString::number(jahr) + art;
}

namespace {

QString umsatzart(int art)
{
    return art == 0 ? u"L"_s : art == 1 ? u"S"_s : u"D"_s;
}

QString ganzerBetrag(double betrag, double faktor)
{
    // Rounding to cents must come before the cut: a converted 99.9999999999 becomes 100.00 and
    // then 100, where the cut alone would give 99. Cutting goes toward zero, so 0.99 gives 0 and
    // -12.70 gives -12.
    return QString::number(qint64(std::trunc(routines::rundebetrag(2, betrag * faktor, 1.0))));
}

} // namespace

// Steps:
//   1. the frame: "ElsterExtern", "ZMDO", the recipients "CS" and "BF";
//   2. the business: VAT ID, registration, address;
//   3. the lines with their period.
QString zmDokument(const ZMEingaben &e, const Mandantenangaben &m, const QList<ZMZeile> &zeilen,
                   const QString &versionstext)
{
    // Step 1:
    Rahmenangaben r;
    r.verfahren = u"ElsterExtern"_s;
    r.datenart = u"ZMDO"_s;
    r.ziel = u"CS"_s;
    r.datenLieferant = datenLieferant(m);
    // The ticket carries the raw period code, not the quart value: March 2024 is 202403, its quart
    // 23.
    r.nutzdatenTicket = QString::number(e.jahr) + zeitraumcode(e.zeitraum);
    r.empfaengerId = u"L"_s;
    r.empfaenger = u"BF"_s;
    r.versionstext = versionstext;
    QString d = elsterRahmen(r);
    // Parents are addressed by name, so an element has to be added before its children.
    const auto add = [&d](const QString &eltern, const QString &name, const QString &text = {},
                          const routines::XmlAttributes &attribute = {}) {
        elementAnfuegen(d, eltern, name, text, attribute);
    };
    // Step 2:
    add(u"Nutzdaten"_s, u"zm"_s, {},
        {{u"xmlns"_s, QString::fromUtf16(elsterNamespace)}, {u"version"_s, u"000005"_s}});
    add(u"zm"_s, u"unternehmer"_s);
    add(u"unternehmer"_s, u"knri"_s, m.eigeneUstId);
    add(u"unternehmer"_s, u"zulassNr"_s);
    add(u"zulassNr"_s, u"zulnr1"_s, u"N"_s);
    add(u"zulassNr"_s, u"zulnr2"_s, u"1111111"_s);
    add(u"unternehmer"_s, u"anschrift"_s);
    // The cut comes before the trim, so a blank that ends up as the 30th character, or one left by
    // an empty second name, goes too.
    add(u"anschrift"_s, u"name"_s, QString(m.name1 + u' ' + m.name2).left(30).trimmed());
    add(u"anschrift"_s, u"strasse"_s, m.strasse.trimmed());
    add(u"anschrift"_s, u"plz"_s, m.plz.trimmed());
    add(u"anschrift"_s, u"ort"_s, m.ort.trimmed());
    add(u"anschrift"_s, u"staat"_s, u"DE"_s);
    // Step 3:
    add(u"unternehmer"_s, u"zm-zeilen"_s, {},
        {{u"waehrung"_s, u"1"_s}, {u"meldeart"_s, e.berichtigt ? u"11"_s : u"10"_s}});
    add(u"zm-zeilen"_s, u"anzeige"_s, e.anzeige ? u"true"_s : u"false"_s);
    add(u"zm-zeilen"_s, u"widerruf"_s, e.widerruf ? u"true"_s : u"false"_s);
    add(u"zm-zeilen"_s, u"mzr"_s);
    add(u"mzr"_s, u"quart"_s, zmQuart(e.zeitraum));
    add(u"mzr"_s, u"jahr"_s, QString::number(e.jahr));
    for (const ZMZeile &z : zeilen) {
        // Tests the booked amount, not the cut one: a line of 0.99 stays in the document with a
        // betrag of 0.
        if (routines::betraggleich(z.betrag, 0))
            continue;
        // The next two calls name just "zeile" as their parent, so each line's element must be
        // opened right before its own children.
        add(u"zm-zeilen"_s, u"zeile"_s, {}, {{u"umsatzart"_s, umsatzart(z.art)}});
        add(u"zeile"_s, u"knre"_s, z.uid);
        add(u"zeile"_s, u"betrag"_s, ganzerBetrag(z.betrag, e.waehrungsfaktor));
    }
    return d;
}

QList<ZMZeile> zmZeilen(datamodule::TD_C1 &c1, int von, int bis)
{
    QList<ZMZeile> zeilen;
    // The result lands in the data module's shared USTQuery. The rows are copied into a list by
    // column position: VAT ID, kind, amount.
    c1.erzeugeZMdata(von, bis);
    db::Query &q = c1.USTQuery;
    for (q.first(); !q.eof(); q.next())
        zeilen.append({q.field(0).asString(), q.field(1).asInteger(), q.field(2).asFloat()});
    return zeilen;
}

// Steps:
//   1. no client name: the message, nothing built;
//   2. the lines of the period; none: the no-data text;
//   3. the document, written and shown.
ZMErgebnis erzeugeZMxml(bool nurzeigen, const ZMEingaben &e, datamodule::TD_C1 &c1,
                        QStringList &protokoll)
{
    // Step 1:
    const Mandantenangaben m = mandantenangaben(c1);
    // The first name line decides; a client with just a second one is turned away.
    if (m.name1.isEmpty()) {
        ui::showError(QString::fromUtf16(keinMandantenname));
        return {};
    }
    // Step 2:
    const vat::Zeitraumfenster fenster = vat::zeitraumfenster(e.jahr, e.zeitraum);
    const QList<ZMZeile> zeilen = zmZeilen(c1, fenster.von, fenster.bis);
    if (zeilen.isEmpty())
        return {QString::fromUtf16(keineZMDaten), 0};
    // Step 3:
    const QString dokument = zmDokument(e, m, zeilen, datamodule::versionstext());
    const QString datei =
        elsterdateiname(u"ZM"_s, QString::number(e.jahr) + zeitraumcode(e.zeitraum));
    // The count includes lines that zmDokument skips for a zero amount, so it can exceed the
    // number of zeile elements.
    return {elsterdateiAblegen(nurzeigen, datei, dokument, protokoll), int(zeilen.size())};
}

} // namespace zelto::elster
