#include "vat/ui/vat_workbench_window.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/os/program_folder.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "vat/elster/annual_return_document.h"
#include "vat/elster/elster_document_checks.h"
#include "vat/elster/filing_test_support.h"
#include "vat/elster/ui/filing_proofs_dialog.h"
#include "vat/elster/ui/proxy_dialog.h"
#include "vat/ui/menu_registration.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

// The workbench of an opened client on 10 April 2024, its filing tab shown, the stand-in loaded
// as the filing library.
class WorkbenchFilingTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The clock is set before the window exists because the year buttons take their captions
        // from today's date. The added 0.5 puts the time half a day into 10 April.
        routines::setTestuhr(sicheresdatum(2024, 4, 10) + 0.5);
        OpenClientTest::SetUp();
        // A document needs this master data; without Name1 alone the builder refuses, as
        // NoClientNameNoDocument shows.
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        module->seteinstellung(66, 0, u"Hauptstraße 1"_s, u"Strasse"_s);
        module->seteinstellung(67, 0, u"80331"_s, u"PLZ"_s);
        module->seteinstellung(68, 0, u"München"_s, u"Ort"_s);
        module->seteinstellung(75, 0, u"9181"_s, u"Finanzamtsnummer"_s);
        module->seteinstellung(28, 0, u"181/815/08155"_s, u"Steuernummer"_s);
        module->seteinstellung(35, 0, u"2"_s, u"Bundesland"_s);
        module->setpromptvordemdruck(false);
        // A sale of the first quarter at 19 %.
        module->books().exec(u"DELETE FROM J"_s);
        // The journal was emptied first, so this one sale explains the figures expected below:
        // 1000 net at 19 % gives 190 tax and 1190 gross, dated inside the first quarter.
        const int tag = sicheresdatum(2024, 2, 12);
        module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben,"
                             u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, Bmih)"
                             u" VALUES (1, ?, ?, 10000, 4400, 1000, 1190, 0.19, 19, 1)"_s,
                             QVariantList{tag, tag});
        // Held in an optional so that a test can unload the library halfway by calling reset().
        standin.emplace(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL));
        ASSERT_TRUE(standin->geladen());
    }
    void TearDown() override
    {
        // The window goes first because it holds a reference to the client module, which the base
        // class tears down afterwards. The test clock is released last, so later tests see the
        // real date again.
        fenster.reset();
        standin.reset();
        OpenClientTest::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    // The workbench with the filing tab of `reiter` shown, the first quarter 2024 chosen.
    TD_M1 &zeigen(TD_M1::Reiter reiter, bool uebermittlung = true)
    {
        // The order matters: setUebermittlung() comes before show(), since showing the window
        // hands the proxy settings over only when filing is possible. The returned reference lasts
        // until the next call or TearDown().
        fenster = std::make_unique<TD_M1>(*module);
        fenster->setUebermittlung(uebermittlung);
        fenster->show();
        // Chosen after show(), because showing the window switches back to the advance-return tab
        // by itself.
        fenster->reiter()->setCurrentIndex(reiter);
        fenster->innererReiter(reiter)->setCurrentIndex(1);
        return *fenster;
    }

    // click() raises idClicked as a user's click does; setChecked() would change the button
    // without running the window's handler.
    static void klick(QButtonGroup *gruppe, int id) { gruppe->button(id)->click(); }

    // An empty memo yields a list holding one empty string, not an empty list.
    static QStringList zeilen(const QPlainTextEdit *feld)
    {
        return feld->toPlainText().split(u'\n');
    }

    // A folder that does not exist also gives an empty list, so a comparison with QStringList()
    // holds whether or not the folder was ever created.
    QStringList dateienInXMLs() const
    {
        return QDir(os::programFolder() + u"/XMLs"_s).entryList(QDir::Files);
    }

    // The previews draw on the report engine's printer.
    report::testing::ScopedFakePrinter drucker;
    std::optional<elster::GeladenerStandin> standin;
    std::unique_ptr<TD_M1> fenster;
};

