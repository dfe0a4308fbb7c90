// The cash-basis statement positions (the block 5xxxxx of `BIL` and the private-account
// positions 2101xx that cash-basis clients use) and the values of the Anlage EÜR that do not come
// from the books, stored per year in `EMD`.
//
// The upgrade at every opening of `BIL` adds the positions of later program versions to a table
// that lacks them; `ea_new` and `ea_old` rewrite the whole block in the layout from October 2008
// or in the older one. Rows are written whole (`bilposneu`): the value columns and the old-frame
// numbers stay as they are. Each run is one transaction.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/settings_rows.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <initializer_list>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of a layout: position, category (`Standard`), parent, level, short text, text.
struct Zeile {
    int bilpos;
    int standard;
    int stehtUnter;
    int ebene;
    const char16_t *kurz;
    const char16_t *text;
};

constexpr const char16_t *frei = u"[frei]";

// The current layout (from October 2008), in the order it is written. The headings 530000 and
// 540000 are shown as groups with a result line (`Darstellung` 12), every other row plainly.
const std::vector<Zeile> &aktuellesLayout()
{
    static const std::vector<Zeile> zeilen = [] {
        std::vector<Zeile> z = {
            {120307, 10, 120300, 3, u"Rückdeckungsansprüche",
             u"Rüchdeckungsansprüche aus Lebensversicherungen"},
            {210110, 24, 210100, 3, u"Privatentnahmen", u"Privatentnahmen"},
            {210111, 24, 210110, 4, u"n.a.A. Geschenke",
             u"davon: Nicht als Betriebsausgaben abziehbare Aufwendungen für Geschenke"},
            {210112, 24, 210110, 4, u"n.a.A. Bewirtung",
             u"davon: Nicht als Betriebsausgaben abziehbare Aufwendungen für Bewirtung"},
            {210113, 24, 210110, 4, u"n.a.A. Übrige",
             u"davon: Nicht als Betriebsausgaben abziehbare sonstige Aufwendungen"},
            {210115, 24, 210110, 4, u"n.a.A. Schuldzinsen",
             u"davon: Nicht als Betriebsausgaben abziehbare Schuldzinsen"},
            {210120, 24, 210100, 3, u"Eigenverbrauch", u"Eigenverbrauch"},
            {210130, 24, 210100, 3, u"Privateinlagen", u"Privateinlagen"},
            {510100, 0, 510000, 2, u"", u"Umsatzsteuerpflichtige Betriebseinnahmen"},
            {510501, 67, 510100, 3, frei, frei},
            {511000, 0, 510000, 2, u"",
             u"Steuerfreie und nicht umsatzsteuerbare Betriebseinnahmen, Erlöse nach § 13b UStG"},
            {511001, 67, 511000, 3, u"Steuerfr Erlöse",
             u"Steuerfreie und nicht umsatzsteuerbare Betriebseinnahmen"},
        };
        for (int p : {511101, 511201, 511301, 511401})
            z.push_back({p, 67, 511000, 3, frei, frei});
        const std::vector<Zeile> weiter = {
            {511501, 67, 511000, 3, u"Kapitalerträge", u"Zins- und andere Kapitalerträge"},
            {512001, 67, 511000, 3, u"13b Erlöse", u"Erlöse nach § 13b UStG"},
            {512101, 67, 511000, 3, frei, frei},
            {513001, 67, 510000, 2, u"Kleinunt. Erlöse",
             u"Betriebseinnahmen als umsatzsteuerrechtl. Kleinunternehmer"},
            {513101, 67, 513001, 4, u"Kleinunt. 19(3)",
             u"davon: Betriebseinnahmen § 19 (3) Nrn.1 und 2"},
            {514001, 67, 510000, 2, u"§24 UStG Erlöse",
             u"Erlöse durchschnittsbesteuerter Land-/ Forstwirte"},
            {515001, 67, 510000, 2, u"Erlöse Anlagenverk.",
             u"Erlöse durch Veräußerung oder Entnahme von Anlagevermögen"},
            {516001, 0, 510000, 2, u"", frei},
            {516101, 67, 516001, 3, frei, frei},
            {516201, 67, 516001, 3, frei, frei},
            {517000, 0, 510000, 2, u"", u"Sach-, Nutzungs- oder Leistungsentnahmen"},
            {517001, 67, 517000, 3, u"Entnahmen",
             u"Sonstige Sach-, Nutzungs- oder Leistungsentnahmen"},
            {517101, 67, 517000, 3, u"Kfz-Nutzung", u"Private Kfz-Nutzung"},
            {518000, 0, 510000, 2, u"",
             u"Auflösung von Rücklagen, Ansparabschreibungen und/oder Ausgleichsposten"},
            {518001, 67, 518000, 3, u"Rückl. §§6c,6b", u"Aufl. Rücklage nach §§ 6c, 6b"},
            {518101, 67, 518000, 3, u"Rückl. §7g (3-6)",
             u"Aufl. Ansparabschreibung § 7g (3-6) EStG a.F."},
            {518201, 67, 518000, 3, u"Rückl. §7g 7,8)",
             u"Aufl. Ansparabschreibung § 7g (7,8) EStG a.F."},
            {518301, 67, 518000, 3, u"Zuschlag §6b",
             u"Aufl. Gewinnzuschlag nach § 6b (7,10) EStG a.F."},
            {518401, 67, 518000, 3, u"Ausgl.post. §4g", u"Aufl. Ausgleichsposten nach § 4g EStG"},
            {520100, 0, 520000, 2, u"",
             u"Waren, Rohstoffe und Hilfsstoffe einschl. der Nebenkosten"},
            {520101, 70, 520100, 3, u"Wareneinkauf",
             u"Waren, Rohstoffe und Hilfsstoffe einschl. der Nebenkosten"},
        };
        z.insert(z.end(), weiter.begin(), weiter.end());
        for (int p : {520201, 520301, 520401, 520501, 520601, 520701, 520801, 520901})
            z.push_back({p, 70, 520100, 3, frei, frei});
        z.push_back({521000, 0, 520000, 2, u"", u"Bezogene Leistungen"});
        z.push_back({521001, 70, 521000, 3, u"Fremdleistungen", u"Bezogene Leistungen"});
        for (int p = 521101; p <= 521901; p += 100)
            z.push_back({p, 70, 521000, 3, frei, frei});
        const std::vector<Zeile> rest = {
            {522000, 0, 520000, 2, u"", u"Ausgaben für eigenes Personal"},
            {522001, 70, 522000, 3, frei, frei},
            {522101, 70, 522000, 3, u"Löhne, Gehälter", u"Löhne und Gehälter"},
            {522201, 70, 522000, 3, u"Sozialversicherung", u"Sozialversicherung"},
            {522301, 70, 522000, 3, u"Sonst. Pers.kosten", u"Andere Personalausgaben"},
            {523000, 0, 520000, 2, u"", u"Kfz-Kosten und andere Fahrtkosten"},
            {523001, 70, 523000, 3, u"Kfz-,Fahrtkosten", u"Kfz-Kosten und andere Fahrtkosten"},
            {523011, 70, 523000, 3, u"Kfz-Aufwand W-A",
             u"Anteilige Kfz-Kosten für Fahrten Wohnung <-> Arbeitsstätte"},
            {523100, 0, 520000, 2, u"", u"Raumkosten"},
            {523101, 70, 523100, 3, u"Arbeitszimmer",
             u"Aufwendungen für ein häusliches Arbeitszimmer inkl. AfA und Zinsen"},
            {523111, 70, 523100, 3, u"Miete/Pacht",
             u"Miete oder Pacht für Geschäftsräume oder betrieblich genutzte Grundstücke"},
            {523121, 70, 523100, 3, u"Raumkosten",
             u"Sonstige Aufwendungen für betrieblich genutzte Grundstücke"},
            {523200, 0, 520000, 2, u"Sonstige Ausgaben", u"Sonstige Ausgaben"},
            {523201, 70, 523200, 3, u"Büro und Kommunikation", u"Porto, Telefon, Büromaterial"},
            {523301, 70, 523200, 3, u"Fachliteratur", u"Fachliteratur und Fortbildung"},
            {523401, 70, 523200, 3, u"Buchführung", u"Rechts- und Steuerberatung, Buchführung"},
            {523501, 70, 523200, 3, u"Geschenke", u"Geschenke (abziehbar)"},
            {523601, 70, 523200, 3, u"Bewirtung", u"Bewirtung (abziehbar)"},
            {523701, 70, 523200, 3, u"Reisekosten", u"Reisekosten des Steuerpflichtigen"},
            {523751, 70, 523100, 3, u"Aufw. doppelte Haush.führ.",
             u"Aufwendungen für doppelte Haushaltsführung"},
            {523801, 70, 523200, 3, u"Beschr abziehb Kosten",
             u"Sonstige beschränkt abziehbare Kosten"},
            {523901, 70, 523200, 3, u"Übrige Ausgaben",
             u"Übrige unbeschränkt abziehbare Betriebsausgaben"},
            {524001, 70, 520000, 2, u"Ausgabenpausch.", u"Betriebsausgabenpauschale für ..."},
            {524101, 70, 520000, 2, u"Ausgabenpausch.",
             u"Betriebsausgabenpauschale Weinbau, Forstwirtschaft"},
            {525000, 0, 520000, 2, u"", u"AfA, Abgänge Anlagevermögen"},
            {525001, 70, 525000, 3, u"Restwert Anlagenabgang",
             u"Restbuchwert veräußerter oder entnommener Anlagegüter"},
            {525101, 70, 525000, 3, u"GWG", u"Aufwendungen für geringwertige Wirtschaftsgüter"},
            {525201, 70, 525000, 3, u"AfA GWG", u"AfA für Geringwertige Wirtschaftsgüter"},
            {525301, 70, 525000, 3, u"AfA Immobilien",
             u"AfA auf unbewegliche Wirtschaftsgüter (ohne Arbeitszimmer)"},
            {525401, 70, 525000, 3, u"AfA immat.WG", u"AfA auf immaterielle Wirtschaftsgüter"},
            {525501, 70, 525000, 3, u"Afa bewegl.WG", u"AfA auf bewegliche Wirtschaftsgüter"},
            {526001, 70, 525000, 3, u"Sonderabschr.", u"Sonderabschreibungen § 7g (1,2) EStG"},
            {526101, 70, 525000, 3, u"Herabsetzung", u"Herabsetzungsbeträge nach § 7g (2) EStG"},
            {527000, 0, 520000, 2, u"", u"Als Betriebsausgaben abziehbare Schuldzinsen"},
            {527001, 70, 527000, 3, u"Zinsen Inv",
             u"Schuldzinsen wegen Finanzierung von Investitionen"},
            {527101, 70, 527000, 3, u"Zinsen Sonst.", u"Übrige abziehbare Schuldzinsen"},
            {528000, 0, 520000, 2, u"", u"Bildung von Rücklagen oder Ansparabschreibungen"},
            {528001, 70, 528000, 3, u"Rückl. §§6c,6b", u"Bildung Rücklage nach §§ 6c, 6b"},
            {528101, 70, 528000, 3, u"Rückl. §7g (3-6)",
             u"Ansparabschreibung § 7g (3-6) EStG a.F."},
            {528201, 70, 528000, 3, u"Rückl. §7g 7,8)", u"Ansparabschreibung § 7g (7,8) EStG a.F."},
            {528301, 70, 528000, 3, u"Zuschlag §6b", u"Gewinnzuschlag nach § 6b (7,10) EStG a.F."},
            {528401, 70, 528000, 3, u"Ausgl.post. §4g", u"Bildung Ausgleichsposten nach § 4g EStG"},
            {528501, 70, 528000, 3, u"Üb.St.Res. §§6b,6c",
             u"Übertragung von stillen Reserven nach §§ 6c, 6b"},
            {530000, 0, 500000, 1, u"", u"Wie Betriebsausgaben abziehbare Aufwendungen"},
            {530001, 73, 530000, 2, u"Entfernungspauschale", u"Entfernungspauschale"},
            {530101, 73, 530000, 2, u"Kinderbetreuung", u"Erwerbsbedingte Kinderbetreuungskosten"},
            {530201, 73, 530000, 2, u"Investitionsabzug",
             u"Investitionsabzugsbeträge nach § 7g EStG"},
            {540000, 0, 500000, 1, u"", u"Wie Betriebseinnahmen anzusehende Erträge"},
            {540001, 74, 540000, 2, u"Aufl.Investionsabz.",
             u"Hinzurechnung geltend gemachter Investitionsabzugsbeträge nach § 7g EStG"},
            {540101, 74, 540000, 2, u"Verfall Investionsabz.",
             u"Rückgängigmachung geltend gemachter Investitionsabzugsbeträge nach § 7g EStG wegen"
             u" nicht getätigter Investition"},
        };
        z.insert(z.end(), rest.begin(), rest.end());
        return z;
    }();
    return zeilen;
}

