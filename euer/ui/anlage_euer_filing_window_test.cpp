// The transmission tab of the Anlage EÜR dialog on an opened client, with the stand-in as the
// filing library.
#include "euer/ui/anlage_euer_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "statements/statement_test_fixture.h"
#include "vat/elster/elster_document_checks.h"
#include "vat/elster/filing_test_support.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::euer {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

// A sole trader in Berlin keeping cash-basis accounts with a fiscal year from July, today being
// 15 June 2024; the fiscal year July 2022 to June 2023 has income, an expense and a withdrawal.
class AnlageEuerFilingTest : public statements::StatementFixture {
protected:
    void SetUp() override
    {
        // Half a day past the date, and set before any window is shown, because the year captions
        // come from today's date. With a start in July they run from 2020/2021 to 2024/2025.
        routines::setTestuhr(sicheresdatum(2024, 6, 15) + 0.5);
        StatementFixture::SetUp();
        mandant(statements::einzelunternehmen, {1800, 2100, 4400, 6300}, true);
        module->setwjstart(sicheresdatum(2022, 7, 1));
        module->setpromptvordemdruck(false);
        module->seteinstellung(64, 0, u"Tischlerei Müller & Co"_s, u"Name1"_s);
        module->seteinstellung(66, 0, u"Hauptstraße 1"_s, u"Strasse"_s);
        module->seteinstellung(67, 0, u"10115"_s, u"PLZ"_s);
        module->seteinstellung(68, 0, u"Berlin"_s, u"Ort"_s);
        // With the tax number below this makes the 1116012345678 the first test looks for: the
        // office number, a 0, then 12345678. The leading 27 does not appear in it.
        module->seteinstellung(75, 0, u"1116"_s, u"Finanzamtsnummer"_s);
        module->seteinstellung(28, 0, u"27/123/45678"_s, u"Steuernummer"_s);
        module->seteinstellung(35, 0, u"3"_s, u"Bundesland"_s);
        // All three days lie between 1 July 2022 and 30 June 2023, so they belong to statement
        // year 2022 although two of them are dated 2023.
        buchungen(uR"(
            10.08.2022 1800 4400 5000,00
            12.03.2023 6300 1800 1000,00
            20.04.2023 2100 1800  800,00
        )"_s);
        // The setter gets the address of a member of this fixture, which is why TearDown takes it
        // back.
        report::setReportPrinter(&drucker);
    }
    void TearDown() override
    {
        fenster.reset();
        standin.reset();
        report::setReportPrinter(nullptr);
        // Environment variables last as long as the process, so an answer or error set by one test
        // would otherwise reach the next.
        for (const char *v : {"ZELTO_ERIC_STANDIN_ANTWORT", "ZELTO_ERIC_STANDIN_FEHLER"})
            qunsetenv(v);
        StatementFixture::TearDown();
        // The clock comes last, so the base fixture is torn down under the same test day it was
        // set up with.
        routines::setTestuhr(std::nullopt);
    }

    // The dialog with the year `jahr` chosen and the transmission tab shown.
    TD_G3 &zeigen(int jahr, bool mitBibliothek = true)
    {
        if (mitBibliothek) {
            standin.emplace(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL));
            EXPECT_TRUE(standin->geladen());
        }
        fenster = std::make_unique<TD_G3>(*module);
        // Has to come before show: the first show hands the proxy to the library only if
        // transmission is possible by then.
        fenster->setUebermittlung(mitBibliothek);
        fenster->show();
        // The captions read like "2022/2023", so the start of the text decides. If no button fits,
        // the preselected year stays and the expectation below reports it.
        for (QAbstractButton *b : fenster->jahrknoepfe->buttons()) {
            if (b->text().startsWith(QString::number(jahr)))
                b->click();
        }
        EXPECT_EQ(fenster->werte().jahr(), jahr);
        fenster->PageControl1->setCurrentIndex(1);
        // Typed after the year is chosen, because the year refresh sets this field again from the
        // entries. setText raises no editingFinished; the name reaches the document when the
        // button's handler takes over the fields.
        fenster->Edit1->setText(u"Müller"_s);
        return *fenster;
    }

    // A certificate file the signature question answers with.
    void zertifikatWaehlen()
    {
        // The file is created empty: the tests that use it need it to exist at the path answered,
        // not to hold a key.
        const QString zertifikat = os::programFolder() + u"/zert.pfx"_s;
        QFile z(zertifikat);
        ASSERT_TRUE(z.open(QIODevice::WriteOnly));
        z.close();
        signatur.antwort =
            elster::Signaturmedium{elster::softtoken, 0, zertifikat, {}, false, false};
    }

    // An empty field gives one empty line rather than an empty list, so first() and last() can be
    // called on the result.
    static QStringList zeilen(const QPlainTextEdit *feld)
    {
        return feld->toPlainText().split(u'\n');
    }

    // A folder that does not exist gives an empty list too, so an empty result stands both for a
    // file never written and for one removed again.
    QStringList dateienInXMLs() const
    {
        return QDir(os::programFolder() + u"/XMLs"_s).entryList(QDir::Files);
    }

    report::testing::FakeReportPrinter drucker;
    // The scripted answer to the signature question; a test that does not call zertifikatWaehlen
    // leaves it without a certificate.
    elster::SignaturSkript signatur;
    elster::OeffnerProtokoll oeffner;
    // Stays empty when the dialog is shown without the library; the reset in TearDown then does
    // nothing.
    std::optional<elster::GeladenerStandin> standin;
    std::unique_ptr<TD_G3> fenster;
};

