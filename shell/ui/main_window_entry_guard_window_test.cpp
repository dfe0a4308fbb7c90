// The journal grid of a fresh SKR03 client used as a bookkeeper types bookings: nothing changes a
// booking the user did not mean to change. The popup's reversal works on the row under the mouse
// and asks first; keys typed after another window land in the input row; a click only marks a
// stored row; Escape asks before the client closes; a rate above 100 % is refused; compound rows
// are typed with the keys of a simple row and propose what is still open; the account names show
// while a row is typed; Down and Ctrl+N begin a new row.

#include "shell/ui/main_window_test_support.h"

#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_window.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/query.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/booking_aid_menus.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace zelto::shell {
namespace {

using S = JournalGridModel;
namespace menu = coreui::menu;

class EingabeschutzTest : public datamodule::DataModuleTest, public MainWindowKeys {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
        module = std::make_unique<datamodule::TD_C1>();
        module->kontenrahmen = 2;
        module->oeffnen();
        module->holeglobalwerte();
        module->setgsform(100);
        module->setwjstart(routines::sicheresdatum(routines::jahrvon(routines::heute()), 1, 1));
        systemwaehrungEintragen(*module);
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        datamodule::setClientSelection(&offen);
        picker = std::make_unique<accounts::TD_J4>();
        positionen = std::make_unique<accounts::TNewBilSelect>();
        oeffnung = std::make_unique<accounts::AccountWindowOpening>();
        registerBookingAidMenus();
    }

    void TearDown() override
    {
        fenster.reset();
        for (const QString &name : coreui::registeredMenuItems())
            coreui::unregisterMenuHandler(name);
        oeffnung.reset();
        positionen.reset();
        picker.reset();
        b1.reset();
        datamodule::setClientSelection(&client);
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
    }

    db::Table &J() { return b1->J; }
    QVariant wert(const QString &sql, const QVariantList &werte = {})
    {
        return module->books().selectValue(sql, werte);
    }
    // Every stored row, one line each, as the journal holds it.
    QStringList journal()
    {
        QStringList zeilen;
        db::Query q(module->books(),
                    u"SELECT Zaehler, Belegdatum, Beleg, Soll, Haben, Nettobetrag, Bruttobetrag,"
                    u" Ustsatz, Steuerbetrag, Art, Kommentar FROM J ORDER BY Zaehler"_s);
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList felder;
            for (int i = 0; i < 11; ++i)
                felder << q.field(i).asString();
            zeilen << felder.join(u'|');
        }
        return zeilen;
    }
    // A simple booking typed from the date cell of the input row, to its storing.
    void buchen(const QString &beleg, int soll, int haben, const QString &betrag)
    {
        ASSERT_EQ(J().state(), db::DataSetState::Insert);
        ASSERT_EQ(aktuelleSpalte(), S::Belegdatum);
        const int zaehler = J().fieldByName(u"Zaehler"_s).asInteger();
        taste(Qt::Key_Return);
        tippen(beleg);
        taste(Qt::Key_Return);
        tippen(QString::number(soll));
        taste(Qt::Key_Return);
        tippen(QString::number(haben));
        taste(Qt::Key_Return);
        ASSERT_EQ(aktuelleSpalte(), S::Bruttobetrag);
        tippen(betrag);
        for (int i = 0; i < 4 && J().fieldByName(u"Zaehler"_s).asInteger() == zaehler; ++i)
            taste(Qt::Key_Return);
        ASSERT_EQ(wert(u"SELECT COUNT(*) FROM J WHERE Zaehler = ?"_s, {zaehler}).toInt(), 1)
            << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
    }
    QRect zelle(int zeile, S::Spalte spalte)
    {
        return grid().visualRect(model().index(zeile, model().column(spalte)));
    }
    void klick(int zeile, S::Spalte spalte, Qt::MouseButton taste = Qt::LeftButton)
    {
        QTest::mouseClick(grid().viewport(), taste, {}, zelle(zeile, spalte).center());
        pumpen();
    }
    // A right click; the popup request follows the press as the desktop sends it, unless the
    // platform sent it already.
    void rechtsklick(int zeile, S::Spalte spalte)
    {
        const QPoint bei = zelle(zeile, spalte).center();
        QTest::mousePress(grid().viewport(), Qt::RightButton, {}, bei);
        if (!fenster->popupMenu()->isVisible()) {
            QContextMenuEvent anfrage(QContextMenuEvent::Mouse, bei,
                                      grid().viewport()->mapToGlobal(bei));
            QApplication::sendEvent(grid().viewport(), &anfrage);
        }
        pumpen();
    }
    int zeileVon(int zaehler)
    {
        for (int r = 0; r < model().rowCount(); ++r) {
            if (model().zaehlerAn(r) == zaehler)
                return r;
        }
        return -1;
    }
    QString kontennamen() { return fenster->kontennamen()->text(); }
    // The new supplier 70000 as the user makes it in the account window.
    void lieferantAnlegen()
    {
        zelto::testing::imNaechstenModalen<accounts::TD_I1>([](accounts::TD_I1 &f) {
            accounts::TD_I1 *kontofenster = &f;
            QTimer::singleShot(50, kontofenster, [kontofenster] {
                auto &art = *kontofenster->findChild<QComboBox *>(u"Kontoart"_s);
                art.setCurrentIndex(3);
                Q_EMIT art.activated(3);
                auto &name = *kontofenster->findChild<QLineEdit *>(u"Bezeichnung"_s);
                name.setFocus();
                QTest::keyClicks(&name, u"Lieferant Meier"_s);
                QTest::mouseClick(kontofenster->findChild<QPushButton *>(u"Schliessen"_s),
                                  Qt::LeftButton);
            });
        });
    }

    QTemporaryDir configHome;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<accounts::TD_J4> picker;
    std::unique_ptr<accounts::TNewBilSelect> positionen;
    std::unique_ptr<accounts::AccountWindowOpening> oeffnung;
    GeoeffneterMandant offen{client};
};