// Covers both states of setUebermittlung() in one window: the test and proxy buttons follow the
// flag, "XML Erstellen" stays usable and "Daten senden" stays off.
TEST_F(WorkbenchFilingTest, WithoutTheLibraryNothingFiles)
{
    TD_M1 &f = zeigen(TD_M1::Voranmeldung, false);
    for (const TD_M1::Reiter r : {TD_M1::Voranmeldung, TD_M1::ZM, TD_M1::Erklaerung}) {
        EXPECT_TRUE(f.xmlknopf(r)->isEnabled());
        EXPECT_FALSE(f.testknopf(r)->isEnabled());
        EXPECT_FALSE(f.proxyknopf(r)->isEnabled());
        EXPECT_FALSE(f.sendeknopf(r)->isEnabled());
    }
    // The one-stop-shop tab gets no filing buttons at all, so its accessors return null instead of
    // a disabled button.
    EXPECT_EQ(f.xmlknopf(TD_M1::MOSS), nullptr);
    EXPECT_EQ(f.proxyknopf(TD_M1::MOSS), nullptr);
    // The document can still be read: it needs no library.
    klick(f.jahrknoepfe(TD_M1::Voranmeldung), 1); // 2024
    // Button 13 is the first quarter, which ustvazeitraum() turns into 41, the value looked for in
    // the document below.
    klick(f.zeitraumknoepfe(TD_M1::Voranmeldung), 13);
    // Unloads the library before the click, to show that building and displaying the document does
    // not depend on it.
    standin.reset();
    QTest::mouseClick(f.xmlknopf(TD_M1::Voranmeldung), Qt::LeftButton);
    EXPECT_TRUE(
        zeilen(f.protokollfeld(TD_M1::Voranmeldung)).contains(u"<Zeitraum>41</Zeitraum>"_s));
    EXPECT_EQ(dateienInXMLs(), QStringList());
    f.setUebermittlung(true);
    EXPECT_TRUE(f.testknopf(TD_M1::Voranmeldung)->isEnabled());
    EXPECT_FALSE(f.sendeknopf(TD_M1::Voranmeldung)->isEnabled());
    // The buttons show on the filing tab only.
    EXPECT_TRUE(f.testknopf(TD_M1::Voranmeldung)->isVisible());
    // Going back to the form tab hides the whole button bar; the button itself stays enabled but
    // is no longer visible.
    f.innererReiter(TD_M1::Voranmeldung)->setCurrentIndex(0);
    EXPECT_FALSE(f.testknopf(TD_M1::Voranmeldung)->isVisible());
}

