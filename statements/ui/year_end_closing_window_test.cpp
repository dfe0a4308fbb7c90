// The closing dialog `TD_P1` with its capital-account choice `TD_C6` and distribution `TD_C7`,
// on clients opened with the shipped SKR04 chart; keys and clicks simulated.

#include "statements/ui/year_end_closing_dialog.h"

#include "platform/testing/modal_dialogs.h"
#include "statements/closing_test_fixture.h"
#include "statements/ui/capital_account_choice.h"
#include "statements/ui/menu_registration.h"
#include "statements/ui/result_distribution_dialog.h"

#include "accounts/ui/modal_window_test_support.h"

#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/test_seams.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace zelto::statements {
namespace {

bool rotUndFett(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red) && label->font().bold();
}
bool grau(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(Qt::gray) &&
           !label->font().bold();
}
bool normal(const QLabel *label)
{
    return !rotUndFett(label) && !grau(label);
}

QStringList betraege(const QTableWidget &grid)
{
    QStringList liste;
    for (int i = 0; i < grid.rowCount(); ++i)
        liste << grid.item(i, 2)->text();
    return liste;
}

// Types `text` into the amount cell of `zeile` and ends the edit with Enter.
void betragTippen(QTableWidget &grid, int zeile, const QString &text)
{
    grid.setCurrentCell(zeile, 2);
    grid.editItem(grid.item(zeile, 2));
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    accounts::fenstertest::pumpen();
}

class YearEndClosingWindowTest : public ClosingFixture {
protected:
    void TearDown() override
    {
        fenster.reset();
        ClosingFixture::TearDown();
    }
    void oeffnen()
    {
        journal();
        fenster = std::make_unique<TD_P1>(*module, *b1);
        fenster->show();
    }
    std::unique_ptr<TD_P1> fenster;
};

TEST_F(YearEndClosingWindowTest, MenuEntryProposesTheEndOfTheFiscalYear)
{
    mandant(einzelunternehmen, {1800});
    module->setwjstart(datum(u"01.07.2024"_s));
    journal();
    registerStatementMenus();
    QWidget hauptfenster;
    QString vorschlag;
    bool passt = false;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            vorschlag = w.findChild<QLineEdit *>(u"Edit1"_s)->text();
            passt =
                w.width() <= 1366 && w.height() <= 768 && w.windowTitle() == u"Jahresabschluss"_s;
            w.findChild<QPushButton *>(u"Button2"_s)->click();
        },
        u"TD_P1"_s, &hauptfenster);
    coreui::menuHandler(coreui::menu::Jahresabschluss1)(hauptfenster);
    EXPECT_EQ(vorschlag, u"30.06.2025"_s);
    EXPECT_TRUE(passt);
    EXPECT_EQ(module->getwjstart(), datum(u"01.07.2024"_s));
}

TEST_F(YearEndClosingWindowTest, CommasTypedBecomePointsAndDurchfuehrenFollowsTheDate)
{
    mandant(einzelunternehmen, {1800});
    oeffnen();
    fenster->Edit1->clear();
    QTest::keyClicks(fenster->Edit1, u"31,12,2024"_s);
    EXPECT_EQ(fenster->Edit1->text(), u"31.12.2024"_s);
    EXPECT_TRUE(fenster->Button1->isEnabled());
    QTest::keyClicks(fenster->Edit1, u"x"_s);
    EXPECT_FALSE(fenster->Button1->isEnabled());
    for (QLabel *label : {fenster->Label2, fenster->Label3, fenster->Label4, fenster->Label5})
        EXPECT_TRUE(label->isHidden());
}

TEST_F(YearEndClosingWindowTest, TomorrowAsksTodayDoesNot)
{
    mandant(einzelunternehmen, {1800});
    module->setwjstart(routines::sicheresdatum(routines::jahrvon(routines::heute()), 1, 1));
    oeffnen();
    fenster->Edit1->setText(routines::datumtext(routines::heute() + 1));
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Confirmation,
        u"Der Abschlusstermin liegt in der Zukunft. Soll der Abschluss trotzdem durchgeführt "
        u"werden?"_s,
        ui::Button::No);
    QTest::mouseClick(fenster->Button1, Qt::LeftButton);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(module->getwjstart(),
              routines::sicheresdatum(routines::jahrvon(routines::heute()), 1, 1));

    fenster->Edit1->setText(routines::datumtext(routines::heute()));
    QTest::mouseClick(fenster->Button1, Qt::LeftButton);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(fenster->result(), QDialog::Accepted);
    EXPECT_EQ(module->getwjstart(), routines::heute() + 1);
}

