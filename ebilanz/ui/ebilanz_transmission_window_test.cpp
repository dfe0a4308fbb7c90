// The send panel of the E-Bilanz window with the stand-in as the filing library: test and real
// transmission, the proofs of a filing, and what the library or the user can refuse.
#include "ebilanz/ui/ebilanz_window_test_support.h"

#include "platform/db/query.h"
#include "platform/testing/test_seams.h"
#include "vat/elster/filing_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <filesystem>

#include <gtest/gtest.h>

namespace zelto::ebilanz {
namespace {

using ui::Button;
using ui::MessageKind;

// The text is distinctive on purpose: the filing test searches the four memos, the stored exchange
// and the document file for it, and a chance match would fail there.
const QString pin = u"Geheim-4711"_s;

// Adds to the window fixture what a transmission needs: a certificate file, a scripted answer to
// the signature dialog and the loaded filing library. SetUp leaves the library and the window to
// the test, because some tests change settings between opening the window and the refresh.
class EbilanzVersandTest : public EbilanzFensterTest {
protected:
    void SetUp() override
    {
        EbilanzFensterTest::SetUp();
        zertifikat = zertifikate.filePath(u"test.pfx"_s);
        QFile f(zertifikat);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is no certificate, and transmissions still succeed with it; what matters is
        // that the file exists.
        f.write("kein echtes Zertifikat");
        f.close();
        elster::Signaturmedium medium;
        medium.dateiname = zertifikat;
        medium.passwort = pin;
        medium.angabenSpeichern = false;
        signatur.antwort = medium;
    }
    void TearDown() override
    {
        // The window goes before the library it sends through, and both before the base class
        // clears up. The loop of FailuresStoreNothing keeps the same order.
        fenster.reset();
        standin.reset();
        EbilanzFensterTest::TearDown();
    }