// Booking 1 was being changed; the right click on booking 8 makes it the row of the popup, the
// question names it, and only it is reversed. "Nein" to the undo leaves it reversed.
TEST_F(EingabeschutzTest, ThePopupReversesTheRowUnderTheMouseAfterAskingForIt)
{
    zeigen();
    for (int i = 1; i <= 8; ++i)
        buchen(u"RE%1"_s.arg(i), 1200, 8400, u"%1,00"_s.arg(100 + i));
    // Booking 1 chosen for a change, its comment typed.
    klick(zeileVon(1), S::Kommentar);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {},
                       zelle(zeileVon(1), S::Kommentar).center());
    pumpen();
    tippen(u"x"_s);
    const QStringList vorher = journal();
    const QString buchung1 = vorher[0].section(u'|', 0, 9);

    rechtsklick(zeileVon(8), S::Soll);
    EXPECT_EQ(model().zaehlerAn(grid().currentIndex().row()), 8);
    EXPECT_EQ(J().fieldByName(u"Zaehler"_s).asInteger(), 8);
    QMenu &popup = *fenster->popupMenu();
    ASSERT_TRUE(popup.isVisible());
    QAction *storno = fenster->findChild<QAction *>(menu::Buchungstornieren1);
    ASSERT_EQ(storno->text(), u"Markierte Buchung stornieren"_s);
    ASSERT_TRUE(storno->isEnabled());
    testing::scriptedDialogs().answer(ui::Button::Yes);
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(storno).center());
    pumpen();
    const QString frage = testing::scriptedDialogs().shown().last().text;
    EXPECT_TRUE(frage.contains(u"Buchung 8 vom "_s)) << frage.toStdString();
    EXPECT_TRUE(frage.contains(u"Beleg RE8: 1200 an 8400, Betrag 108,00"_s)) << frage.toStdString();
    EXPECT_TRUE(frage.endsWith(u"Wollen Sie diese Buchung stornieren?"_s)) << frage.toStdString();

    // Booking 1 keeps its amounts and is not reversed (leaving it stores the comment typed);
    // bookings 2 to 7 are as they were.
    const QStringList nachher = journal();
    EXPECT_EQ(nachher[0].section(u'|', 0, 9), buchung1);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(nachher[i], vorher[i]) << "booking " << i + 1;
    EXPECT_EQ(wert(u"SELECT Art & 4 FROM J WHERE Zaehler = 8"_s).toInt(), 4);
    EXPECT_EQ(wert(u"SELECT Bruttobetrag FROM J WHERE Zaehler = 8"_s).toDouble(), 0);

    // The undo takes the same place in the menu: "Nein" keeps the reversal.
    rechtsklick(zeileVon(8), S::Beleg);
    ASSERT_EQ(storno->text(), u"Storno rückgängig machen"_s);
    testing::scriptedDialogs().answer(ui::Button::No);
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(storno).center());
    pumpen();
    const QString rueckfrage = testing::scriptedDialogs().shown().last().text;
    EXPECT_TRUE(rueckfrage.contains(u"Buchung 8 vom "_s)) << rueckfrage.toStdString();
    EXPECT_TRUE(rueckfrage.contains(u"Betrag 108,00"_s)) << rueckfrage.toStdString();
    EXPECT_TRUE(
        rueckfrage.endsWith(u"Wollen Sie das Storno für diese Buchung rückgängig machen?"_s))
        << rueckfrage.toStdString();
    EXPECT_EQ(wert(u"SELECT Art & 4 FROM J WHERE Zaehler = 8"_s).toInt(), 4);
}