TEST_F(AnlageEuerFilingTest, TestsendungOfAFiscalYearFromJuly)
{
    zertifikatWaehlen();
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    TD_G3 &f = zeigen(2022);
    QTest::mouseClick(f.Button6, Qt::LeftButton);

    // Unlike "XML Erstellen", the test sending leaves its document in the folder, so its bytes can
    // be compared with what the library received.
    const QString datei = os::programFolder() + u"/XMLs/AnlEUER2022T.XML"_s;
    EXPECT_EQ(dateienInXMLs(), QStringList{u"AnlEUER2022T.XML"_s});
    const QByteArray bytes = elster::testing::dateiinhalt(datei);
    // The fiscal year's start is written without a year and its end with one, and the ü of the
    // name typed into the window arrives as a character reference.
    for (const char *teil : {"<E6000302>01.07.</E6000302>", "<E6000303>30.06.2023</E6000303>",
                             "<Testmerker>700000004</Testmerker>", "<DatenArt>EUER</DatenArt>",
                             "<NutzdatenTicket>2022</NutzdatenTicket>", "<Ziel>BE</Ziel>",
                             "<E6000016>M&#x00FC;ller</E6000016>", "<StNr>1116012345678</StNr>"})
        EXPECT_TRUE(bytes.contains(teil)) << teil;
    elster::testing::dokumentPruefen(datei, u"AnlEUER2022T_Wirtschaftsjahr.XML"_s, u"EUER_2022"_s);

    const QStringList a = standin->aufrufe();
    const auto stelle = [&a](const char16_t *aufruf) {
        return a.indexOf(QString::fromUtf16(aufruf));
    };
    // indexOf gives -1 for a call that was not made. With the first place at 0 or above and each
    // following one strictly greater, the chain proves that all four calls were made, in this
    // order.
    ASSERT_GE(stelle(u"EricEinstellungSetzen"), 0) << a.join(u' ').toStdString();
    EXPECT_LT(stelle(u"EricEinstellungSetzen"), stelle(u"EricGetHandleToCertificate"));
    EXPECT_LT(stelle(u"EricGetHandleToCertificate"), stelle(u"EricGetPublicKey"));
    EXPECT_LT(stelle(u"EricGetPublicKey"), stelle(u"EricBearbeiteVorgang"));
    const QStringList d = standin->details();
    EXPECT_TRUE(d.contains(u"datenart EUER_2022"_s));
    EXPECT_TRUE(d.contains(u"flags 36"_s));
    // The library gets the document without the line breaks of the file. replace changes its
    // object in place, hence the copy.
    EXPECT_EQ(standin->dokument(), QByteArray(bytes).replace("\r\n", ""));
    EXPECT_EQ(oeffner.geoeffnet, QStringList{os::programFolder() + u"/EUER.pdf"_s});

    const QStringList monitor = zeilen(f.Memo1);
    for (const QString &text :
         {u"Zu versendende XML:"_s, u"Antwort von Eric:"_s, u"Antwort von ElStEr:"_s})
        EXPECT_TRUE(monitor.contains(text)) << text.toStdString();
    EXPECT_EQ(f.Memo2->toPlainText(), QString());
    // No proof of an Anlage EÜR is kept.
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM FATexte"_s).toInt(), 0);
}

