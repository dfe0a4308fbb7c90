#include "vat/elster/elster_transmission.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"
#include "vat/elster/filing_test_support.h"
#include "vat/elster/proxy_settings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelto::elster {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

// The March 2024 advance return sent through the stand-in on an opened client, signed with a
// certificate file of the test's program folder.
class TransmissionTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The clock is set before the client opens. The added half day lets the proof test show
        // that the stored date is the whole day.
        routines::setTestuhr(sicheresdatum(2024, 4, 10) + 0.5);
        OpenClientTest::SetUp();
        standin.emplace(QString::fromUtf8(ZELTO_ERIC_STANDIN_FULL));
        ASSERT_TRUE(standin->geladen());
        zertifikat = os::programFolder() + u"/Zertifikate/zert.pfx"_s;
        schreiben(zertifikat, "zertifikat");
        auftrag.xmldatei = os::programFolder() + u"/XMLs/USTVA202403T.XML"_s;
        // The line breaks are there to be removed: `dokumentLesen` joins the lines of a VAT
        // document without a separator.
        schreiben(auftrag.xmldatei, "<?xml version=\"1.0\"?>\r\n<Elster>\r\n<A>1</A></Elster>\r\n");
        auftrag.datenart = u"UStVA_2024"_s;
        auftrag.nachweisname = u"UStVA2024M3"_s;
        // The scripted dialog returns this medium. The certificate must exist as a file, or step 4
        // would end the transmission before the library opens it.
        signatur.antwort = Signaturmedium{softtoken, 0, zertifikat, u"1234"_s, true, false};
    }
    void TearDown() override
    {
        // Taken down in the reverse order of `SetUp`. The clock lies outside the fixture and would
        // otherwise stay set for later tests.
        standin.reset();
        OpenClientTest::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    // A failed assertion in here leaves just this helper, not its caller. During `SetUp` it still
    // keeps the test body from running.
    static void schreiben(const QString &datei, const QByteArray &inhalt)
    {
        QDir().mkpath(QFileInfo(datei).absolutePath());
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    // `elstersenden` clears `protokoll` itself but only appends to `meldungen`, so a test that
    // sends repeatedly has to clear the messages or expect them to add up.
    Sendeergebnis senden() { return elstersenden(*module, auftrag, protokoll, meldungen); }

    int proofRows()
    {
        return module->books().selectValue(u"SELECT COUNT(*) FROM FATexte"_s).toInt();
    }

    // Buffers and the certificate handles all given back.
    void allesFreigegeben() const
    {
        // Compares counts since the last `vergessen()`. It suits runs in which the certificate was
        // opened; a failed opening leaves no handle to close.
        EXPECT_EQ(standin->anzahl(u"EricRueckgabepufferErzeugen"_s),
                  standin->anzahl(u"EricRueckgabepufferFreigeben"_s));
        EXPECT_EQ(standin->anzahl(u"EricCloseHandleToCertificate"_s),
                  standin->anzahl(u"EricGetHandleToCertificate"_s));
    }

    // Optional, so that it can be dropped at a chosen moment, before the client is closed.
    std::optional<GeladenerStandin> standin;
    // `antwort` is what the dialog returns, none meaning cancelled; `vorgabe` keeps the entries it
    // was offered and `fragen` counts how often it was asked.
    SignaturSkript signatur;
    OeffnerProtokoll oeffner;
    QString zertifikat;
    Sendeauftrag auftrag;
    QStringList protokoll;
    QStringList meldungen;
};

TEST_F(TransmissionTest, MarchThroughTheStandIn)
{
    struct Case {
        const char *name;
        int port;
        QStringList proxy;
    };
    // With port 0 the stored host, user and password reach the library as empty values and the
    // port setting is left out altogether.
    const Case cases[] = {
        {"with a port",
         8080,
         {u"http.proxy_host proxy.example"_s, u"http.proxy_port 8080"_s,
          u"http.proxy_username benutzer"_s, u"http.proxy_password geheim"_s}},
        {"without",
         0,
         {u"http.proxy_host "_s, u"http.proxy_username "_s, u"http.proxy_password "_s}},
    };
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        proxyZuruecksetzen(*module);
        proxySpeichern(*module,
                       {u"Basic"_s, u"geheim"_s, c.port, u"proxy.example"_s, u"benutzer"_s});
        // The record has to start empty, because the proxy settings are compared with its first
        // entries.
        standin->vergessen();
        oeffner.geoeffnet.clear();

        const Sendeergebnis r = senden();
        EXPECT_TRUE(r.gesendet);
        const QStringList details = standin->details();
        // The proxy settings come first because step 2 precedes any use of the certificate.
        EXPECT_EQ(details.mid(0, c.proxy.size()), c.proxy);
        EXPECT_TRUE(details.contains(u"zertifikat "_s + zertifikat));
        EXPECT_TRUE(details.contains(u"datenart UStVA_2024"_s));
        EXPECT_TRUE(details.contains(u"flags 36"_s));
        // The dialog did supply a PIN, but the certificate reports no support for one here, so a
        // null pointer is passed.
        EXPECT_TRUE(details.contains(u"pin nein"_s));
        EXPECT_TRUE(details.contains(u"transferhandle null"_s));
        EXPECT_TRUE(details.contains(u"publickey-handle ok"_s));
        // One text without the line breaks of the file.
        EXPECT_EQ(standin->dokument(), "<?xml version=\"1.0\"?><Elster><A>1</A></Elster>");

        ASSERT_FALSE(protokoll.isEmpty());
        EXPECT_EQ(protokoll.first(), u"Zu versendende XML:"_s);
        EXPECT_TRUE(protokoll.contains(u"Antwort von Eric:"_s));
        EXPECT_TRUE(protokoll.contains(u"Antwort von ElStEr:"_s));
        EXPECT_EQ(r.transferTicket, u"attrappe-ticket-0001"_s);
        // A VAT protocol is named after its data type: "UStVA_2024" becomes "UStVA_2024.pdf".
        EXPECT_EQ(oeffner.geoeffnet, QStringList{os::programFolder() + u"/UStVA_2024.pdf"_s});
        EXPECT_EQ(meldungen, QStringList());
        // `echt` is still false, so a successful test transmission leaves no proof.
        EXPECT_EQ(proofRows(), 0);
    }
    // The record was emptied at the start of the second case, so this check and the order check
    // below cover the second send.
    allesFreigegeben();
    const QStringList aufrufe = standin->aufrufe();
    const QStringList reihenfolge = {u"EricGetHandleToCertificate"_s, u"EricGetPublicKey"_s,
                                     u"EricBearbeiteVorgang"_s, u"EricCloseHandleToCertificate"_s};
    qsizetype bei = 0;
    for (const QString &aufruf : reihenfolge) {
        // The search goes on from the previous hit, so a call made before its predecessor is not
        // found and gives -1.
        bei = aufrufe.indexOf(aufruf, bei);
        EXPECT_GE(bei, 0) << aufruf.toStdString();
    }
}

