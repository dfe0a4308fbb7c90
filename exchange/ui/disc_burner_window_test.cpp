/*
 * Drives the disc burner dialog through its buttons, keys and poll timer against a fake disc
 * writer, so that media, write errors and cancelling can be played through without a drive. The
 * fixture installs the fake and prepares a small folder to burn. A test then adds recorders and
 * media to the fake, opens a dialog, acts on it, and compares the labels, the memo and the fake's
 * record of burns, erasures and images. Answers to file and message dialogs are queued before the
 * click that needs them, because the click returns only when the whole operation has ended.
 */
#include "exchange/ui/disc_burner_dialog.h"

#include "platform/disc/fake_disc_writer.h"
#include "platform/disc/iso_image_reader.h"
#include "platform/testing/test_seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using disc::FakeDiscWriter;
using disc::MediaFlag;
using disc::MediaType;

// The dialogs are locals of the test bodies, so they are destroyed before the fake writer they
// work on, which belongs to the fixture.
class DiscBurnerWindowTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a folder that is
    // missing or empty.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(u"pruefcd"_s);
        QDir().mkpath(folder);
        QFile file(folder + u"/index.xml"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is opened without QIODevice::Text, so CR LF is stored unchanged; the image test
        // expects exactly these bytes back.
        file.write("<DataSet/>\r\n");
    }

    // A dialog shown for the folder, as the tax-audit export opens it.
    std::unique_ptr<TBurner> open()
    {
        auto burner = std::make_unique<TBurner>();
        burner->setupFolderMode(folder, u"GDPdU-CD"_s);
        // Qt reports a child as visible only once its window is shown, so the isVisible() checks
        // of the tests depend on this call.
        burner->show();
        return burner;
    }

    // Runs the connected slot before it returns: after a click on "burn" or "erase" the results
    // can be compared at once, without waiting.
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // An empty memo gives a list with one empty string, so constFirst() and constLast() on the
    // result are valid in any case.
    static QStringList memo(const TBurner &burner)
    {
        return burner.Memo1->toPlainText().split(u'\n');
    }

    FakeDiscWriter fake;
    // Must stay declared after `fake`: members are destroyed in reverse order, so this object,
    // which was given the fake, goes first.
    disc::ScopedDiscWriter installed{fake};
    ui::ScriptedDialogs &dialogs = zelto::testing::scriptedDialogs();
    QTemporaryDir dir;
    QString folder;
};

// Single speed for a CD is 150 kB/s here, so 3600 kB/s is shown as 3600 / 150 = 24x. The erase
// button stays hidden because a blank disc needs no erasing.
TEST_F(DiscBurnerWindowTest, BlankCdRShowsKindStateAndSpeedAndMayBeBurnt)
{
    fake.addRecorder(u"HL-DT-ST DVDRAM GH24NSD1"_s);
    fake.insert(0, {MediaFlag::Blank, MediaType::CdR, 3600});
    auto burner = open();
    EXPECT_EQ(burner->cbDrives->currentText(), u"HL-DT-ST DVDRAM GH24NSD1"_s);
    EXPECT_EQ(burner->Label1->text(), u"CD-R"_s);
    EXPECT_EQ(burner->Label3->text(), u"Disk ist beschreibbar (leer)."_s);
    EXPECT_EQ(burner->Label7->text(), u"24x (3600 kb/sek.)"_s);
    EXPECT_TRUE(burner->bBurn->isEnabled());
    EXPECT_FALSE(burner->bQErase->isVisible());
    EXPECT_EQ(burner->faktor, 150);
}

