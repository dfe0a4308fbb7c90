/*
 * Tests the EC sales list at two levels. The first fixture feeds hand-made lines straight to
 * zmDokument and looks at single elements, the line block or the whole document. The second opens
 * a test client, books sales into it and runs erzeugeZMxml through to the file, the shown lines
 * and the message. Expected texts are written out literally, so a changed wording or format makes
 * a test fail.
 */
#include "vat/elster/ec_sales_list_document.h"

#include "core/datamodule/program_info.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/routines/xml_builder.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"
#include "vat/elster/elster_document_checks.h"
#include "vat/elster/elster_envelope.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::elster {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::ElementPart;
using routines::GetElement;
using routines::sicheresdatum;

// About 0.5113: an amount of 195.583 in the books comes out as 100.
constexpr double euro = 1 / 1.95583;

// GoogleTest builds a new fixture for each test, so changes to e and m last for one test, but they
// do carry over between the cases of a loop inside it.
class EcSalesListDocumentTest : public ::testing::Test {
protected:
    EcSalesListDocumentTest()
    {
        m.name1 = u"Muster Handel"_s;
        m.name2 = u"GmbH"_s;
        // The blanks around the street give the trimming in zmDokument something to remove.
        m.strasse = u" Hafenstraße 3 "_s;
        m.plz = u"20457"_s;
        m.ort = u"Hamburg"_s;
        m.eigeneUstId = u"DE123456789"_s;
    }

    // Sets just the year and the period; flags and currency factor stay as the test left them in
    // e.
    QString dokument(int jahr, int zeitraum, const QList<ZMZeile> &zeilen)
    {
        e.jahr = jahr;
        e.zeitraum = zeitraum;
        return zmDokument(e, m, zeilen, datamodule::versionstext());
    }

    ZMEingaben e;
    Mandantenangaben m;
};

TEST_F(EcSalesListDocumentTest, PeriodsAsFiled)
{
    EXPECT_EQ(zmSendename(2024, 14), u"ZM2024Q2"_s);
    EXPECT_EQ(zmSendename(2024, 3), u"ZM2024M3"_s);
    EXPECT_EQ(zmSendename(2024, 0), u"ZM2024J"_s);
    struct Case {
        int zeitraum;
        QString quart;
        QString ticket;
    };
    // Each code is checked in both of its encodings: the ticket keeps it with two digits, while
    // quart maps it. December is the upper end of the months, 12 + 20 = 32.
    const Case cases[] = {
        {14, u"2"_s, u"202414"_s}, // the second quarter
        {3, u"23"_s, u"202403"_s}, // March
        {0, u"5"_s, u"202400"_s},  // the calendar year
        {12, u"32"_s, u"202412"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zeitraum);
        const QString d = dokument(2024, c.zeitraum, {{u"ATU12345678"_s, 0, 100}});
        EXPECT_EQ(GetElement(d, u"quart"_s, ElementPart::Text), c.quart);
        EXPECT_EQ(GetElement(d, u"jahr"_s, ElementPart::Text), u"2024"_s);
        EXPECT_EQ(GetElement(d, u"NutzdatenTicket"_s, ElementPart::Text), c.ticket);
    }
}

