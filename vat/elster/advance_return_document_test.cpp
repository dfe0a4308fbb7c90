#include "vat/elster/advance_return_document.h"

#include "core/datamodule/program_info.h"
#include "core/routines/dates.h"
#include "core/routines/xml_builder.h"
#include "vat/elster/elster_document_checks.h"
#include "vat/elster/elster_envelope.h"
#include "vat/forms/advance_return_fields.h"
#include "vat/vat_figures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::elster {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::ElementPart;
using routines::GetElement;
using routines::sicheresdatum;

// The return's payload lines between `<Umsatzsteuervoranmeldung>` and its end, without the
// values: "Jahr", "Kz09", ...
QStringList felder(const QString &dokument)
{
    QStringList namen;
    bool drin = false;
    for (const QString &zeile : dokumentzeilen(dokument)) {
        if (zeile.startsWith(u"<Umsatzsteuervoranmeldung>"_s)) {
            drin = true;
            continue;
        }
        if (drin)
            namen << zeile.mid(1, zeile.indexOf(u'>') - 1);
    }
    return namen;
}

class AdvanceReturnDocumentTest : public ::testing::Test {
protected:
    AdvanceReturnDocumentTest()
    {
        m.name1 = u"Muster GmbH"_s;
        m.strasse = u"Hauptstraße 1"_s;
        m.plz = u"80331"_s;
        m.ort = u"München"_s;
        m.finanzamtsnummer = u"9181"_s;
        m.steuernummer = u"181/815/08155"_s;
        m.beraterName1 = u"Steuerkanzlei Huber"_s;
        m.beraterTelefon = u"089/1234-56"_s;
        m.beraterEmail = u"kanzlei@example.org"_s;
    }

    QString dokument(int jahr, int zeitraum)
    {
        e.jahr = jahr;
        e.zeitraum = zeitraum;
        const vatforms::Voranmeldungswerte werte =
            vatforms::voranmeldungswerte(figures, jahr, zeitraum);
        return ustvaDokument(e, m, werte, sicheresdatum(2024, 4, 10), datamodule::versionstext());
    }

    UStVAEingaben e;
    Mandantenangaben m;
    datamodule::TUSTMATRIX matrix{};
    vat::MatrixFigures figures{matrix};
};