TEST_F(DiscBurnerWindowTest, MediaStatesGiveTheirCodesAndTexts)
{
    struct Case {
        disc::MediaState state;
        MediaType type;
        bool unreadable;
        int code;
        QString kind;
        QString text;
    };
    // The rows with two flags fix which one wins: Damaged, Unsupported and an unreadable medium
    // beat Blank, and EraseRequired beats Finalized. Appendable alone counts as no medium (code
    // 0), but together with NonEmptySession it is a disc that is not empty (code 2).
    const QList<Case> cases{
        {MediaFlag::Blank, MediaType::CdR, false, 1, u"CD-R"_s, u"Disk ist beschreibbar (leer)."_s},
        {MediaFlag::Appendable, MediaType::CdR, false, 0, {}, u"Kein Medium eingelegt!"_s},
        {{}, MediaType::Unknown, false, 0, {}, u"Kein Medium eingelegt!"_s},
        {MediaFlag::Finalized, MediaType::DvdRom, false, 2, u"DVD-ROM, nicht beschreibbar"_s,
         u"Disk ist nicht leer!"_s},
        {MediaFlag::Appendable | MediaFlag::NonEmptySession, MediaType::DvdPlusR, false, 2,
         u"DVD +R"_s, u"Disk ist nicht leer!"_s},
        {MediaFlag::FinalSession, MediaType::DvdDashR, false, 2, u"DVD -R"_s,
         u"Disk ist nicht leer!"_s},
        {MediaFlag::EraseRequired | MediaFlag::Finalized, MediaType::CdRw, false, 3, u"CD-RW"_s,
         u"Disk muss gelöscht werden!"_s},
        {MediaFlag::Damaged | MediaFlag::Blank, MediaType::DvdDashRw, false, 4, u"DVD -RW"_s,
         u"Disk ist beschädigt!"_s},
        {MediaFlag::Unsupported | MediaFlag::Blank,
         MediaType::BdR,
         false,
         5,
         {},
         u"Medium wird nicht unterstützt!"_s},
        {MediaFlag::Blank, MediaType::CdR, true, 5, {}, u"Medium wird nicht unterstützt!"_s},
    };
    fake.addRecorder(u"Brenner"_s);
    auto burner = open();
    // One dialog goes through all rows, so a text left over from the row before would show up: the
    // BdR row, for one, must clear the "DVD -RW" that the damaged disc put into Label1. An
    // expected `{}` equals an empty label text.
    for (const Case &c : cases) {
        // CheckMedia() is called directly, so the result does not depend on when the poll timer
        // fires.
        fake.insert(0, {c.state, c.type, 1082, c.unreadable});
        EXPECT_EQ(burner->CheckMedia(), c.code) << c.text.toStdString();
        EXPECT_EQ(burner->Label1->text(), c.kind);
        EXPECT_EQ(burner->Label3->text(), c.text);
        // Only code 1, a blank disc, may be burnt; code 3 has to be erased first.
        EXPECT_EQ(burner->bBurn->isEnabled(), c.code == 1);
    }
}

TEST_F(DiscBurnerWindowTest, MediaTypesGiveTheirTextsAndSpeedLines)
{
    // The same rate of 2164 kB/s gives different speeds by kind: for CD-RW 2164 / 150 = 14.4 is
    // shown as 14x, for the DVD kinds listed it is 2x. Kinds without a single speed of their own
    // show the rate alone, without a factor. The state is Finalized throughout, so the code is 2
    // in every row, even for the unknown type.
    const QList<std::tuple<MediaType, QString, QString>> cases{
        {MediaType::CdRom, u"CD-ROM, nicht beschreibbar"_s, u"(2164 kb/sek.)"_s},
        {MediaType::CdRw, u"CD-RW"_s, u"14x (2164 kb/sek.)"_s},
        {MediaType::DvdRam, u"DVD-RAM"_s, u"2x (2164 kb/sek.)"_s},
        {MediaType::DvdPlusRw, u"DVD +RW"_s, u"2x (2164 kb/sek.)"_s},
        {MediaType::DvdPlusRDualLayer, u"DVD +R DL"_s, u"2x (2164 kb/sek.)"_s},
        {MediaType::DvdDashRDualLayer, u"DVD -R DL"_s, u"2x (2164 kb/sek.)"_s},
        {MediaType::RandomAccessDisk, u"Random access Disk"_s, u"2x (2164 kb/sek.)"_s},
        {MediaType::DvdPlusRwDualLayer, u"DVD +RW DL"_s, u"(2164 kb/sek.)"_s},
        {MediaType::HdDvdRom, u"HD Medium, nicht beschr.bar"_s, u"(2164 kb/sek.)"_s},
        {MediaType::HdDvdRam, u"HD Medium"_s, u"(2164 kb/sek.)"_s},
        {MediaType::BdRe, u"HD Medium"_s, u"(2164 kb/sek.)"_s},
        {MediaType::Unknown, u"Kein Medium eingelegt"_s, u"(2164 kb/sek.)"_s},
    };
    fake.addRecorder(u"Brenner"_s);
    auto burner = open();
    for (const auto &[type, kind, speed] : cases) {
        fake.insert(0, {MediaFlag::Finalized, type, 2164});
        EXPECT_EQ(burner->CheckMedia(), 2);
        EXPECT_EQ(burner->Label1->text(), kind);
        EXPECT_EQ(burner->Label7->text(), speed) << kind.toStdString();
    }
}