TEST_F(EcSalesListDocumentTest, LinesAreCutToWholeUnitsAndZeroLinesSkipped)
{
    struct Case {
        const char *name;
        ZMZeile zeile;
        double faktor;
        QString zeilen; // the lines from `<zeile` on, joined
    };
    // Covers the three kinds of transaction and the edges of the amount rule. 0.99 and 0 look
    // alike once cut, yet the first keeps its line and the second has none. In the converted case
    // 195.583 times the factor may miss 100 by a hair, which rounding to cents repairs.
    const Case cases[] = {
        {"goods",
         {u"ATU1"_s, 0, 1234.99},
         1,
         u"<zeile umsatzart=\"L\"><knre>ATU1</knre><betrag>1234</betrag></zeile>"_s},
        {"services",
         {u"FR1"_s, 1, 10},
         1,
         u"<zeile umsatzart=\"S\"><knre>FR1</knre><betrag>10</betrag></zeile>"_s},
        {"triangular deal",
         {u"NL1"_s, 2, 10},
         1,
         u"<zeile umsatzart=\"D\"><knre>NL1</knre><betrag>10</betrag></zeile>"_s},
        {"under one unit",
         {u"ATU1"_s, 0, 0.99},
         1,
         u"<zeile umsatzart=\"L\"><knre>ATU1</knre><betrag>0</betrag></zeile>"_s},
        {"credit note toward zero",
         {u"ATU1"_s, 0, -12.70},
         1,
         u"<zeile umsatzart=\"L\"><knre>ATU1</knre><betrag>-12</betrag></zeile>"_s},
        // 100.00 € kept in the ledger's base unit come back a hair below 100.
        {"converted",
         {u"ATU1"_s, 0, 100 / euro},
         euro,
         u"<zeile umsatzart=\"L\"><knre>ATU1</knre><betrag>100</betrag></zeile>"_s},
        {"zero", {u"ATU1"_s, 0, 0}, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        e.waehrungsfaktor = c.faktor;
        const QStringList zeilen = dokumentzeilen(dokument(2024, 14, {c.zeile}));
        // Matching a string list against an expression needs the whole entry to match, hence the
        // trailing ".*". The blank after "zeile" demands an attribute. Without a match the index
        // is -1, the loop does not run and the text stays empty, as the zero case expects.
        const qsizetype erste = zeilen.indexOf(QRegularExpression(u"<zeile .*"_s));
        QString text;
        for (qsizetype i = erste; erste >= 0 && i < zeilen.size(); ++i)
            text += zeilen[i];
        // The loop has also joined the closing tags of the frame; this drops everything from the
        // end of the line block on.
        text = text.left(text.indexOf(u"</zm-zeilen>"_s));
        EXPECT_EQ(text, c.zeilen);
    }
}

TEST_F(EcSalesListDocumentTest, TheNameIsCutToThirtyCharactersAndTrimmed)
{
    struct Case {
        QString name1;
        QString name2;
        QString name;
    };
    // The second case has no second name, so joining leaves a trailing blank that must not reach
    // the document.
    const Case cases[] = {
        {u"Muster Handel"_s, u"GmbH"_s, u"Muster Handel GmbH"_s},
        {u"Muster Handel"_s, QString(), u"Muster Handel"_s},
        // 29 characters, a blank, then the second line: cut to 30, the trailing blank trimmed.
        {u"Internationale Handelsgesells"_s, u"chaft mbH"_s, u"Internationale Handelsgesells"_s},
        // 31 characters alone.
        {u"Internationale Handelsgesellsch"_s, QString(), u"Internationale Handelsgesellsc"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        m.name1 = c.name1;
        m.name2 = c.name2;
        EXPECT_EQ(GetElement(dokument(2024, 14, {{u"ATU1"_s, 0, 1}}), u"name"_s, ElementPart::Text),
                  c.name);
    }
}

TEST_F(EcSalesListDocumentTest, TheWholeDocument)
{
    // These flags select the values the other tests leave at their defaults: meldeart 11 instead
    // of 10, and anzeige true.
    e.berichtigt = true;
    e.anzeige = true;
    // One line of each kind, two of them with cents, so the cut shows in the whole document as
    // well: 15000, 2500 and 730.
    const QString d = dokument(2024, 14,
                               {{u"ATU12345678"_s, 0, 15000.40},
                                {u"FR12345678901"_s, 1, 2500},
                                {u"NL123456789B01"_s, 2, 730.55}});
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"ZM202414T.XML"_s);
    QString fehler;
    // An assertion that ends the test, because the checks below have nothing to read without the
    // file.
    ASSERT_TRUE(elsterdateiSchreiben(datei, d, fehler)) << fehler.toStdString();
    testing::dokumentPruefen(datei, u"ZM202414T.XML"_s, u"ZMDO"_s);
}

// On an opened client: the lines from the books.
class EcSalesListClientTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        // erzeugeZMxml stops at a client without a name, so the fixture enters one.
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        // Clears the journal so that the line counts come from the test's own sales alone.
        module->books().exec(u"DELETE FROM J"_s);
    }

    // Books one sale to a customer account, adding the account first unless it conflicts with one
    // already there. Net and gross are the same amount, and both dates are the given one.
    void verkauf(int zaehler, int kunde, const QString &ustid, int datum, double netto)
    {
        db::Database &books = module->books();
        books.exec(u"INSERT OR IGNORE INTO K (Ktonr, Ktoart, Landstatus, Ustidnr)"
                   u" VALUES (?, 3, 2, ?)"_s,
                   QVariantList{kunde, ustid});
        books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben, Nettobetrag,"
                   u" Bruttobetrag, Ustart, Bmih) VALUES (?, ?, ?, ?, 4125, ?, ?, 6, 1)"_s,
                   QVariantList{zaehler, datum, datum, kunde, netto, netto});
    }
};

