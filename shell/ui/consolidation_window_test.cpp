#include "shell/ui/client_opening_fixture.h"

#include "core/ui/about_window.h"
#include "shell/consolidation.h"
#include "shell/ui/consolidation_clients_dialog.h"

#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using namespace openingtest;
using testsupport::programFolder;
using testsupport::readFile;

// The rows of a database file, read through a database of its own.
QStringList zeilen(const QString &datei, const QString &sql)
{
    db::Database &pruefung = db::Database::define(u"PRUEFUNG"_s, datei);
    pruefung.open();
    QStringList ergebnis;
    db::Query q(pruefung, sql);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        QStringList felder;
        for (int i = 0; i < q.fieldCount(); ++i)
            felder << q.field(i).asString();
        ergebnis << felder.join(u'|');
    }
    q.close();
    pruefung.close();
    return ergebnis;
}

// A view takes a double-click only on the cell its first click pressed.
void doppelklick(QWidget *viewport, QPoint punkt)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, punkt);
}

class ConsolidationTest : public ClientOpeningTest {
protected:
    QPushButton *konsolidierknopf() const
    {
        return window_->findChild<QPushButton *>(u"Konsolidierung"_s);
    }

    // Slots 3 and 12 set up with a booking of their own on accounts 1200 and 8400 (copies of a
    // client made through "Einrichten"); 14 slots in all, the others free.
    void zweiMandanten()
    {
        einrichten();
        schliessen();
        const QString muster = mandantenordner(1) + u"/zeltov23.abs"_s;
        os::IniFile ini(programFolder() + u"/DEZUDADIDOD.INI"_s);
        ini.writeInteger(u"Anzahl"_s, u"Datensätze"_s, 14);
        for (int r = 1; r <= 14; ++r) {
            ini.writeInteger(QString::number(r), u"Nummer"_s, r);
            ini.writeInteger(QString::number(r), u"Status"_s, SlotStatus::FreiUnbenutzt);
            ini.writeString(QString::number(r), u"Bezeichnung"_s, u"NN"_s);
        }
        for (const auto &[r, name] : {std::pair{3, u"Drei GmbH"_s}, std::pair{12, u"Zwölf KG"_s}}) {
            ini.writeInteger(QString::number(r), u"Status"_s, SlotStatus::Eingerichtet);
            ini.writeString(QString::number(r), u"Bezeichnung"_s, name);
            const QString datei = mandantenordner(r) + u"/zeltov23.abs"_s;
            QDir().mkpath(mandantenordner(r));
            ASSERT_TRUE(QFile::copy(muster, datei));
            db::Database &books = db::Database::define(u"PRUEFUNG"_s, datei);
            books.open();
            books.exec(u"DELETE FROM J"_s);
            books.exec(u"DELETE FROM K"_s);
            for (const auto &[ktonr, bezeichnung] :
                 {std::pair{1200, u"Bank"_s}, std::pair{8400, u"Erlöse"_s}})
                books.exec(u"INSERT INTO K (Ktonr, Vkto, Bezeichnung) VALUES (?, 0, ?)"_s,
                           QVariantList{ktonr, bezeichnung});
            books.exec(u"INSERT INTO J (Zaehler, Soll, Haben, UStSollkonto, USthabenkonto, "
                       "Kommentar, Nettobetrag, Bruttobetrag) VALUES (1, 1200, 8400, 0, 0, ?, "
                       "?, ?)"_s,
                       QVariantList{name, r * 100.0, r * 100.0});
            books.close();
        }
        open();
    }

