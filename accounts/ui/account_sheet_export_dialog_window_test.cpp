/*
 * Runs the export dialog from the account sheet window as a user would and checks what it leaves
 * behind: the files in the target folder, the save questions asked and the folder stored under
 * 22001. The fixture books the accounts; a test then scripts the answer to the save question and
 * calls exportieren(), in which the dialog opens and ends, so the script has to be in place before
 * that call. A result of true means the dialog stayed open after a cancelled or failed export,
 * false that it closed.
 */
#include "accounts/ui/account_dialogs_test_support.h"
#include "accounts/ui/account_sheet_export_dialog.h"
#include "platform/testing/test_seams.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class AccountSheetExportDialogTest : public AccountDialogsTest {
protected:
    void SetUp() override
    {
        AccountDialogsTest::SetUp();
        // Folders are remembered per user.
        module->setNachUserSpeichern(true);
        // Three accounts booked in May: 1000, 4000 and 8400.
        ohneSteuer(tag(2025, 5, 2), 1000, 8400, 50, u"Bareinnahme"_s);
        // Account 1000 takes part in both bookings, so two bookings give three sheets to export.
        ohneSteuer(tag(2025, 5, 3), 4000, 1000, 20, u"Gebühr"_s);
        refresh();
    }

    // "Export" on the sheet of 1000, "alle" chosen, "Dateien Schreiben" pressed; whether the
    // dialog was still open afterwards.
    bool exportieren()
    {
        bool offen = false;
        TD_K1 &k1 = zeigen(1000);
        const bool gezeigt = imDialog<TD_K5>(k1, u"Button8"_s, [&](TD_K5 &d) {
            EXPECT_EQ(d.windowTitle(), u"Kontoblätter exportieren"_s);
            EXPECT_EQ(d.konto, 1000);
            EXPECT_EQ(kind<QLineEdit>(d, u"Edit1"_s).text(), u"01.05.2025"_s);
            EXPECT_EQ(kind<QComboBox>(d, u"ComboBox2"_s).currentText(), u"TAB"_s);
            passtAufLaptop(d);
            kind<QComboBox>(d, u"ComboBox1"_s).setEditText(u"alle"_s);
            QTest::mouseClick(&kind<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
            // Read inside the callback because the dialog is a local variable of
            // kontoblattExportieren() and is gone once imDialog returns.
            offen = d.isVisible();
        });
        // If the dialog never opened, offen would still be false and look like a finished export;
        // this check tells the two apart.
        EXPECT_TRUE(gezeigt);
        return offen;
    }

    QStringList dateienIn(const QString &ordner) const
    {
        // Hidden files are listed too, so a leftover with a leading dot would fail the comparison.
        // Subfolders are left out, and a folder that does not exist gives an empty list.
        return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QStringList fragen() const
    {
        // One string for each save question, its parts joined by bars, so that section(u'|', 1, 1)
        // picks out the folder. Questions from earlier runs within the same test stay in the list.
        QStringList result;
        for (const auto &shown : zelto::testing::scriptedDialogs().shown()) {
            if (shown.type == ui::ScriptedDialogs::DialogType::SaveFile)
                result << shown.file.title + u'|' + shown.file.folder + u'|' + shown.file.fileName +
                              u'|' + shown.file.defaultSuffix + u'|' + shown.file.filter;
        }
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(AccountSheetExportDialogTest, AlleAsksOnceAndWritesEveryFileIntoThatFolder)
{
    // The test creates neither of the two levels, so the files expected below also require that
    // the folder comes into being.
    const QString ordner = dir.filePath(u"export/mai"_s);
    zelto::testing::scriptedDialogs().chooseFile(ordner + u"/1000.ktoblatt"_s);
    EXPECT_FALSE(exportieren());
    EXPECT_EQ(dateienIn(ordner),
              (QStringList{u"1000.ktoblatt"_s, u"4000.ktoblatt"_s, u"8400.ktoblatt"_s}));
    // Three files but a single question; its folder part, between the first two bars, is empty
    // because no folder has been stored yet.
    EXPECT_EQ(fragen(), QStringList{u"Kontoblattdatei||1000.ktoblatt|ktoblatt|ZELTO "
                                    u"Kontoblattdatei (*.ktoblatt)"_s});
    EXPECT_EQ(module->getstoredpath(22001, false), ordner);

    // The next run starts in that folder.
    zelto::testing::scriptedDialogs().chooseFile(dir.filePath(u"1000.ktoblatt"_s));
    EXPECT_FALSE(exportieren());
    // Index 1 is the question of the second run. value() gives an empty string when there is none,
    // so the comparison fails instead of reading past the list.
    EXPECT_EQ(fragen().value(1).section(u'|', 1, 1), ordner);
    EXPECT_EQ(dateienIn(dir.path()),
              (QStringList{u"1000.ktoblatt"_s, u"4000.ktoblatt"_s, u"8400.ktoblatt"_s}));
}

TEST_F(AccountSheetExportDialogTest, CancellingTheFileQuestionWritesNothingAndKeepsTheDialog)
{
    zelto::testing::scriptedDialogs().cancelFile();
    EXPECT_TRUE(exportieren());
    EXPECT_EQ(fragen().size(), 1);
    EXPECT_EQ(module->getstoredpath(22001, false), QString());
    EXPECT_TRUE(dateienIn(dir.path()).isEmpty());
}

TEST_F(AccountSheetExportDialogTest, AReadOnlyFolderIsReportedAndKeepsTheDialog)
{
    const QString ordner = dir.filePath(u"schreibgeschuetzt"_s);
    const SchreibgeschuetzterOrdner schutz(ordner);
    // ASSERT ends the test here: in a writable folder the export would succeed and the expected
    // error would never come.
    ASSERT_TRUE(schutz.schreibgeschuetzt());
    const QString datei = ordner + u"/1000.ktoblatt"_s;
    zelto::testing::scriptedDialogs().chooseFile(datei).expectMessage(
        ui::MessageKind::Error,
        u"Die Datei \""_s + datei +
            u"\" konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner beschreibbar ist und "
            u"ob auf dem Datenträger genug Platz frei ist."_s);
    EXPECT_TRUE(exportieren());
    EXPECT_TRUE(dateienIn(ordner).isEmpty());
}

} // namespace
} // namespace zelto::accounts