// The account window (F9) and its closing leave the cursor in the input row: what is typed next
// is a new booking, booking 2 stays as it was.
TEST_F(EingabeschutzTest, KeysTypedAfterTheAccountWindowGoIntoTheInputRow)
{
    const coreui::ScopedMenuHandler konten(menu::Konten1,
                                           [](QWidget &w) { accounts::kontenPflegen(&w); });
    zeigen();
    buchen(u"1"_s, 1200, 8400, u"119,00"_s);
    buchen(u"2"_s, 1000, 1200, u"50,00"_s);
    // The cursor was on booking 2 when the user opened the window.
    taste(Qt::Key_Up);
    ASSERT_EQ(model().zaehlerAn(grid().currentIndex().row()), 2);
    const QStringList vorher = journal();
    bool geschlossen = false;
    zelto::testing::imNaechstenModalen<accounts::TD_I1>([&geschlossen](accounts::TD_I1 &f) {
        QTimer::singleShot(20, &f, [&f, &geschlossen] {
            QTest::mouseClick(f.findChild<QPushButton *>(u"Schliessen"_s), Qt::LeftButton);
            geschlossen = true;
        });
    });
    taste(Qt::Key_F9);
    ASSERT_TRUE(geschlossen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    pumpen();

    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);
    taste(Qt::Key_Return);
    tippen(u"10000"_s);
    taste(Qt::Key_Return);
    tippen(u"8300"_s);
    taste(Qt::Key_Return);
    tippen(u"535"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(journal(), vorher);
    EXPECT_EQ(J().fieldByName(u"Zaehler"_s).asInteger(), 3);
    EXPECT_EQ(J().fieldByName(u"Beleg"_s).asString().trimmed(), u"10000"_s);
    EXPECT_EQ(J().fieldByName(u"Soll"_s).asInteger(), 8300);
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 535);
}

// 535 comes from the chart for a change of booking 1 that the user then discards when the client
// closes: the account goes with the change. One taken into a stored booking stays.
TEST_F(EingabeschutzTest, AnAccountTakenFromTheChartForADiscardedChangeGoesAgain)
{
    zeigen();
    buchen(u"1"_s, 1200, 8400, u"119,00"_s);
    ASSERT_EQ(wert(u"SELECT COUNT(*) FROM K WHERE Ktonr = 1200"_s).toInt(), 1);
    const QStringList vorher = journal();
    const int zeile = zeileVon(1);
    klick(zeile, S::Haben);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, zelle(zeile, S::Haben).center());
    pumpen();
    tippen(u"535"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(J().state(), db::DataSetState::Edit);
    ASSERT_EQ(wert(u"SELECT COUNT(*) FROM K WHERE Ktonr = 535"_s).toInt(), 1);

    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Confirmation,
        u"Die Buchung in der Eingabezeile ist noch nicht gespeichert. Wollen Sie sie verwerfen?"_s,
        ui::Button::Yes);
    taste(Qt::Key_Escape);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(journal(), vorher);
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM K WHERE Ktonr = 535"_s).toInt(), 0);
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM K WHERE Ktonr IN (1200, 8400)"_s).toInt(), 2);
}