const Zeile &zeileVon(int bilpos)
{
    static const QHash<int, const Zeile *> index = [] {
        QHash<int, const Zeile *> h;
        for (const Zeile &z : aktuellesLayout())
            h.insert(z.bilpos, &z);
        return h;
    }();
    return *index.value(bilpos);
}

int darstellungVon(int bilpos)
{
    return bilpos == 530000 || bilpos == 540000 ? 12 : 0;
}

// The three row operations of the upgrade and the layouts, on the open position table.
class Positionen {
public:
    explicit Positionen(db::Table &bil) : m_bil(bil) { m_bil.setIndexName(u"idxPrimaryKey"_s); }

    bool vorhanden(int bilpos) { return m_bil.findKey({bilpos}); }

    // Writes the row whole: found rows are edited, missing ones appended.
    void bilposneu(int bilpos, int standard, int stehtUnter, int ebene, int darstellung,
                   const QString &kurz, const QString &text)
    {
        if (vorhanden(bilpos)) {
            m_bil.edit();
        } else {
            m_bil.append();
            m_bil.fieldByName(u"Bilpos"_s).setValue(bilpos);
        }
        m_bil.fieldByName(u"Standard"_s).setValue(standard);
        m_bil.fieldByName(u"StehtUnter"_s).setValue(stehtUnter);
        m_bil.fieldByName(u"Ebene"_s).setValue(ebene);
        m_bil.fieldByName(u"Darstellung"_s).setValue(darstellung);
        m_bil.fieldByName(u"Fristen"_s).setValue(false);
        m_bil.fieldByName(u"Detailausweis"_s).setValue(false);
        m_bil.fieldByName(u"Kurz"_s).setValue(kurz.left(20));
        m_bil.fieldByName(u"Text"_s).setValue(text.left(150));
        m_bil.post();
    }
    void bilposneu(const Zeile &z)
    {
        bilposneu(z.bilpos, z.standard, z.stehtUnter, z.ebene, darstellungVon(z.bilpos),
                  QString::fromUtf16(z.kurz), QString::fromUtf16(z.text));
    }
    void bilposneu(int bilpos) { bilposneu(zeileVon(bilpos)); }