TEST_F(WorkbenchFilingTest, XmlErstellenShowsTheFirstQuarterAndKeepsNoFile)
{
    TD_M1 &f = zeigen(TD_M1::Voranmeldung);
    klick(f.jahrknoepfe(TD_M1::Voranmeldung), 1); // 2024
    klick(f.zeitraumknoepfe(TD_M1::Voranmeldung), 13);
    ASSERT_EQ(f.ustvajahr(), 2024);
    ASSERT_EQ(f.ustvazeitraum(), 41);
    // Old text in the monitor memo shows that the click clears it, since "XML Erstellen" writes
    // nothing there.
    f.meldungsfeld(TD_M1::Voranmeldung)->setPlainText(u"alt"_s);
    QTest::mouseClick(f.xmlknopf(TD_M1::Voranmeldung), Qt::LeftButton);
    const QStringList gezeigt = zeilen(f.protokollfeld(TD_M1::Voranmeldung));
    EXPECT_EQ(gezeigt.first(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);
    EXPECT_TRUE(gezeigt.contains(u"<Zeitraum>41</Zeitraum>"_s));
    // The net amount of the sale appears without decimals, while the tax of 1000 × 0.19 is written
    // as 190.00 with a decimal point.
    EXPECT_TRUE(gezeigt.contains(u"<Kz81>1000</Kz81>"_s));
    EXPECT_TRUE(gezeigt.contains(u"<Kz83>190.00</Kz83></Umsatzsteuervoranmeldung></Steuerfall>"
                                 u"</Anmeldungssteuern></Nutzdaten></Nutzdatenblock></DatenTeil>"
                                 u"</Elster>"_s));
    EXPECT_EQ(f.meldungsfeld(TD_M1::Voranmeldung)->toPlainText(), QString());
    EXPECT_EQ(dateienInXMLs(), QStringList());
    // No processing call reached the library, so showing the document sent nothing.
    EXPECT_EQ(standin->anzahl(u"EricBearbeiteVorgang"_s), 0);
}

TEST_F(WorkbenchFilingTest, TestsendungKeepsTheDocumentOfTheFirstQuarter)
{
    elster::SignaturSkript signatur;
    elster::OeffnerProtokoll oeffner;
    const QString zertifikat = os::programFolder() + u"/zert.pfx"_s;
    // An empty file is enough here; it only gives the scripted signature a certificate path that
    // exists.
    QFile z(zertifikat);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.close();
    signatur.antwort = elster::Signaturmedium{elster::softtoken, 0, zertifikat, {}, true, false};
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");

    TD_M1 &f = zeigen(TD_M1::Voranmeldung);
    klick(f.jahrknoepfe(TD_M1::Voranmeldung), 1);
    klick(f.zeitraumknoepfe(TD_M1::Voranmeldung), 13);
    QTest::mouseClick(f.testknopf(TD_M1::Voranmeldung), Qt::LeftButton);

    // The name joins the year 2024 and the period value 41, not the button number 13.
    const QString datei = os::programFolder() + u"/XMLs/USTVA202441T.XML"_s;
    EXPECT_EQ(dateienInXMLs(), QStringList{u"USTVA202441T.XML"_s});
    const QByteArray bytes = elster::testing::dateiinhalt(datei);
    // Equal counts mean that each line feed has its carriage return; the next check rules out
    // blank lines.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    EXPECT_FALSE(bytes.contains("\r\n\r\n"));
    EXPECT_EQ(bytes.count("<Testmerker>700000004</Testmerker>"), 1);
    EXPECT_TRUE(
        bytes.contains("<Vorgang>send-Auth</Vorgang>\r\n<Testmerker>700000004</Testmerker>"));
    elster::testing::dokumentPruefen(datei, u"USTVA202441T.XML"_s, u"UStVA"_s);

    EXPECT_TRUE(standin->details().contains(u"datenart UStVA_2024"_s));
    EXPECT_EQ(zeilen(f.protokollfeld(TD_M1::Voranmeldung)).first(), u"Zu versendende XML:"_s);
    // A successful submission leaves the monitor memo empty, and the ticket reported is kept in
    // transferticket.
    EXPECT_EQ(f.meldungsfeld(TD_M1::Voranmeldung)->toPlainText(), QString());
    EXPECT_EQ(f.transferticket, u"attrappe-ticket-0001"_s);
    EXPECT_EQ(oeffner.geoeffnet, QStringList{os::programFolder() + u"/UStVA_2024.pdf"_s});
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM FATexte"_s).toInt(), 0);
}

TEST_F(WorkbenchFilingTest, TheEcSalesListOfTheSecondQuarter)
{
    elster::SignaturSkript signatur;
    TD_M1 &f = zeigen(TD_M1::ZM);
    klick(f.jahrknoepfe(TD_M1::ZM), 2); // 2024
    // The EC sales list uses the button number itself as its period, so the second quarter stays
    // 14 and the file is named ZM202414T.XML, whereas the advance return would use 42.
    klick(f.zeitraumknoepfe(TD_M1::ZM), 14);
    // No lines: nothing to send, the text in the protocol area.
    QTest::mouseClick(f.testknopf(TD_M1::ZM), Qt::LeftButton);
    EXPECT_EQ(zeilen(f.protokollfeld(TD_M1::ZM)),
              (QStringList{QString(), u"  Es sind keine Daten zu übermitteln"_s}));
    // With no lines the builder returns an empty file name and testsendung() stops there, before a
    // signature is asked for.
    EXPECT_EQ(signatur.fragen, 0);

    // The sales list needs a customer with a foreign VAT number and a booking to that account
    // within the quarter; 2500 net equals gross because no tax is charged.
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Landstatus, Ustidnr)"
                         u" VALUES (20000, 3, 2, 'ATU12345678')"_s);
    const int tag = sicheresdatum(2024, 5, 2);
    module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben,"
                         u" Nettobetrag, Bruttobetrag, Ustart, Bmih)"
                         u" VALUES (2, ?, ?, 20000, 4125, 2500, 2500, 6, 1)"_s,
                         QVariantList{tag, tag});
    const QString zertifikat = os::programFolder() + u"/zert.pfx"_s;
    QFile z(zertifikat);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.close();
    signatur.antwort = elster::Signaturmedium{elster::softtoken, 0, zertifikat, {}, true, false};
    QTest::mouseClick(f.testknopf(TD_M1::ZM), Qt::LeftButton);
    EXPECT_EQ(dateienInXMLs(), QStringList{u"ZM202414T.XML"_s});
    EXPECT_TRUE(standin->details().contains(u"datenart ZMDO"_s));
    // One customer gives one line, and dokumentBauen() stores that count in the window.
    EXPECT_EQ(f.zms, 1);
    // The stand-in refuses by default: the error and its number.
    const QStringList meldungen = zeilen(f.meldungsfeld(TD_M1::ZM));
    EXPECT_EQ(meldungen.first(), u"Fehler beim Verarbeiten"_s);
    EXPECT_EQ(zeilen(f.protokollfeld(TD_M1::ZM)).last(), u"Fehlernummer: 610001001"_s);
}