// A click marks booking 1; "19" Enter Enter typed then changes no booking, Enter only chose the
// row. A double click on its amount changes the amount and nothing else.
TEST_F(EingabeschutzTest, AClickOnlyMarksAStoredRowAndADoubleClickChangesItAtTheCell)
{
    zeigen();
    buchen(u"1"_s, 1200, 8400, u"119,00"_s);
    buchen(u"2"_s, 1000, 1200, u"50,00"_s);
    const QStringList vorher = journal();
    klick(zeileVon(1), S::UStSatz);
    EXPECT_EQ(model().zaehlerAn(grid().currentIndex().row()), 1);
    EXPECT_EQ(aktuelleSpalte(), S::UStSatz);
    EXPECT_TRUE(kontennamen().contains(u"Doppelklick oder Enter"_s)) << kontennamen().toStdString();
    tippen(u"19"_s);
    EXPECT_EQ(journal(), vorher);
    // Enter chooses the row: the change begins at the rate cell, where the cursor is.
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelleSpalte(), S::UStSatz);
    EXPECT_NE(QApplication::focusWidget(), &grid());
    taste(Qt::Key_Escape);
    klick(zeileVon(2), S::Beleg);
    EXPECT_EQ(journal(), vorher);

    const int zeile = zeileVon(1);
    klick(zeile, S::Bruttobetrag);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {},
                       zelle(zeile, S::Bruttobetrag).center());
    pumpen();
    tippen(u"238"_s);
    taste(Qt::Key_Return);
    klick(zeileVon(2), S::Beleg);
    EXPECT_EQ(wert(u"SELECT Bruttobetrag FROM J WHERE Zaehler = 1"_s).toDouble(), 238);
    const QStringList nachher = journal();
    EXPECT_EQ(nachher[0].section(u'|', 0, 4), vorher[0].section(u'|', 0, 4));
    EXPECT_EQ(nachher[1], vorher[1]);
}

// Escape on the grid without a row in entry asks; "Nein" keeps the client open.
TEST_F(EingabeschutzTest, EscapeAsksBeforeTheClientCloses)
{
    zeigen();
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, u"Mandant schließen?"_s,
                                             ui::Button::No);
    taste(Qt::Key_Escape);
    EXPECT_TRUE(fenster->isVisible());
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, u"Mandant schließen?"_s,
                                             ui::Button::Yes);
    taste(Qt::Key_Escape);
    EXPECT_FALSE(fenster->isVisible());
}

// 119 typed into the rate cell is refused and the cursor stays there; 7 is taken.
TEST_F(EingabeschutzTest, ARateAbove100PercentIsRefused)
{
    zeigen();
    taste(Qt::Key_Return);
    tippen(u"1"_s);
    taste(Qt::Key_Return);
    tippen(u"1200"_s);
    taste(Qt::Key_Return);
    tippen(u"8400"_s);
    taste(Qt::Key_Return);
    tippen(u"100"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(aktuelleSpalte(), S::UStSatz);
    tippen(u"119"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(testing::scriptedDialogs().messageTexts().value(0),
              u"Der Steuersatz 119 % ist nicht möglich: Ein Steuersatz liegt zwischen 0 und "
              u"100 %."_s);
    EXPECT_EQ(aktuelleSpalte(), S::UStSatz);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.19);
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    tippen(u"7"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelleSpalte(), S::Kommentar);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.07);
}

