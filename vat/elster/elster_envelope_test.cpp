/*
 * Pins the text of an ELSTER frame and the way it reaches disk. `zm()` supplies the input,
 * `elsterRahmen` builds the document from it, and `dokumentzeilen` gives the lines that file and
 * protocol are compared with. The file tests work in the program folder and need it to start
 * without an "XMLs" entry.
 */
#include "vat/elster/elster_envelope.h"

#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zelto::elster {
namespace {

using namespace Qt::Literals::StringLiterals;

// The eight values go in by position and are all strings, so a swapped pair would still compile
// and show up only in the comparison of the whole frame.
Rahmenangaben zm()
{
    return {u"ElsterExtern"_s, u"ZMDO"_s, u"CS"_s, u"Muster GmbH"_s,
            u"202414"_s,       u"L"_s,    u"BF"_s, u"2.3.0.0"_s};
}

TEST(ElsterEnvelopeTest, TheFrameInDocumentOrder)
{
    const QStringList zeilen = dokumentzeilen(elsterRahmen(zm()));
    // An opening tag starts a new line, while end tags that follow one another stay on the line of
    // the last element, as in "<Ziel>CS</Ziel></Empfaenger>".
    const QStringList erwartet = {
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s,
        u"<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"_s,
        u"<TransferHeader version=\"11\">"_s,
        u"<Verfahren>ElsterExtern</Verfahren>"_s,
        u"<DatenArt>ZMDO</DatenArt>"_s,
        u"<Vorgang>send-Auth</Vorgang>"_s,
        u"<Testmerker>700000004</Testmerker>"_s,
        u"<Empfaenger id=\"L\">"_s,
        u"<Ziel>CS</Ziel></Empfaenger>"_s,
        u"<HerstellerID>74931</HerstellerID>"_s,
        u"<DatenLieferant>Muster GmbH</DatenLieferant>"_s,
        u"<Datei>"_s,
        u"<Verschluesselung>CMSEncryptedData</Verschluesselung>"_s,
        u"<Kompression>GZIP</Kompression></Datei>"_s,
        u"<VersionClient>ZELTOv2.3.0.0</VersionClient></TransferHeader>"_s,
        u"<DatenTeil>"_s,
        u"<Nutzdatenblock>"_s,
        u"<NutzdatenHeader version=\"11\">"_s,
        u"<NutzdatenTicket>202414</NutzdatenTicket>"_s,
        u"<Empfaenger id=\"L\">BF</Empfaenger>"_s,
        u"<Hersteller>"_s,
        u"<ProduktName>ZELTO</ProduktName>"_s,
        u"<ProduktVersion>2.3.0.0</ProduktVersion></Hersteller></NutzdatenHeader>"_s,
        u"<Nutzdaten></Nutzdaten></Nutzdatenblock></DatenTeil></Elster>"_s,
    };
    EXPECT_EQ(zeilen, erwartet);
}

TEST(ElsterEnvelopeTest, WithoutATargetTheTransferHeaderNamesNoRecipient)
{
    Rahmenangaben r = zm();
    r.ziel.clear();
    const QString d = elsterRahmen(r);
    // The search text has no closing bracket because the element carries an id. With a target the
    // count would be 2; the one left is the recipient in the NutzdatenHeader.
    EXPECT_EQ(d.count(u"<Empfaenger"_s), 1);
    EXPECT_EQ(d.count(u"<Testmerker>"_s), 1);
}

TEST(ElsterEnvelopeTest, TheFileHasOneElementPerLineEndedByCrLf)
{
    const QString datei = elsterdateiname(u"ZM"_s, u"202414"_s);
    EXPECT_EQ(datei, os::programFolder() + u"/XMLs/ZM202414T.XML"_s);
    // The folder must be absent here, so that the write below proves it is created on demand.
    ASSERT_FALSE(QDir(os::programFolder()).exists(u"XMLs"_s));
    QString fehler;
    const std::optional<QStringList> gelesen =
        elsterdateiSchreiben(datei, elsterRahmen(zm()), fehler);
    ASSERT_TRUE(gelesen) << fehler.toStdString();
    EXPECT_EQ(*gelesen, dokumentzeilen(elsterRahmen(zm())));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("</Elster>\r\n"));
    EXPECT_FALSE(bytes.contains("\r\n\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    EXPECT_EQ(QDir(os::programFolder() + u"/XMLs"_s).entryList(QDir::Files),
              QStringList{u"ZM202414T.XML"_s});
}

TEST(ElsterEnvelopeTest, AFileThatCannotBeWrittenLeavesNothing)
{
    // "XMLs" is a file here, so no document can go into it.
    QFile hindernis(os::programFolder() + u"/XMLs"_s);
    ASSERT_TRUE(hindernis.open(QIODevice::WriteOnly));
    hindernis.close();
    // The old entry shows that a failed write empties the protocol instead of leaving earlier text
    // in it.
    QStringList protokoll{u"alt"_s};
    EXPECT_EQ(elsterdateiAblegen(false, elsterdateiname(u"ZM"_s, u"202414"_s), elsterRahmen(zm()),
                                 protokoll),
              QString());
    EXPECT_EQ(protokoll, QStringList());
    // An assertion, because `first()` below needs a non-empty list.
    ASSERT_EQ(zelto::testing::scriptedDialogs().messageTexts().size(), 1);
    EXPECT_TRUE(
        zelto::testing::scriptedDialogs().messageTexts().first().startsWith(u"Die Datei \""_s));
}

TEST(ElsterEnvelopeTest, ShownOnlyTheFileGoesAgain)
{
    QStringList protokoll;
    const QString datei = elsterdateiname(u"ZM"_s, u"202414"_s);
    EXPECT_EQ(elsterdateiAblegen(true, datei, elsterRahmen(zm()), protokoll), QString());
    EXPECT_EQ(protokoll, dokumentzeilen(elsterRahmen(zm())));
    EXPECT_FALSE(QFileInfo::exists(datei));
    // Same path, now with the flag false: the file stays and its name is returned.
    EXPECT_EQ(elsterdateiAblegen(false, datei, elsterRahmen(zm()), protokoll), datei);
    EXPECT_TRUE(QFileInfo::exists(datei));
}

} // namespace
} // namespace zelto::elster