TEST_F(TransmissionTest, ACancelledSignatureDialogSendsNothingAndKeepsTheStoredEntries)
{
    // Stored together with the PIN, so that the dialog can be offered "9999" below.
    ASSERT_TRUE(module->SignaturdatenSpeichern(zertifikat, stickOderKarte, 0, u"9999"_s, true));
    // Joins the rows into one string in a fixed order, so that a single comparison before and
    // after shows a change in these columns.
    const auto gespeichert = [this] {
        return module->books()
            .selectValue(u"SELECT group_concat(art || ':' || texta || ':' || textb || ':' || werta,"
                         u" '|') FROM (SELECT * FROM emd WHERE art BETWEEN 130 AND 132"
                         u" ORDER BY art)"_s)
            .toString();
    };
    const QString vorher = gespeichert();
    // Without an answer `signaturErfragen` returns before it stores anything, which keeps the
    // earlier entries.
    signatur.antwort.reset();

    const Sendeergebnis r = senden();
    EXPECT_FALSE(r.gesendet);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), QStringList{u"Benutzerabbruch."_s});
    EXPECT_EQ(gespeichert(), vorher);
    EXPECT_EQ(signatur.vorgabe.dateiname, zertifikat);
    EXPECT_EQ(signatur.vorgabe.devicetype, stickOderKarte);
    EXPECT_EQ(signatur.vorgabe.passwort, u"9999"_s);
    EXPECT_EQ(standin->anzahl(u"EricGetHandleToCertificate"_s), 0);
    EXPECT_EQ(standin->anzahl(u"EricBearbeiteVorgang"_s), 0);
}