TEST_F(WorkbenchFilingTest, NoClientNameNoDocument)
{
    // Cleared before the window opens, overwriting the name that SetUp() stored.
    module->seteinstellung(64, 0, QString(), u"Name1"_s);
    TD_M1 &f = zeigen(TD_M1::Voranmeldung);
    QTest::mouseClick(f.testknopf(TD_M1::Voranmeldung), Qt::LeftButton);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Es ist unter \"Einstellungen-Mandant\" kein Name für den Mandanten "
                          u"eingetragen"_s});
    EXPECT_EQ(dateienInXMLs(), QStringList());
    EXPECT_EQ(standin->anzahl(u"EricBearbeiteVorgang"_s), 0);
}

TEST_F(WorkbenchFilingTest, TestsendungOfTheAnnualReturn)
{
    elster::SignaturSkript signatur;
    const QString zertifikat = os::programFolder() + u"/zert.pfx"_s;
    QFile z(zertifikat);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.close();
    signatur.antwort = elster::Signaturmedium{elster::softtoken, 0, zertifikat, {}, true, false};
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    elster::OeffnerProtokoll oeffner;

    TD_M1 &f = zeigen(TD_M1::Erklaerung);
    klick(f.jahrknoepfe(TD_M1::Erklaerung), 2); // 2024
    ASSERT_EQ(f.ustejahr(), 2024);
    QTest::mouseClick(f.testknopf(TD_M1::Erklaerung), Qt::LeftButton);

    const QString datei = os::programFolder() + u"/XMLs/UStE2024T.XML"_s;
    EXPECT_EQ(dateienInXMLs(), QStringList{u"UStE2024T.XML"_s});
    const QByteArray bytes = elster::testing::dateiinhalt(datei);
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    // Subtracting the closing tags from all "<" leaves the opening tags and the XML declaration.
    // Each of these starts a new line except the very first, hence minus one: four such openings
    // have three breaks before them.
    EXPECT_EQ(bytes.count("\r\n<"), bytes.count("<") - bytes.count("</") - 1);
    EXPECT_EQ(elster::testing::wohlgeformt(datei), QString());
    // The annual return writes amounts with a decimal comma, unlike the 190.00 of the advance
    // return.
    EXPECT_TRUE(bytes.contains("<E3003303>1000</E3003303>\r\n<E3003304>190,00</E3003304>"));
    EXPECT_TRUE(standin->details().contains(u"datenart USt_2024"_s));
    // The library receives the document without its line breaks.
    EXPECT_EQ(standin->dokument(), QByteArray(bytes).replace("\r\n", ""));
    // The protocol area shows the document sent.
    const QStringList gezeigt = zeilen(f.protokollfeld(TD_M1::Erklaerung));
    EXPECT_EQ(gezeigt.first(), u"Zu versendende XML:"_s);
    EXPECT_TRUE(gezeigt.join(QString()).contains(u"<E3003303>1000</E3003303>"_s));
    EXPECT_EQ(oeffner.geoeffnet, QStringList{os::programFolder() + u"/USt_2024.pdf"_s});

    // "XML Erstellen" shows the document and removes its file.
    f.Edit1->setText(u"-1500,00"_s);
    // setText() triggers no preview, but the document reads the field at the click. The negative
    // prepayment is a refund, so the final amount is 190,00 − (−1500,00) = 1690,00.
    QTest::mouseClick(f.xmlknopf(TD_M1::Erklaerung), Qt::LeftButton);
    const QStringList angezeigt = zeilen(f.protokollfeld(TD_M1::Erklaerung));
    EXPECT_EQ(angezeigt.first(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);
    EXPECT_TRUE(angezeigt.contains(u"<E3011101>190,00</E3011101>"_s));
    EXPECT_TRUE(angezeigt.contains(u"<E3011301>-1500,00</E3011301></Verbl_USt>"_s));
    EXPECT_TRUE(angezeigt.contains(u"<E3011401>1690,00</E3011401></Zahl_Erstatt></Tabelle>"
                                   u"</Berech_USt></USt2A>"_s));
    // The folder is empty again even though the test submission above had left UStE2024T.XML
    // there.
    EXPECT_EQ(dateienInXMLs(), QStringList());
}

TEST_F(WorkbenchFilingTest, TheAnnualReturnNeedsANameAndAYearFrom2012)
{
    // One refusal: the client name and year going in and the single message expected. Year 0
    // stands for no year chosen.
    struct Case {
        const char *name;
        QString mandant;
        int jahr;
        QString meldung;
    };
    const QString keinName =
        u"Es ist unter \"Einstellungen-Mandant\" kein Name für den Mandanten eingetragen"_s;
    const QString vor2012 = u"Mit ZELTO ist die elektronische Übermittlung der "
                            u"Umsatzsteuererklärung erst für VZ ab 2012 möglich."_s;
    // The third case breaks both rules and expects one message, which fixes the order: the name is
    // checked before the year.
    const Case cases[] = {
        {"no year", u"Muster GmbH"_s, 0, vor2012},
        {"2011", u"Muster GmbH"_s, 2011, vor2012},
        {"no name comes first", QString(), 2011, keinName},
    };
    GeteilteUstMatrix matrix(*module);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps the messages of earlier cases, so only those after this count belong
        // to the current one.
        const qsizetype vorher = zelto::testing::scriptedDialogs().messageTexts().size();
        module->seteinstellung(64, 0, c.mandant, u"Name1"_s);
        elster::UStEAngaben a;
        a.jahr = c.jahr;
        QStringList protokoll{u"alt"_s};
        EXPECT_EQ(elster::erzeugeUStExml(false, a, *module, matrix, 1, protokoll), QString());
        EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts().mid(vorher),
                  QStringList{c.meldung});
        EXPECT_EQ(dateienInXMLs(), QStringList());
    }
}

