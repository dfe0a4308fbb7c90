// The company data of the document ("de-gcd:" items) for the kinds of report and legal forms.
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "ebilanz/document_test_support.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/testing/test_seams.h"

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;
namespace {

// Looks at the finished document by item number: form() tells how the first element of an item was
// written, anzahl() how often it occurs. Repeated items therefore need a count or a loop of their
// own.
class CompanyFactsTest : public EbilanzFixture {
protected:
    // The forms of the items in the document: "marker", "nil", the text of a value, or "tuple";
    // "-" for an item that is not written.
    QString form(const Dokument &d, int nr)
    {
        const QList<Element> e = elemente(d.xml);
        const QString name = gcd(nr);
        for (const Element &x : e) {
            if (x.name != name)
                continue;
            // Must come before the marker test: a nil item also has a context and no text and
            // would pass for a marker.
            if (x.attribute.value(u"xsi:nil"_s) == u"true"_s)
                return u"nil"_s;
            // Tuples only group other items and carry no context, unlike facts.
            if (!x.attribute.contains(u"contextRef"_s))
                return u"tuple"_s;
            return x.text.isEmpty() ? u"marker"_s : x.text;
        }
        return u"-"_s;
    }
    int anzahl(const Dokument &d, int nr)
    {
        const QString name = gcd(nr);
        const QList<Element> e = elemente(d.xml);
        return int(
            std::count_if(e.begin(), e.end(), [&](const Element &x) { return x.name == name; }));
    }
    // Takes the raw lines so that tests can also store short or damaged records.
    void partner(int n, const QStringList &zeilen)
    {
        datamodule::writePartnerRecord(module->books(), n, zeilen);
    }
    static QStringList vollstaendig(const QString &name, const QString &haftung,
                                    const QString &status)
    {
        return {u"01.01.2020"_s,  QString(), name,    u"1234567890123"_s,
                u"98765432109"_s, QString(), haftung, status,
                u"1"_s,           u"2"_s,    u"1"_s,  u"2"_s,
                u"7"_s,           QString()};
    }
};

TEST_F(CompanyFactsTest, SoleTraderAnnualInAnOpenYear)
{
    // The fixture's year is open, hence the message. Its legal form leads to marker 312, which
    // belongs to code 100.
    const Dokument d = baue(2024);
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(),
              QStringList{u"Der Bericht wird als \"endgültig\" abgegeben, auch wenn\r\nder "
                          u"Jahresabschluss noch nicht durchgeführt wurde."_s});
    for (int nr : {43, 56, 58, 65, 70, 3010, 83, 1769, 312})
        EXPECT_EQ(form(d, nr), u"marker"_s) << nr;
    // Parent and partner items are nil, not missing, although a sole trader has neither.
    for (int nr : {66, 73, 76, 79, 80, 84, 86, 132, 543, 1169, 1170, 1172, 571, 572})
        EXPECT_EQ(form(d, nr), u"nil"_s) << nr;
    // 113 + 4 is 117, the marker of the opening balance sheet that must not stand beside 113.
    for (int nr : {48, 59, 113 + 4, 6185, 1767})
        EXPECT_EQ(form(d, nr), u"-"_s) << nr;
    EXPECT_EQ(form(d, 113), u"marker"_s);
    EXPECT_EQ(form(d, 136), u"false"_s);
    EXPECT_EQ(form(d, 1765), u"tuple"_s);
    EXPECT_EQ(form(d, 491), u"12345678901"_s);
    EXPECT_EQ(form(d, 221), u"nil"_s); // the first 221 is the one of the whole-hand tuple
    // The single tuple is the one of nil items, written because there are no partners.
    EXPECT_EQ(anzahl(d, 570), 1);
    EXPECT_EQ(form(d, 235), u"2024-01-01"_s);
    EXPECT_EQ(form(d, 236), u"2024-12-31"_s);
    EXPECT_EQ(form(d, 237), u"2024-12-31"_s);
    EXPECT_EQ(form(d, 238), u"2023-01-01"_s);
    EXPECT_EQ(form(d, 239), u"2023-12-31"_s);
    EXPECT_EQ(form(d, 240), u"2023-12-31"_s);
    EXPECT_EQ(form(d, 305), u"Holzbau Kramer"_s);
    EXPECT_EQ(form(d, 474), u"Hauptstraße"_s);
    EXPECT_EQ(form(d, 475), u"12a"_s);
    EXPECT_EQ(form(d, 478), u"Berlin"_s);
    // As with 221, this finds the nil item of the earlier tuple, not the company's own tax office.
    EXPECT_EQ(form(d, 223), u"nil"_s);
    // form() cannot reach the second 221, so the company's tax number is checked in the raw text
    // together with its enclosing tuple.
    EXPECT_TRUE(text(d).contains(
        u"\r\n<de-gcd:genInfo.company.id.idNo>\r\n<de-gcd:genInfo.company.id.idNo.type.companyId"
        u".ST13 contextRef=\"D-AKTJAHR\">9198012345678</de-gcd:genInfo.company.id.idNo.type."
        u"companyId.ST13>"_s));
    EXPECT_TRUE(d.ok);
    EXPECT_FALSE(d.hinweiseZeigen);
    // Without any hint the list still holds one entry, a dash line, so an empty list is the wrong
    // thing to test for.
    EXPECT_EQ(d.hinweise, QStringList{u" --- "_s});
}