TEST_F(AnlageEuerFilingTest, AnErrorOfTheLibraryGoesToTheStatus)
{
    zertifikatWaehlen();
    qputenv("ZELTO_ERIC_STANDIN_FEHLER", "610301200");
    TD_G3 &f = zeigen(2022);
    QTest::mouseClick(f.Button6, Qt::LeftButton);
    const QStringList status = zeilen(f.Memo2);
    EXPECT_EQ(status.first(), u"Fehler beim Verarbeiten"_s);
    EXPECT_TRUE(status.contains(u"Fehlernummer: 610301200"_s));
    EXPECT_EQ(zeilen(f.Memo1).last(), u"Fehlernummer: 610301200"_s);
    // Only a successful sending opens the PDF; after an error nothing may be opened.
    EXPECT_TRUE(oeffner.geoeffnet.isEmpty());
}

TEST_F(AnlageEuerFilingTest, CancelledCertificateSendsNothing)
{
    // No certificate is chosen beforehand, so the question is asked once and the sending has to
    // end before the library is asked for a certificate handle.
    TD_G3 &f = zeigen(2022);
    QTest::mouseClick(f.Button6, Qt::LeftButton);
    EXPECT_EQ(signatur.fragen, 1);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Die angegebene Datei existiert nicht."_s});
    EXPECT_EQ(standin->anzahl(u"EricBearbeiteVorgang"_s), 0);
    EXPECT_EQ(standin->anzahl(u"EricGetHandleToCertificate"_s), 0);
}

TEST_F(AnlageEuerFilingTest, XmlErstellenFor2011IsRefusedAndLeavesNoFile)
{
    // Moves today to 2015 before the window is shown, as 2011 is then the oldest of the five years
    // offered; with the day from SetUp no button would carry it.
    routines::setTestuhr(sicheresdatum(2015, 6, 15) + 0.5);
    TD_G3 &f = zeigen(2011);
    QTest::mouseClick(f.Button7, Qt::LeftButton);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Mit ZELTO ist die elektronische Übermittlung der Anlage EÜR erst für "
                          u"VZ ab 2012 möglich."_s});
    EXPECT_EQ(f.Memo1->toPlainText(), QString());
    EXPECT_EQ(dateienInXMLs(), QStringList());
}

TEST_F(AnlageEuerFilingTest, AClientWithoutNameIsToldSoFirst)
{
    routines::setTestuhr(sicheresdatum(2015, 6, 15) + 0.5);
    module->seteinstellung(64, 0, QString(), u"Name1"_s);
    // Both reasons to refuse apply here, the missing name and the early year. The single message
    // expected shows that the name is checked first.
    TD_G3 &f = zeigen(2011);
    QTest::mouseClick(f.Button7, Qt::LeftButton);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Es ist unter \"Einstellungen-Mandant\" kein Name für den Mandanten "
                          u"eingetragen"_s});
    EXPECT_EQ(dateienInXMLs(), QStringList());
}

TEST_F(AnlageEuerFilingTest, XmlErstellenShowsTheDocumentWithoutTheLibrary)
{
    TD_G3 &f = zeigen(2022, false);
    EXPECT_TRUE(f.PageControl1->isTabEnabled(1));
    EXPECT_TRUE(f.Button7->isEnabled());
    EXPECT_FALSE(f.Button6->isEnabled());
    EXPECT_FALSE(f.Button1->isEnabled());
    // Neither a library nor a certificate is there, so this shows that making the document depends
    // on neither.
    QTest::mouseClick(f.Button7, Qt::LeftButton);
    const QStringList gezeigt = zeilen(f.Memo1);
    EXPECT_EQ(gezeigt.first(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);
    EXPECT_TRUE(gezeigt.contains(u"<E6000302>01.07.</E6000302>"_s));
    // The document is in the monitor, but its file is gone again.
    EXPECT_EQ(dateienInXMLs(), QStringList());
}

TEST_F(AnlageEuerFilingTest, DatenSendenStaysDisabled)
{
    TD_G3 &f = zeigen(2022);
    EXPECT_TRUE(f.Panel32->isVisible());
    // With the transmission buttons the dialog still fits a small screen.
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_LE(f.minimumSizeHint().height(), 700);
    EXPECT_FALSE(f.Button4->isEnabled());
    // A mouse click, the space key and Return in the dialog, which could press a default button,
    // are all tried.
    QTest::mouseClick(f.Button4, Qt::LeftButton);
    QTest::keyClick(f.Button4, Qt::Key_Space);
    QTest::keyClick(&f, Qt::Key_Return);
    // Turning transmission on again enables the test sending and proxy buttons and must leave this
    // one alone.
    f.setUebermittlung(true);
    EXPECT_FALSE(f.Button4->isEnabled());
    EXPECT_EQ(signatur.fragen, 0);
    EXPECT_EQ(standin->anzahl(u"EricBearbeiteVorgang"_s), 0);
    // The buttons show on the transmission tab only.
    f.PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(f.Panel32->isVisible());
}

} // namespace
} // namespace zelto::euer