// Appendable alone yields code 0, so the timer has to go on although the fake holds a disc. Only
// the blank disc, code 1, ends the polling.
TEST_F(DiscBurnerWindowTest, PollGoesOnUntilAMediumIsSeen)
{
    fake.addRecorder(u"Brenner"_s);
    fake.insert(0, {MediaFlag::Appendable, MediaType::CdR, 3600});
    auto burner = open();
    // Shortens the poll from a second to a millisecond, so the 20 ms waits, which run the event
    // loop, leave room for several polls.
    burner->Timer1->setInterval(1);
    QTest::qWait(20);
    EXPECT_TRUE(burner->Timer1->isActive());
    EXPECT_FALSE(burner->bBurn->isEnabled());

    fake.insert(0, {MediaFlag::Blank, MediaType::CdR, 3600});
    QTest::qWait(20);
    EXPECT_FALSE(burner->Timer1->isActive());
    EXPECT_TRUE(burner->bBurn->isEnabled());
}

TEST_F(DiscBurnerWindowTest, EraseRequiredDiscIsErasedQuicklyOrFully)
{
    fake.addRecorder(u"Brenner"_s);
    for (const bool quick : {true, false}) {
        // Each round starts with a fresh disc that needs erasing, and with a new dialog, so the
        // box for quick erasing is back at its checked default.
        fake.insert(0, {MediaFlag::EraseRequired | MediaFlag::Finalized, MediaType::CdRw, 1500});
        auto burner = open();
        ASSERT_TRUE(burner->bQErase->isVisible());
        ASSERT_TRUE(burner->CheckBox1->isVisible());
        EXPECT_TRUE(burner->CheckBox1->isChecked());
        burner->CheckBox1->setChecked(quick);
        click(burner->bQErase);
        // constLast() on an empty list is undefined, hence the ASSERT before it.
        ASSERT_FALSE(fake.erasures().isEmpty());
        EXPECT_EQ(fake.erasures().constLast().quick, quick);
        EXPECT_EQ(memo(*burner).constLast(), u"Fertig"_s);
        EXPECT_FALSE(burner->busy());
        EXPECT_EQ(burner->bAbort->text(), u"Schließen"_s);
        // The poll runs again after erasing, so the dialog notices the changed disc by itself.
        EXPECT_TRUE(burner->Timer1->isActive());
    }
}

// Two recorders with different media show that the labels and the burn both follow the chosen
// entry: 5410 kB/s on the DVD +R reads as 5x, and the burn must go to index 1, not 0.
TEST_F(DiscBurnerWindowTest, TheChosenRecorderBurnsTheFolder)
{
    fake.addRecorder(u"Erster Brenner"_s);
    // This recorder has no name, so the list has to fall back to its device path.
    fake.addRecorder(QString(), u"/dev/sr1"_s);
    fake.insert(0, {MediaFlag::Blank, MediaType::CdR, 3600});
    fake.insert(1, {MediaFlag::Blank, MediaType::DvdPlusR, 5410});
    auto burner = open();
    ASSERT_EQ(burner->cbDrives->count(), 2);
    EXPECT_EQ(burner->cbDrives->itemText(1), u"/dev/sr1"_s);
    burner->cbDrives->setFocus();
    // The Down key moves from the first entry to the second, as a user would; the labels must
    // change without a further call.
    QTest::keyClick(burner->cbDrives, Qt::Key_Down);
    EXPECT_EQ(burner->Label1->text(), u"DVD +R"_s);
    EXPECT_EQ(burner->Label7->text(), u"5x (5410 kb/sek.)"_s);

    // Showing again refills the list and keeps the choice.
    burner->hide();
    burner->show();
    EXPECT_EQ(burner->cbDrives->currentIndex(), 1);

    click(burner->bBurn);
    ASSERT_EQ(fake.burns().size(), 1);
    EXPECT_EQ(fake.burns()[0].recorder, 1);
    EXPECT_EQ(fake.burns()[0].folder, folder);
    EXPECT_EQ(fake.burns()[0].volume, u"GDPdU-CD"_s);
    EXPECT_EQ(memo(*burner).constFirst(), u"CD Image wird vorbereitet"_s);
    EXPECT_TRUE(memo(*burner).contains(u"Schreibe Daten.."_s))
        << memo(*burner).join(u'|').toStdString();
    // The written disc is read anew: no longer blank.
    EXPECT_EQ(burner->Label3->text(), u"Disk ist nicht leer!"_s);
    EXPECT_FALSE(burner->bBurn->isEnabled());
}