TEST_F(WorkbenchFilingTest, ProxyEinstShowsTheDialogAndHandsTheSettingsOver)
{
    TD_M1 &f = zeigen(TD_M1::Voranmeldung);
    // Opening the window has already handed over the stored proxy settings; forgetting them makes
    // the first two entries below those of the dialog.
    standin->vergessen();
    bool gezeigt = false;
    // Registered before the click, because the click blocks in the modal dialog until this handler
    // closes it. The flag shows that the handler really ran.
    zelto::testing::erwarteModalen<elsterui::TProxy>([&](elsterui::TProxy &proxy) {
        gezeigt = true;
        proxy.EditServer->setText(u"proxy.example"_s);
        proxy.EditPort->setText(u"3128"_s);
        QTest::mouseClick(proxy.ButtonSchliessen, Qt::LeftButton);
    });
    QTest::mouseClick(f.proxyknopf(TD_M1::Voranmeldung), Qt::LeftButton);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(standin->details().mid(0, 2),
              (QStringList{u"http.proxy_host proxy.example"_s, u"http.proxy_port 3128"_s}));
}

TEST_F(WorkbenchFilingTest, TheProofsMenuItemOpensTheProofs)
{
    registerVatMenus();
    ASSERT_TRUE(coreui::hasMenuHandler(coreui::menu::ElStER1));
    datamodule::TD_B1 b1(*module);
    QWidget haupt;
    bool gezeigt = false;
    zelto::testing::erwarteModalen<elsterui::Tnachweise>([&](elsterui::Tnachweise &w) {
        gezeigt = true;
        w.accept();
    });
    coreui::menuHandler(coreui::menu::ElStER1)(haupt);
    // Menu handlers outlive the test, so both are removed again to keep them out of later ones.
    coreui::unregisterMenuHandler(coreui::menu::ElStER1);
    coreui::unregisterMenuHandler(coreui::menu::Umsatzsteuer1);
    EXPECT_TRUE(gezeigt);
}

} // namespace
} // namespace zelto::vat
