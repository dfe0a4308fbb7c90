// The four VAT query dialogs: names, captions, opening state, digit keys, and the answers the
// program's seam reads from them.
#include "core/datamodule/test_client.h"
#include "core/ui/eu_acquisition_dialog.h"
#include "core/ui/qt_vat_queries.h"
#include "core/ui/radio_group.h"
#include "core/ui/reverse_charge_purchase_dialog.h"
#include "core/ui/tax_free_domestic_sale_dialog.h"
#include "core/ui/tax_free_eu_sale_dialog.h"
#include "platform/testing/modal_dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <functional>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks what each query dialog inherits from the shared frame. The trace carries the object name,
// so a failure tells which dialog it came from.
void expectFrame(VatQueryDialog &dialog, const QString &name, const QString &caption)
{
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(dialog.objectName(), name);
    EXPECT_EQ(dialog.windowTitle(), caption);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(dialog.findChild<QFrame *>(u"Bevel1"_s), dialog.Bevel1);
    EXPECT_EQ(dialog.findChild<QPushButton *>(u"BitBtn1"_s), dialog.BitBtn1);
    EXPECT_EQ(dialog.BitBtn1->text(), u"OK"_s);
    EXPECT_EQ(dialog.size(), dialog.Bevel1->size());
}

// Runs `act` on the modal dialog once it is shown.
void whenShown(const std::function<void(QWidget &)> &act)
{
    // The action is captured by value because it runs only when the dialog appears, after this
    // function has returned and the caller's temporary is gone.
    zelto::testing::erwarteModalen<QWidget>([act](QWidget &dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        act(dialog);
    });
}

// Rates go in as fractions and come out as percent text with a decimal comma: 0.055 becomes "5,5"
// and 0.19 becomes "19", without trailing zeros. Both rate fields open with the same value.
TEST(VatQueryDialogsTest, AcquisitionOpensWithTheStandardRateAndDeduction)
{
    TD_C2 dialog(0.055);
    expectFrame(dialog, u"D_C2"_s, u"Nachfrage zum innergemeinschaftlichen Erwerb"_s);
    EXPECT_EQ(dialog.RadioButton1->text(),
              u"Umsatzsteuer auf diesen innergemeinschaftlichen Erwerb:"_s);
    EXPECT_EQ(dialog.RadioButton2->text(),
              u"Umsatzsteuer für diese sonstige Leistung eines EU Untern."_s);
    EXPECT_EQ(dialog.CheckBox2->text(), u"Es handelt sich um ein innergem. Dreiecksgeschäft"_s);
    const datamodule::ErwerbAntwort a = dialog.antwort();
    EXPECT_EQ(a.option, 0);
    EXPECT_EQ(a.satzErwerb, u"5,5"_s);
    EXPECT_EQ(a.satzLeistung, u"5,5"_s);
    EXPECT_TRUE(a.vorsteuerErwerb);
    EXPECT_FALSE(a.dreiecksgeschaeft);
    EXPECT_TRUE(a.vorsteuerLeistung);
    EXPECT_EQ(TD_C2(0.19).Edit1->text(), u"19"_s);
}

TEST(VatQueryDialogsTest, ReverseChargeOpensOnTheAnswerThatChangesNoTax)
{
    TD_C10 dialog(0.19);
    expectFrame(dialog, u"D_C10"_s, u"Nachfrage zu einem Erwerb"_s);
    EXPECT_EQ(dialog.RadioGroup2->title(),
              u"Handelt es sich bei dem Erwerb/ der empfangenen Leistung um"_s);
    EXPECT_EQ(dialog.RadioGroup2->button(2)->text(),
              u"einen sonstigen Erwerb ohne Vorsteuerabzug"_s);
    EXPECT_EQ(dialog.RadioGroup1->button(1)->text(), u"§ 13b, Absatz 2, Nr.2 u. 3 "_s);
    EXPECT_EQ(dialog.CheckBox1->text(),
              u"Für den Erwerb/ die sonstige Leistung wird  Vorsteuer abgezogen"_s);
    EXPECT_EQ(dialog.BitBtn2->text(), u"Abbrechen"_s);
    const datamodule::Erwerb13bAntwort a = dialog.antwort();
    // Index 2 is the answer without input-tax deduction. The check box is nevertheless set, so
    // vorsteuer alone does not tell whether this answer deducts tax.
    EXPECT_EQ(a.art, 2);
    EXPECT_EQ(a.satz, u"19"_s);
    EXPECT_EQ(a.absatz, 2);
    EXPECT_TRUE(a.vorsteuer);
    EXPECT_FALSE(a.abgebrochen);
}