    // Hangs an existing row elsewhere; texts stay, a missing row is not created.
    void bilposumhaengen(int bilpos, int standard, int stehtUnter, int ebene)
    {
        if (!vorhanden(bilpos))
            return;
        m_bil.edit();
        m_bil.fieldByName(u"Standard"_s).setValue(standard);
        m_bil.fieldByName(u"StehtUnter"_s).setValue(stehtUnter);
        m_bil.fieldByName(u"Ebene"_s).setValue(ebene);
        m_bil.post();
    }

    void bilposloeschen(int bilpos)
    {
        if (vorhanden(bilpos))
            m_bil.deleteRecord();
    }

private:
    db::Table &m_bil;
};

// The income rows that the current layout groups under 510100 and the older one keeps directly
// under 510000 (510501 is a row of its own in both).
constexpr int einnahmenzeilen[] = {510101, 510201, 510301, 510401, 510601, 510701, 510801, 510901};

// Anlage EÜR values: the description of each number.
QString euerBeschreibung(int art)
{
    static const QHash<int, QString> texte = {
        {15, u"kumulierte Über-/Unterentnahmen"_s},
        {16, u"Name in Anlage EÜR"_s},
        {17, u"Vorname in Anlage EÜR"_s},
        {18, u"Art des Unternehmens in Anlage EÜR"_s},
        {19, u"Zuordnung des Unternehmens in Anlage EÜR"_s},
        {41, u"Betriebsaufgabe in diesem Jahr"_s},
        {42, u"Grundstücksverkauf in diesem Jahr"_s},
        {45, u"kz508 AnlVz"_s},
        {46, u"kz600 AnlVz"_s},
        {47, u"kz602 AnlVz"_s},
        {48, u"kz605 AnlVz"_s},
        {49, u"kz606 AnlVz"_s},
    };
    return texte.value(art);
}

