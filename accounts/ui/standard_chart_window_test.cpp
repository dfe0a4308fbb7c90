#include "accounts/ui/standard_chart_window.h"

#include "accounts/ui/stand_in_windows.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/ui/window_messages.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

using testing::tasten;

using testing::StandInMainWindow;

// Chart 3 with six accounts, two of them named with umlauts or their transliteration.
class StandardChartWindowTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The base class opens the client first, because the lines below work on its books.
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        // With `K` empty, `konten()` counts just what a test itself has set up.
        books.exec(u"DELETE FROM K"_s);
        books.exec(u"DELETE FROM Rahmen WHERE KR = 3 AND Art = 1"_s);
        // Ascending by number, so in number order the array index is also the grid row: row 3 is
        // 4400, row 5 is 6800.
        const struct {
            int nr;
            const char16_t *text;
            int bp;
            int ust;
        } konten[] = {{1000, u"Kasse", 130101, 0},
                      {1200, u"Bank", 130102, 0},
                      {4300, u"Aenderungserlöse", 310101, 2},
                      {4400, u"Erlöse 19 %", 310101, 2},
                      {4500, u"Änderungen", 310101, 2},
                      {6800, u"Porto", 320401, 1}};
        // `bp` fills both Akt and BP, and Klasse is the number without its last two digits: 4300
        // gives 43.
        for (const auto &k : konten)
            books.exec(
                u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, BP, Klasse, Ust, GF1, GF2,"
                u" GF3, GF4) VALUES (3, 1, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1)"_s,
                QVariantList{k.nr, QString::fromUtf16(k.text), k.bp, k.bp, k.nr / 100, k.ust});
        // The rows were deleted by direct SQL, so the data set has to read the table again.
        module->K.refresh();
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        fenster = std::make_unique<TD_Q1>();
    }

    void TearDown() override
    {
        // Reverse order of creation: the window goes before `b1`, and both before the client
        // closes.
        fenster.reset();
        b1.reset();
        OpenClientTest::TearDown();
    }

    static void pumpen()
    {
        // Several passes, because handling one event can post another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Waits until the window is really active; otherwise a later change of window would not count
    // as losing the activation.
    void zeigen(QObject *aufrufer = nullptr)
    {
        fenster->resize(800, 500);
        fenster->oeffnen(aufrufer);
        EXPECT_TRUE(QTest::qWaitFor([this] { return fenster->isActiveWindow(); }));
        pumpen();
    }

    template <typename T> T &kind(const QString &name)
    {
        // Components are found by object name, so the failure message gives the name that was not
        // found.
        T *w = fenster->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    void klick(const QString &name)
    {
        QTest::mouseClick(&kind<QPushButton>(name), Qt::LeftButton);
        pumpen();
    }
    // Types into whatever the edit already holds, so tests clear it before starting a new search.
    void tippen(const QString &text)
    {
        kind<QLineEdit>(u"Edit1"_s).setFocus();
        tasten(&kind<QLineEdit>(u"Edit1"_s), text);
        pumpen();
    }
    int aktuellesKonto() { return fenster->zeilen()[size_t(fenster->aktuelleZeile())].nr; }
    QTableView &grid() { return kind<QTableView>(u"DBGrid1"_s); }
    int konten() { return module->books().selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(); }

    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_Q1> fenster;
};

TEST_F(StandardChartWindowTest, CaptionColumnsAndNumberSearch)
{
    zeigen();
    EXPECT_EQ(fenster->windowTitle(), u"Kontenrahmen 04"_s);
    EXPECT_EQ(fenster->ordnung(), Kontenplanordnung::Kontonr);
    QStringList titel;
    for (int c = 0; c < grid().model()->columnCount(); ++c)
        titel << grid().model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titel, (QStringList{u"Konto-Nr."_s, u"Bezeichnung"_s, u"BilPos"_s,
                                  u"Umsatzsteuerautomatik"_s}));
    // The tax column shows a word for the chart's Ust value: 6800 has 1, 4400 has 2.
    EXPECT_EQ(grid().model()->index(5, 3).data().toString(), u"Vorsteuer"_s);
    EXPECT_EQ(grid().model()->index(3, 3).data().toString(), u"Umsatzsteuer"_s);
    // 4450 is not in the chart; the search stops at the nearest lower account, 4400, and not at
    // 4500.
    tippen(u"4450"_s);
    EXPECT_EQ(aktuellesKonto(), 4400);
    EXPECT_EQ(grid().currentIndex().row(), 3);
    kind<QLineEdit>(u"Edit1"_s).clear();
    // Below the smallest number there is no lower account, so the first row is the current one.
    tippen(u"999"_s);
    EXPECT_EQ(aktuellesKonto(), 1000);
    // Only digits in number order.
    kind<QLineEdit>(u"Edit1"_s).clear();
    tippen(u"ab4400"_s);
    EXPECT_EQ(kind<QLineEdit>(u"Edit1"_s).text(), u"4400"_s);
}