TEST_F(CompanyFactsTest, AFilingStoredBeforeMakesTheReportACorrection)
{
    // The name matches the proof name of the 2024 annual report; that is what makes the new report
    // a correction.
    module->books().exec(u"INSERT INTO FATexte (Art, Datum, Name, BelegArt) "
                         u"VALUES (1, 45500, 'Bilanz2024.txt', 1)"_s);
    const Dokument d = baue(2024);
    EXPECT_EQ(form(d, 59), u"marker"_s);
    EXPECT_EQ(form(d, 58), u"-"_s);
}

TEST_F(CompanyFactsTest, OpeningBalanceSheet)
{
    // The second argument asks for the opening balance sheet. The year is open here as well, yet
    // no message appears.
    const Dokument d = baue(2024, true);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
    EXPECT_EQ(form(d, 48), u"marker"_s);
    EXPECT_EQ(form(d, 43), u"-"_s);
    EXPECT_EQ(form(d, 66), u"marker"_s);
    for (int nr : {70, 3010, 76, 83, 84})
        EXPECT_EQ(form(d, nr), u"nil"_s) << nr;
    EXPECT_EQ(form(d, 117), u"marker"_s);
    EXPECT_EQ(form(d, 113), u"-"_s);
    // The reporting date is the first day of the period, where the annual report has the last.
    EXPECT_EQ(form(d, 237), u"2024-01-01"_s);
}

TEST_F(CompanyFactsTest, AClosedYearNeedsNoFinalReportMessage)
{
    // Moving the current year to 2025 closes 2024; nothing else differs from the first test.
    module->setwjstart(db::dayNumber(QDate(2025, 1, 1)));
    baue(2024);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(CompanyFactsTest, PlaceholdersAndEscaping)
{
    // The field numbers are those of the client record: 64 is the name, 66 the street, 35 the
    // federal state and 67 the postcode, as the expected items show.
    setze(64, u"Müller & Söhne"_s);
    setze(66, u"Straße des 17. Juni 114"_s);
    setze(35, u"0"_s);
    setze(67, QString());
    const Dokument d = baue(2024);
    const QString t = text(d);
    // Characters outside ASCII become hexadecimal references with four digits, and the ampersand
    // becomes its entity.
    EXPECT_TRUE(
        t.contains(u">M&#x00FC;ller &amp; S&#x00F6;hne</de-gcd:genInfo.company.id.name>"_s));
    // Only the last number is split off as house number; the 17 in the middle stays in the street.
    EXPECT_TRUE(
        t.contains(u">Stra&#x00DF;e des 17. Juni</de-gcd:genInfo.company.id.location.street>"_s));
    EXPECT_EQ(form(d, 475), u"114"_s);
    EXPECT_EQ(form(d, 478), u"BUNDESLAND FEHLT"_s);
    EXPECT_EQ(form(d, 476), u"PLZ FEHLT"_s);
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.hinweiseZeigen);
    // The hints follow the order in which the items are written: postcode (476) before federal
    // state (478).
    EXPECT_EQ(d.hinweise,
              (QStringList{u"Die Postleitzahl des Firmensitzes fehlt. Die ElStER-Datei kann nicht "
                           u"versandt werden."_s,
                           u"Das Bundesland des Firmensitzes fehlt. Die ElStER-Datei kann nicht "
                           u"versandt werden."_s}));
}

