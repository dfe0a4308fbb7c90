/*
 * Drives the audit window with real clicks against a test client and checks what lands in its
 * folder, what the user is told and what is left afterwards. The fixture fixes the clock, opens
 * windows through `fenster` and puts the usual dialogs back after a test; a derived fixture feeds
 * different fiscal year starts into the menu path. A successful run empties the folder before the
 * click returns, so the contents have to be read from inside a callback, either that of the open
 * message or that of the burn window. Books are filled with `zweiJahre` before the window is
 * opened.
 */
#include "exchange/ui/tax_audit_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "exchange/gdpdu/audit_test_client.h"
#include "exchange/ui/exchange_menus.h"
#include "platform/db/day_number.h"
#include "platform/disc/recorder_probe.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using gdpdu::testing::Anlagenzeile;
using gdpdu::testing::Buchung;

// Answers every message with OK after running `waehrenddessen` while it is "open".
class BeobachteteMeldungen : public ui::Dialogs {
public:
    // Runs inside `message`, before the answer goes back, so a test can look at a state that ends
    // with the user's OK. It may stay empty.
    std::function<void(const ui::Message &)> waehrenddessen;
    QList<ui::Message> gezeigt;

    // The window's code stands still in this call until the callback returns, which is what "the
    // message is open" means here. The message is recorded first, so `gezeigt` already holds it
    // when the callback runs.
    ui::Button message(const ui::Message &m) override
    {
        gezeigt << m;
        if (waehrenddessen)
            waehrenddessen(m);
        return ui::Button::Ok;
    }
    // This and the questions below answer as a user who cancels. They leave no trace in `gezeigt`,
    // which counts messages only.
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<int> choose(const QString &, const QString &, const QStringList &, int) override
    {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const ui::SaveFileQuestion &) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const ui::OpenFileQuestion &) override
    {
        return std::nullopt;
    }
    std::optional<QString> folderName(const ui::FolderQuestion &) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QString &, const QColor &) override
    {
        return std::nullopt;
    }
};

class PruefcdFensterTest : public gdpdu::testing::AuditClientTest {
protected:
    // The base class goes first, then the clock is fixed, so that results depending on today do
    // not change with the day the tests run.
    void SetUp() override
    {
        AuditClientTest::SetUp();
        routines::setTestuhr(db::dateTimeNumber(QDateTime(QDate(2026, 12, 17), QTime(9, 0))));
    }
    // A test may have installed a local `BeobachteteMeldungen` that is destroyed when its body
    // ends, so the global pointer must be turned back to the shared dialogs. The fixed time is
    // removed too, or later tests would inherit it.
    void TearDown() override
    {
        ui::setDialogs(&zelto::testing::scriptedDialogs());
        routines::setTestuhr(std::nullopt);
        AuditClientTest::TearDown();
    }

    // The window has no parent, so the returned pointer is its sole owner. It keeps a reference to
    // `*module` and has to be gone before `TearDown`, which holds as long as a test keeps it in a
    // local variable.
    std::unique_ptr<TD_X6> fenster(datamodule::Pruefzeitraum z, bool brenner = false)
    {
        auto f = std::make_unique<TD_X6>(nullptr, *module, client.tempvz(), z, brenner);
        f->show();
        return f;
    }
    // Whole calendar years: `zeitraum(2023, 2024)` gives {1, 2023, 12, 2024, 2026}, that is
    // January 2023 to December 2024.
    static datamodule::Pruefzeitraum zeitraum(int von, int bis) { return {1, von, 12, bis, 2026}; }