// Records the progress labels as the closing reports phase 2.
class BeobachteterAbschluss : public TD_P1 {
public:
    using TD_P1::TD_P1;
    void fortschritt(int phase) override
    {
        TD_P1::fortschritt(phase);
        if (phase == 2)
            nachPhase2 = {normal(Label2), normal(Label3),      rotUndFett(Label4),
                          grau(Label5),   Label5->isVisible(), !Button2->isEnabled()};
    }
    QList<bool> nachPhase2;
};

TEST_F(YearEndClosingWindowTest, ProgressMarksTheStepInProgress)
{
    mandant(einzelunternehmen, {1800, 2010, 4400});
    module->setwjstart(datum(u"01.01.2024"_s));
    buchungen(u"15.05.2024 1800 4400 1000,00"_s);
    journal();
    BeobachteterAbschluss dialog(*module, *b1);
    dialog.show();
    dialog.Edit1->setText(u"31.12.2024"_s);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_EQ(dialog.nachPhase2, QList<bool>({true, true, true, true, true, true}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(module->getwjstart(), datum(u"01.01.2025"_s));
}

TEST_F(YearEndClosingWindowTest, RefusedDateLeavesTheDialogOpen)
{
    mandant(einzelunternehmen, {1800});
    module->setwjstart(datum(u"01.01.2024"_s));
    oeffnen();
    fenster->Edit1->setText(u"31.12.2023"_s);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Der Abschlusstermin 31.12.2023 liegt vor dem Beginn des offenen Wirtschaftsjahres "
        u"(01.01.2024). Der Jahresabschluss wird nicht durchgeführt."_s);
    QTest::mouseClick(fenster->Button1, Qt::LeftButton);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->Button2->isEnabled());
    EXPECT_TRUE(fenster->Label2->isHidden());
}