TEST_F(CompanyFactsTest, NoNameAndNoDataTransmitter)
{
    setze(64, QString());
    // One empty field yields two placeholders, since street and house number are both taken from
    // it.
    setze(66, QString());
    const Dokument d = baue(2024);
    EXPECT_EQ(form(d, 305), u"KEIN NAME ANGEGEBEN"_s);
    EXPECT_EQ(form(d, 474), u"STRASSE FEHLT"_s);
    EXPECT_EQ(form(d, 475), u"HAUSNUMMER FEHLT"_s);
    EXPECT_TRUE(text(d).contains(u"<DatenLieferant>KEIN DATENLIEFERANT ERMITTELBAR"_s));
    EXPECT_TRUE(d.hinweise.contains(u"Es ist kein Name für den Mandanten angegeben. Die ElStER-"
                                    u"Datei kann nicht versandt werden"_s));
    // A data transmitter named in the settings is the sender.
    setze(101, u"Steuerbüro Lenz"_s);
    // The client's name is still empty here, so the sender can only come from the setting.
    EXPECT_TRUE(text(baue(2024)).contains(u"<DatenLieferant>Steuerb&#x00FC;ro Lenz<"_s));
}

TEST_F(CompanyFactsTest, PartnershipWithPartnersAndParent)
{
    // Code 211 is a partnership with marker 362, which makes both the partners and the parent
    // count.
    module->setgsform(211);
    partner(1, vollstaendig(u"Anna Berg"_s, u"0"_s, u"0"_s));
    partner(2, vollstaendig(u"Berg Verwaltungs GmbH"_s, u"1"_s, u"2"_s));
    // Ten lines are too few, so this partner is skipped despite a valid name and entry date; hence
    // the count of 2 below.
    partner(3, {u"01.01.2020"_s, QString(), u"Carl"_s, QString(), QString(), QString(), u"0"_s,
                u"0"_s, u"1"_s, u"2"_s});
    // A cost type numbered like partner 4 is no partner.
    module->books().exec(u"INSERT INTO EMD (Art, ab, texta, textb, descr) "
                         u"VALUES (504, 0, 'Material', 'Material', 'Kostenart')"_s);
    // Seven lines are just enough for a parent. The empty identification number becomes nil, while
    // the tax office "919" has three characters instead of four and gets the placeholder.
    datamodule::writeParentRecord(module->books(),
                                  {u"01.01.2019"_s, QString(), u"Berg Holding AG"_s, u"AG"_s,
                                   u"9198099999999"_s, QString(), u"919"_s});
    const Dokument d = baue(2024);
    EXPECT_EQ(anzahl(d, 570), 2);
    EXPECT_EQ(form(d, 132), u"marker"_s);
    for (int nr : {84, 86, 1769, 362})
        EXPECT_EQ(form(d, nr), u"marker"_s) << nr;
    EXPECT_EQ(form(d, 571), u"Anna Berg"_s);
    EXPECT_EQ(form(d, 572), u"1"_s);
    // Both markers appear because partner 1 has liability "0" and partner 2 has "1".
    EXPECT_EQ(form(d, 3566), u"marker"_s);
    EXPECT_EQ(form(d, 3569), u"marker"_s);
    EXPECT_EQ(form(d, 576), u"7"_s);
    EXPECT_EQ(form(d, 577), u"-"_s);
    EXPECT_EQ(form(d, 585), u"marker"_s);
    // 585 plus status 2 of the second partner; the first partner's status 0 gives 585 itself.
    EXPECT_EQ(form(d, 587), u"marker"_s);
    // The partnership partner has no tax identification number.
    const QList<Element> e = elemente(d.xml);
    // form() would show only the first partner, so the loop gathers the item for both.
    QStringList steuerIds;
    for (const Element &x : e)
        if (x.name == gcd(579))
            steuerIds << (x.attribute.value(u"xsi:nil"_s) == u"true"_s ? u"nil"_s : x.text);
    EXPECT_EQ(steuerIds, (QStringList{u"98765432109"_s, u"nil"_s}));
    EXPECT_EQ(form(d, 543), u"Berg Holding AG"_s);
    EXPECT_EQ(form(d, 546), u"AG"_s);
    EXPECT_EQ(form(d, 1169), u"9198099999999"_s);
    EXPECT_EQ(form(d, 1170), u"nil"_s);
    EXPECT_EQ(form(d, 1172), u"FEHLENDE FINANZAMTSNUMMER DES MUTTERUNTERNEHMENS"_s);
    EXPECT_EQ(form(d, 491), u"nil"_s);
    EXPECT_TRUE(d.hinweise.contains(u"Die Finanzamtsnummer des Mutterunternehmens fehlt. Die "
                                    u"ElStER-Datei kann nicht versandt werden."_s));
}

