// The E-Bilanz window: its period and kind, the reset, and the refresh with its document file.
#include "ebilanz/ui/ebilanz_window_test_support.h"

#include "platform/db/database.h"
#include "platform/testing/test_seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QXmlStreamReader>

#include <filesystem>

#include <gtest/gtest.h>

namespace zelto::ebilanz {
namespace {

using ui::Button;
using ui::MessageKind;

QByteArray dateiinhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(EbilanzFensterTest, TheSpinnerAndThePeriodFollowTheStartOfTheFiscalYear)
{
    struct Fall {
        int startjahr, startmonat;
        int minimum, jahr;
        const char16_t *edit1, *edit2;
    };
    const Fall faelle[] = {
        {2026, 1, 2013, 2025, u"01.01.2025", u"31.12.2025"},
        {2025, 7, 2012, 2023, u"01.07.2023", u"30.06.2024"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.startmonat);
        module->setwjstart(sicheresdatum(f.startjahr, f.startmonat, 1));
        TD_G5 &g = oeffnen(f.jahr);
        EXPECT_EQ(g.UpDown2->minimum(), f.minimum);
        EXPECT_EQ(g.UpDown2->maximum(), 2026);
        EXPECT_EQ(g.Edit1->text(), QString::fromUtf16(f.edit1));
        EXPECT_EQ(g.Edit2->text(), QString::fromUtf16(f.edit2));
        g.UpDown2->setValue(1990);
        EXPECT_EQ(g.UpDown2->value(), f.minimum);
    }
    // Opened, it offers the previous year.
    module->setwjstart(sicheresdatum(2026, 1, 1));
    TD_G5 g(*module);
    EXPECT_EQ(g.UpDown2->value(), 2025);
}

TEST_F(EbilanzFensterTest, TheOpeningBalanceSheetHasADateOnly)
{
    TD_G5 &g = oeffnen(2025);
    g.RadioButton2->click();
    warten();
    EXPECT_EQ(g.Label1->text(), u"am"_s);
    EXPECT_TRUE(g.Edit2->isHidden());
    EXPECT_TRUE(g.Label2->isHidden());
    EXPECT_TRUE(g.RadioButton2->font().bold());
    EXPECT_FALSE(g.RadioButton1->font().bold());
    g.RadioButton1->click();
    warten();
    EXPECT_EQ(g.Label1->text(), u"Zeitraum"_s);
    EXPECT_FALSE(g.Edit2->isHidden());
}

// The document of the refresh is written for the user alone, shown in "XML Datei", and may be
// sent as a test; "Daten senden" waits for that test.
TEST_F(EbilanzFensterTest, TheRefreshWritesTheDocumentForTheUserAlone)
{
    TD_G5 &g = oeffnen(2024);
    g.setUebermittlung(true);
    EXPECT_FALSE(g.Button1->isEnabled());
    EXPECT_FALSE(g.Button3->isEnabled());
    aktualisieren();
    const QString datei = os::programFolder() + u"/XMLs/ebilanz.xml"_s;
    ASSERT_TRUE(QFile::exists(datei));
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(QFile::encodeName(datei).toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // No temporary file of the write is left beside it.
    EXPECT_EQ(QDir(os::programFolder() + u"/XMLs"_s)
                  .entryList({u".ebilanz.xml*"_s, u"ebilanz.xml.*"_s}, QDir::Files | QDir::Hidden),
              QStringList{});
    EXPECT_EQ(g.Memo1->toPlainText().toUtf8(), dateiinhalt(datei).replace("\r\n", "\n"));
    EXPECT_TRUE(g.bilvorhanden);
    EXPECT_FALSE(g.aktualisiere);
    EXPECT_EQ(g.engineLaeufe, 1);
    EXPECT_TRUE(g.Button1->isEnabled());
    EXPECT_TRUE(g.Button3->isEnabled());
    EXPECT_FALSE(g.Button4->isEnabled());
    EXPECT_TRUE(g.BitBtn1->isEnabled());
    EXPECT_TRUE(g.UpDown2->isEnabled());
    EXPECT_EQ(g.von, sicheresdatum(2024, 1, 1));
    EXPECT_EQ(g.vbis, sicheresdatum(2023, 12, 31));
}

// A new year or kind discards the document at once; the last visualisation stays until the
// next refresh.
TEST_F(EbilanzFensterTest, ChangingTheYearOrKindDiscardsTheDocument)
{
    TD_G5 &g = oeffnen(2024);
    g.setUebermittlung(true);
    aktualisieren();
    const int seiten = g.RW.PageTotal();
    ASSERT_GT(seiten, 1);
    g.Memo3->setPlainText(u"Monitor"_s);
    g.Memo4->setPlainText(u"Status"_s);
    g.UpDown2->setValue(2023);
    warten();
    for (QPlainTextEdit *m : {g.Memo1, g.Memo2, g.Memo3, g.Memo4})
        EXPECT_TRUE(m->toPlainText().isEmpty()) << m->objectName().toStdString();
    EXPECT_FALSE(g.Button3->isEnabled());
    EXPECT_FALSE(g.Button4->isEnabled());
    EXPECT_EQ(g.RW.PageTotal(), seiten);
    aktualisieren();
    EXPECT_TRUE(g.Button3->isEnabled());
    g.RadioButton2->click();
    warten();
    EXPECT_TRUE(g.Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(g.Button3->isEnabled());
}

TEST_F(EbilanzFensterTest, ASecondRefreshWhileOneRunsIsIgnored)
{
    TD_G5 &g = oeffnen(2024);
    g.aktualisiere = true;
    g.BitBtn1->click();
    ui::postWindowMessage(&g, WM_EBILANZAKTUALISIEREN, 1);
    warten();
    EXPECT_EQ(g.engineLaeufe, 0);
    EXPECT_FALSE(QFile::exists(ebilanzdatei()));
}

// Clicks on "Aktualisieren" made while a refresh runs are lost with it.
TEST_F(EbilanzFensterTest, ClicksDuringARefreshStartNoSecondOne)
{
    TD_G5 &g = oeffnen(2024);
    const QSignalSpy geklickt(g.BitBtn1, &QPushButton::clicked);
    ui::postWindowMessage(&g, WM_EBILANZAKTUALISIEREN, 1);
    const QPoint mitte = g.BitBtn1->rect().center();
    for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            g.BitBtn1, new QMouseEvent(art, mitte, g.BitBtn1->mapToGlobal(mitte), Qt::LeftButton,
                                       Qt::LeftButton, Qt::NoModifier));
    warten();
    warten();
    EXPECT_EQ(g.engineLaeufe, 1);
    EXPECT_EQ(geklickt.count(), 0);
    EXPECT_TRUE(g.BitBtn1->isEnabled());
}

// "Drucken" prints the whole visualisation on the printer of the E-Bilanz.
TEST_F(EbilanzFensterTest, DruckenPrintsTheVisualisation)
{
    drucker.outputFile = QDir(os::programFolder()).filePath(u"druck.pdf"_s);
    TD_G5 &g = oeffnen(2024);
    aktualisieren();
    g.Button1->click();
    warten();
    EXPECT_EQ(drucker.sheets, g.RW.PageTotal());
    EXPECT_EQ(g.RW.Destination(), report::dPreview);
    EXPECT_EQ(g.Button1->toolTip(), u"PDF"_s);
    // The window fits a small screen.
    EXPECT_LE(g.minimumSizeHint().width(), 1366);
    EXPECT_LE(g.minimumSizeHint().height(), 768);
    EXPECT_LE(g.width(), 1366);
    EXPECT_LE(g.height(), 768);
}

TEST_F(EbilanzFensterTest, AYearWithoutTaxonomyWritesNothing)
{
    routines::setTestuhr(sicheresdatum(2027, 6, 1) + 0.5);
    module->setwjstart(sicheresdatum(2027, 1, 1));
    TD_G5 &g = oeffnen(2027);
    g.setUebermittlung(true);
    testing::scriptedDialogs().expectMessage(
        MessageKind::Information,
        u"Für das Wirtschaftsjahr 2027 ist keine Taxonomie hinterlegt."_s);
    aktualisieren();
    EXPECT_FALSE(QFile::exists(ebilanzdatei()));
    EXPECT_FALSE(g.bilvorhanden);
    EXPECT_FALSE(g.Button3->isEnabled());
    EXPECT_TRUE(g.BitBtn1->isEnabled());
    EXPECT_EQ(ebilanzdatenart(2027), QString());
}

// A refresh that fails shows why and gives the window back.
TEST_F(EbilanzFensterTest, AFailedRefreshGivesTheControlsBack)
{
    // A file where the document folder belongs.
    QFile hindernis(os::programFolder() + u"/XMLs"_s);
    ASSERT_TRUE(hindernis.open(QIODevice::WriteOnly));
    hindernis.close();
    TD_G5 &g = oeffnen(2024);
    g.setUebermittlung(true);
    testing::scriptedDialogs().answer(Button::Ok);
    aktualisieren();
    ASSERT_EQ(testing::scriptedDialogs().messageTexts().size(), 1);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().first().contains(u"ebilanz.xml"_s));
    EXPECT_FALSE(g.aktualisiere);
    EXPECT_TRUE(g.BitBtn1->isEnabled());
    EXPECT_TRUE(g.RadioButton1->isEnabled());
    EXPECT_TRUE(g.UpDown2->isEnabled());
    EXPECT_TRUE(g.Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(g.Button3->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A partnership from 2020: the partners with complete records make the capital accounts, the
// engine runs a second time for the limited partners' share; a cost type of a partner's number is
// no partner, and a partner whose liability is no number is named and left out.
// "Schließen" and Escape close the window, also with the focus in a control.
TEST_F(EbilanzFensterTest, SchliessenAndEscapeCloseTheWindow)
{
    TD_G5 &g = oeffnen(2025);
    ASSERT_TRUE(g.Schliessen->isVisible());
    g.Schliessen->click();
    EXPECT_FALSE(g.isVisible());

    TD_G5 &h = oeffnen(2025);
    h.UpDown2->setFocus();
    QTest::keyClick(h.UpDown2, Qt::Key_Escape);
    EXPECT_FALSE(h.isVisible());
}

TEST_F(EbilanzFensterTest, APartnershipFrom2020BalancesItsPartnersInASecondRun)
{
    module->setgsform(211);
    const auto satz = [](const QString &name, const QString &haftung) {
        return QStringList{u"01.01.2015"_s, QString(), name,    u"1198012345678"_s,
                           QString(),       QString(), haftung, u"0"_s,
                           u"1"_s,          u"2"_s,    u"1"_s,  u"2"_s,
                           u"1"_s,          u"1"_s};
    };
    // The capital and private accounts are Anna Vollmer's.
    for (const int k : {2000, 2100})
        konto(k, u"BilposFlag = "_s + QString::number(1 * 65536 + 2));
    partner(1, satz(u"Anna Vollmer"_s, u"0"_s));
    partner(2, satz(u"Bernd Teil"_s, u"1"_s));
    partner(3, satz(u"Clara Kurz"_s, u"0"_s).mid(0, 10));
    partner(5, satz(u"Emil Fehler"_s, u"x"_s));
    module->seteinstellung(504, 0, u"Material"_s, u"Kostenart"_s);
    struct Fall {
        int jahr;
        int laeufe;
        std::size_t partner;
    };
    for (const Fall f : {Fall{2019, 1, 0}, Fall{2020, 2, 2}}) {
        SCOPED_TRACE(f.jahr);
        TD_G5 &g = oeffnen(f.jahr);
        aktualisieren();
        EXPECT_EQ(g.engineLaeufe, f.laeufe);
        EXPECT_EQ(g.kkearray.size(), f.partner);
        if (f.partner == 0)
            continue;
        EXPECT_EQ(g.teilhafter, (std::vector<int>{0, 1}));
        EXPECT_EQ(g.fl.filter(u"Gesellschafter 5 (Emil Fehler)"_s).size(), 1)
            << g.fl.join(u'\n').toStdString();
        for (const auto &e : g.kkearray)
            EXPECT_DOUBLE_EQ(e[6], e[7] + e[0] - e[1] - e[2] - e[3] - e[4] - e[5]);
    }
}

// A GmbH & Co. KG on SKR04 in its open year 2026: the Muster Verwaltungs GmbH as general partner
// without capital, the limited partners Hans Muster (60 %) and Erika Muster (40 %) with their
// limited-partner capital 2050 and 2051; Hans withdrew on 2500.
class KgFensterTest : public EbilanzFensterTest {
protected:
    void SetUp() override
    {
        EbilanzFensterTest::SetUp();
        for (const QString &t : {u"J"_s, u"KUMSATZ"_s, u"OP"_s})
            module->books().exec(u"DELETE FROM "_s + t);
        module->books().exec(u"DELETE FROM K"_s);
        refresh();
        mandant(211, {1800, 2050, 2500, 4400, 6300});
        // Erika's capital account is not in the chart: made as a copy of 2050.
        db::Database &books = module->books();
        books.exec(u"CREATE TEMP TABLE Erika AS SELECT * FROM K WHERE Ktonr = 2050"_s);
        books.exec(u"UPDATE Erika SET Ktonr = 2051,"
                   u" Bezeichnung = 'Kommandit-Kapital Erika Muster'"_s);
        books.exec(u"INSERT INTO K SELECT * FROM Erika"_s);
        books.exec(u"DROP TABLE Erika"_s);
        refresh();
        module->setwjstart(sicheresdatum(2026, 1, 1));
        const auto satz = [](const QString &name, const QString &haftung, const QString &anteil) {
            return QStringList{u"01.01.2026"_s, QString(), name,    u"1198012345678"_s,
                               QString(),       QString(), haftung, u"0"_s,
                               u"1"_s,          u"2"_s,    anteil,  u"100"_s,
                               u"1"_s,          u"1"_s};
        };
        partner(1, satz(u"Muster Verwaltungs GmbH"_s, u"0"_s, u"0"_s));
        partner(2, satz(u"Hans Muster"_s, u"1"_s, u"60"_s));
        partner(3, satz(u"Erika Muster"_s, u"1"_s, u"40"_s));
        buchungen(uR"(
            01.01.2026 1800 9000 100000,00
            01.01.2026 9000 2050  60000,00
            01.01.2026 9000 2051  40000,00
            10.03.2026 1800 4400   8000,00
            20.03.2026 6300 1800   5000,00
            15.06.2026 2500 1800   1000,00
        )"_s);
    }
    void gesellschafterDerKonten(int hans, int erika)
    {
        konto(2050, u"BilposFlag = "_s + QString::number(hans * 65536 + 2));
        konto(2500, u"BilposFlag = "_s + QString::number(hans * 65536 + 2));
        konto(2051, u"BilposFlag = "_s + QString::number(erika * 65536 + 2));
    }
    // The year-end capital of each partner's development ("D-KKE-<n>-AKTJAHR").
    QMap<QString, double> jahresende()
    {
        QMap<QString, double> werte;
        QXmlStreamReader xml(fenster->Memo1->toPlainText());
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString kontext = xml.attributes().value(u"contextRef"_s).toString();
            if (xml.qualifiedName() == u"de-gaap-ci:table.kke.sumEquityAccounts.sumYearEnd"_s &&
                kontext.contains(QRegularExpression(u"^D-KKE-\\d+-AKTJAHR$"_s)))
                werte[kontext] = xml.readElementText().toDouble();
        }
        return werte;
    }
};

// An account that concerns a partner but names none stops the refresh, and the message names it.
TEST_F(KgFensterTest, AnAccountWithoutItsPartnerStopsTheRefresh)
{
    gesellschafterDerKonten(0, 3);
    TD_G5 &g = oeffnen(2026);
    zelto::testing::scriptedDialogs().expectMessage(
        MessageKind::Error,
        u"Die Konten 2050 (Kommandit-Kapital), 2500 (Privatentnahmen allgemein) betreffen einen"
        u" Gesellschafter, ihnen ist aber keiner zugeordnet. Ordnen Sie den Gesellschafter in der"
        u" Kontenpflege zu; die E-Bilanz wird nicht aktualisiert."_s);
    aktualisieren();
    EXPECT_EQ(g.engineLaeufe, 0);
    EXPECT_TRUE(g.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(g.BitBtn1->isEnabled());
}

// With every partner account assigned, each partner's development ends at his capital with his
// share of the result, and their total is the equity: 100.000 paid in, 3.000 profit split 60/40,
// 1.000 withdrawn by Hans.
TEST_F(KgFensterTest, TheCapitalDevelopmentAddsUpToTheEquity)
{
    gesellschafterDerKonten(2, 3);
    TD_G5 &g = oeffnen(2026);
    aktualisieren();
    ASSERT_FALSE(g.Memo1->toPlainText().isEmpty()) << g.fl.join(u'\n').toStdString();
    const QMap<QString, double> ende = jahresende();
    EXPECT_DOUBLE_EQ(ende.value(u"D-KKE-2-AKTJAHR"_s), 60800);
    EXPECT_DOUBLE_EQ(ende.value(u"D-KKE-3-AKTJAHR"_s), 41200);
    double summe = 0;
    for (const double w : ende)
        summe += w;
    EXPECT_DOUBLE_EQ(summe, 102000);
}

} // namespace
} // namespace zelto::ebilanz