    // The window with the stand-in loaded, refreshed on `jahr`.
    TD_G5 &bereit(int jahr)
    {
        standin.emplace(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a method
        // returning a reference does not allow. The reference returned holds until
        // fenster.reset().
        EXPECT_TRUE(standin->geladen());
        oeffnen(jahr);
        fenster->setUebermittlung(true);
        aktualisieren();
        return *fenster;
    }
    // click() does nothing on a disabled button, so a refresh that filled Memo1 has to come first.
    void testsendung()
    {
        fenster->Button3->click();
        warten();
    }
    // Needs a successful test transmission since the last refresh, otherwise the button is
    // disabled and the click is lost. For a balance sheet already filed, the question must be
    // scripted before the call.
    void datenSenden()
    {
        fenster->Button4->click();
        warten();
    }

    // The proofs as "Art|Name|BelegArt".
    QStringList nachweise()
    {
        return zeilen(u"SELECT Art, Name, BelegArt FROM FATexte ORDER BY Lfd"_s);
    }
    // Empty when there is no such proof, so a check that something is absent proves nothing unless
    // the content was checked as well. The query has no order and suits a name stored once.
    QByteArray beleg(const QString &name)
    {
        db::Query q(module->books(), u"SELECT Beleg FROM FATexte WHERE Name = :n"_s);
        q.setParam(u"n"_s, name);
        q.open();
        return q.eof() ? QByteArray() : q.field(0).value().toByteArray();
    }
    // Needs the pdftotext program on the path; "-" sends its text to standard output. If it cannot
    // be started the result is empty, and the checks for a contained text fail.
    static QString pdftext(const QByteArray &pdf, const QString &datei)
    {
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(pdf);
        f.close();
        QProcess p;
        p.start(u"pdftotext"_s, {datei, u"-"_s});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir zertifikate;
    QString zertifikat;
    // Optional, so that a test decides when the library is loaded and can drop it before the next
    // case.
    std::optional<elster::GeladenerStandin> standin;
    elster::SignaturSkript signatur;
    elster::OeffnerProtokoll oeffner;
};

TEST_F(EbilanzVersandTest, TheDataTypeFollowsTheYearOfThePeriodEnd)
{
    const std::pair<int, const char16_t *> faelle[] = {{2012, u"Bilanz_5.2"},
                                                       {2014, u"Bilanz_5.2"},
                                                       {2015, u"Bilanz_5.3"},
                                                       {2016, u"Bilanz_6.0"},
                                                       {2017, u"Bilanz_6.0"},
                                                       {2018, u"Bilanz_6.1"},
                                                       {2020, u"Bilanz_6.3"},
                                                       {2024, u"Bilanz_6.7"},
                                                       {2025, u"Bilanz_6.8"},
                                                       {2026, u"Bilanz_6.9"},
                                                       {2027, u""}};
    // The year is added to the message because all cases share this one check. The empty type of
    // 2027 is the value on which senden() returns without sending.
    for (const auto &[jahr, art] : faelle)
        EXPECT_EQ(ebilanzdatenart(jahr), QString::fromUtf16(art)) << jahr;
}

// A test transmission opens "Daten senden"; the real one stores the exchange and the
// visualisation, which shows the status of the document sent; a second one asks first.
TEST_F(EbilanzVersandTest, ATestThenTheRealTransmissionStoresTheProofs)
{
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    TD_G5 &g = bereit(2025);
    ASSERT_TRUE(g.Button3->isEnabled());
    EXPECT_FALSE(g.Button4->isEnabled());
    testsendung();
    EXPECT_EQ(g.PageControl1->currentIndex(), TD_G5::tabVersand);
    EXPECT_EQ(g.Memo3->toPlainText(), u"Die Testsendung war erfolgreich"_s);
    EXPECT_TRUE(g.Memo4->toPlainText().startsWith(u"Zu versendende XML:"_s));
    // The period ends on 31.12.2025, so the year is 2025 and the data type "Bilanz_6.8".
    EXPECT_TRUE(standin->details().contains(u"datenart Bilanz_6.8"_s));
    EXPECT_TRUE(standin->dokument().contains("<Testmerker>700000004</Testmerker>"));
    EXPECT_TRUE(nachweise().isEmpty());
    const QString protokoll = os::programFolder() + u"/Bilanz.pdf"_s;
    EXPECT_EQ(oeffner.geoeffnet, QStringList{protokoll});
    namespace fs = std::filesystem;
    // Compared as a whole: a single right for the group or for others fails the check.
    EXPECT_EQ(fs::status(QFile::encodeName(protokoll).toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(g.Button4->isEnabled());

    // Drops what the test transmission recorded, so that the checks below see the real filing
    // alone.
    standin->vergessen();
    datenSenden();
    EXPECT_EQ(g.Memo3->toPlainText(), u"Die E-Bilanz wurde erfolgreich versendet"_s);
    EXPECT_FALSE(standin->dokument().contains("Testmerker>700000004"));
    EXPECT_EQ(nachweise(), (QStringList{u"1|Bilanz2025.txt|1"_s, u"1|Bilanz2025.pdf|3"_s}));
    // The proof is stored with CRLF line ends while the memo holds LF: "a\nb" in the memo is
    // "a\r\nb" in the proof.
    EXPECT_EQ(beleg(u"Bilanz2025.txt"_s),
              g.Memo4->toPlainText().replace(u'\n', u"\r\n"_s).toUtf8());
    const QString sichtbar = pdftext(beleg(u"Bilanz2025.pdf"_s), zertifikate.filePath(u"b.pdf"_s));
    // The visualisation is printed during the filing, when no earlier one is on record, hence
    // "Erstmalig".
    EXPECT_TRUE(sichtbar.contains(u"Erstmalig"_s)) << sichtbar.toStdString();
    // Account proofs are drawn for years after 2024, so 2025 has these pages.
    EXPECT_TRUE(sichtbar.contains(u"Kontennachweise zur E-Bilanz am 31.12.2025"_s));
    // The protocol is the stored visualisation; its temporary copy is gone.
    QFile gespeichert(protokoll);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    EXPECT_EQ(gespeichert.readAll(), beleg(u"Bilanz2025.pdf"_s));
    EXPECT_FALSE(QFile::exists(protokoll + u'i'));
    EXPECT_EQ(fs::status(QFile::encodeName(protokoll).toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // The PIN went to the library only.
    for (const QPlainTextEdit *m : {g.Memo1, g.Memo2, g.Memo3, g.Memo4})
        EXPECT_FALSE(m->toPlainText().contains(pin));
    EXPECT_FALSE(beleg(u"Bilanz2025.txt"_s).contains(pin.toUtf8()));
    QFile dokument(ebilanzdatei());
    ASSERT_TRUE(dokument.open(QIODevice::ReadOnly));
    EXPECT_FALSE(dokument.readAll().contains(pin.toUtf8()));

    // The document is filed once; the correction is a new refresh, tested again.
    EXPECT_FALSE(g.Button4->isEnabled());
    aktualisieren();
    testsendung();
    const QString frage =
        u"Diese Bilanz wurde bereits eingereicht.\r\nBetätigen Sie JA, um die Bilanz (als "
        u"berichtigt\r\ngekennzeichnet) erneut einzureichen."_s;
    testing::scriptedDialogs().expectMessage(MessageKind::Information, frage, Button::No);
    // The test transmission just made also called the library; without this the count of 0 below
    // could not show that "No" sent nothing.
    standin->vergessen();
    datenSenden();
    EXPECT_EQ(nachweise().size(), 2);
    EXPECT_EQ(standin->anzahl(u"EricBearbeiteVorgang"_s), 0);
    testing::scriptedDialogs().expectMessage(MessageKind::Information, frage, Button::Yes);
    // After "No" senden() was not reached, so the button is still open and no further test is
    // needed.
    datenSenden();
    // A correction adds its own two proofs to the first two and replaces none: 2 + 2 = 4.
    EXPECT_EQ(nachweise().size(), 4);
    // Each filing stores the exchange before the visualisation, so the highest Lfd is the PDF of
    // the correction.
    db::Query q(module->books(), u"SELECT Beleg FROM FATexte ORDER BY Lfd DESC LIMIT 1"_s);
    q.open();
    EXPECT_TRUE(pdftext(q.field(0).value().toByteArray(), zertifikate.filePath(u"c.pdf"_s))
                    .contains(u"Berichtigt"_s));
}

// Every new refresh wants its own test before the real transmission.
TEST_F(EbilanzVersandTest, ARefreshClosesDatenSendenAgain)
{
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    TD_G5 &g = bereit(2025);
    testsendung();
    ASSERT_TRUE(g.Button4->isEnabled());
    aktualisieren();
    EXPECT_FALSE(g.Button4->isEnabled());
    EXPECT_TRUE(g.Button3->isEnabled());
}

TEST_F(EbilanzVersandTest, TheOpeningBalanceSheetIsFiledUnderItsOwnName)
{
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    standin.emplace(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL));
    oeffnen(2025);
    fenster->setUebermittlung(true);
    // Chosen before the refresh, which reads the button to build the document; bereit() would
    // refresh too early.
    fenster->RadioButton2->click();
    warten();
    aktualisieren();
    testsendung();
    datenSenden();
    EXPECT_TRUE(standin->details().contains(u"datenart Bilanz_6.8"_s));
    EXPECT_EQ(nachweise(),
              (QStringList{u"1|Eröffnungsbilanz2025.txt|1"_s, u"1|Eröffnungsbilanz2025.pdf|3"_s}));
}

// Whatever goes wrong, nothing is stored and "Daten senden" stays closed.
TEST_F(EbilanzVersandTest, FailuresStoreNothing)
{
    // The cases change or remove the scripted answer; this copy restores it at the start of each
    // round.
    const elster::Signaturmedium medium = *signatur.antwort;
    struct Fall {
        const char *name;
        // Runs after bereit(), so the refresh has succeeded and the library is loaded before the
        // failure is set up; unloading it earlier would be undone by the loading.
        std::function<void()> vorher;
        QString meldung;
    };
    const Fall faelle[] = {
        {"library error", [] { qputenv("ZELTO_ERIC_STANDIN_FEHLER", "610301200"); },
         u"Fehler beim Verarbeiten\n\nFehlernummer: 610301200\n\nPlatzhalter-Fehler 610301200"_s},
        {"no certificate file", [this] { signatur.antwort->dateiname += u".fehlt"_s; },
         u"Die angegebene Datei existiert nicht."_s},
        {"dialog cancelled", [this] { signatur.antwort.reset(); }, u"Übermittlung abgebrochen."_s},
        {"entry points missing", [] { elster::ericentladen(); },
         u"Konnte EricEinstellungSetzen nicht finden"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        signatur.antwort = medium;
        TD_G5 &g = bereit(2025);
        f.vorher();
        testsendung();
        EXPECT_TRUE(g.Memo3->toPlainText().startsWith(f.meldung))
            << g.Memo3->toPlainText().toStdString();
        EXPECT_FALSE(g.Button4->isEnabled());
        EXPECT_TRUE(nachweise().isEmpty());
        EXPECT_TRUE(oeffner.geoeffnet.isEmpty());
        // Left set, the error number would make the following cases fail with the library error
        // instead of their own message.
        qunsetenv("ZELTO_ERIC_STANDIN_FEHLER");
        fenster.reset();
        standin.reset();
    }
}

} // namespace
} // namespace zelto::ebilanz