    // Sets up slot 14 through the consolidation button, double-clicking the rows of `plaetze`.
    void einrichtenMit(const QList<int> &plaetze)
    {
        window_->waehle(14);
        ASSERT_TRUE(konsolidierknopf()->isVisible());
        ASSERT_EQ(konsolidierknopf()->text(), u"Konsolidierung einrichten"_s);
        ModalScript script;
        script.then([this, plaetze](QDialog *dialog) {
            EXPECT_EQ(dialog->objectName(), u"TD_O8"_s);
            EXPECT_FALSE(window_->isVisible());
            EXPECT_EQ(status(14), SlotStatus::Datenverarbeitung);
            auto *grid = dialog->findChild<QTableWidget *>(u"StringGrid1"_s);
            ASSERT_EQ(grid->rowCount(), 2); // slots 3 and 12
            for (const int r : plaetze) {
                const int zeile = grid->findItems(QString::number(r), Qt::MatchExactly)[0]->row();
                const QRect zelle = grid->visualItemRect(grid->item(zeile, 2));
                doppelklick(grid->viewport(), zelle.center());
            }
            EXPECT_EQ(static_cast<TD_O8 *>(dialog)->gewaehlt(), plaetze);
            dialog->findChild<QPushButton *>(u"Button1"_s)->click();
        });
        konsolidierknopf()->click();
    }

    QString konsolidierung() const { return mandantenordner(14) + u"/zeltov23.abs"_s; }
};

TEST_F(ConsolidationTest, SetUpRunAndCloseMergeBothClientsIntoTheSlot)
{
    zweiMandanten();
    TD_O1 &window = *window_;

    // One client checked: the slot stays free and nothing is written.
    einrichtenMit({12});
    EXPECT_EQ(status(14), SlotStatus::FreiUnbenutzt);
    EXPECT_FALSE(QDir(mandantenordner(14)).exists());
    EXPECT_TRUE(window.isVisible());

    einrichtenMit({12, 3});
    const TMandant &slot = window.auswahl().mandanten[14];
    EXPECT_EQ(slot.bezeichnung, u"Konsolidiere 12 + 3"_s);
    EXPECT_EQ(status(14), SlotStatus::Konsolidierungskonf);
    EXPECT_FALSE(slot.hatKennwort());
    EXPECT_TRUE(readFile(konsolidierung()) == readFile(mandantenordner(12) + u"/zeltov23.abs"_s));
    EXPECT_FALSE(startknopf()->isVisible());
    ASSERT_EQ(konsolidierknopf()->text(), u"Konsolidierung starten"_s);

    // The run, closed with "Beenden und Rahmendaten speichern".
    ModalScript script;
    script.session(0, [this](TD_A1 *fenster) {
        EXPECT_EQ(fenster->windowTitle(), u"ZELTO (Konsolidiere 12 + 3)"_s);
        EXPECT_EQ(fenster->findChild<QAction *>(u"Beendenundspeichern1"_s)->text(),
                  u"Beenden und Rahmendaten speichern"_s);
        EXPECT_EQ(status(14), SlotStatus::KonsolidierungOffen);
        EXPECT_TRUE(QFileInfo::exists(arbeit() + u"1/zeltov23.abs"_s));
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<coreui::TD_Z1 *>(w) && w->isVisible());
    });
    konsolidierknopf()->click();

    EXPECT_EQ(zeilen(konsolidierung(), u"SELECT Soll, Haben, Kommentar FROM J ORDER BY Zaehler"_s),
              QStringList({u"1200|8400|Zwölf KG"_s, u"100001200|100008400|Drei GmbH"_s}));
    EXPECT_EQ(zeilen(konsolidierung(), u"SELECT Ktonr FROM K ORDER BY Ktonr"_s),
              QStringList({u"1200"_s, u"8400"_s, u"100001200"_s, u"100008400"_s}));
    EXPECT_EQ(dateien(sicherungsordner(14)).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(arbeit() + u"1"_s));
    EXPECT_FALSE(QFileInfo::exists(arbeit() + u"2"_s));
    EXPECT_EQ(dateien(arbeit()), QStringList());
    EXPECT_EQ(status(14), SlotStatus::Konsolidierungskonf);
    EXPECT_TRUE(window.isVisible());

    // Closed by the window's close box: copied back, no backup. The double-click starts it too.
    ModalScript zweiter;
    zweiter.then([](QDialog *dialog) {
        datamodule::D_C1->books().exec(u"CREATE TABLE Kastenzu (x INTEGER)"_s);
        dialog->reject();
    });
    window.waehle(14);
    const QRect zeile =
        window.findChild<QTableView *>(u"StringGrid1"_s)
            ->visualRect(window.findChild<QTableView *>(u"StringGrid1"_s)->model()->index(13, 2));
    doppelklick(window.findChild<QTableView *>(u"StringGrid1"_s)->viewport(), zeile.center());
    EXPECT_TRUE(hatTabelle(konsolidierung(), u"Kastenzu"_s));
    EXPECT_EQ(dateien(sicherungsordner(14)).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(arbeit() + u"1"_s));
    EXPECT_EQ(status(14), SlotStatus::Konsolidierungskonf);
}