    // Two fiscal years of bookings and an asset with its schedule.
    void zweiJahre()
    {
        // The tax is 19 % of the net amount: 1000 * 0.19 = 190.
        buchen({.datum = tag(2023, 3, 1),
                .soll = 10000,
                .haben = 4400,
                .netto = 1000,
                .satz = 0.19,
                .ustart = 3,
                .stsoll = 10000,
                .sthaben = 3806,
                .steuer = 190,
                .kommentar = u"Rechnung 1"_s,
                .beleg = u"R1"_s});
        // The payment equals the invoice with its tax, 1000 + 190 = 1190, and settles account
        // 10000. Falling in the following year, it gives each of the two years one booking.
        buchen({.datum = tag(2024, 2, 1),
                .soll = 1200,
                .haben = 10000,
                .netto = 1190,
                .ustart = -1,
                .kommentar = u"Zahlung"_s});
        anlage({.nummer = 1,
                .bezeichnung = u"Laptop"_s,
                .anschaffung = tag(2023, 5, 2),
                .preis = 1500,
                .nutzungsdauer = 36});
        // 1500 over 36 months is 500 a year; May to December are 8 months, 333.33, entered as 334.
        // That leaves 1500 - 334 = 1166. The closing figures 1500, 334 and 1166 return as opening
        // figures of 2024, where 334 + 500 = 834 leaves 666.
        spiegel(1, 2023, {0, 1500, 0, 1500, 0, 334, 0, 334, 0, 1166});
        spiegel(1, 2024, {1500, 0, 0, 1500, 334, 500, 0, 834, 1166, 666});
        // Dated on the last day of 2024, the correction falls into both periods used with these
        // books, 2023 to 2024 and 2024 alone.
        module->books().exec(u"INSERT INTO Anlp15a (Indexnummer, KtoNr, Termin, Korrektur, Betrieb)"
                             u" VALUES (1, 1, ?, 25, 1)"_s,
                             QVariantList{tag(2024, 12, 31)});
    }

