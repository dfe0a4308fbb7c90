#include "shell/ui/fiscal_year_dialog.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/settings_menus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString datumsfehler = u"\"31.02.2025\" ist kein gültiges Datum. Verwenden Sie das unter "
                             u"Windows (Ländereinstellungen) festgelegte Datumsformat!"_s;

class FiscalYearTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        registerSettingsMenus();
        module->setwjstart(routines::sicheresdatum(2024, 1, 1));
        module->setgtstart(routines::sicheresdatum(2010, 4, 1));
    }
    // "Wirtschaftsjahr etc....": `tun` acts on the dialog while it is shown.
    void oeffnen(const std::function<void(TD_H10 &)> &tun)
    {
        zelto::testing::erwarteModalen<TD_H10>([&tun](TD_H10 &dialog) { tun(dialog); });
        QWidget hauptfenster;
        coreui::menuHandler(coreui::menu::Wirtschaftsjahr1)(hauptfenster);
    }
    static QComboBox *liste(TD_H10 &d, int n)
    {
        return d.findChild<QComboBox *>(u"ComboBox%1"_s.arg(n));
    }
    int gespeichert(int art)
    {
        return module->books()
            .selectValue(u"SELECT ab FROM emd WHERE art = ?"_s, QVariantList{art})
            .toInt();
    }
};

TEST_F(FiscalYearTest, ShowsTheClientAndStoresALegalFormAtOnce)
{
    module->setgsform(300);
    oeffnen([this](TD_H10 &d) {
        EXPECT_EQ(d.wjstart()->text(), u"01.01.2024"_s);
        EXPECT_EQ(d.gtstart()->text(), u"01.04.2010"_s);
        EXPECT_EQ(liste(d, 1)->currentText(), u"Deutschland"_s);
        EXPECT_EQ(liste(d, 2)->currentText(), u"SKR 04"_s);
        EXPECT_EQ(liste(d, 3)->currentText(),
                  u"300 Gesellschaft mit beschränkter Haftung (GmbH)"_s);
        EXPECT_EQ(liste(d, 4)->currentText(), u"Betriebsvermögensvergleich (GuV)"_s);
        for (int n : {1, 2, 4})
            EXPECT_FALSE(liste(d, n)->isEnabled()) << n;
        liste(d, 3)->setCurrentIndex(liste(d, 3)->findText(u"210 Kommanditgesellschaft (KG)"_s));
        EXPECT_EQ(module->getgsform(), 210);
        d.close();
    });
    EXPECT_EQ(module->getgsform(), 210);
    EXPECT_EQ(module->books().selectValue(u"SELECT texta FROM emd WHERE art = 5"_s).toString(),
              u"210"_s);
}

TEST_F(FiscalYearTest, TheLegalFormsInTheirOrderAndAsTheyWereAlwaysNamed)
{
    const QList<int> codes{100, 101, 102, 103, 104, 111, 112, 113, 114, 115, 200, 201,
                           202, 210, 211, 212, 213, 220, 230, 240, 250, 260, 300, 301,
                           302, 303, 310, 320, 321, 322, 323, 340, 350, 360, 400};
    const QStringList einige{
        u"104 Sonstiges/ ausländisches Einzelunternehmen (Bilanz)"_s,
        u"115 Selbstständig (EÜR)"_s,
        u"200 Offene Handesgesellschaft (OHG)"_s,
        u"211 GmbH & Co. KG"_s,
        u"321 Andere Erwerbs- oder Wirtschaftgenossenschaft (EWG)"_s,
        u"400 Eingetragener Verein"_s,
    };
    oeffnen([&](TD_H10 &d) {
        QList<int> gezeigt;
        QStringList eintraege;
        for (int i = 0; i < liste(d, 3)->count(); ++i) {
            eintraege << liste(d, 3)->itemText(i);
            gezeigt << eintraege.constLast().left(3).toInt();
            EXPECT_EQ(eintraege.constLast().at(3), u' ') << eintraege.constLast().toStdString();
        }
        EXPECT_EQ(gezeigt, codes);
        for (const QString &eintrag : einige)
            EXPECT_TRUE(eintraege.contains(eintrag)) << eintrag.toStdString();
        d.close();
    });
}

TEST_F(FiscalYearTest, AnUnknownLegalFormLeavesTheListWithoutAChoice)
{
    module->setgsform(105);
    oeffnen([](TD_H10 &d) {
        EXPECT_EQ(liste(d, 3)->currentIndex(), -1);
        d.close();
    });
    EXPECT_EQ(module->getgsform(), 105);
}

TEST_F(FiscalYearTest, ADateThatIsNoneIsReportedAndNothingIsStored)
{
    const int vorher = gespeichert(122);
    zelto::testing::scriptedDialogs()
        .expectMessage(ui::MessageKind::Error, datumsfehler)
        .expectMessage(ui::MessageKind::Error,
                       u"\"\" ist kein gültiges Datum. Verwenden Sie das unter Windows "
                       u"(Ländereinstellungen) festgelegte Datumsformat!"_s);
    oeffnen([this, vorher](TD_H10 &d) {
        d.wjstart()->clear();
        QTest::keyClicks(d.wjstart(), u"31,02,2025"_s);
        EXPECT_EQ(d.wjstart()->text(), u"31.02.2025"_s);
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.wjstart());
        EXPECT_EQ(gespeichert(122), vorher);
        d.gtstart()->clear();
        d.wjstart()->setText(u"1.7.2025"_s);
        d.findChild<QPushButton *>(u"BitBtn1"_s)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(gespeichert(122), vorher);
        d.gtstart()->setText(u"01.07.2025"_s);
        d.findChild<QPushButton *>(u"BitBtn1"_s)->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(gespeichert(122), routines::sicheresdatum(2025, 7, 1));
    EXPECT_EQ(module->getwjstart(), routines::sicheresdatum(2025, 7, 1));
    EXPECT_EQ(module->getgtstart(), routines::sicheresdatum(2025, 7, 1));
}

TEST_F(FiscalYearTest, CancelLeavesTheDatesAndTheDialogFitsALaptopScreen)
{
    oeffnen([](TD_H10 &d) {
        d.move(0, 0);
        EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(d.frameGeometry()));
        d.wjstart()->setText(u"01.01.2030"_s);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(module->getwjstart(), routines::sicheresdatum(2024, 1, 1));
}

} // namespace
} // namespace zelto::shell
