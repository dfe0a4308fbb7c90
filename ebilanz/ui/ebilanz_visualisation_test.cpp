// The visualisation read back from its PDF: the company page, the statement pages with their
// page breaks in both orientations, and the account proofs from 2025.
#include "ebilanz/ui/ebilanz_window_test_support.h"

#include "report/testing/pdf_words.h"
#include "vat/elster/filing_proofs.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zelto::ebilanz {
namespace {

using report::testing::PdfPage;
using report::testing::PdfWord;

constexpr double punkteJeCm = 72 / 2.54;

class EbilanzVisualisierungTest : public EbilanzFensterTest {
protected:
    // The pages of the visualisation of the window's last refresh, as text.
    QStringList seiten()
    {
        datei = ordner.filePath(u"bilanz.pdf"_s);
        fenster->RW.setDestination(report::dFile);
        fenster->RW.SetFilename(datei);
        fenster->printbilanz();
        fenster->RW.setDestination(report::dPreview);
        QStringList text;
        for (const QString &seite : report::testing::readPdfLayout(datei))
            text << report::testing::pageLines(seite).join(u'\n');
        return text;
    }
    // The refreshed year `jahr` as text, pages joined.
    QString jahr(int j, bool eroeffnung = false)
    {
        oeffnen(j);
        if (eroeffnung)
            fenster->RadioButton2->click();
        aktualisieren();
        return seiten().join(u'\f');
    }