TEST_F(TransmissionTest, AProcessingErrorEndsTheProtocolWithItsNumber)
{
    qputenv("ZELTO_ERIC_STANDIN_FEHLER", "610001002");
    const Sendeergebnis r = senden();
    EXPECT_FALSE(r.gesendet);
    EXPECT_FALSE(r.transferTicket);
    EXPECT_EQ(meldungen.value(0), u"Fehler beim Verarbeiten"_s);
    EXPECT_TRUE(meldungen.contains(u"Fehlernummer: 610001002"_s));
    EXPECT_TRUE(meldungen.contains(u"Platzhalter-Fehler 610001002"_s));
    EXPECT_TRUE(protokoll.contains(u"Antwort von ElStEr:"_s));
    // The number is added last and without a closing line break, so it is the final line and no
    // empty one follows.
    EXPECT_EQ(protokoll.last(), u"Fehlernummer: 610001002"_s);
    // A failure returns at step 9, before the PDF would be opened.
    EXPECT_EQ(oeffner.geoeffnet, QStringList());
    EXPECT_EQ(proofRows(), 0);
    allesFreigegeben();
}

TEST_F(TransmissionTest, CertificateErrorsStopBeforeProcessing)
{
    struct Case {
        const char *bei;
        QString ueberschrift;
        int schliessen;
    };
    // A handle is marked open only once the library has returned it. A failed opening therefore
    // closes nothing, while a failed key read closes the one handle.
    const Case cases[] = {
        {"EricGetHandleToCertificate", u"Fehler beim Auslesen des Zertifikats"_s, 0},
        {"EricGetPublicKey", u"Fehler beim Auslesen des Zertifikats (Public Key)"_s, 1},
    };
    qputenv("ZELTO_ERIC_STANDIN_FEHLER", "610201016");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bei);
        qputenv("ZELTO_ERIC_STANDIN_FEHLER_BEI", c.bei);
        standin->vergessen();
        // Messages of the first case would otherwise stand at the front, where the heading is
        // expected.
        meldungen.clear();
        EXPECT_FALSE(senden().gesendet);
        // The heading is followed by two line breaks, hence the empty line before the number.
        EXPECT_EQ(meldungen.mid(0, 3),
                  (QStringList{c.ueberschrift, QString(), u"Fehlernummer: 610201016"_s}));
        EXPECT_EQ(standin->anzahl(u"EricBearbeiteVorgang"_s), 0);
        EXPECT_EQ(standin->anzahl(u"EricCloseHandleToCertificate"_s), c.schliessen);
        // The first case creates one buffer, for the error text; the second creates two, as the
        // answer buffer already exists when the key is read.
        EXPECT_EQ(standin->anzahl(u"EricRueckgabepufferErzeugen"_s),
                  standin->anzahl(u"EricRueckgabepufferFreigeben"_s));
    }
}