TEST_F(AdvanceReturnDocumentTest, AnEmptyPeriodHoldsTheHeadTheTickedFlagsAndKz83)
{
    struct Case {
        const char *name;
        bool kz10, kz22, kz29, kz26;
        QStringList felder;
    };
    const QStringList kopf = {u"Jahr"_s, u"Zeitraum"_s, u"Steuernummer"_s, u"Kz09"_s};
    const Case cases[] = {
        {"no flag", false, false, false, false, kopf + QStringList{u"Kz83"_s}},
        {"every flag", true, true, true, true,
         kopf + QStringList{u"Kz10"_s, u"Kz22"_s, u"Kz26"_s, u"Kz29"_s, u"Kz83"_s}},
        {"a correction", true, false, false, false, kopf + QStringList{u"Kz10"_s, u"Kz83"_s}},
        {"settlement wanted", false, false, true, false, kopf + QStringList{u"Kz29"_s, u"Kz83"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        e.berichtigt = c.kz10;
        e.belegeUebersandt = c.kz22;
        e.verrechnung = c.kz29;
        e.widerrufEZE = c.kz26;
        const QString d = dokument(2024, 41);
        EXPECT_EQ(felder(d), c.felder);
        EXPECT_EQ(GetElement(d, u"Kz83"_s, ElementPart::Text), u"0.00"_s);
        EXPECT_EQ(GetElement(d, u"Kz09"_s, ElementPart::Text), u"74931"_s);
        EXPECT_EQ(GetElement(d, u"Jahr"_s, ElementPart::Text), u"2024"_s);
        EXPECT_EQ(GetElement(d, u"Zeitraum"_s, ElementPart::Text), u"41"_s);
        EXPECT_EQ(GetElement(d, u"NutzdatenTicket"_s, ElementPart::Text), u"202441"_s);
    }
}

TEST_F(AdvanceReturnDocumentTest, TheRootOfThePayloadFollowsTheYear)
{
    struct Case {
        int jahr;
        QString kopf;
    };
    const Case cases[] = {
        {2019, u"<Anmeldungssteuern art=\"UStVA\" version=\"201901\">"_s},
        {2020, u"<Anmeldungssteuern art=\"UStVA\" version=\"202001\">"_s},
        {2021, u"<Anmeldungssteuern xmlns=\"http://finkonsens.de/elster/elsteranmeldung/ustva/"
               u"v2021\" version=\"2021\">"_s},
        {2024, u"<Anmeldungssteuern xmlns=\"http://finkonsens.de/elster/elsteranmeldung/ustva/"
               u"v2024\" version=\"2024\">"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jahr);
        EXPECT_TRUE(dokumentzeilen(dokument(c.jahr, 1)).contains(c.kopf));
    }
}

TEST_F(AdvanceReturnDocumentTest, TheAdviserFollowsTheManufacturerId)
{
    struct Case {
        const char *name;
        bool berater;
        QString zweiteZeile;
        QString kz09;
    };
    const Case cases[] = {
        {"not asked", false, {}, u"74931"_s},
        {"one name line", true, {}, u"74931*Steuerkanzlei Huber*089*123456*kanzlei@example.org"_s},
        {"two name lines", true, u"Partner"_s,
         u"74931*Steuerkanzlei Huber*Partner*089*123456*kanzlei@example.org"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        e.berater = c.berater;
        m.beraterName2 = c.zweiteZeile;
        EXPECT_EQ(GetElement(dokument(2024, 3), u"Kz09"_s, ElementPart::Text), c.kz09);
    }
}

TEST_F(AdvanceReturnDocumentTest, TheTaxNumberTakesItsDigitsOnly)
{
    struct Case {
        QString steuernummer;
        QString ergebnis;
    };
    const Case cases[] = {
        {u"181/815/08155"_s, u"9181081508155"_s},
        {u"18181508155"_s, u"9181081508155"_s},
        {u"815 08155"_s, u"9181081508155"_s},
        {u"4711"_s, u"918104711"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steuernummer.toStdString());
        m.steuernummer = c.steuernummer;
        EXPECT_EQ(GetElement(dokument(2024, 3), u"Steuernummer"_s, ElementPart::Text), c.ergebnis);
    }
}

TEST_F(AdvanceReturnDocumentTest, TheDataTransmitterIsEscapedOnce)
{
    m.lieferantName = u"Müller & Söhne"_s;
    m.lieferantStrasse = u"Gartenweg 2"_s;
    m.lieferantPlz = u"10115"_s;
    m.lieferantOrt = u"Berlin"_s;
    const QStringList zeilen = dokumentzeilen(dokument(2024, 3));
    EXPECT_TRUE(
        zeilen.contains(u"<DatenLieferant>M&#x00FC;ller &amp; S&#x00F6;hne</DatenLieferant>"_s));
    EXPECT_TRUE(zeilen.contains(u"<Name>M&#x00FC;ller &amp; S&#x00F6;hne</Name>"_s));
    EXPECT_TRUE(zeilen.contains(u"<Ort>Berlin</Ort></DatenLieferant>"_s));
    // Without a data transmitter the client transmits.
    m.lieferantName.clear();
    const QStringList ohne = dokumentzeilen(dokument(2024, 3));
    EXPECT_TRUE(ohne.contains(u"<DatenLieferant>Muster GmbH</DatenLieferant>"_s));
    EXPECT_TRUE(ohne.contains(u"<Ort>M&#x00FC;nchen</Ort></DatenLieferant>"_s));
}

TEST_F(AdvanceReturnDocumentTest, FiguresAsTheFieldTableWritesThem)
{
    // Sales at 19 % and 7 %, an input tax, an advance payment of the year.
    matrix[19][3] = {1000.60, 190.11};
    matrix[20][4] = {200.40, 14.03};
    matrix[29][3] = {0, 50.25};
    matrix[40][1] = {0, 120};
    const QString maerz = dokument(2024, 3);
    EXPECT_EQ(GetElement(maerz, u"Kz81"_s, ElementPart::Text), u"1000"_s);
    EXPECT_EQ(GetElement(maerz, u"Kz86"_s, ElementPart::Text), u"200"_s);
    EXPECT_EQ(GetElement(maerz, u"Kz39"_s, ElementPart::Text), QString());
    const QString dezember = dokument(2024, 12);
    EXPECT_NE(GetElement(dezember, u"Kz39"_s, ElementPart::Text), QString());
    // The whole document, written as the workbench writes it.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"USTVA202412T.XML"_s);
    QString fehler;
    ASSERT_TRUE(elsterdateiSchreiben(datei, dezember, fehler)) << fehler.toStdString();
    testing::dokumentPruefen(datei, u"USTVA202412T.XML"_s, u"UStVA"_s);
}

TEST_F(AdvanceReturnDocumentTest, YearAndPeriodAsFiled)
{
    EXPECT_EQ(ustvaSendename(2024, 43), u"UStVA2024Q3"_s);
    EXPECT_EQ(ustvaSendename(2024, 5), u"UStVA2024M5"_s);
    EXPECT_EQ(ustvaSendename(2024, 12), u"UStVA2024M12"_s);
    EXPECT_EQ(ustvaZeitraum({.jahr = 2024, .zeitraum = 0}), 19);
    EXPECT_EQ(ustvaZeitraum({.jahr = 2024, .zeitraum = 44}), 44);
    EXPECT_EQ(ustvaJahr({.jahr = 0, .zeitraum = 1}), routines::jahrvon(routines::heute()));
}

} // namespace
} // namespace zelto::elster