    QTemporaryDir ordner;
    QString datei;
};

TEST_F(EbilanzVisualisierungTest, TheCompanyPageDescribesTheReport)
{
    const QString text = jahr(2024);
    for (const char16_t *zeile :
         {u"Jahresbericht vom 01.01.2024 bis zum 31.12.2024", u"Stichtag 31.12.2024",
          u"Steuernummer 9198012345678", u"Art des Berichts Jahresabschluss",
          u"Einreichungsstatus des Berichts Erstmalig",
          u"Berichtsbestandteile Bilanz, GuV, Detailinformationen zu Konten, Steuerliche",
          u"Bilanz enthält Ausweis des Bilanzgewinns nein",
          u"Rechtsform des Unternehmens EUN Einzelunternehmen",
          u"Firmensitz - Straße Straße des 17. Juni", u"Firmensitz - Hausnummer 114",
          u"Firmensitz - Bundesland Berlin", u"Bundesfinanzamtsnummer 9198"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(zeile)))
            << QString::fromUtf16(zeile).toStdString();
    EXPECT_FALSE(text.contains(u"Kontennachweise"_s));

    const QString eroeffnung = jahr(2024, true);
    for (const char16_t *zeile :
         {u"Eröffnungsbilanz am 01.01.2024", u"Stichtag 01.01.2024",
          u"Art des Berichts Sonstiger Bericht", u"Berichtsbestandteile Bilanz (Eröffnungsbilanz)",
          u"Art der Bilanz Eröffnungsbilanz"})
        EXPECT_TRUE(eroeffnung.contains(QString::fromUtf16(zeile)))
            << QString::fromUtf16(zeile).toStdString();
    EXPECT_FALSE(eroeffnung.contains(u"Gewinn- und Verlustrechnung"_s));
}

// A filed balance sheet is printed as corrected.
TEST_F(EbilanzVisualisierungTest, AFiledBalanceSheetReadsCorrected)
{
    elster::nachweisAnhaengen(*module, elster::nachweisBilanz, u"Bilanz2024.txt"_s,
                              elster::belegProtokoll, "Protokoll");
    EXPECT_TRUE(jahr(2024).contains(u"Einreichungsstatus des Berichts Berichtigt"_s));
}

// From 2025 the positions that want account proofs carry green numbers, and the proofs follow on
// pages of their own, in account order.
TEST_F(EbilanzVisualisierungTest, From2025TheAccountProofsFollowTheStatement)
{
    const QStringList s = (oeffnen(2025), aktualisieren(), seiten());
    const QString text = s.join(u'\f');
    EXPECT_FALSE(text.contains(u"Detailinformationen zu Konten"_s));
    const QString nachweise = s.last();
    EXPECT_TRUE(nachweise.startsWith(
        u"TISCHLEREI MÜLLER & SÖHNE, BERLIN\nKontennachweise zur E-Bilanz am 31.12.2025\n"_s))
        << nachweise.toStdString();
    const QStringList erwartet = {u"1)"_s,
                                  u"Forderungen aus Lieferungen und Leistungen"_s,
                                  u"1200 Forderungen aus Lieferungen und Leistungen 1.200,00 S"_s,
                                  u"2)"_s,
                                  u"Guthaben bei Kreditinstituten"_s,
                                  u"1800 Bank 8.700,00 S"_s,
                                  u"3)"_s,
                                  u"Andere sonstige betriebliche Aufwendungen"_s,
                                  u"6300 Sonstige betriebliche Aufwendungen 300,00 S"_s};
    EXPECT_EQ(nachweise.split(u'\n').mid(2), erwartet);
}

// Every position of the version carries a value: the statement pages are full.
class EbilanzSeitenTest : public EbilanzVisualisierungTest {
protected:
    QList<PdfPage> zeichnen(bool quer)
    {
        module->books().exec(u"UPDATE Taxonomie SET Summe = CASE WHEN BilPos < '2' THEN 1 ELSE -1"
                             u" END WHERE (Taxoversions & 4096) <> 0 AND (BpFlag & 1) <> 0"_s);
        Visualisierungsauftrag a;
        a.von = sicheresdatum(2024, 1, 1);
        a.bis = sicheresdatum(2024, 12, 31);
        a.edit1 = u"01.01.2024"_s;
        a.edit2 = u"31.12.2024"_s;
        a.quer = quer;
        a.waehrung = u"EUR"_s;
        datei = ordner.filePath(u"voll.pdf"_s);
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        printbilanz(rw, *module, a);
        return report::testing::readPdfWords(datei);
    }
};

// A portrait page holds lines to 25 cm, a landscape page to 18 cm; the root of the profit and
// loss (level 0) begins a page of its own under its title.
TEST_F(EbilanzSeitenTest, PagesEndAtTheirLimitAndLevelZeroStartsANewPage)
{
    struct Fall {
        bool quer;
        double grenze;
    };
    for (const Fall f : {Fall{false, 25}, Fall{true, 18}}) {
        SCOPED_TRACE(f.quer);
        const QList<PdfPage> seiten = zeichnen(f.quer);
        ASSERT_GT(seiten.size(), 4);
        EXPECT_EQ(seiten[0].width > seiten[0].height, f.quer);
        double tiefste = 0;
        int guv = -1;
        for (qsizetype i = 1; i < seiten.size(); ++i) {
            for (const PdfWord &w : seiten[i].words) {
                tiefste = std::max(tiefste, w.yMax / punkteJeCm - 1.5);
                if (guv < 0 && w.text == u"Jahresüberschuss/Jahresfehlbetrag"_s)
                    guv = int(i);
            }
        }
        // The last line starts before the page end; its text reaches a line below it.
        EXPECT_LE(tiefste, f.grenze + 0.7);
        EXPECT_GE(tiefste, f.grenze - 1.5);
        ASSERT_GT(guv, 1);
        QStringList woerter;
        for (const PdfWord &w : seiten[guv].words)
            woerter << w.text;
        const QString seite = woerter.join(u' ');
        EXPECT_TRUE(seite.startsWith(u"TISCHLEREI MÜLLER & SÖHNE, BERLIN Gewinn- und "
                                     u"Verlustrechnung vom 01.01.2024"_s))
            << seite.toStdString();
        EXPECT_FALSE(seite.contains(u"Passiva"_s));
    }
}

// A partnership prints its parent company and the partners of the period: not one who left
// before it, nor one without entry date.
TEST_F(EbilanzVisualisierungTest, APartnershipPrintsThePartnersOfThePeriod)
{
    module->setgsform(210);
    // The capital and private accounts are Anna Vollmer's.
    for (const int k : {2000, 2100})
        konto(k, u"BilposFlag = "_s + QString::number(1 * 65536 + 2));
    const auto satz = [](const QString &eintritt, const QString &austritt, const QString &name) {
        return QStringList{eintritt,         austritt,  name,   u"1198012345678"_s,
                           u"12345678901"_s, QString(), u"1"_s, u"0"_s,
                           u"1"_s,           u"3"_s,    u"1"_s, u"3"_s,
                           u"7"_s,           u"2"_s};
    };
    partner(1, satz(u"01.01.2010"_s, QString(), u"Anna Vollmer"_s));
    partner(2, satz(u"01.01.2010"_s, u"30.06.2023"_s, u"Bernd Weg"_s));
    partner(3, satz(QString(), QString(), u"Clara Ohnedatum"_s));
    partner(4, satz(u"01.01.2010"_s, u"30.06.2024"_s, u"Dora Geht"_s));
    datamodule::writeParentRecord(module->books(),
                                  {u"01.01.2000"_s, QString(), u"Holding AG"_s, u"AG"_s,
                                   u"1198098765432"_s, QString(), u"1198"_s});
    const QString text = jahr(2024);
    EXPECT_TRUE(text.contains(u"Mutterunternehmen - Name Holding AG"_s));
    EXPECT_TRUE(text.contains(u"Mutterunternehmen - Bundesfinanzamtsnummer 1198"_s));
    EXPECT_TRUE(text.contains(u"Gesellschafter - Name Anna Vollmer"_s));
    EXPECT_TRUE(text.contains(u"Gesellschafter - Name Dora Geht"_s));
    EXPECT_FALSE(text.contains(u"Bernd Weg"_s));
    EXPECT_FALSE(text.contains(u"Clara Ohnedatum"_s));
    EXPECT_TRUE(text.contains(u"Gesellschafter - Haftung Teilhafter"_s));
    EXPECT_TRUE(text.contains(u"Gesellschafter - Beteiligungsschlüssel 1/3"_s));
    EXPECT_TRUE(text.contains(u"Steuerliche Art der Bilanz Gesamthändisch"_s));
}

} // namespace
} // namespace zelto::ebilanz