// 70000 357,00 in credit, then 3400 238,00 and 3300 in debit, typed with the keys of a simple row:
// each further row stops at its date, document and credit cells and proposes what is open.
TEST_F(EingabeschutzTest, CompoundRowsAreTypedLikeSimpleRowsAndProposeTheRest)
{
    zeigen();
    taste(Qt::Key_Return);
    tippen(u"ER503"_s);
    taste(Qt::Key_Return);
    tippen(u"0"_s);
    taste(Qt::Key_Return);
    lieferantAnlegen();
    tippen(u"70000"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(aktuelleSpalte(), S::Bruttobetrag);
    tippen(u"357"_s);
    for (int i = 0; i < 3 && J().fieldByName(u"Zaehler"_s).asInteger() == 1; ++i)
        taste(Qt::Key_Return);
    ASSERT_EQ(wert(u"SELECT COUNT(*) FROM J"_s).toInt(), 1)
        << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();

    // A further row: the keys of a simple row.
    const auto weitereZeile = [&](int soll, const QString &betrag) {
        EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);
        taste(Qt::Key_Return);
        EXPECT_EQ(aktuelleSpalte(), S::Beleg);
        taste(Qt::Key_Return);
        EXPECT_EQ(aktuelleSpalte(), S::Soll);
        tippen(QString::number(soll));
        taste(Qt::Key_Return);
        EXPECT_EQ(aktuelleSpalte(), S::Haben);
        taste(Qt::Key_Return);
        EXPECT_EQ(aktuelleSpalte(), S::Bruttobetrag);
        if (!betrag.isEmpty())
            tippen(betrag);
        const int zaehler = J().fieldByName(u"Zaehler"_s).asInteger();
        for (int i = 0; i < 3 && J().fieldByName(u"Zaehler"_s).asInteger() == zaehler; ++i)
            taste(Qt::Key_Return);
    };
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Bruttobetrag"_s).asFloat(), 357);
    weitereZeile(3400, u"238"_s);
    // The rest, 357,00 - 238,00, is proposed; 100,00 typed leaves 19,00 for one more row.
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Bruttobetrag"_s).asFloat(), 119);
    weitereZeile(3300, u"100"_s);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Bruttobetrag"_s).asFloat(), 19);
    weitereZeile(3300, QString());
    // Balanced: the booking is closed and the next row is a simple one again.
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM J"_s).toInt(), 4);
    EXPECT_NEAR(wert(u"SELECT SUM(CASE WHEN Soll = 0 THEN -Bruttobetrag ELSE Bruttobetrag END)"
                     u" FROM J"_s)
                    .toDouble(),
                0, 0.001);
    EXPECT_FALSE(fenster->sammelbuchungSichtbar());
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Bruttobetrag"_s).asFloat(), 0);
    EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);
}

// Typing 480 names the low-value-asset account before it is taken, and the supplier's name
// follows; both stay while the row is typed on.
TEST_F(EingabeschutzTest, TheNamesOfTheRowsAccountsShowWhileItIsTyped)
{
    zeigen();
    taste(Qt::Key_Return);
    tippen(u"1"_s);
    taste(Qt::Key_Return);
    tippen(u"480"_s);
    EXPECT_TRUE(kontennamen().contains(u"Soll: 480 Geringwertige Wirtschaftsgüter"_s))
        << kontennamen().toStdString();
    taste(Qt::Key_Return);
    lieferantAnlegen();
    tippen(u"70000"_s);
    EXPECT_TRUE(kontennamen().contains(u"Haben: 70000 (Konto nicht vorhanden)"_s))
        << kontennamen().toStdString();
    taste(Qt::Key_Return);
    tippen(u"1785"_s);
    EXPECT_TRUE(kontennamen().contains(u"Soll: 480 Geringwertige Wirtschaftsgüter"_s))
        << kontennamen().toStdString();
    EXPECT_TRUE(kontennamen().contains(u"Haben: 70000 Lieferant Meier"_s))
        << kontennamen().toStdString();
    EXPECT_TRUE(fenster->kontennamen()->isVisible());
}

// Down on the last stored booking and Ctrl+N on any begin a new row.
TEST_F(EingabeschutzTest, DownOnTheLastRowAndCtrlNBeginANewRow)
{
    zeigen();
    buchen(u"1"_s, 1200, 8400, u"119,00"_s);
    buchen(u"2"_s, 1000, 1200, u"50,00"_s);
    taste(Qt::Key_Up);
    ASSERT_EQ(J().state(), db::DataSetState::Browse);
    ASSERT_EQ(model().zaehlerAn(grid().currentIndex().row()), 2);
    taste(Qt::Key_Down);
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(J().fieldByName(u"Zaehler"_s).asInteger(), 3);
    EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);

    klick(zeileVon(1), S::Soll);
    ASSERT_EQ(J().state(), db::DataSetState::Browse);
    taste(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(J().fieldByName(u"Zaehler"_s).asInteger(), 3);
    EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);
    EXPECT_EQ(fenster->findChild<QAction *>(menu::NeueBuchung1)->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_N));
}

} // namespace
} // namespace zelto::shell