// Cancelling works only if the writer's progress events keep the event loop served while click()
// on the burn button is still running. If they did not, the timer could not fire during the write,
// the captured caption would stay empty and the burn would be recorded.
TEST_F(DiscBurnerWindowTest, AbbrechenStopsASlowWrite)
{
    fake.addRecorder(u"Brenner"_s);
    fake.insert(0, {MediaFlag::Blank, MediaType::CdR, 3600});
    // Enough steps for the write to be still under way when the timer fires after 30 ms.
    fake.setWriteSteps(100000);
    auto burner = open();
    QString captionWhileBusy;
    bool burnHidden = false;
    // Caption and button state are captured inside the running write, because by the time click()
    // returns the dialog is idle again and shows "Schließen".
    QTimer::singleShot(30, burner.get(), [&] {
        captionWhileBusy = burner->bAbort->text();
        burnHidden = burner->bBurn->isHidden();
        click(burner->bAbort);
    });
    click(burner->bBurn);
    EXPECT_EQ(captionWhileBusy, u"Abbrechen"_s);
    EXPECT_TRUE(burnHidden);
    EXPECT_TRUE(fake.burns().isEmpty());
    EXPECT_FALSE(burner->busy());
    EXPECT_EQ(burner->bAbort->text(), u"Schließen"_s);
    EXPECT_TRUE(burner->bBurn->isVisible());
    EXPECT_EQ(memo(*burner).constLast(), u"Abgebrochen"_s);
    EXPECT_TRUE(burner->isVisible());
}

TEST_F(DiscBurnerWindowTest, WriteErrorIsReportedAndLeavesTheDialogIdle)
{
    fake.addRecorder(u"Brenner"_s);
    fake.insert(0, {MediaFlag::Blank, MediaType::CdR, 3600});
    fake.failWrites(u"Das Medium wurde nicht fehlerfrei beschrieben."_s);
    auto burner = open();
    // Has to be queued before the click, since the error message appears while the click is still
    // being handled.
    dialogs.expectMessage(ui::MessageKind::Error,
                          u"Das Medium wurde nicht fehlerfrei beschrieben."_s);
    click(burner->bBurn);
    EXPECT_FALSE(burner->busy());
    EXPECT_EQ(burner->bAbort->text(), u"Schließen"_s);
    EXPECT_TRUE(burner->cbDrives->isEnabled());
    EXPECT_TRUE(burner->isVisible());
}

// No medium is inserted: writing an image file needs only the folder. The image is opened with a
// reader afterwards, so the volume label and the file contents are checked in the real file and
// not just in the fake's record.
TEST_F(DiscBurnerWindowTest, IsoSchreibenAsksForTheFileAndWritesTheImage)
{
    fake.addRecorder(u"Brenner"_s);
    auto burner = open();
    ASSERT_TRUE(burner->bSaveISO->isVisible());
    // A cancelled file dialog must end the operation before the writer is called, so no image is
    // recorded.
    dialogs.cancelFile();
    click(burner->bSaveISO);
    EXPECT_TRUE(fake.images().isEmpty());

    const QString image = dir.filePath(u"pruefcd.iso"_s);
    dialogs.chooseFile(image);
    click(burner->bSaveISO);
    EXPECT_EQ(burner->isofilename, image);
    disc::IsoImageReader reader(image);
    EXPECT_EQ(reader.volumeId(), u"GDPdU-CD"_s);
    EXPECT_EQ(reader.contents(u"index.xml"_s), "<DataSet/>\r\n");
    EXPECT_EQ(memo(*burner).constLast(), u"Fertig!"_s);
    EXPECT_TRUE(burner->bSaveISO->isVisible());
    EXPECT_FALSE(burner->busy());
}