// The row of an Anlage EÜR value: dated on 1 January of `jahr`, or the first row of the number.
std::optional<StoredSetting> euerZeile(db::Database &books, int art, int jahr)
{
    if (jahr < 1)
        return firstSettingRow(books, art);
    db::Query q(books, u"SELECT texta, textb, werta, ab FROM emd WHERE art = :art AND ab = :ab"
                       u" ORDER BY texta LIMIT 1"_s);
    q.setParam(u"art"_s, art);
    q.setParam(u"ab"_s, routines::sicheresdatum(jahr, 1, 1));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return StoredSetting{q.field(0).asString(), q.field(1).asString(), q.field(2).asFloat(),
                         q.field(3).asFloat()};
}

} // namespace

// The upgrade, in this order (a step that names a tested number runs only when that number is
// missing):
//   1. 517201 and 210131 deleted (no layout keeps them);
//   2. 120210, the pool of low-value assets;
//   3. 310703, its release (tested on 310699);
//   4./5. the heading 523000 (tested) and 523001 under it (always);
//   6. the further vehicle, fee, leasing and advertising rows, each when missing;
//   7. 523701 and 523751 (tested on 523751);
//   8. 210117; 9. 528501; 10. 540000 with 540001 and 540101;
//  11. the private-account rows 2101xx and 120307 (tested on 210115).
void TD_C1::BILAfterOpen(db::DataSet &)
{
    db::Transaction tx(BIL.database());
    Positionen p(BIL);
    // Step 1:
    p.bilposloeschen(517201);
    p.bilposloeschen(210131);
    // Step 2:
    if (!p.vorhanden(120210))
        p.bilposneu(120210, 5, 120200, 3, 0, u"Sammelposten gWg"_s,
                    u"Sammelposten für geringwertige Wirtschaftsgüter"_s);
    // Step 3:
    if (!p.vorhanden(310699))
        p.bilposneu(310703, 48, 310700, 3, 0, u"Aufl.Sammelposten"_s,
                    u"Auflösung des Sammelpostens für geringwertige Wirtschaftsgüter"_s);
    // Step 4:
    if (!p.vorhanden(523000))
        p.bilposneu(523000, 0, 520000, 2, 0, QString(), u"Kfz-Kosten und andere Fahrtkosten"_s);
    // Step 5:
    p.bilposneu(523001, 70, 523000, 3, 0, u"Sonst. Kfz-,Fahrtkosten"_s,
                u"Sonstige Kfz-Kosten und andere Fahrtkosten"_s);
    // Step 6:
    struct Neu {
        int bilpos;
        int stehtUnter;
        const char16_t *kurz;
        const char16_t *text;
    };
    const Neu neue[] = {
        {523003, 523000, u"Kfz Leasing", u"Kfz Leasingksten"},
        {523005, 523000, u"Kfz Steuern, Versicherung", u"Kfz Steuern, Versicherungen und Maut"},
        {523009, 523000, u"Kfz Nutzungseinlage",
         u"Kosten für nicht zum Betrieb gehörende Fahrzeuge"},
        {523011, 523000, u"Kfz-Aufwand W-A",
         u"Abzug: Anteilige Kfz-Kosten für Fahrten Wohnung <-> Arbeitsstätte"},
        {523421, 523200, u"Beiträge, Gebühren",
         u"Beiträge, Gebühren, Abgaben, Versicherungen (ohne Kfz)"},
        {523441, 523200, u"Mietleasing", u"Meatleasing für bewegl. WG (ohne Kfz)"},
        {523461, 523200, u"Werbung", u"Werbekosten"},
    };
    for (const Neu &n : neue) {
        if (!p.vorhanden(n.bilpos))
            p.bilposneu(n.bilpos, 70, n.stehtUnter, 3, 0, QString::fromUtf16(n.kurz),
                        QString::fromUtf16(n.text));
    }
    // Step 7:
    if (!p.vorhanden(523751)) {
        p.bilposneu(523701);
        p.bilposneu(523751);
    }
    // Step 8:
    if (!p.vorhanden(210117))
        p.bilposneu(210117, 24, 210110, 4, 0, u"Kfz-Kosten W-A"_s,
                    u"davon: Kfz-Kostenanteil für Fahrten zwischen Wohnung und Arbeitsstätte"_s);
    // Step 9:
    if (!p.vorhanden(528501))
        p.bilposneu(528501);
    // Step 10:
    if (!p.vorhanden(540000)) {
        for (int bilpos : {540000, 540001, 540101})
            p.bilposneu(bilpos);
    }
    // Step 11:
    if (!p.vorhanden(210115)) {
        for (int bilpos : {210110, 210111, 210112, 210113, 210115, 210120, 210130, 120307})
            p.bilposneu(bilpos);
    }
    tx.commit();
}