    // Hidden files are listed as well, so a leftover of that kind would not go unnoticed. A
    // missing folder also gives an empty list; whoever needs to tell the two apart must check that
    // the folder exists.
    QStringList imOrdner(const QString &pfad) const
    {
        return QDir(pfad).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// `monat` is the input, the first month of the fiscal year 2024; the other fields are what the
// window should show. The months are strings because they are compared with the text of the edits.
struct Vorbelegung {
    int monat;
    QString vonMonat, bisMonat;
    int vonJahr, bisJahr;
};

class PruefcdVorbelegungTest : public PruefcdFensterTest,
                               public ::testing::WithParamInterface<Vorbelegung> {};

// "Prüf-CD..." opens the window with the twelve months before the open fiscal year.
TEST_P(PruefcdVorbelegungTest, TheMenuItemPresetsTheTwelveMonthsBeforeTheFiscalYear)
{
    const Vorbelegung &v = GetParam();
    // Must precede the handler call, because the preset is derived from the open fiscal year.
    module->setwjstart(tag(2024, v.monat, 1));
    registerExchangeMenus();
    QStringList gesehen;
    // Armed before the handler is called: the modal window holds up the test until it is closed,
    // so reading the fields and rejecting have to happen from within.
    const QPointer<QTimer> stopp = zelto::testing::imNaechstenModalen<TD_X6>([&gesehen](TD_X6 &f) {
        // The years are read through the edits inside the spin boxes, so the test also depends on
        // the object names `Edit2` and `Edit4`.
        gesehen << f.windowTitle() << f.Edit1->text()
                << f.UpDown1->findChild<QLineEdit *>(u"Edit2"_s)->text() << f.Edit3->text()
                << f.UpDown2->findChild<QLineEdit *>(u"Edit4"_s)->text()
                << QString::number(f.UpDown2->maximum());
        f.reject();
    });
    QWidget hauptfenster;
    coreui::menuHandler(coreui::menu::PruefCD1)(hauptfenster);
    for (const auto name : {coreui::menu::Datev1, coreui::menu::Allgemein1,
                            coreui::menu::BuchungenKonten1, coreui::menu::PruefCD1})
        coreui::unregisterMenuHandler(name);
    // The pointer is null if the timer has already gone, and deleting null does nothing. If no
    // window came, this keeps the timer from reaching into a later test.
    delete stopp;
    EXPECT_EQ(gesehen, (QStringList{u"Prüf-CD GDPdU"_s, v.vonMonat, QString::number(v.vonJahr),
                                    v.bisMonat, QString::number(v.bisJahr), u"2026"_s}));
}

// A year starting in January 2024 gives January to December 2023, within one calendar year. One
// starting in July 2024 gives July 2023 to June 2024, so the two years differ.
INSTANTIATE_TEST_SUITE_P(Wirtschaftsjahre, PruefcdVorbelegungTest,
                         ::testing::Values(Vorbelegung{1, u"1"_s, u"12"_s, 2023, 2023},
                                           Vorbelegung{7, u"7"_s, u"6"_s, 2023, 2024}));

TEST_F(PruefcdFensterTest, TheAssetBoxesNeedAssetsAndFourBoxesStayTicked)
{
    auto f = fenster(zeitraum(2024, 2024));
    // The whole window with its frame has to fit on a screen of 1366 by 768.
    EXPECT_LE(f->frameGeometry().width(), 1366);
    EXPECT_LE(f->frameGeometry().height(), 768);
    for (QCheckBox *c : {f->CheckBox1, f->CheckBox2, f->CheckBox3, f->CheckBox4}) {
        EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    // These boxes start ticked, so a plain click would clear them. Finding them ticked afterwards
    // shows that the window sets the tick again.
    for (QCheckBox *c : {f->CheckBox7, f->CheckBox8, f->CheckBox13, f->CheckBox14}) {
        QTest::mouseClick(c, Qt::LeftButton);
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    }
    // The counter-check: an ordinary box does change, so the clicks really arrive.
    QTest::mouseClick(f->CheckBox5, Qt::LeftButton);
    EXPECT_FALSE(f->CheckBox5->isChecked());

    anlage({.nummer = 1, .anschaffung = tag(2024, 1, 1), .preis = 10});
    // A second window is opened after the asset has been entered, and its boxes show the changed
    // books.
    auto mitAnlagen = fenster(zeitraum(2024, 2024));
    for (QCheckBox *c : {mitAnlagen->CheckBox1, mitAnlagen->CheckBox2, mitAnlagen->CheckBox3,
                         mitAnlagen->CheckBox4})
        EXPECT_TRUE(c->isChecked() && c->isEnabled());
}

// A fiscal year from July: the start year stays below the end year, so one window remains.
TEST_F(PruefcdFensterTest, TheStartYearFollowsTheEndYear)
{
    auto juli = fenster({7, 2023, 6, 2025, 2026});
    // With a July start the period ends in June of the end year, so 2023 allows 2022 at the
    // latest: July 2022 to June 2023. The maximum is checked too, since it stops the user from
    // raising the year again.
    juli->UpDown2->setValue(2023);
    EXPECT_EQ(juli->UpDown1->value(), 2022);
    EXPECT_EQ(juli->UpDown1->maximum(), 2022);
    auto januar = fenster(zeitraum(2024, 2025));
    // With a January start both years may be equal, so 2023 remains possible. The later attempt to
    // set 2026 is cut back to that limit.
    januar->UpDown2->setValue(2023);
    EXPECT_EQ(januar->UpDown1->value(), 2023);
    januar->UpDown1->setValue(2026);
    EXPECT_EQ(januar->UpDown1->value(), 2023);
}

// Without a recorder: while the message is open the folder holds every file of both years, the
// description passes the DTD and the file checks; after OK it is empty and still there.
TEST_F(PruefcdFensterTest, WithoutARecorderTheFilesWaitInTheFolderWhileTheMessageIsOpen)
{
    zweiJahre();
    disc::FakeRecorderProbe probe;
    auto f = fenster(zeitraum(2023, 2024), probe.recorderExists());
    BeobachteteMeldungen meldungen;
    QStringList waehrenddessen;
    // An empty string means that the check found nothing, so the start value must differ from it;
    // otherwise a callback that did not run would look like success.
    QString pruefung = u"not run"_s;
    meldungen.waehrenddessen = [&](const ui::Message &) {
        waehrenddessen = imOrdner(f->ordner());
        pruefung = gdpdu::testing::beschreibungPruefen(f->ordner());
    };
    ui::setDialogs(&meldungen);
    // Returns after the whole run, including the message, the emptying and the closing. What
    // follows therefore sees the state afterwards, except for the two values caught by the
    // callback.
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);

    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.gezeigt[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(meldungen.gezeigt[0].text,
              u"Es wurde kein CD-Brenner gefunden. Der Inhalt der Prüf-CD befindet sich im"
              u" Verzeichnis \""_s +
                  client.tempvz() +
                  u"/pruefcd\". Solange Sie diese Meldung nicht bestätigen, können Sie auf dieses"
                  u" Verzeichnis zugreifen. Mit Bestätigung dieser Meldung wird das"
                  u" CD-Verzeichnis geleert"_s);
    // Bookings, journal and balances come as one file per year; the remaining files appear once
    // for the whole period.
    EXPECT_EQ(waehrenddessen, (QStringList{u"abschlusspos.txt"_s,
                                           u"anlagenspiegel.txt"_s,
                                           u"anlagenvz.txt"_s,
                                           u"bewegungen.txt"_s,
                                           u"buchungen2023.txt"_s,
                                           u"buchungen2024.txt"_s,
                                           u"firma.txt"_s,
                                           u"gdpdu-01-08-2002.dtd"_s,
                                           u"h_abschlusspos.txt"_s,
                                           u"habenkonten.txt"_s,
                                           u"index.xml"_s,
                                           u"journal2023.txt"_s,
                                           u"journal2024.txt"_s,
                                           u"konten.txt"_s,
                                           u"korrekturen_p15a.txt"_s,
                                           u"s_abschlusspos.txt"_s,
                                           u"sollkonten.txt"_s,
                                           u"sthabenktn.txt"_s,
                                           u"stsollktn.txt"_s,
                                           u"susa2023.txt"_s,
                                           u"susa2024.txt"_s,
                                           u"ustcases.txt"_s}));
    EXPECT_EQ(pruefung, QString());
    // Needed next to the empty listing, which a deleted folder would produce as well.
    EXPECT_TRUE(QFileInfo(f->ordner()).isDir());
    EXPECT_EQ(imOrdner(f->ordner()), QStringList());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_FALSE(f->isVisible());
    // The window is hidden but still exists, so its fonts can be read. Boxes of written files have
    // turned bold, while "Buchungsnummer" keeps its normal font.
    for (QCheckBox *c : {f->CheckBox14, f->CheckBox7, f->CheckBox1, f->CheckBox4})
        EXPECT_TRUE(c->font().bold());
    EXPECT_FALSE(f->CheckBox9->font().bold());
}

TEST_F(PruefcdFensterTest, WithARecorderTheBurnWindowGetsTheFolder)
{
    zweiJahre();
    auto f = fenster(zeitraum(2024, 2024),
                     disc::FakeRecorderProbe(u"HL-DT-ST DVDRAM"_s).recorderExists());
    QStringList gebrannt;
    // Called while the folder is still filled. Finding index.xml shows that the description is
    // complete before the folder is handed over; the check at the end shows that it is emptied
    // afterwards.
    f->setBrennfenster([&](QWidget &eigner, const QString &ordner, const QString &volumen) {
        gebrannt << eigner.objectName() << volumen << imOrdner(ordner).filter(u"index.xml"_s);
        return true;
    });
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(gebrannt, (QStringList{u"TD_X6"_s, u"GDPdU-CD"_s, u"index.xml"_s}));
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), QStringList());
    EXPECT_EQ(imOrdner(f->ordner()), QStringList());
}

// A missing DTD stops the run: the error is shown, the files so far stay, no description is
// written and the window stays open.
TEST_F(PruefcdFensterTest, AFailureKeepsTheWindowOpen)
{
    zweiJahre();
    // Has to happen before the click, since the run takes the DTD from this place.
    QFile::remove(client.tempvz() + u"/reserve/gdpdu-01-08-2002.dtd"_s);
    auto f = fenster(zeitraum(2024, 2024));
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    const auto &gezeigt = zelto::testing::scriptedDialogs().shown();
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0].kind, ui::MessageKind::Error);
    EXPECT_FALSE(QFile::exists(f->ordner() + u"/index.xml"_s));
    EXPECT_TRUE(f->isVisible());
}

} // namespace
} // namespace zelto::exchange
