// The company data of the E-Bilanz document (prefix "de-gcd:"), all in "D-AKTJAHR": the report
// and its parts, the period, the company with its address and tax numbers, the parent company
// and the partners. The element names come from `Unternehmensangaben` by item number; which items
// are written, where and in which form is fixed here.
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/federal_states.h"
#include "core/datamodule/partner_records.h"
#include "core/routines/dates.h"
#include "ebilanz/document_build.h"
#include "ebilanz/ebilanz_basics.h"
#include "platform/db/day_number.h"
#include "platform/ui/message_box.h"
#include "statements/position_services.h"

#include <array>
#include <utility>

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;

namespace {

// The marker item of a legal-form code inside item 308.
int rechtsformItem(int code)
{
    // Pairs of legal-form code and marker item, for example 210 and 364. The item numbers follow
    // no formula, so a new code needs its own pair.
    static const std::pair<int, int> items[] = {
        {100, 312}, {101, 310}, {102, 311}, {103, 316}, {104, 320}, {200, 367},
        {201, 363}, {202, 358}, {210, 364}, {211, 362}, {212, 357}, {213, 365},
        {220, 361}, {230, 359}, {240, 360}, {250, 368}, {260, 370}, {300, 331},
        {301, 354}, {302, 348}, {303, 333}, {310, 324}, {320, 328}, {321, 325},
        {322, 336}, {323, 347}, {340, 334}, {350, 332}, {360, 349}, {400, 329},
    };
    for (const auto &[c, item] : items)
        if (c == code)
            return item;
    // 0 is no item number. unternehmen() then leaves tuple 308 empty, as happens for code 113.
    return 0;
}

// A date line of a record; a line that is no date counts as four years after `bis`.
int datumszeile(const QString &zeile, int bis)
{
    // 1461 days are four years including a leap day. The substitute lies after the period, so it
    // works in opposite ways: a missing entry date keeps the record out, while a missing exit date
    // means that it still runs.
    const std::optional<int> d = db::parseDayNumber(zeile.trimmed());
    return d && *d > 0 ? *d : bis + 1461;
}

// A record takes part when it has more than `mindestzeilen` lines and a name (line 3), and its
// span (lines 1 and 2) meets the period.
bool nimmtTeil(const QStringList &z, int mindestzeilen, int von, int bis)
{
    // Both ends count: an exit on the first day of the period still takes part, an exit on
    // 31.12.2023 does not for a period from 01.01.2024. The size test comes first so that shorter
    // records are refused as a whole.
    return z.size() > mindestzeilen && !z.value(2).isEmpty() &&
           bis >= datumszeile(z.value(0), bis) && von <= datumszeile(z.value(1), bis);
}

// Writes the items straight into the XbrlText in document order and reports missing data to the
// Aufbau. ende() names no item, so each tupel() needs its own ende() in the right nesting.
class Angaben {
public:
    Angaben(Aufbau &a, XbrlText &x) : a(a), x(x) {}

    void schreiben();

private:
    QString tag(int nr) const { return a.gcdtag(nr); }
    void marker(int nr) { markierung(x, tag(nr)); }
    // A unit is passed for numeric items only, here for 576.
    void nil(int nr, const QString &einheit = {}) { nilfakt(x, tag(nr), kontextD, einheit); }
    // The item is written in both cases, so a "no" appears as an explicit nil and not as a gap.
    void markerOderNil(int nr, bool marker_) { marker_ ? marker(nr) : nil(nr); }
    void wert(int nr, const QString &text) { textfakt(x, tag(nr), text); }
    void tupel(int nr) { x.oeffnen(tag(nr)); }
    void ende() { x.schliessen(); }
    // The value, or the placeholder and its hint when the value is missing.
    void pflicht(int nr, const QString &wert_, bool vorhanden, const QString &platzhalter,
                 const QString &hinweis)
    {
        // The caller decides what counts as present, because the tests differ: not empty for
        // names, 13 characters for tax numbers, 4 for tax offices. The placeholder keeps the item
        // in the document while the hint tells the user.
        if (vorhanden) {
            wert(nr, wert_);
        } else {
            wert(nr, platzhalter);
            a.hinweis(hinweis);
        }
    }

    void bericht();
    void zeitraum();
    void unternehmen();
    void steuernummern();
    void mutter();
    void gesellschafterTupel();

