/*
 * Tests the filter text, the name check and the way of a proof through the client's table and the
 * program folder. The filter and name tests call their functions directly, without a client. The
 * others run on an open client with the desktop opener replaced by a recorder, so they see both
 * what was written and whether a file was handed over for opening.
 */
#include "vat/elster/filing_proofs.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/os/program_folder.h"
#include "vat/elster/filing_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zelto::elster {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ProofFilterTest, TheTickedKinds)
{
    EXPECT_EQ(nachweisfilter(true, false), u"Art in (1)"_s);
    EXPECT_EQ(nachweisfilter(false, true), u"Art in (3)"_s);
    EXPECT_EQ(nachweisfilter(true, true), u"Art in (1,3)"_s);
    // With neither kind ticked the filter is empty rather than "Art in ()".
    EXPECT_EQ(nachweisfilter(false, false), QString());
}

TEST(ProofFileTest, OnlyPlainTextAndPdfNamesInTheProgramFolder)
{
    struct Case {
        QString name;
        QString datei; // in the program folder; empty: refused
    };
    // Folder parts are cut before the ending is checked: "../../etc/UStVA.txt" passes as
    // "UStVA.txt", while "../x.sh" fails on its ending, not on its path.
    const Case cases[] = {
        {u"UStVA2024M3.txt"_s, u"UStVA2024M3.txt"_s},
        {u"Bilanz2024.PDF"_s, u"Bilanz2024.PDF"_s},
        {u"../x.sh"_s, {}},
        {u"../../etc/UStVA.txt"_s, u"UStVA.txt"_s},
        {u"C:\\ZELTO\\ZM2024Q2.txt"_s, u"ZM2024Q2.txt"_s},
        {u"/tmp/a.pdf"_s, u"a.pdf"_s},
        {u"Bilanz2024"_s, {}},
        {u".txt"_s, {}},
        {u".."_s, {}},
        {u"bericht.txt.exe"_s, {}},
        // The program's bank-code files stay as they are.
        {u"blz_20200420.txt"_s, {}},
        {u"../BLZ.TXT"_s, {}},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString fehler;
        const QString datei = nachweisdatei(c.name, fehler);
        EXPECT_EQ(datei, c.datei.isEmpty() ? QString() : os::programFolder() + u'/' + c.datei);
        // A reason is given exactly when the name is refused.
        EXPECT_EQ(fehler.isEmpty(), !c.datei.isEmpty());
    }
}

class FilingProofsTest : public datamodule::OpenClientTest {
protected:
    // Registers itself as the opener when built and withdraws when destroyed, so no desktop
    // program starts during a test.
    OeffnerProtokoll oeffner;
};

TEST_F(FilingProofsTest, AProtocolOpensAsTextFileOfTheProgramFolder)
{
    QString fehler;
    ASSERT_TRUE(nachweisOeffnen(u"UStVA2024M3.txt"_s, "erste", fehler)) << fehler.toStdString();
    // The same name replaces the file, yet the opener is called again, hence the path twice in the
    // record.
    ASSERT_TRUE(nachweisOeffnen(u"UStVA2024M3.txt"_s, "zweite", fehler));
    const QString datei = os::programFolder() + u"/UStVA2024M3.txt"_s;
    EXPECT_EQ(oeffner.geoeffnet, (QStringList{datei, datei}));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "zweite");
}

TEST_F(FilingProofsTest, AForeignNameWritesNothingAnywhere)
{
    QString fehler;
    EXPECT_FALSE(nachweisOeffnen(u"../x.sh"_s, "#!/bin/sh\n", fehler));
    EXPECT_EQ(fehler, u"Der Nachweis \"../x.sh\" wird nicht geöffnet: nur Nachweise mit der "
                      u"Endung \".txt\" oder \".pdf\" werden in den Programmordner geschrieben."_s);
    // Looks both where the name points with its folder part and where it would land with that part
    // cut off.
    EXPECT_FALSE(QFileInfo::exists(os::programFolder() + u"/../x.sh"_s));
    EXPECT_FALSE(QFileInfo::exists(os::programFolder() + u"/x.sh"_s));
    EXPECT_EQ(oeffner.geoeffnet, QStringList());
}

TEST_F(FilingProofsTest, APdfProofKeepsEveryByte)
{
    QByteArray pdf;
    // The 256 byte values include zero and sequences that are not valid UTF-8, so a detour through
    // text would show.
    for (int b = 0; b < 256; ++b)
        pdf.append(char(b));
    nachweisAnhaengen(*module, nachweisBilanz, u"Bilanz2024.pdf"_s, belegVisualisierung, pdf);
    module->FATexte.close();
    module->FATexte.open();
    module->FATexte.first();
    EXPECT_EQ(module->FATexte.fieldByName(u"Beleg"_s).asBlob(), pdf);
    EXPECT_EQ(module->FATexte.fieldByName(u"Datum"_s).asDate(), routines::heute());
    // nachweisAnhaengen does not set `Lfd`; the first proof is still expected to carry 1.
    EXPECT_EQ(module->FATexte.fieldByName(u"Lfd"_s).asInteger(), 1);

    // Read back from the file after closing and opening the client again.
    reopen();
    module->FATexte.first();
    const QByteArray gelesen = module->FATexte.fieldByName(u"Beleg"_s).asBlob();
    EXPECT_EQ(gelesen, pdf);
    QString fehler;
    ASSERT_TRUE(nachweisOeffnen(u"Bilanz2024.pdf"_s, gelesen, fehler));
    QFile f(os::programFolder() + u"/Bilanz2024.pdf"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pdf);
}

} // namespace
} // namespace zelto::elster