TEST_F(CompanyFactsTest, PartnersWhoLeftOrNeverEnteredAreLeftOut)
{
    module->setgsform(210);
    QStringList ausgetreten = vollstaendig(u"Alt"_s, u"0"_s, u"0"_s);
    // The last day before the period, the latest exit that still keeps a partner out.
    ausgetreten[1] = u"31.12.2023"_s;
    partner(1, ausgetreten);
    QStringList ohneEintritt = vollstaendig(u"Neu"_s, u"0"_s, u"0"_s);
    // A missing entry date counts as four years after the period, so this partner has not entered
    // yet.
    ohneEintritt[0] = QString();
    partner(2, ohneEintritt);
    QStringList ohneSteuernummer = vollstaendig(u"Dora"_s, u"1"_s, u"0"_s);
    // A number of the wrong length does not remove the partner; it only brings the placeholder and
    // a hint with the name.
    ohneSteuernummer[3] = u"123"_s;
    partner(3, ohneSteuernummer);
    const Dokument d = baue(2024);
    EXPECT_EQ(anzahl(d, 570), 1);
    EXPECT_EQ(form(d, 571), u"Dora"_s);
    EXPECT_EQ(form(d, 578), u"STEUERNUMMER FEHLT"_s);
    EXPECT_TRUE(d.hinweise.contains(u"Die Steuernummer für Gesellschafter Dora fehlt."_s));
}

TEST_F(CompanyFactsTest, VersionsChangeTheItems)
{
    const Dokument d2026 = baue(2026);
    // The newest version drops tuple 37 and has item 6185 in addition.
    EXPECT_EQ(form(d2026, 37), u"-"_s);
    EXPECT_EQ(form(d2026, 6185), u"nil"_s);
    EXPECT_EQ(form(d2026, 73), u"marker"_s);
    EXPECT_EQ(form(d2026, 80), u"marker"_s);
    const Dokument d2014 = baue(2014);
    // 1169 is missing because the parent's numbers use the older items in this version; the others
    // were introduced later.
    for (int nr : {1765, 1180, 1188, 573, 1169, 3010})
        EXPECT_EQ(form(d2014, nr), u"-"_s) << nr;
    EXPECT_EQ(form(d2014, 73), u"-"_s);
    // Code 113 has no entry in the table of legal forms, so the tuple is opened and closed with
    // nothing inside.
    module->setgsform(113);
    EXPECT_TRUE(text(baue(2024))
                    .contains(u"<de-gcd:genInfo.company.id.legalStatus>"
                              u"</de-gcd:genInfo.company.id.legalStatus>"_s));
}

} // namespace
} // namespace zelto::ebilanz