// The current layout: the income rows hung under their group 510100, then every row written.
// The private-account row 210131 of older versions is not written: the opening deletes it, and
// an account moved onto it would lose its amount from the statements.
void TD_C1::ea_new()
{
    db::Transaction tx(BIL.database());
    Positionen p(BIL);
    for (int bilpos : einnahmenzeilen)
        p.bilposumhaengen(bilpos, 67, 510100, 3);
    for (const Zeile &z : aktuellesLayout())
        p.bilposneu(z);
    tx.commit();
}

// The older layout (until September 2008) on the same block:
//   1. the group 510100 deleted, its income rows hung directly under 510000;
//   2. 510501 the own consumption;
//   3. the group 511000 deleted, its rows and the other income rows spare rows under 510000;
//   4. the group 516001 and its rows deleted;
//   5. the rows from 517000 on as in the current layout, except: the groups 520100, 521000 and
//      522000 and the rows 522201 and 522301 deleted, their rows directly under 520000 with the
//      older texts; 523001 directly under 520000 without the heading 523000 and without 523011;
//      527000 with category 70; 540101 with the older text;
//   6. the balance-sheet rows 2101xx and 120307 are not written.
// The deduction row 517201 of the older layout is not written: the opening deletes it, and an
// account moved onto it would lose its amount from the statements.
void TD_C1::ea_old()
{
    db::Transaction tx(BIL.database());
    Positionen p(BIL);
    // Step 1:
    p.bilposloeschen(510100);
    for (int bilpos : einnahmenzeilen)
        p.bilposumhaengen(bilpos, 67, 510000, 2);
    // Step 2:
    p.bilposneu(510501, 67, 510000, 2, 0, u"Eigenverbrauch"_s,
                u"Sach-, Leistungs- oder Nutzungsentnahmen"_s);
    // Step 3:
    p.bilposloeschen(511000);
    for (int bilpos : {511001, 511101, 511201, 511301, 511401, 511501, 512101, 512001, 513001,
                       513101, 514001, 515001})
        p.bilposneu(bilpos, 67, 510000, 2, 0, QString::fromUtf16(frei), QString::fromUtf16(frei));
    // Step 4:
    for (int bilpos : {516001, 516101, 516201})
        p.bilposloeschen(bilpos);

    // Step 5:
    struct Aelter {
        int bilpos;
        const char16_t *kurz;
        const char16_t *text;
    };
    const Aelter aeltereTexte[] = {
        {520101, u"Betriebsausgaben", u"Betriebsausgaben"},
        {520201, u"Einkauf", u"Einkauf"},
        {520301, u"Personal", u"Personal"},
        {520401, u"Raumkosten", u"Raumkosten"},
        {520501, u"Steuern, Vers.", u"Steuern, Vers.icherungen, Beiträge"},
        {520601, u"Kfz", u"Kraftfahrzeugkosten"},
        {520701, u"Werbung", u"Werbekosten"},
        {520801, u"Reisekosten", u"Reisekosten"},
        {520901, u"Reparaturen", u"Reparaturen"},
        {521001, u"Abschreibung", u"Abschreibung"},
        {521101, u"Kommunikation", u"Porto, Telefon, Fax, DSL"},
        {521201, u"Bürobedarf", u"Bürobedarf"},
        {521301, u"Sonstiges", u"Sonstige Ausgaben"},
    };
    QHash<int, const Aelter *> aelter;
    for (const Aelter &a : aeltereTexte)
        aelter.insert(a.bilpos, &a);
    const QList<int> entfallen = {520100, 521000, 522000, 522201, 522301};
    for (const Zeile &z : aktuellesLayout()) {
        if (z.bilpos < 517000 || z.bilpos == 523000 || z.bilpos == 523011)
            continue;
        if (entfallen.contains(z.bilpos)) {
            p.bilposloeschen(z.bilpos);
        } else if (const Aelter *a = aelter.value(z.bilpos)) {
            p.bilposneu(z.bilpos, 70, 520000, 2, 0, QString::fromUtf16(a->kurz),
                        QString::fromUtf16(a->text));
        } else if (z.bilpos >= 521401 && z.bilpos <= 521901) {
            p.bilposneu(z.bilpos, 70, 520000, 2, 0, QString::fromUtf16(frei),
                        QString::fromUtf16(frei));
        } else if (z.bilpos == 522001 || z.bilpos == 522101) {
            p.bilposneu(z.bilpos, 70, 520000, 3, 0, QString::fromUtf16(frei),
                        QString::fromUtf16(frei));
        } else if (z.bilpos == 523001) {
            p.bilposneu(523001, 70, 520000, 2, 0, u"Kfz-, Fahrtkosten"_s,
                        u"Kfz-Kosten und andere Fahrtkosten"_s);
        } else if (z.bilpos == 527000) {
            p.bilposneu(527000, 70, z.stehtUnter, z.ebene, 0, QString::fromUtf16(z.kurz),
                        QString::fromUtf16(z.text));
        } else if (z.bilpos == 540101) {
            p.bilposneu(540101, z.standard, z.stehtUnter, z.ebene, 0, QString::fromUtf16(z.kurz),
                        u"Hinzurechnung geltend gemachter Investitionsabzugsbeträge nach § 7g"
                        u" EStG wegen nicht getätigter Investition"_s);
        } else {
            p.bilposneu(z);
        }
    }
    tx.commit();
}