TEST_F(YearEndClosingWindowTest, PartnerSplitsTheProfitInTheDistributionDialog)
{
    kommanditgesellschaft2024();
    oeffnen();
    fenster->Edit1->setText(u"31.12.2024"_s);
    QStringList geoeffnet, nach4000, nach3000;
    QString frage;
    bool passt = false;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &c7 = static_cast<TD_C7 &>(w);
            passt = w.width() <= 1366 && w.height() <= 768;
            frage = c7.Label1->text();
            geoeffnet = betraege(*c7.HG);
            betragTippen(*c7.HG, 0, u"4000"_s);
            nach4000 = betraege(*c7.HG);
            betragTippen(*c7.HG, 1, u"3000"_s);
            nach3000 = betraege(*c7.HG);
            QTest::mouseClick(c7.Button1, Qt::LeftButton);
        },
        u"TD_C7"_s, fenster.get());
    QTest::mouseClick(fenster->Button1, Qt::LeftButton);

    EXPECT_TRUE(passt);
    EXPECT_TRUE(frage.startsWith(u"Über welche Kapitalkonten soll der Gewinn (10.000,00 "_s));
    EXPECT_EQ(geoeffnet, QStringList({u"10000,00"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_EQ(nach4000, QStringList({u"4000,00"_s, u"0,00"_s, u"6000,00"_s}));
    EXPECT_EQ(nach3000, QStringList({u"1000,00"_s, u"3000,00"_s, u"6000,00"_s}));
    EXPECT_EQ(
        zeilen(u"SELECT Soll, Haben, Bruttobetrag FROM J WHERE Beleg = '2024_2'"
               u" ORDER BY Zaehler"_s),
        QStringList({u"9999|2000|1000.00"_s, u"9999|2050|3000.00"_s, u"9999|2070|6000.00"_s}));
    EXPECT_EQ(fenster->result(), QDialog::Accepted);
}

TEST_F(YearEndClosingWindowTest, TooMuchIsCappedAndZeroRowsAreNotBooked)
{
    kommanditgesellschaft2024();
    oeffnen();
    fenster->Edit1->setText(u"31.12.2024"_s);
    QStringList nach12000;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &c7 = static_cast<TD_C7 &>(w);
            betragTippen(*c7.HG, 0, u"12000"_s);
            nach12000 = betraege(*c7.HG);
            QTest::keyClick(c7.HG, Qt::Key_Return);
            c7.Button1->click();
        },
        u"TD_C7"_s, fenster.get());
    QTest::mouseClick(fenster->Button1, Qt::LeftButton);
    EXPECT_EQ(nach12000, QStringList({u"10000,00"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_EQ(zeilen(u"SELECT Soll, Haben, Bruttobetrag FROM J WHERE Beleg = '2024_2'"_s),
              QStringList({u"9999|2000|10000.00"_s}));
}

TEST_F(YearEndClosingWindowTest, CancellingTheDistributionBooksNothing)
{
    kommanditgesellschaft2024();
    oeffnen();
    const QStringList vorher = buecher();
    fenster->Edit1->setText(u"31.12.2024"_s);
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) { static_cast<TD_C7 &>(w).Button2->click(); }, u"TD_C7"_s, fenster.get());
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Der Jahresabschluss wurde abgebrochen; es wurde nichts gebucht."_s);
    QTest::mouseClick(fenster->Button1, Qt::LeftButton);
    EXPECT_EQ(buecher(), vorher);
    EXPECT_FALSE(b1->jainprocess);
    EXPECT_TRUE(fenster->isVisible());
}

class CapitalAccountChoiceTest : public ClosingFixture {
protected:
    // Two capital accounts of group 22 for the private account 2100 of a cash-basis client.
    void zweiKapitalkonten()
    {
        mandant(einzelunternehmen, {1800, 2000, 2010, 2100}, true);
        konto(2000, u"Abp = 22, Pbp = 22"_s);
        konto(2010, u"Abp = 22, Pbp = 22"_s);
    }
    std::unique_ptr<TD_C6> wahl()
    {
        auto c6 = std::make_unique<TD_C6>(*module);
        c6->art = 0;
        c6->kto_abzurechnen = 2100;
        return c6;
    }
};

TEST_F(CapitalAccountChoiceTest, OkWithoutAClickTakesTheFirst)
{
    zweiKapitalkonten();
    auto c6 = wahl();
    EXPECT_EQ(c6->setstartwerte(), 0);
    c6->show();
    EXPECT_LE(c6->width(), 1366);
    EXPECT_LE(c6->height(), 768);
    EXPECT_EQ(c6->HG->rowCount(), 2);
    EXPECT_EQ(c6->Label1->text(), u"Über welches Kapitalkonto soll das Konto Nr. 2100 ("_s +
                                      module->getbezeichnung(2100, 0) + u") abgerechnet werden?"_s);
    QTest::mouseClick(c6->Button1, Qt::LeftButton);
    EXPECT_EQ(c6->abzurechnen_ueber, 2000);
    EXPECT_EQ(c6->result(), QDialog::Accepted);
}

TEST_F(CapitalAccountChoiceTest, AClickOnTheSecondTakesTheSecond)
{
    zweiKapitalkonten();
    auto c6 = wahl();
    c6->setstartwerte();
    c6->show();
    const QRect zelle = c6->HG->visualItemRect(c6->HG->item(1, 1));
    QTest::mouseClick(c6->HG->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseClick(c6->Button1, Qt::LeftButton);
    EXPECT_EQ(c6->abzurechnen_ueber, 2010);
}

TEST_F(CapitalAccountChoiceTest, WithoutCandidateTheAccountWindowIsAskedWithTheStandardGroup)
{
    mandant(einzelunternehmen, {1800, 2100}, true);
    CapitalAccountMaintenance pflege(*module);
    pflege.neueNummer = 2011;
    auto c6 = wahl();
    EXPECT_EQ(c6->setstartwerte(), 2011);
    EXPECT_EQ(c6->abzurechnen_ueber, 2011);
    EXPECT_EQ(pflege.anfragen, QStringList({u"22||Kapitalkonto Unternehmer"_s}));
}

} // namespace
} // namespace zelto::statements
