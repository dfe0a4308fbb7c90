/*
 * Checks the signature medium dialog through its widgets, with a small file in a temporary folder
 * standing for the certificate. Some tests show the dialog and look at the fields after clicks and
 * typing. Others call `signaturmedium`, which blocks in a modal loop, and therefore schedule their
 * clicks beforehand with a timer.
 */
#include "vat/elster/ui/signature_medium_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelto::elsterui {
namespace {

using namespace Qt::Literals::StringLiterals;

class SignatureMediumDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zertifikat = ordner.filePath(u"zert.pfx"_s);
        QFile f(zertifikat);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content does not matter, as OK depends only on the file's existence. The file is
        // closed when `f` goes out of scope.
        f.write("pfx");
    }

    static void klicken(QListWidget *liste, int zeile)
    {
        // A real click is needed because the dialog listens to `itemClicked`, which
        // `setCurrentRow` does not emit. The item's rectangle is in viewport coordinates, so the
        // click goes to the viewport and not to the list itself.
        const QRect r = liste->visualItemRect(liste->item(zeile));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    }

    QTemporaryDir ordner;
    QString zertifikat;
    TXMLsignieren dialog;
};

TEST_F(SignatureMediumDialogTest, OpensOnASoftTokenWithEmptyFields)
{
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"Authentifizieren"_s);
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0);
    EXPECT_EQ(dialog.ListBox1->item(0)->text(), u"Softtoken (*.pfx-Datei)"_s);
    EXPECT_EQ(dialog.ListBox1->item(1)->text(), u"Stick oder Signaturkarte"_s);
    // The constructor selects row 0 without `setZeile`, the only place that writes the label.
    EXPECT_EQ(dialog.LabelDatei->text(), QString());
    EXPECT_EQ(dialog.devicetype, elster::softtoken);
    EXPECT_TRUE(dialog.CheckBox1->isChecked());
    EXPECT_FALSE(dialog.CheckBox2->isChecked());
    EXPECT_FALSE(dialog.BitBtnOK->isEnabled());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The PIN shows a star for every character.
    QTest::keyClicks(dialog.Edit2, u"4711"_s);
    EXPECT_EQ(dialog.Edit2->displayText(), u"****"_s);
    // It fits a small screen.
    EXPECT_LE(dialog.width(), 1366);
    EXPECT_LE(dialog.height(), 768);
}

TEST_F(SignatureMediumDialogTest, OkOnlyForAnExistingFile)
{
    dialog.show();
    QTest::keyClicks(dialog.Edit1, ordner.filePath(u"fehlt.pfx"_s));
    EXPECT_FALSE(dialog.BitBtnOK->isEnabled());
    dialog.Edit1->clear();
    // OK is checked anew after every letter; the folder's own path on the way does not count as a
    // file, only the complete name does.
    QTest::keyClicks(dialog.Edit1, zertifikat);
    EXPECT_TRUE(dialog.BitBtnOK->isEnabled());
    // Deleted meanwhile: the next change of a field disables OK.
    QFile::remove(zertifikat);
    // Removing a file sends no signal to the dialog, so it takes a keystroke, here in the PIN
    // field, to run the check again.
    QTest::keyClicks(dialog.Edit2, u"1"_s);
    EXPECT_FALSE(dialog.BitBtnOK->isEnabled());
}

TEST_F(SignatureMediumDialogTest, TheListChoosesTheMediumAndItsFiles)
{
    QStringList filter;
    // Replaces the modal file dialog, records the filter it was asked for and returns the same
    // file for both rows.
    dialog.dateiWaehlen = [&](const QString &f, const QString &) {
        filter << f;
        return zertifikat;
    };
    // The list must be laid out before `klicken` can find its rows.
    dialog.show();
    klicken(dialog.ListBox1, 1);
    EXPECT_EQ(dialog.devicetype, elster::stickOderKarte);
    EXPECT_EQ(dialog.LabelDatei->text(), u"Treiberdatei (*.so) für das Signaturmedium"_s);
    QTest::mouseClick(dialog.ButtonDurchsuchen, Qt::LeftButton);
    klicken(dialog.ListBox1, 0);
    EXPECT_EQ(dialog.devicetype, elster::softtoken);
    EXPECT_EQ(dialog.LabelDatei->text(), u"Zertifikatsdatei (*.pfx)"_s);
    QTest::mouseClick(dialog.ButtonDurchsuchen, Qt::LeftButton);
    EXPECT_EQ(filter, (QStringList{u"so-Datei (*.so)"_s, u"pfx-Datei (*.pfx)"_s}));
    EXPECT_EQ(dialog.Edit1->text(), zertifikat);
    EXPECT_TRUE(dialog.BitBtnOK->isEnabled());
}

TEST_F(SignatureMediumDialogTest, TheStoredMediumIsShownAndReturned)
{
    // A stick stored: the row, the medium type and the label follow it.
    const elster::Signaturmedium vorgabe{
        elster::stickOderKarte, 0, zertifikat, u"1234"_s, false, true};
    // Runs once the modal loop has started, when the stored entries are already in the fields. The
    // click on OK at its end is what lets `signaturmedium` return.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.ListBox1->currentRow(), 1);
        EXPECT_EQ(dialog.devicetype, elster::stickOderKarte);
        EXPECT_EQ(dialog.LabelDatei->text(), u"Treiberdatei (*.so) für das Signaturmedium"_s);
        // Both boxes are the reverse of their initial state, so the values can only come from
        // `vorgabe`.
        EXPECT_FALSE(dialog.CheckBox1->isChecked());
        EXPECT_TRUE(dialog.CheckBox2->isChecked());
        EXPECT_EQ(dialog.startordner, ordner.path());
        QTest::mouseClick(dialog.BitBtnOK, Qt::LeftButton);
    });
    const std::optional<elster::Signaturmedium> medium = dialog.signaturmedium(vorgabe);
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->devicetype, elster::stickOderKarte);
    EXPECT_EQ(medium->dateiname, zertifikat);
    EXPECT_EQ(medium->passwort, u"1234"_s);
    EXPECT_FALSE(medium->angabenSpeichern);
    EXPECT_TRUE(medium->pinSpeichern);
    EXPECT_EQ(dialog.dateiname, zertifikat);
}

TEST_F(SignatureMediumDialogTest, AbbruchAnswersNothing)
{
    QTimer::singleShot(0, [&] { QTest::mouseClick(dialog.BitBtnAbbruch, Qt::LeftButton); });
    // The file exists and OK would be enabled, yet cancelling returns no medium.
    EXPECT_FALSE(dialog.signaturmedium({elster::softtoken, 0, zertifikat, {}, true, false}));
    QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(dialog.signaturmedium({}));
}

} // namespace
} // namespace zelto::elsterui