class ConsolidationStopTest : public ConsolidationTest {
protected:
    // Slot 14 configured as "Konsolidiere 12 + 3" with a database of its own; slots 3 and 12 set
    // up with database files.
    void konfiguriert()
    {
        TD_O1 &window = open();
        while (window.auswahl().datensaetze() < 14)
            window.auswahl().neuerplatz();
        window.belegeplatz(3, SlotStatus::Eingerichtet, u"geheim"_s, u"Drei GmbH"_s);
        window.belegeplatz(12, SlotStatus::Eingerichtet, {}, u"Zwölf KG"_s);
        window.belegeplatz(14, SlotStatus::Konsolidierungskonf, {}, u"Konsolidiere 12 + 3"_s);
        for (const int r : {3, 12, 14})
            ASSERT_TRUE(testsupport::writeFile(mandantenordner(r) + u"/zeltov23.abs"_s,
                                               "Mandant " + QByteArray::number(r)));
        window.waehle(14);
    }

    void keinLauf()
    {
        EXPECT_EQ(readFile(mandantenordner(14) + u"/zeltov23.abs"_s), "Mandant 14");
        EXPECT_EQ(status(14), SlotStatus::Konsolidierungskonf);
        EXPECT_FALSE(QFileInfo::exists(arbeit() + u"1"_s));
        EXPECT_FALSE(QFileInfo::exists(arbeit() + u"2"_s));
        EXPECT_FALSE(QDir(sicherungsordner(14)).exists());
        EXPECT_TRUE(window_->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<coreui::TD_Z1 *>(w) && w->isVisible());
    }
};

TEST_F(ConsolidationStopTest, AListedSlotThatIsNowFreeStopsTheRunNamingIt)
{
    konfiguriert();
    window_->belegeplatz(3, SlotStatus::FreiUnbenutzt, {}, u"NN"_s);
    window_->waehle(14);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Die Konsolidierung wird nicht ausgeführt.\rDer Mandant 3 ist nicht eingerichtet "
        "(Status \"Frei (unbenutzt)\")."_s,
        ui::Button::Ok);
    konsolidierknopf()->click();
    keinLauf();
}

TEST_F(ConsolidationStopTest, ACopyThatDoesNotArriveStopsTheRunNamingTheSlot)
{
    konfiguriert();
    QFile::remove(mandantenordner(12) + u"/zeltov23.abs"_s);
    ModalScript script;
    script.then([](QDialog *dialog) { dialog->accept(); }); // the password of slot 3, given
    konsolidierknopf()->click();
    const QStringList meldungen = testing::scriptedDialogs().messageTexts();
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.last().contains(u"Die Buchhaltung des Mandanten 12 (Zwölf KG)"_s))
        << meldungen.last().toStdString();
    keinLauf();
}

TEST_F(ConsolidationStopTest, ARefusedPasswordEndsTheRunBeforeAnyCopy)
{
    konfiguriert();
    ModalScript script;
    script.then([](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), u"TD_O5"_s);
        bool gezeigt = false;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *z1 = qobject_cast<coreui::TD_Z1 *>(w); z1 && z1->isVisible()) {
                gezeigt = true;
                EXPECT_EQ(z1->windowTitle(), u"Konsolidierung von 2 Buchhaltungen"_s);
            }
        }
        EXPECT_TRUE(gezeigt);
        dialog->reject();
    });
    konsolidierknopf()->click();
    keinLauf();
}

} // namespace
} // namespace zelto::shell