// Enter takes the preset answer; "Abbrechen" and Esc give a cancelled answer.
TEST(VatQueryDialogsTest, ReverseChargeAnswersByEnterCancelAndEscape)
{
    const struct {
        const char *name;
        std::function<void(TD_C10 &)> taste;
        bool abgebrochen;
    } cases[] = {
        {"Enter", [](TD_C10 &d) { QTest::keyClick(&d, Qt::Key_Return); }, false},
        {"Abbrechen", [](TD_C10 &d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); }, true},
        {"Esc", [](TD_C10 &d) { QTest::keyClick(&d, Qt::Key_Escape); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TD_C10 dialog(0.19);
        // exec() blocks, so the key or click is queued beforehand and delivered once the dialog's
        // event loop runs. The captured references stay valid because exec() returns within the
        // same pass.
        QTimer::singleShot(0, &dialog, [&] { c.taste(dialog); });
        dialog.exec();
        EXPECT_EQ(dialog.antwort().abgebrochen, c.abgebrochen);
        // The chosen kind is still 2 after a cancel, so a caller must look at abgebrochen before
        // using the other fields.
        EXPECT_EQ(dialog.antwort().art, 2);
    }
}

TEST(VatQueryDialogsTest, DigitKeysChooseTheFirstAnswersWhereverTheFocusIs)
{
    TD_C4 c4;
    expectFrame(c4, u"D_C4"_s, u"Nachfrage zu einem steuerfreien Umsatz"_s);
    EXPECT_EQ(c4.RadioGroup1->title(), u"Grundlage dieser Buchung sind"_s);
    EXPECT_EQ(c4.RadioGroup1->count(), 12);
    TD_C5 c5;
    expectFrame(c5, u"D_C5"_s, u"Nachfrage zu einem steuerfreien Umsatz"_s);
    EXPECT_EQ(c5.RadioGroup1->title(), u"Grundlage dieser Buchung ist"_s);
    EXPECT_EQ(c5.RadioGroup1->count(), 7);

    const struct {
        VatQueryDialog *dialog;
        RadioGroup *group;
        std::function<int()> antwort;
        // The highest digit that has a key, which for TD_C4 is lower than its number of answers.
        int digits;
    } cases[] = {{&c4, c4.RadioGroup1, [&] { return c4.antwort(); }, 6},
                 {&c5, c5.RadioGroup1, [&] { return c5.antwort(); }, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog->objectName().toStdString());
        EXPECT_EQ(c.antwort(), 0);
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        // The focus is put on the OK button to show that the digit reaches the radio group from
        // there too.
        c.dialog->BitBtn1->setFocus();
        QTest::keyClick(c.dialog->BitBtn1, Qt::Key_3);
        EXPECT_EQ(c.antwort(), 2);
        // For TD_C4 this sends "6" and expects index 5; for TD_C5 it sends "7" and expects index
        // 6. The key goes to a radio button this time, the other place where the focus can be.
        QTest::keyClick(c.group->button(2), char('0' + c.digits));
        EXPECT_EQ(c.antwort(), c.digits - 1);
        // A digit beyond the keyed answers changes nothing.
        QTest::keyClick(c.group->button(2), char('0' + c.digits + 1));
        EXPECT_EQ(c.antwort(), c.digits - 1);
        c.dialog->close();
    }
}

// Needs an open client, because the window colour comes from the client's user settings.
class VatQueryColourTest : public datamodule::OpenClientTest {};

TEST_F(VatQueryColourTest, TaxFreeSaleQueryTakesTheClientsWindowColourWhenShown)
{
    // Must be written before show(), which is when the dialog reads it. 255 is 0x0000FF, and red
    // is the lowest byte, hence QColor(255, 0, 0).
    module->writeUserSetting(128, u"255"_s, std::nullopt, u"Fensterfarbe"_s);
    TD_C4 dialog;
    dialog.show();
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST(VatQueryDialogsTest, TheSeamReadsTheAnswersHoweverTheDialogCloses)
{
    QtVatQueries queries;
    // Each action is registered before the query that opens the dialog, because the query does not
    // return until the dialog is closed.
    whenShown([](QWidget &dialog) {
        QTest::keyClick(&dialog, Qt::Key_5);
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
    });
    // Key "5" selects index 4.
    EXPECT_EQ(queries.steuerfreierUmsatz(), 4);

    whenShown([](QWidget &dialog) {
        QTest::keyClick(&dialog, Qt::Key_7);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // Escape closes this dialog without cancelling: the index chosen with "7" is still returned.
    EXPECT_EQ(queries.steuerfreieEuLieferung(), 6);

    whenShown([](QWidget &dialog) {
        dialog.findChild<QRadioButton *>(u"RadioButton2"_s)->setChecked(true);
        auto *edit = dialog.findChild<QLineEdit *>(u"Edit2"_s);
        // The field opens with "19", so it is emptied first; otherwise the typed text would be
        // added to it.
        edit->clear();
        QTest::keyClicks(edit, u"7,5"_s);
        dialog.findChild<QCheckBox *>(u"CheckBox3"_s)->setChecked(false);
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
    });
    const datamodule::ErwerbAntwort erwerb = queries.innergemeinschaftlicherErwerb(0.19);
    EXPECT_EQ(erwerb.option, 1);
    // Only the second rate was edited. The first keeps the standard rate, which shows that the two
    // fields are read separately.
    EXPECT_EQ(erwerb.satzErwerb, u"19"_s);
    EXPECT_EQ(erwerb.satzLeistung, u"7,5"_s);
    EXPECT_FALSE(erwerb.vorsteuerLeistung);

    whenShown([](QWidget &dialog) {
        // Clears the paragraph group, so that the case of no choice reaches the caller as -1.
        dialog.findChild<RadioGroup *>(u"RadioGroup1"_s)->setItemIndex(-1);
        dialog.close();
    });
    const datamodule::Erwerb13bAntwort erwerb13b = queries.erwerb13b(0.19);
    EXPECT_EQ(erwerb13b.art, 2);
    // Closing the window is neither a click on "Abbrechen" nor the Escape key, so the answer
    // counts as given, unlike in the cancel cases above.
    EXPECT_FALSE(erwerb13b.abgebrochen);
    EXPECT_EQ(erwerb13b.absatz, -1);
}

// The question asked while a row is typed belongs to the window of the row: it shows over it,
// and after Enter the window is active again for the keys that follow.
TEST(VatQueryDialogsTest, TheQuestionHandsTheKeysBackToTheWindowOfTheRow)
{
    QWidget fenster;
    fenster.show();
    fenster.activateWindow();
    // The window has to be really active before the question is asked; without that the last check
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QtVatQueries queries;
    QWidget *eltern = nullptr;
    whenShown([&eltern](QWidget &dialog) {
        // The parent is noted while the dialog exists and later compared by address only. The
        // query gets no window as an argument, so the parent must have been found by the seam
        // itself.
        eltern = dialog.parentWidget();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(queries.erwerb13b(0.19).art, 2);
    EXPECT_EQ(eltern, &fenster);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
}

} // namespace
} // namespace zelto::coreui