// The same failure takes two ways: makeiso() called directly passes the DiscError on to its
// caller, while the button's slot turns it into a message. In both cases no file may remain.
TEST_F(DiscBurnerWindowTest, ImageFailureIsReported)
{
    fake.addRecorder(u"Brenner"_s);
    fake.failImages(u"Die Datei lässt sich nicht anlegen."_s);
    auto burner = open();
    // With the name preset, neither call asks for a file, so no file answer is queued.
    burner->isofilename = dir.filePath(u"x.iso"_s);
    EXPECT_THROW(burner->makeiso(u"X"_s), disc::DiscError);
    EXPECT_FALSE(burner->busy());
    dialogs.expectMessage(ui::MessageKind::Error, u"Die Datei lässt sich nicht anlegen."_s);
    click(burner->bSaveISO);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x.iso"_s)));
}

TEST_F(DiscBurnerWindowTest, ImageModeBurnsTheImageAndNeverOffersIsoSchreiben)
{
    const QString image = dir.filePath(u"iso/ZLTArchiv00003_005.iso"_s);
    QDir().mkpath(dir.filePath(u"iso"_s));
    // Creates an empty file, which is enough here because the fake only records the path. The
    // folder must exist by then, as QFile does not create it.
    QFile(image).open(QIODevice::WriteOnly);
    fake.addRecorder(u"Brenner"_s);
    fake.insert(0, {MediaFlag::Blank, MediaType::CdR, 3600});
    TBurner burner;
    burner.setupImageMode(image);
    burner.show();
    EXPECT_EQ(burner.StaticText2->text(), image);
    EXPECT_EQ(burner.isofolder, dir.filePath(u"iso"_s));
    EXPECT_TRUE(burner.RadioButton2->isChecked());
    EXPECT_FALSE(burner.Button1->isEnabled());
    // Clicks "Ordner", "iso-Datei" and "Ordner" again: choosing the folder source is what would
    // otherwise offer ".ISO schreiben".
    for (QRadioButton *radio : {burner.RadioButton1, burner.RadioButton2, burner.RadioButton1}) {
        QTest::mouseClick(radio, Qt::LeftButton);
        EXPECT_FALSE(burner.bSaveISO->isVisible());
    }
    click(burner.bBurn);
    EXPECT_FALSE(burner.bSaveISO->isVisible());
    ASSERT_EQ(fake.burns().size(), 1);
    EXPECT_EQ(fake.burns()[0].imageFile, image);
    EXPECT_EQ(memo(burner).constFirst(), u"CD Image wird gelesen"_s);
}

// The second dialog is built after a recorder was added and sees it at once, without being shown:
// the constructor already fills the list.
TEST_F(DiscBurnerWindowTest, WithoutRecorderTheDialogIsCreatedButReportsNone)
{
    TBurner burner;
    EXPECT_FALSE(burner.recorderPresent());
    fake.addRecorder(u"Brenner"_s);
    EXPECT_TRUE(TBurner().recorderPresent());
}

TEST_F(DiscBurnerWindowTest, SourceChoiceWithTheFreeDialog)
{
    fake.addRecorder(u"Brenner"_s);
    TBurner burner;
    burner.show();
    // "iso-Datei" without an image: the open dialog asks; cancelled, the source goes back to
    // "Ordner", whose browser asks for the folder.
    dialogs.cancelOpenFile().chooseFolder(folder);
    // One click uses up both queued answers, first the cancelled open dialog, then the folder.
    QTest::mouseClick(burner.RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(burner.RadioButton1->isChecked());
    EXPECT_EQ(burner.StaticText1->text(), folder);
    EXPECT_TRUE(burner.bSaveISO->isVisible());

    const QString image = dir.filePath(u"a.iso"_s);
    QFile(image).open(QIODevice::WriteOnly);
    dialogs.openFile(image);
    QTest::mouseClick(burner.RadioButton2, Qt::LeftButton);
    EXPECT_EQ(burner.StaticText2->text(), image);
    // With an image as source there is no folder to turn into an image, so the button disappears
    // again.
    EXPECT_FALSE(burner.bSaveISO->isVisible());
}

TEST_F(DiscBurnerWindowTest, FitsTheSmallestScreen)
{
    fake.addRecorder(u"Brenner"_s);
    auto burner = open();
    // Brings the window to its preferred size, so the limit of 1366 x 768 is checked against what
    // the layout asks for, window frame included.
    burner->adjustSize();
    EXPECT_LE(burner->frameGeometry().width(), 1366);
    EXPECT_LE(burner->frameGeometry().height(), 768);
}

} // namespace
} // namespace zelto::exchange