TEST_F(TransmissionTest, APinReachesTheLibraryOnlyWhenTheCertificateSupportsOne)
{
    struct Case {
        const char *status;
        QString pin;
    };
    // The mask is 7: 8 & 7 is 0 and withholds the PIN, while 15 & 7 is 7 and passes it.
    const Case cases[] = {
        {"0", u"pin nein"_s}, {"1", u"pin ja"_s},   {"2", u"pin ja"_s},
        {"4", u"pin ja"_s},   {"8", u"pin nein"_s}, {"15", u"pin ja"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        qputenv("ZELTO_ERIC_STANDIN_PINSTATUS", c.status);
        standin->vergessen();
        senden();
        EXPECT_TRUE(standin->details().contains(c.pin));
    }
}

TEST_F(TransmissionTest, ARealFilingStoresItsProtocolAsProof)
{
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    auftrag.echt = true;
    ASSERT_TRUE(senden().gesendet);
    db::Query q(module->books(), u"SELECT Art, Datum, Name, BelegArt, Beleg FROM FATexte"_s);
    q.open();
    // One row, because a PDF is stored beside the protocol only for the balance sheet.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asInteger(), 3);
    EXPECT_EQ(q.field(1).asInteger(), sicheresdatum(2024, 4, 10));
    EXPECT_EQ(q.field(2).asString(), u"UStVA2024M3.txt"_s);
    EXPECT_EQ(q.field(3).asInteger(), 1);
    // The proof equals the protocol handed back, because nothing is added to `protokoll` once the
    // proof is stored.
    EXPECT_EQ(q.field(4).asBlob(), protokoll.join(u"\r\n"_s).toUtf8());
}

TEST_F(TransmissionTest, TheEntriesAreStoredAsTheUserChose)
{
    qputenv("ZELTO_ERIC_STANDIN_ANTWORT", "erfolg");
    signatur.antwort->angabenSpeichern = false;
    ASSERT_TRUE(senden().gesendet);
    QString datei, pin;
    int typ = 0, untertyp = 0;
    // Preset to true, so that the false values below must come from the stored entries.
    bool angaben = true, pinMerken = true;
    module->SignaturdatenHolen(datei, typ, untertyp, pin, angaben, pinMerken);
    EXPECT_EQ(datei, QString());
    EXPECT_FALSE(angaben);
    EXPECT_FALSE(pinMerken);

    // Remembered with the PIN: it is stored sealed, as is the proxy password; neither database
    // file holds them in clear.
    signatur.antwort = Signaturmedium{stickOderKarte, 0, zertifikat, u"PIN-7351"_s, true, true};
    proxySpeichern(*module, {u"Any"_s, u"Proxy-Geheimnis-82"_s, 3128, u"proxy"_s, u"u"_s});
    ASSERT_TRUE(senden().gesendet);
    module->SignaturdatenHolen(datei, typ, untertyp, pin, angaben, pinMerken);
    EXPECT_EQ(datei, zertifikat);
    EXPECT_EQ(typ, stickOderKarte);
    EXPECT_EQ(pin, u"PIN-7351"_s);
    EXPECT_TRUE(angaben);
    EXPECT_TRUE(pinMerken);
    standin.reset();
    // The client is closed before its files are read as raw bytes.
    close();
    for (const QString &datei : {client.clientFile(), client.userFile()}) {
        // The empty suffix stands for the database file itself, "-wal" for SQLite's write-ahead
        // log, which can hold pages not yet in the main file. A log that does not exist is
        // skipped.
        for (const QString &teil : {QString(), u"-wal"_s}) {
            QFile roh(datei + teil);
            if (!roh.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = roh.readAll();
            EXPECT_FALSE(bytes.contains("PIN-7351")) << QString(datei + teil).toStdString();
            EXPECT_FALSE(bytes.contains("Proxy-Geheimnis-82"))
                << QString(datei + teil).toStdString();
        }
    }
    // `TearDown` then meets an open client, as after the other tests.
    open();
}

TEST_F(TransmissionTest, ADocumentThatCannotBeReadIsNamedInTheProtocol)
{
    // A sentence in place of a path cannot be opened. For VAT it is shown in the protocol after an
    // empty line and indented by two spaces, without a dialog.
    auftrag.xmldatei = u"Es sind keine Daten zu übermitteln"_s;
    EXPECT_FALSE(senden().gesendet);
    EXPECT_EQ(protokoll, (QStringList{QString(), u"  Es sind keine Daten zu übermitteln"_s}));
    EXPECT_EQ(signatur.fragen, 0);
}

TEST_F(TransmissionTest, WithoutTheLibraryNothingIsCalled)
{
    ericentladen();
    EXPECT_FALSE(senden().gesendet);
    // The check stops at the first entry point that is not bound, so one message appears although
    // the whole library is gone. It runs before the signature dialog, which is therefore not
    // asked.
    EXPECT_EQ(meldungen, QStringList{u"Konnte EricEinstellungSetzen nicht finden"_s});
    EXPECT_EQ(signatur.fragen, 0);
}

TEST(TextAreaLinesTest, TextsAreSplitAsATextAreaShowsThem)
{
    struct Case {
        QString text;
        QStringList zeilen;
    };
    // An empty text still gives one empty line, and a break at the end opens no further line. CR
    // LF counts as one break but LF CR as two, so "x\n\r" gives "x" and an empty line;
    // `elstersenden` ends the document shown in the protocol this way.
    const Case cases[] = {
        {u"a"_s, {u"a"_s}},
        {u""_s, {QString()}},
        {u"a\r\n\r\n"_s, {u"a"_s, QString()}},
        {u"\r\nb"_s, {QString(), u"b"_s}},
        {u"x\n\r"_s, {u"x"_s, QString()}},
        {u"a\rb\nc"_s, {u"a"_s, u"b"_s, u"c"_s}},
    };
    for (const Case &c : cases) {
        // A new list for each case, since `textAnfuegen` appends to what is there.
        QStringList zeilen;
        textAnfuegen(zeilen, c.text);
        EXPECT_EQ(zeilen, c.zeilen) << c.text.toStdString();
    }
}

} // namespace
} // namespace zelto::elster