TEST_F(EcSalesListClientTest, NoLinesNoDocument)
{
    QStringList protokoll{u"alt"_s};
    const ZMErgebnis r = erzeugeZMxml(false, {.jahr = 2024, .zeitraum = 14}, *module, protokoll);
    EXPECT_EQ(r.datei, u"Es sind keine Daten zu übermitteln"_s);
    EXPECT_EQ(r.zeilen, 0);
    EXPECT_FALSE(QDir(os::programFolder() + u"/XMLs"_s).exists(u"ZM202414T.XML"_s));
}

TEST_F(EcSalesListClientTest, TheSecondQuarterFromTheBooks)
{
    // The dates probe the end of the quarter: 30 June still belongs to it, 1 July does not. The
    // 0.99 sale checks that a line cut to 0 is still listed and counted.
    verkauf(1, 20000, u"ATU12345678"_s, sicheresdatum(2024, 4, 3), 1000);
    verkauf(2, 20001, u"FR12345678901"_s, sicheresdatum(2024, 6, 30), 0.99);
    verkauf(3, 20002, u"NL123456789B01"_s, sicheresdatum(2024, 7, 1), 500); // the next quarter
    QStringList protokoll;
    const ZMErgebnis r = erzeugeZMxml(false, {.jahr = 2024, .zeitraum = 14}, *module, protokoll);
    EXPECT_EQ(r.datei, os::programFolder() + u"/XMLs/ZM202414T.XML"_s);
    EXPECT_EQ(r.zeilen, 2);
    EXPECT_TRUE(protokoll.contains(u"<knre>ATU12345678</knre>"_s));
    EXPECT_EQ(protokoll.filter(u"<betrag>0</betrag></zeile>"_s).size(), 1);
    EXPECT_FALSE(protokoll.contains(u"<knre>NL123456789B01</knre>"_s));
    EXPECT_EQ(testing::wohlgeformt(r.datei), QString());

    // Only shown: the file goes again.
    const ZMErgebnis gezeigt =
        erzeugeZMxml(true, {.jahr = 2024, .zeitraum = 14}, *module, protokoll);
    // Showing rewrites the file kept by the first call and then deletes it, so that file is gone
    // as well, while the lines remain in the protocol.
    EXPECT_EQ(gezeigt.datei, QString());
    EXPECT_FALSE(QFileInfo::exists(r.datei));
    EXPECT_TRUE(protokoll.contains(u"<knre>ATU12345678</knre>"_s));
}

TEST_F(EcSalesListClientTest, NoClientNameNoDocument)
{
    // With a sale inside the period, the empty result cannot come from a lack of data, just from
    // the missing name.
    verkauf(1, 20000, u"ATU12345678"_s, sicheresdatum(2024, 4, 3), 1000);
    module->seteinstellung(64, 0, QString(), u"Name1"_s);
    QStringList protokoll;
    const ZMErgebnis r = erzeugeZMxml(false, {.jahr = 2024, .zeitraum = 14}, *module, protokoll);
    EXPECT_EQ(r.datei, QString());
    // The scripted dialogs record the message instead of showing it, so its exact wording can be
    // compared.
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Es ist unter \"Einstellungen-Mandant\" kein Name für den Mandanten "
                          u"eingetragen"_s});
    EXPECT_FALSE(QDir(os::programFolder() + u"/XMLs"_s).exists(u"ZM202414T.XML"_s));
}

} // namespace
} // namespace zelto::elster