    // Both are references, so the objects must outlive this one and the caller sees the changes
    // directly.
    Aufbau &a;
    XbrlText &x;
};

// Items 4 to 202: the report, its status and its parts.
void Angaben::bericht()
{
    // True for an annual report, false for an opening balance sheet; many of the choices below
    // hang on it.
    const bool ja = a.jahresabschluss();
    // Later versions have greater values, which is why the tests below compare by size: 2014 gives
    // 4 and 2026 gives 16384.
    const int tv = a.tv;
    const int g = a.g;
    const bool ergebnisverwendung = statements::isergverw(a.c1);
    // The date of creation, so the same client yields a different document on another day.
    wert(4, routines::datumiso(routines::heute()));
    if (tv < 16384) {
        tupel(37);
        marker(ja ? 43 : 48);
        ende();
    }
    tupel(54);
    // Only a notice: the report is written as final whatever the user does. An opening balance
    // sheet does not need a closed year and skips it.
    if (ja && a.offenesJahr())
        ui::showInformation(u"Der Bericht wird als \"endgültig\" abgegeben, auch wenn\r\nder "
                            u"Jahresabschluss noch nicht durchgeführt wurde."_s);
    marker(56);
    ende();
    tupel(57);
    // A stored filing with the same proof name, built from the period and the kind of report,
    // turns the first report (58) into a correction (59).
    marker(bereitseingereicht(a.c1, nachweisname(a.auftrag.von, a.auftrag.bis, !ja)) ? 59 : 58);
    ende();
    tupel(63);
    marker(65);
    markerOderNil(66, !ja);
    markerOderNil(70, ja);
    if (tv >= 512)
        markerOderNil(3010, ja);
    // Three cases: up to 64 the item is missing, above that it is nil, and at 16384 it becomes a
    // marker.
    if (tv > 64)
        markerOderNil(73, tv == 16384);
    markerOderNil(76, ja && ergebnisverwendung);
    nil(79);
    markerOderNil(80, tv >= 8192);
    markerOderNil(83, (g == 1 || g == 2) && ja);
    markerOderNil(84, g == 2 && ja);
    markerOderNil(86, g == 2);
    ende();
    if (tv == 16384)
        nil(6185);
    tupel(112);
    marker(ja ? 113 : 117);
    ende();
    tupel(131);
    markerOderNil(132, g == 2);
    ende();
    // Opening balance sheets and sole traders get "false" in any case, since g must be 2 or 3 and
    // the report an annual one.
    wert(136, (g == 2 || g == 3) && ja && ergebnisverwendung ? u"true"_s : u"false"_s);
    for (const auto &[tupelNr, markerNr] :
         {std::pair{137, 140}, {151, 152}, {196, 197}, {201, 202}}) {
        tupel(tupelNr);
        marker(markerNr);
        ende();
    }
    // Items 221 and 223 occur here as nil and again with values in steuernummern(). A search by
    // name therefore finds these first.
    tupel(216);
    nil(217);
    tupel(218);
    nil(221);
    nil(223);
    ende();
    nil(231);
    ende();
    // For a g outside 1 to 3 the tuple is written without a marker.
    if (tv != 4 && tv != 8) {
        tupel(1765);
        if (g == 1 || g == 2)
            marker(1769);
        else if (g == 3)
            marker(1767);
        ende();
    }
}

// Items 235 to 240: the fiscal year, the reporting date and the previous year.
void Angaben::zeitraum()
{
    wert(235, routines::datumiso(a.von));
    wert(236, routines::datumiso(a.bis));
    // An annual report refers to the last day of the period, an opening balance sheet to the
    // first.
    wert(237, routines::datumiso(a.jahresabschluss() ? a.bis : a.von));
    // 360 days back from the start is safely inside the previous year: 01.01.2024 leads to
    // 06.01.2023 and from there to 01.01.2023.
    wert(238, routines::datumiso(routines::jahresanfang(a.von - 360)));
    // 370 days are a little more than a leap year, so the day falls in the same month one year
    // earlier: 31.12.2024 leads to 27.12.2023, and the end of that month is 31.12.2023.
    const QString vorjahresende = routines::datumiso(routines::monatsende(a.bis - 370));
    wert(239, vorjahresende);
    wert(240, vorjahresende);
}

// Items 305 to 508: name, legal form, address.
void Angaben::unternehmen()
{
    const QString name1 = a.c1.getname1().trimmed();
    const QString name2 = a.c1.getname2().trimmed();
    // The outer trim removes the leading blank that would remain if only the second name were
    // filled.
    const QString name = name2.isEmpty() ? name1 : QString(name1 + u' ' + name2).trimmed();
    pflicht(305, name, !name.isEmpty(), u"KEIN NAME ANGEGEBEN"_s,
            u"Es ist kein Name für den Mandanten angegeben. Die ElStER-Datei kann nicht versandt "
            u"werden"_s);
    tupel(308);
    if (const int item = rechtsformItem(a.c1.getgsform()))
        marker(item);
    ende();
    const QString strasse = a.c1.getstrasse();
    // Street and house number come from one field, so they are missing together and share one
    // hint. Otherwise part 1 is the street and part 2 the number.
    if (strasse.trimmed().isEmpty()) {
        wert(474, u"STRASSE FEHLT"_s);
        wert(475, u"HAUSNUMMER FEHLT"_s);
        a.hinweis(u"Strasse und Hausnummer des Firmensitzes fehlen. Die ElStER-Datei kann nicht "
                  u"versandt werden."_s);
    } else {
        wert(474, strassehausnummer(strasse, 1));
        wert(475, strassehausnummer(strasse, 2));
    }
    const QString plz = a.c1.getplz().trimmed();
    pflicht(476, plz, !plz.isEmpty(), u"PLZ FEHLT"_s,
            u"Die Postleitzahl des Firmensitzes fehlt. Die ElStER-Datei kann nicht versandt "
            u"werden."_s);
    const QString ort = a.c1.getort().trimmed();
    pflicht(477, ort, !ort.isEmpty(), u"ORT FEHLT"_s,
            u"Die Ortsangabe zum Firmensitz fehlt. Die ElStER-Datei kann nicht versandt werden."_s);
    // A code without a state gives an empty name and thus the placeholder; the tests use "0" for
    // this.
    const QString land = datamodule::bundesland(a.c1.getbundesland());
    pflicht(478, land, !land.isEmpty(), u"BUNDESLAND FEHLT"_s,
            u"Das Bundesland des Firmensitzes fehlt. Die ElStER-Datei kann nicht versandt "
            u"werden."_s);
    if (a.tv >= 32)
        nil(508);
}

// Tuple 487: ELSTER tax number, tax identification number, business identification number,
// tax office.
void Angaben::steuernummern()
{
    tupel(487);
    // The number and its validity are already settled in the Aufbau; nothing is checked again
    // here.
    pflicht(221, a.kennung, a.kennungGueltig, u"KEINE ELSTERSTEUERNUMMER"_s, hinweisSteuernummer);
    // Only a sole trader must have a personal identification number. For the other forms nil is
    // the regular answer and raises no hint.
    if (a.g == 1) {
        const QString id = a.c1.GetStIdNummer().trimmed();
        pflicht(491, id, !id.isEmpty(), u"KEINE STEUERIDNUMMER"_s,
                u"Es ist keine Steueridentifikationsnummer vermerkt. Die ElStER-Datei kann nicht "
                u"versandt werden"_s);
    } else {
        nil(491);
    }
    const QString wid = datamodule::readBusinessId(a.c1.books()).trimmed();
    // This number is optional: if it is missing, nil is written without a hint.
    wid.isEmpty() ? nil(222) : wert(222, wid);
    const QString fa = a.c1.getfanr();
    pflicht(223, fa, fa.size() == 4, u"FINANZAMTSNUMMER FEHLT"_s,
            u"Es ist keine Finanzamtsnummer angegeben. Die ElStER-Datei kann nicht versandt "
            u"werden."_s);
    ende();
}

// Tuple 542: the parent company of a partnership or corporation (record "Angaben zur Mutter").
void Angaben::mutter()
{
    // The oldest version uses the same items as the company's own tax numbers, later ones have
    // separate items for the parent.
    const bool alt = a.tv == 4;
    const int steuernr = alt ? 221 : 1169;
    const int steuerid = alt ? 491 : 1170;
    const int finanzamt = alt ? 223 : 1172;
    // Other legal forms have no parent record to look up; they still get the tuple, filled with
    // nil items.
    const std::optional<QStringList> m =
        a.g == 2 || a.g == 3 ? muttergesellschaft(a.c1) : std::nullopt;
    tupel(542);
    // More than 6 lines are required because line index 6, the tax office, is read below.
    if (m && nimmtTeil(*m, 6, a.von, a.bis)) {
        const QStringList &z = *m;
        wert(543, z.value(2));
        wert(546, z.value(3));
        tupel(556);
        pflicht(steuernr, z.value(4), z.value(4).size() == 13,
                u"FEHLENDE ELSTERSTEUERNUMMER DES MUTTERUNTERNEHMENS"_s,
                u"Die Elstersteuernummer des Mutterunternehmens fehlt. Die ElStER-Datei kann nicht "
                u"versandt werden."_s);
        z.value(5).isEmpty() ? nil(steuerid) : wert(steuerid, z.value(5));
        pflicht(finanzamt, z.value(6), z.value(6).size() == 4,
                u"FEHLENDE FINANZAMTSNUMMER DES MUTTERUNTERNEHMENS"_s,
                u"Die Finanzamtsnummer des Mutterunternehmens fehlt. Die ElStER-Datei kann nicht "
                u"versandt werden."_s);
        ende();
    } else {
        nil(543);
        tupel(556);
        nil(steuernr);
        nil(steuerid);
        nil(finanzamt);
        ende();
    }
    ende();
}

// Tuples 570: one per partner that takes part, or one of nil items. The liability tuple 573
// belongs to the versions from 2015 on.
void Angaben::gesellschafterTupel()
{
    const bool neueHaftung = a.tv >= 128;
    // Counts the partners written, since records can exist and still all be skipped; the nil tuple
    // at the end depends on it.
    int geschrieben = 0;
    if (a.g == 2) {
        for (const Gesellschafter &p : gesellschafter(a.c1)) {
            const QStringList &z = p.zeilen;
            if (!nimmtTeil(z, 13, a.von, a.bis))
                continue;
            ++geschrieben;
            const QString name = z.value(2);
            tupel(570);
            wert(571, name);
            wert(572, QString::number(p.nr));
            if (a.tv != 4) {
                tupel(573);
                // Every value other than "0", an empty one included, goes to the second item.
                if (z.value(6) == u"0"_s)
                    marker(neueHaftung ? 3566 : 574);
                else
                    marker(neueHaftung ? 3569 : 575);
                ende();
            }
            // A numeric item needs decimals and a unit, which textfakt() is not given, so the
            // attributes are put together here. The nil form carries the unit too.
            if (z.value(12).isEmpty())
                nil(576, u"PURE"_s);
            else
                x.wert(tag(576),
                       XbrlText::attribut(u"decimals"_s, u"0"_s) +
                           XbrlText::attribut(u"contextRef"_s, kontextD) +
                           XbrlText::attribut(u"unitRef"_s, u"PURE"_s),
                       z.value(12));
            // Unlike its neighbours this item is left out when empty, not written as nil.
            if (!z.value(13).isEmpty())
                wert(577, z.value(13));
            pflicht(578, z.value(3), z.value(3).size() == 13, u"STEUERNUMMER FEHLT"_s,
                    u"Die Steuernummer für Gesellschafter "_s + name + u" fehlt."_s);
            // A comparison of text: "0", "1" and an empty status ask for the identification
            // number, "2" and "3" do not.
            if (z.value(7) < u"2"_s)
                pflicht(579, z.value(4), !z.value(4).isEmpty(), u"STEUERIDNUMMER FEHLT"_s,
                        u"Die Steuer-ID-Nummer für Gesellschafter "_s + name + u" fehlt."_s);
            else
                nil(579);
            z.value(5).isEmpty() ? nil(580) : wert(580, z.value(5));
            tupel(584);
            const QString status = z.value(7);
            // The items follow the status digit: "0" gives 585 and "2" gives 587. Any other text
            // leaves the tuple empty and cannot reach a foreign item.
            if (status == u"0"_s || status == u"1"_s || status == u"2"_s || status == u"3"_s)
                marker(585 + status.toInt());
            ende();
            tupel(590);
            wert(591, z.value(8));
            wert(592, z.value(9));
            ende();
            wert(593, u"false"_s);
            wert(594, u"false"_s);
            ende();
        }
    }
    // With no partner written, one tuple of the same structure follows with nil items, so the
    // document always contains a tuple 570.
    if (geschrieben > 0)
        return;
    tupel(570);
    nil(571);
    nil(572);
    if (a.tv != 4) {
        tupel(573);
        nil(neueHaftung ? 3566 : 574);
        ende();
    }
    nil(576, u"PURE"_s);
    nil(578);
    nil(579);
    nil(580);
    tupel(584);
    nil(585);
    ende();
    tupel(590);
    nil(591);
    nil(592);
    ende();
    nil(593);
    nil(594);
    ende();
}

void Angaben::schreiben()
{
    // The order of the calls is the order in the document. The items that occur twice, such as
    // 221, depend on bericht() coming first.
    bericht();
    zeitraum();
    unternehmen();
    steuernummern();
    mutter();
    gesellschafterTupel();
    if (a.tv != 4) {
        tupel(1180);
        nil(1181);
        ende();
        tupel(1188);
        nil(1190);
        ende();
    }
    if (a.tv >= 2048)
        nil(5500);
}

} // namespace

// Appends to x at its current position and leaves the hints in a. For an annual report in an open
// year it also shows a dialog.
void unternehmensangaben(Aufbau &a, XbrlText &x)
{
    Angaben(a, x).schreiben();
}

} // namespace zelto::ebilanz
