#include "ebilanz/ebilanz_document.h"

#include "core/datamodule/client_data_module.h"
#include "ebilanz/document_test_support.h"

#include <gtest/gtest.h>

namespace zelto::ebilanz {
namespace {

using namespace Qt::Literals::StringLiterals;

class EbilanzDocumentTest : public EbilanzFixture {};

TEST_F(EbilanzDocumentTest, EnvelopeOfASoleTrader)
{
    const Dokument d = baue(2024);
    const QString t = text(d);
    EXPECT_TRUE(t.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Elster xmlns=\""
                             u"http://www.elster.de/elsterxml/schema/v11\">\r\n"
                             u"<TransferHeader version=\"11\">\r\n"
                             u"<Verfahren>ElsterBilanz</Verfahren>\r\n"
                             u"<DatenArt>Bilanz</DatenArt>\r\n<Vorgang>send-Auth</Vorgang>\r\n"
                             u"<Testmerker>700000004</Testmerker>"_s))
        << t.left(400).toStdString();
    EXPECT_TRUE(t.contains(u"<DatenLieferant>Holzbau Kramer</DatenLieferant>"_s));
    EXPECT_TRUE(t.contains(u"\r\n<Empfaenger id=\"F\">9198</Empfaenger>"_s));
    EXPECT_TRUE(t.contains(u"<ebilanz:EBilanz version=\"000002\" xmlns:ebilanz=\"http://rzf.fin-nrw"
                           u".de/RMS/EBilanz/2016/XMLSchema\">\r\n<ebilanz:stichtag>20241231"
                           u"</ebilanz:stichtag>"_s));
    EXPECT_TRUE(t.endsWith(u"</xbrli:xbrl></ebilanz:EBilanz></Nutzdaten></Nutzdatenblock>"
                           u"</DatenTeil></Elster>"_s));
    EXPECT_EQ(xmllint({d.xml}), QString());
}

TEST_F(EbilanzDocumentTest, NamespacesContextsAndUnitsOf2024)
{
    const QString t = text(baue(2024));
    EXPECT_TRUE(t.contains(
        u"<xbrli:xbrl xmlns:de-gcd=\"http://www.xbrl.de/taxonomies/de-gcd-2023-04-01\"\r\n"
        u"xmlns:link=\"http://www.xbrl.org/2003/linkbase\"\r\n"
        u"xmlns:de-gaap-ci=\"http://www.xbrl.de/taxonomies/de-gaap-ci-2023-04-01\"\r\n"_s));
    EXPECT_TRUE(t.contains(u"<link:schemaRef xlink:type=\"simple\" xlink:href=\"http://www.xbrl.de/"
                           u"taxonomies/de-gcd-2023-04-01/de-gcd-2023-04-01-shell.xsd\"/>"_s));
    EXPECT_TRUE(t.contains(u"xlink:href=\"http://www.xbrl.de/taxonomies/de-gaap-ci-2023-04-01/"
                           u"de-gaap-ci-2023-04-01-shell-fiscal.xsd\"/>"_s));
    EXPECT_TRUE(t.contains(
        u"\r\n<xbrli:context id=\"I-AKTJAHR\">\r\n<xbrli:entity>\r\n<xbrli:identifier scheme="
        u"\"http://www.rzf-nrw.de/Steuernummer\">9198012345678</xbrli:identifier></xbrli:entity>"
        u"\r\n<xbrli:period>\r\n<xbrli:instant>2024-12-31</xbrli:instant></xbrli:period>"
        u"</xbrli:context>"_s));
    EXPECT_TRUE(t.contains(u"<xbrli:startDate>2024-01-01</xbrli:startDate>\r\n"
                           u"<xbrli:endDate>2024-12-31</xbrli:endDate>"_s));
    EXPECT_TRUE(t.contains(u"<xbrli:context id=\"D-BAL-bs.ass.fixAss-dim_taxBal-AKTJAHR\">"_s));
    EXPECT_TRUE(
        t.contains(u"\r\n<xbrli:scenario>\r\n<xbrldi:explicitMember dimension=\""
                   u"de-gaap-ci:dim_changes.nt.ass.gross\">de-gaap-ci:bs.ass.fixAss"
                   u"</xbrldi:explicitMember>\r\n<xbrldi:explicitMember dimension=\""
                   u"de-gaap-ci:dim_taxTrans\">de-gaap-ci:dim_taxBal</xbrldi:explicitMember>"
                   u"</xbrli:scenario></xbrli:context>"_s));
    EXPECT_TRUE(t.contains(u"\r\n<xbrli:unit id=\"EUR\">\r\n<xbrli:measure>iso4217:EUR"
                           u"</xbrli:measure></xbrli:unit>\r\n<xbrli:unit id=\"PURE\">\r\n"
                           u"<xbrli:measure>xbrli:pure</xbrli:measure></xbrli:unit>"_s));
}

TEST_F(EbilanzDocumentTest, Version4DeclaresNeitherXhtmlNorDimensions)
{
    const QString t = text(baue(2014));
    EXPECT_TRUE(t.contains(u"de-gcd-2013-04-30"_s));
    EXPECT_FALSE(t.contains(u"xmlns:xhtml"_s));
    EXPECT_FALSE(t.contains(u"xmlns:xbrldi"_s));
    EXPECT_FALSE(t.contains(u"dim_taxBal"_s));
}

TEST_F(EbilanzDocumentTest, OpeningBalanceSheetIsDatedAtTheStart)
{
    const QString t = text(baue(2024, true));
    EXPECT_TRUE(t.contains(u"<ebilanz:stichtag>20240101</ebilanz:stichtag>"_s));
    EXPECT_TRUE(t.contains(u"<xbrli:instant>2024-01-01</xbrli:instant>"_s));
}

TEST_F(EbilanzDocumentTest, MissingTaxOfficeAndName)
{
    setze(75, u"919"_s);
    setze(64, QString());
    const Dokument d = baue(2024);
    const QString t = text(d);
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.hinweiseZeigen);
    EXPECT_EQ(t.count(u">ELSTERSTEUERNR FEHLT</xbrli:identifier>"_s), 3);
    EXPECT_TRUE(t.contains(u"<Empfaenger id=\"F\">FINANZAMTSNUMMER FEHLT</Empfaenger>"_s));
    EXPECT_TRUE(t.contains(u"<DatenLieferant>KEIN DATENLIEFERANT ERMITTELBAR</DatenLieferant>"_s));
    EXPECT_TRUE(d.hinweise.contains(u"Es ist keine Finanzamtsnummer angegeben. Die ElStER-Datei"
                                    u" kann nicht versandt werden. (2-mal)"_s))
        << d.hinweise.join(u" | "_s).toStdString();
    // Given by three contexts and the tax number item, the hint is said once with its count.
    EXPECT_EQ(d.hinweise.filter(u"Elster-Steuernummer"_s),
              QStringList{u"Es kann keine gültige Elster-Steuernummer gebildet werden. Die "
                          u"ElStER-Datei kann nicht versandt werden (4-mal)"_s});
}

} // namespace
} // namespace zelto::ebilanz