TEST_F(StandardChartWindowTest, NameOrderSearchesTransliterated)
{
    zeigen();
    klick(u"SpeedButton2"_s);
    EXPECT_EQ(fenster->ordnung(), Kontenplanordnung::Bezeichnung);
    // The typed umlaut lands on the account spelt with "Ae", not on 4500, which carries the umlaut
    // itself.
    tippen(u"Än"_s);
    EXPECT_EQ(aktuellesKonto(), 4300); // "Aenderungserlöse" before "Änderungen"
    kind<QLineEdit>(u"Edit1"_s).clear();
    tippen(u"Po"_s);
    EXPECT_EQ(aktuellesKonto(), 6800);
}

TEST_F(StandardChartWindowTest, SettingUpSelectedRowsCreatesOnlyMissingAccounts)
{
    // One of the accounts selected below exists beforehand, so setting up must skip it.
    module->ktonew(4400, true);
    ASSERT_EQ(konten(), 1);
    zeigen();
    auto *auswahl = grid().selectionModel();
    // Showing the window may leave a row selected, which would be set up as well.
    auswahl->clearSelection();
    // `Select` adds to the selection and `Rows` widens the single cell to its whole row, so three
    // full rows end up selected.
    for (int zeile : {2, 3, 5}) // 4300, 4400 (the client has it), 6800
        auswahl->select(grid().model()->index(zeile, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    klick(u"Button1"_s); // "Einrichten"
    // One account existed and two of the three selected are new: 1 + 2 = 3.
    EXPECT_EQ(konten(), 3);
    for (int nr : {4300, 4400, 6800})
        EXPECT_TRUE(module->Ktoexists(nr)) << nr;
    EXPECT_EQ(module->books().selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = 6800"_s),
              u"Porto"_s);

    // The chart has six rows and three are set up already, so 1000, 1200 and 4500 are added.
    klick(u"Button2"_s); // "Alle einrichten"
    EXPECT_EQ(konten(), 6);
}

TEST_F(StandardChartWindowTest, HandsOverOnlyAfterMovingToAnotherRow)
{
    StandInMainWindow hauptfenster;
    hauptfenster.show();
    zeigen(&hauptfenster);
    // One round trip: the chart window loses the activation, which is the moment of hand-over, and
    // then gets it back for the next step.
    const auto wechseln = [&] {
        hauptfenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return hauptfenster.isActiveWindow(); }));
        pumpen();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->isActiveWindow(); }));
        pumpen();
    };
    // The row is still the one current at showing, so losing the activation sends nothing.
    wechseln();
    EXPECT_TRUE(hauptfenster.empfangen.isEmpty());
    tippen(u"4400"_s);
    wechseln();
    EXPECT_EQ(hauptfenster.empfangen, (QStringList{u"4400/1"_s}));
    // 4400 has just been handed over and the row has not changed since, so the count stays at one.
    wechseln();
    EXPECT_EQ(hauptfenster.empfangen.size(), 1);
    // Without the main window as caller nothing is handed over.
    fenster->aufrufer = nullptr;
    tippen(u"6"_s);
    wechseln();
    EXPECT_EQ(hauptfenster.empfangen.size(), 1);
}

} // namespace
} // namespace zelto::accounts