int TD_C1::getbilpos(int kto)
{
    return books()
        .selectValue(u"SELECT Bilpos FROM K WHERE Ktonr = ?"_s, QVariantList{kto})
        .toInt();
}

QString TD_C1::getebp(int kto)
{
    if (kto < 1)
        return {};
    return books()
        .selectValue(u"SELECT NewBilpos FROM K WHERE Ktonr = ?"_s, QVariantList{kto})
        .toString();
}

int TD_C1::getstandardbilposea(int kto)
{
    return books()
        .selectValue(u"SELECT EA FROM Rahmen WHERE KR = ? AND Art = 1 AND Nr = ? LIMIT 1"_s,
                     QVariantList{getkr(), kto})
        .toInt();
}

// Storing a value: the row of the year (or the first row of the number for `jahr` 0) is edited or
// appended; an empty text leaves the stored one, the amount is always written.
void TD_C1::storeeuerwerte(int art, int jahr, const QString &txt1, const QString &txt2, double wert)
{
    EMD.setIndexName(u"idxPrimaryKey"_s);
    const bool gefunden =
        jahr >= 1 ? EMD.findKey({art, routines::sicheresdatum(jahr, 1, 1)}) : EMD.findKey({art});
    if (gefunden) {
        EMD.edit();
    } else {
        EMD.append();
        EMD.fieldByName(u"Art"_s).setValue(art);
        if (jahr >= 1)
            EMD.fieldByName(u"Ab"_s).setValue(routines::sicheresdatum(jahr, 1, 1));
    }
    if (!txt1.isEmpty())
        EMD.fieldByName(u"TextA"_s).setValue(txt1);
    if (!txt2.isEmpty())
        EMD.fieldByName(u"TextB"_s).setValue(txt2);
    if (const QString beschreibung = euerBeschreibung(art); !beschreibung.isEmpty())
        EMD.fieldByName(u"Descr"_s).setValue(beschreibung);
    EMD.fieldByName(u"WertA"_s).setValue(wert);
    EMD.post();
}

double TD_C1::geteuerdouble(int art, int jahr)
{
    const std::optional<StoredSetting> zeile = euerZeile(books(), art, jahr);
    return zeile ? zeile->werta : 0;
}

QString TD_C1::geteuerstring(int art, int jahr)
{
    const std::optional<StoredSetting> zeile = euerZeile(books(), art, jahr);
    if (!zeile)
        return {};
    return zeile->texta.isEmpty() ? zeile->textb : zeile->texta;
}

} // namespace zelto::datamodule
