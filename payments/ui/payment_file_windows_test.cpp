/*
 * Drives the SEPA and DTAUS windows through their widgets and compares what a run leaves behind:
 * the file, the journal, the open items, the mandates and the messages. The run tests seed
 * accounts with `konto` and open items with `posten`, show a window so that it selects the due
 * orders, enter a target and press "Datei erzeugen". Clock and fiscal year are fixed in `SetUp`,
 * and due dates are given relative to `heute`. Message boxes are answered by a script, and
 * handlers for modal windows must be armed before the click that opens them.
 */
#include "accounts/ui/modal_window_test_support.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/radio_group.h"
#include "payments/sepa_schema_check.h"
#include "payments/ui/dtaus_window.h"
#include "payments/ui/payment_menus.h"
#include "payments/ui/sepa_window.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;
using accounts::fenstertest::pumpen;

class PaymentFileWindowsTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it supplies the `module` that the following lines
        // configure.
        LedgerFixture::SetUp();
        // Monday 3 March 2025, 10:00.
        heute = tag(2025, 3, 3);
        // The test clock counts in days, with the time as a fraction: 10 / 24 of a day is 10:00.
        routines::setTestuhr(heute + 10 / 24.0);
        // `heute` has to lie inside the fiscal year, otherwise the runs could not book;
        // `ARefusedBookingLeavesNoFileAndTheMandateWaits` relies on exactly that.
        module->setwjstart(tag(2025, 1, 1));
        module->setNachUserSpeichern(true);
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        // Some tests depend on single entries: 64 shows up as the account holder, 39 is the
        // client's own IBAN that the SEPA menu command asks for, and 85 is turned to FALSE where
        // only transfers are wanted.
        const std::pair<int, QString> einstellungen[] = {
            {64, u"Muster GmbH"_s},
            {36, u"1234567"_s},
            {37, u"10000000"_s},
            {38, u"Hausbank"_s},
            {39, u"DE02120300000000202051"_s},
            {40, u"BYLADEM1001"_s},
            {82, u"DE98ZZZ09999999999"_s},
            {84, u"BE"_s},
            {85, u"TRUE"_s},
            {89, u"1200"_s},
            {93, u"1200"_s},
        };
        for (const auto &[nr, wert] : einstellungen)
            module->seteinstellung(nr, 0, wert, {});
    }
    void TearDown() override
    {
        // `b1` was built on `module`, so it goes before the base fixture takes the ledger down.
        // Resetting the clock keeps the fixed date out of later tests.
        b1.reset();
        routines::setTestuhr(std::nullopt);
        LedgerFixture::TearDown();
    }

    // The euro from 2002 beside the marks of the client's start, as every client gets it when
    // it is opened in the program.
    void euroAb2002()
    {
        // The factor is the inverse of the official rate of 1.95583 marks to the euro, about
        // 0.5113.
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr)"
                             u" VALUES (3, ?, 'EUR', ?, 'Systemwaehrung')"_s,
                             QVariantList{tag(2002, 1, 1), 1 / 1.95583});
        // The row was inserted by plain SQL, so the currencies are loaded again before a window
        // fills its list from them.
        module->waehrungenladen();
    }
    // Only updates: the account must already exist, and an unknown number changes nothing without
    // any error. That is why the supplier test inserts 70001 and 70002 itself.
    void konto(int nr, const QString &data)
    {
        module->books().exec(u"UPDATE K SET Data = ? WHERE Ktonr = ?"_s, QVariantList{data, nr});
    }
    // The sign of `offen` decides the direction: 119 is owed by a customer and is collected by
    // direct debit, -100 is owed to a supplier and is paid by transfer. `verzug` takes the due
    // date as a day number.
    void posten(int kunde, int re, int verzug, double offen, const QString &ref)
    {
        module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                             u" VALUES (?, ?, ?, ?, ?, 0)"_s,
                             QVariantList{kunde, re, verzug, offen, ref});
    }
    // Finds the widget by its object name at any depth, so these tests depend on the names the
    // windows assign.
    template <typename T> static T &kind(QWidget &in, const QString &name)
    {
        T *w = in.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    // Reads the display text through the grid's own model, so amounts appear as the user sees
    // them, such as "119,00". Cells are joined with a bar, and an empty grid gives an empty list.
    static QStringList zeilenVon(QTableView &grid)
    {
        QStringList result;
        QAbstractItemModel *m = grid.model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < m->columnCount(); ++c)
                zellen << m->index(r, c).data().toString();
            result << zellen.join(u'|');
        }
        return result;
    }
    // Gives the text of the first matching element that has no child elements:
    // `<SeqTp>FRST</SeqTp>` yields "FRST". An element that is absent yields an empty string.
    static QString wert(const QString &text, const QString &element)
    {
        const QRegularExpression muster(u"<"_s + element + u"[^>]*>([^<]*)</"_s + element);
        return muster.match(text).captured(1);
    }
    // The error log's lines when it comes up; it is closed.
    void fehlerprotokollMerken()
    {
        // Only arms the handler, so it must be called before the click: the log window is modal
        // and would otherwise hold up the test. Lines are added to `protokoll`, which a test with
        // several runs has to clear itself.
        zelto::testing::imNaechstenModalen<QWidget>(
            [this](QWidget &w) {
                auto &liste = kind<QListWidget>(w, u"ListBox1"_s);
                for (int i = 0; i < liste.count(); ++i)
                    protokoll << liste.item(i)->text();
                w.close();
            },
            u"D_X5"_s, &hauptfenster);
    }
    static void drueckeErzeugen(QWidget &fenster)
    {
        QTest::mouseClick(&kind<QPushButton>(fenster, u"BitBtn2"_s), Qt::LeftButton);
        // Lets queued events run, so that the checks after the click see the refreshed window.
        pumpen();
    }

    int heute = 0;
    std::unique_ptr<datamodule::TD_B1> b1;
    QWidget hauptfenster;
    // Each test gets its own fixture object and so its own empty folder, which is deleted with it.
    // Checks that list the whole folder rely on this.
    QTemporaryDir dir;
    QStringList protokoll;
};

TEST_F(PaymentFileWindowsTest, DirectDebitEndToEnd)
{
    // The first letter after `[MREF]` is the mandate's state and not part of the reference:
    // "EMANDAT-1" is the mandate MANDAT-1 before its first collection. The run turns E into F.
    konto(10001, u"[N1]Müller & Söhne[N2]GmbH[IBAN]DE89370400440532013000[BIC]COBADEFFXXX"
                 u"[MREF]EMANDAT-1[MU]01.01.2024"_s);
    posten(10001, 1, heute, 119, u"RE1"_s);
    const QString datei = dir.filePath(u"lastschrift.xml"_s);
    TSEPA fenster(&hauptfenster);
    fenster.show();
    pumpen();
    // The whole frame must fit on a screen of 1366 by 768 pixels.
    EXPECT_LE(fenster.frameGeometry().width(), 1366);
    EXPECT_LE(fenster.frameGeometry().height(), 768);
    // With a direct debit due and allowed, the window opens on "05"; the supplier test, with
    // transfers only, expects "51".
    EXPECT_EQ(fenster.art, u"05"_s);
    EXPECT_EQ(fenster.Edit1->text(), u"1200"_s);
    EXPECT_EQ(fenster.Edit4->text(), u"Muster GmbH"_s);
    const QStringList zeilen = zeilenVon(*fenster.DBGrid1);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].startsWith(u"Müller & Söhne GmbH|DE89370400440532013000|COBADEFFXXX|"
                                     u"MANDAT-1|119,00"_s))
        << zeilen[0].toStdString();
    fenster.ComboBox1->setEditText(datei);
    drueckeErzeugen(fenster);

    // The order counts: the message about the file comes before the one about the booking.
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              (QStringList{u"Datei wurde korrekt erzeugt!"_s,
                           u"Die angegebenen Buchungen wurden durchgeführt."_s}));
    EXPECT_EQ(testing::sepaSchemaFehler(datei, u"pain.008.001.08"_s), QString());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The mandate still had its E when the file was built, so this is the first collection. The
    // change to F below must not reach back into this file.
    EXPECT_EQ(wert(text, u"SeqTp"_s), u"FRST"_s);
    EXPECT_TRUE(text.contains(u"<InstdAmt Ccy=\"EUR\">119.00</InstdAmt>"_s));
    EXPECT_EQ(wert(text, u"MndtId"_s), u"MANDAT-1"_s);
    EXPECT_EQ(wert(text, u"DtOfSgntr"_s), u"2024-01-01"_s);
    // Names are rewritten for the file: ü becomes ue, ö becomes oe and & becomes "u.". The grid
    // above still shows the name as it is stored.
    EXPECT_TRUE(text.contains(u"<Dbtr>\r\n<Nm>Mueller u. Soehne GmbH</Nm></Dbtr>"_s));
    EXPECT_TRUE(module->books()
                    .selectValue(u"SELECT Data FROM K WHERE Ktonr = 10001"_s)
                    .toString()
                    .contains(u"[MREF]FMANDAT-1"_s));
    // `this->` is needed because the local list `zeilen` hides the fixture's query method. A
    // direct debit puts the bank account 1200 on the debit side and the customer on the credit
    // side.
    EXPECT_EQ(this->zeilen(u"SELECT Soll, Haben, Bruttobetrag FROM J"_s),
              QStringList{u"1200|10001|119.00"_s});
    // The booking settles the open item, so the refreshed grid has nothing left to offer.
    EXPECT_EQ(this->zeilen(u"SELECT COUNT(*) FROM OP"_s), QStringList{u"0"_s});
    EXPECT_TRUE(zeilenVon(*fenster.DBGrid1).isEmpty());
    // The stored entry is split at carriage returns, and the file just used is its last part.
    EXPECT_EQ(module->getstoredpath(20010, false).split(u'\r').last(), datei);
}

TEST_F(PaymentFileWindowsTest, ThreeSuppliersInEachFormatTheChosenOneRemembered)
{
    // A German supplier without a BIC, an Austrian one with a BIC, one with 1.000.000.000,00.
    konto(70000, u"[N1]Lieferant Eins [IBAN]DE89370400440532013000"_s);
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung, Data) VALUES"
                         u" (70001, 3, 0, 0, 'L2', '[N1]Lieferant Zwei[IBAN]"
                         u"AT611904300234573201[BIC]BKAUATWWXXX'),"
                         u" (70002, 3, 0, 0, 'L3', '[N1]Lieferant Drei[IBAN]"
                         u"DE02120300000000202051')"_s);
    refresh();
    // One cent above the limit of 999.999.999,99. This item is refused in each round, so it stays
    // open and shows up again in the next one.
    posten(70002, 3, heute, -1'000'000'000, u"ER3"_s);
    // Bank 1 offers transfers only.
    module->seteinstellung(85, 0, u"FALSE"_s, {});
    // Index 1 comes last on purpose: the final check can then tell a remembered choice from the
    // default, which is 0.
    const struct {
        int index;
        QString schema;
    } formate[] = {{0, u"pain.001.001.09"_s}, {2, u"pain.001.003.03"_s}, {1, u"pain.001.001.03"_s}};
    int re = 10;
    int gebucht = 0;
    for (const auto &format : formate) {
        // Gives each round two fresh numbers: 11 and 12, then 13 and 14, then 15 and 16.
        re += 2;
        // The leading space in the reference is deliberate. The file must still carry "REF ER11"
        // with a single space.
        posten(70000, re - 1, heute, -100, u" ER"_s + QString::number(re - 1));
        posten(70001, re, heute, -50, u"ER"_s + QString::number(re));
        protokoll.clear();
        const QString datei = dir.filePath(format.schema + u".xml"_s);
        TSEPA fenster(&hauptfenster);
        fenster.show();
        pumpen();
        EXPECT_EQ(fenster.art, u"51"_s);
        // The two items added in this round plus the refused one left over from before.
        ASSERT_EQ(zeilenVon(*fenster.DBGrid1).size(), 3);
        fenster.ComboBoxFormat->setCurrentIndex(format.index);
        // `setCurrentIndex` does not emit `activated`, so the signal a user's choice would send is
        // emitted by hand.
        Q_EMIT fenster.ComboBoxFormat->activated(format.index);
        fenster.ComboBox1->setEditText(datei);
        fehlerprotokollMerken();
        drueckeErzeugen(fenster);

        EXPECT_EQ(testing::sepaSchemaFehler(datei, format.schema), QString()) << format.index;
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains(u"xmlns=\"urn:iso:std:iso:20022:tech:xsd:"_s + format.schema));
        // Only the two accepted orders count: 100 + 50 gives 150.00. The refused amount must
        // appear neither in the number nor in the sum.
        EXPECT_EQ(wert(text, u"NbOfTxs"_s), u"2"_s);
        EXPECT_EQ(wert(text, u"CtrlSum"_s), u"150.00"_s);
        EXPECT_TRUE(text.contains(u"<Nm>Lieferant Eins</Nm>"_s));
        EXPECT_TRUE(text.contains(u"<Ustrd>REF ER"_s + QString::number(re - 1) + u"</Ustrd>"_s));
        EXPECT_EQ(protokoll, QStringList{u"Lieferant Drei: nicht in der Datei, nicht gebucht – "
                                         u"Betrag über 999.999.999,99"_s});
        gebucht += 2;
        // Counts over all rounds so far: 2, 4, then 6. For transfers the bank account 1200 is on
        // the credit side.
        EXPECT_EQ(this->zeilen(u"SELECT COUNT(*) FROM J WHERE Haben = 1200"_s),
                  QStringList{QString::number(gebucht)});
        const QStringList uebrig = zeilenVon(*fenster.DBGrid1);
        ASSERT_EQ(uebrig.size(), 1);
        EXPECT_TRUE(uebrig[0].startsWith(u"Lieferant Drei"_s));
    }
    // The last choice stays with the client.
    TSEPA wieder(&hauptfenster);
    // A newly built window is asked, so the choice must have been stored outside the earlier one.
    EXPECT_EQ(wieder.ComboBoxFormat->currentIndex(), 1);
}

TEST_F(PaymentFileWindowsTest, TheWalksDirectDebitOnceAndNeverAgain)
{
    // Monday 12 January 2026; the mandate ALPHA-001 was signed on 1 December 2025.
    heute = tag(2026, 1, 12);
    // Replaces the date set in `SetUp`. Clock and fiscal year are moved together, and before the
    // window is built, so that the new date can be booked.
    routines::setTestuhr(heute + 10 / 24.0);
    module->setwjstart(tag(2026, 1, 1));
    konto(10000, u"[N1]Alpha KG [IBAN]DE89370400440532013000[MREF]EALPHA-001"
                 u"[MU]01.12.2025"_s);
    posten(10000, 1, heute, 1190, u" AR100"_s);
    const QString datei = dir.filePath(u"lastschrift.xml"_s);
    {
        // The inner scope destroys the first window, so the second run below starts from stored
        // data alone.
        TSEPA fenster(&hauptfenster);
        fenster.show();
        pumpen();
        EXPECT_EQ(fenster.ComboBoxFormat->currentIndex(), 0);
        ASSERT_EQ(zeilenVon(*fenster.DBGrid1).size(), 1);
        fenster.ComboBox1->setEditText(datei);
        drueckeErzeugen(fenster);
        EXPECT_TRUE(zeilenVon(*fenster.DBGrid1).isEmpty());
    }
    EXPECT_EQ(testing::sepaSchemaFehler(datei, u"pain.008.001.08"_s), QString());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(u"<Dbtr>\r\n<Nm>Alpha KG</Nm></Dbtr>"_s));
    // The item's reference was " AR100" with a leading space; the text in the file has just one
    // space before it.
    EXPECT_EQ(wert(text, u"Ustrd"_s), u"KU 10000 REF AR100"_s);
    EXPECT_EQ(wert(text, u"SeqTp"_s), u"FRST"_s);
    EXPECT_EQ(wert(text, u"MndtId"_s), u"ALPHA-001"_s);
    EXPECT_EQ(wert(text, u"DtOfSgntr"_s), u"2025-12-01"_s);
    EXPECT_EQ(this->zeilen(u"SELECT Soll, Haben, Bruttobetrag FROM J"_s),
              QStringList{u"1200|10000|1190.00"_s});
    EXPECT_TRUE(module->books()
                    .selectValue(u"SELECT Data FROM K WHERE Ktonr = 10000"_s)
                    .toString()
                    .contains(u"[MREF]FALPHA-001"_s));

    // A second run offers nothing and writes nothing.
    const qsizetype gezeigt = zelto::testing::scriptedDialogs().messageTexts().size();
    const QString zweite = dir.filePath(u"zweite.xml"_s);
    TSEPA fenster(&hauptfenster);
    fenster.show();
    pumpen();
    EXPECT_TRUE(zeilenVon(*fenster.DBGrid1).isEmpty());
    fenster.ComboBox1->setEditText(zweite);
    drueckeErzeugen(fenster);
    EXPECT_FALSE(QFile::exists(zweite));
    // The script collects the messages of the whole test. `mid(gezeigt)` cuts off those of the
    // first run, so only the second one is judged.
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts().mid(gezeigt),
              QStringList{u"Es gibt nichts zu tun."_s});
    EXPECT_EQ(this->zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"1"_s});
}

TEST_F(PaymentFileWindowsTest, APendingJournalRowIsSettledBeforeTheRun)
{
    konto(10001, u"[N1]Kunde[IBAN]DE89370400440532013000[MREF]EREF[MU]01.01.2024"_s);
    posten(10001, 1, heute, 50, u"RE1"_s);
    b1->J.open();
    // Types a row into the journal without posting it. Its text "Einzahlung" and account 1000 tell
    // it apart from whatever the run books.
    const auto beginnen = [this] {
        db::Table &J = b1->J;
        J.append();
        J.fieldByName(u"Soll"_s).setAsInteger(1200);
        J.fieldByName(u"Haben"_s).setAsInteger(1000);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(20);
        J.fieldByName(u"Kommentar"_s).setAsString(u"Einzahlung"_s);
    };
    beginnen();
    const QString datei = dir.filePath(u"lastschrift.xml"_s);
    TSEPA fenster(&hauptfenster);
    fenster.show();
    pumpen();
    fenster.ComboBox1->setEditText(datei);
    // "Abbrechen": nothing happens, the row is still being typed.
    zelto::testing::scriptedDialogs().answer(ui::Button::Cancel);
    drueckeErzeugen(fenster);
    EXPECT_FALSE(QFile::exists(datei));
    // A cancelled run must leave the row exactly as it was, still in Insert and with its text, and
    // store nothing.
    EXPECT_EQ(b1->J.state(), db::DataSetState::Insert);
    EXPECT_EQ(b1->J.fieldByName(u"Kommentar"_s).asString(), u"Einzahlung"_s);
    EXPECT_EQ(this->zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"0"_s});
    // "Nein": the row is dropped, the run books, a fresh row is started.
    zelto::testing::scriptedDialogs().answer(ui::Button::No);
    // Pressed in the same window, so this also shows that a cancelled run leaves the window ready
    // for another try.
    drueckeErzeugen(fenster);
    EXPECT_EQ(testing::sepaSchemaFehler(datei, u"pain.008.001.08"_s), QString());
    // A single row, the run's own: the typed row was dropped, not stored along with it.
    EXPECT_EQ(this->zeilen(u"SELECT Soll, Haben, Kommentar FROM J"_s),
              QStringList{u"1200|10001|KU 10001 REF RE1"_s});
    // The journal was on a new row before the run, so it is put back on one afterwards. The
    // changed text proves it is not the old row.
    EXPECT_EQ(b1->J.state(), db::DataSetState::Insert);
    EXPECT_NE(b1->J.fieldByName(u"Kommentar"_s).asString(), u"Einzahlung"_s);
    // Drops the unposted row before the fixture takes the tables down.
    b1->J.cancel();
}

// The fresh row the journal starts after a booking carries that booking's accounts and text as
// proposals; nobody typed them, so the run drops the row without asking.
TEST_F(PaymentFileWindowsTest, TheJournalsUntouchedProposalIsDroppedWithoutAQuestion)
{
    konto(10001, u"[N1]Kunde[IBAN]DE89370400440532013000[MREF]EREF[MU]01.01.2024"_s);
    posten(10001, 1, heute, 50, u"RE1"_s);
    db::Table &J = b1->J;
    J.open();
    J.append();
    J.fieldByName(u"Soll"_s).setAsInteger(1200);
    J.fieldByName(u"Haben"_s).setAsInteger(1000);
    J.fieldByName(u"Bruttobetrag"_s).setAsFloat(20);
    J.fieldByName(u"Kommentar"_s).setAsString(u"Einzahlung"_s);
    // This row must really be stored, because the next `append` takes its proposals from it.
    J.post();
    J.append();
    // Makes sure the proposals are there. Without them the new row would be blank, and the test
    // would say nothing about proposals.
    ASSERT_EQ(J.fieldByName(u"Soll"_s).asInteger(), 1200);
    ASSERT_EQ(J.fieldByName(u"Kommentar"_s).asString(), u"Einzahlung"_s);
    const QString datei = dir.filePath(u"lastschrift.xml"_s);
    TSEPA fenster(&hauptfenster);
    fenster.show();
    pumpen();
    fenster.ComboBox1->setEditText(datei);
    drueckeErzeugen(fenster);
    // Looks for the question's wording in the messages, because the run's own messages are
    // expected here.
    for (const QString &text : zelto::testing::scriptedDialogs().messageTexts())
        EXPECT_FALSE(text.contains(u"in Bearbeitung"_s)) << text.toStdString();
    EXPECT_EQ(testing::sepaSchemaFehler(datei, u"pain.008.001.08"_s), QString());
    // Sorted by `Zaehler` so that the row posted by hand comes before the run's row.
    EXPECT_EQ(this->zeilen(u"SELECT Soll, Haben, Kommentar FROM J ORDER BY Zaehler"_s),
              (QStringList{u"1200|1000|Einzahlung"_s, u"1200|10001|KU 10001 REF RE1"_s}));
    J.cancel();
}

TEST_F(PaymentFileWindowsTest, ARefusedBookingLeavesNoFileAndTheMandateWaits)
{
    konto(10001, u"[N1]Kunde[IBAN]DE89370400440532013000[MREF]EREF[MU]01.01.2024"_s);
    posten(10001, 1, heute, 50, u"RE1"_s);
    const QString datei = dir.filePath(u"lastschrift.xml"_s);
    TSEPA fenster(&hauptfenster);
    fenster.show();
    pumpen();
    // The selection has to succeed while the year is still open, so that the refusal can only come
    // from the booking.
    ASSERT_EQ(zeilenVon(*fenster.DBGrid1).size(), 1);
    // The fiscal year 2025 closed meanwhile: the booking of the run is refused.
    module->setwjstart(tag(2026, 1, 1));
    fenster.ComboBox1->setEditText(datei);
    drueckeErzeugen(fenster);
    const QStringList meldungen = zelto::testing::scriptedDialogs().messageTexts();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(u"Es wurde nichts gebucht"_s));
    EXPECT_TRUE(meldungen[0].endsWith(u"Die Datei wurde nicht geschrieben."_s));
    // Hidden entries are listed too, so a temporary file left behind by the run would also be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
    // File, booking and mandate stand or fall together: the E shows that the next run is still a
    // first collection.
    EXPECT_TRUE(module->books()
                    .selectValue(u"SELECT Data FROM K WHERE Ktonr = 10001"_s)
                    .toString()
                    .contains(u"[MREF]EREF"_s));
    EXPECT_EQ(this->zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"0"_s});
    // The order stays in the grid, so the run can be repeated once the cause is removed.
    EXPECT_EQ(zeilenVon(*fenster.DBGrid1).size(), 1);
}

TEST_F(PaymentFileWindowsTest, AFolderThatCannotBeWrittenChangesNothing)
{
    konto(10001, u"[N1]Kunde[IBAN]DE89370400440532013000[MREF]EREF[MU]01.01.2024"_s);
    posten(10001, 1, heute, 50, u"RE1"_s);
    // A file where the folder should be: nothing can be created below it.
    const QString sperre = dir.filePath(u"sperre"_s);
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(sperre).open(QIODevice::WriteOnly);
    const QString datei = sperre + u"/datei.xml"_s;
    {
        TSEPA fenster(&hauptfenster);
        fenster.show();
        pumpen();
        fenster.ComboBox1->setEditText(datei);
        drueckeErzeugen(fenster);
    }
    {
        // Without the euro the DTAUS run would be refused for its currency before it tried to
        // write, and the folder would not be tested.
        euroAb2002();
        TD_Y5 fenster(&hauptfenster);
        fenster.show();
        pumpen();
        fenster.ComboBox1->setEditText(sperre + u"/dtaus.txt"_s);
        drueckeErzeugen(fenster);
    }
    // One message per window, each with its own wording, and none about a booking.
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              (QStringList{u"Datei konnte nicht erzeugt werden!"_s,
                           u"Fehler beim Erzeugen der DTAUS-Datei!"_s}));
    // The blocking file is the only entry, so neither attempt left anything beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"sperre"_s});
    EXPECT_TRUE(module->books()
                    .selectValue(u"SELECT Data FROM K WHERE Ktonr = 10001"_s)
                    .toString()
                    .contains(u"[MREF]EREF"_s));
    EXPECT_EQ(this->zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"0"_s});
}

TEST_F(PaymentFileWindowsTest, DtausFileOfTheDueItemsAndItsBooking)
{
    konto(10000, u"[N1]Kunde A[KTO]4711[BLZ]20000000"_s);
    konto(10001, u"[N1]Kunde B[KTO]4712[BLZ]2000000"_s);
    posten(10000, 1, heute, 30, u"RE1"_s);
    posten(10001, 2, heute, 40, u"RE2"_s);
    euroAb2002();
    const QString datei = dir.filePath(u"dtaus.txt"_s);
    TD_Y5 fenster(&hauptfenster);
    fenster.show();
    pumpen();
    EXPECT_LE(fenster.frameGeometry().height(), 768);
    EXPECT_EQ(fenster.Edit5->text(), routines::datumttmmjjjj(heute));
    // Account 10001's bank code has 7 characters: the DTAUS selection passes it over.
    EXPECT_EQ(zeilenVon(*fenster.DBGrid1).size(), 1);
    // An order edited to 7 characters is left out of the file and not booked.
    module->books().exec(u"INSERT INTO DTA (Nummer, Referenz, PN, Inhaber, Konto, BLZ, Betrag,"
                         u" Verwendung, FiBu, Faellig) VALUES (10001, 9, 0, 'Kunde B', '4712',"
                         u" '2000000', 40, 'KU 10001 REF RE2', 10001, ?)"_s,
                         QVariantList{heute});
    fenster.ComboBox1->setEditText(datei);
    // The DTAUS window takes the settlement account from this box; it comes back below as the
    // debit account of the booking.
    fenster.ComboBox2->setEditText(u"1200"_s);
    fehlerprotokollMerken();
    drueckeErzeugen(fenster);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // One header of 128 bytes, one payment record of 256 and one trailer of 128, 512 in all. A
    // second order in the file would make it longer.
    ASSERT_EQ(inhalt.size(), 128 + 256 + 128);
    // Skips the header and the first 13 bytes of the payment record to reach the bank code of the
    // customer's bank.
    EXPECT_EQ(inhalt.mid(128 + 13, 8), "20000000");
    // The trailer counts the payment records in seven digits, and the order left out is not among
    // them.
    EXPECT_EQ(inhalt.right(128).mid(10, 7), "0000001");
    EXPECT_EQ(protokoll.size(), 1);
    // Only the 30.00 carried in the file is booked, not the 40 of the order left out.
    EXPECT_EQ(this->zeilen(u"SELECT Soll, Haben, Bruttobetrag FROM J"_s),
              QStringList{u"1200|10000|30.00"_s});
    // The settlement account is remembered as well, as the last part of the entry under 20011.
    EXPECT_EQ(module->getstoredpath(20011, false).split(u'\r').last(), u"1200"_s);
}

TEST_F(PaymentFileWindowsTest, ADtausFileInMarksIsRefusedAfter2001)
{
    konto(10000, u"[N1]Müller & Söhne (Köln)[KTO]4711[BLZ]20000000"_s);
    posten(10000, 1, heute, 30, u"RE1"_s);
    const QString datei = dir.filePath(u"dtaus.txt"_s);
    {
        // The client knows only the marks it began with.
        TD_Y5 fenster(&hauptfenster);
        fenster.show();
        pumpen();
        // The order is selected even in marks, so the refusal comes when the file is to be made
        // and not from an empty grid.
        ASSERT_EQ(zeilenVon(*fenster.DBGrid1).size(), 1);
        fenster.ComboBox1->setEditText(datei);
        fenster.ComboBox2->setEditText(u"1200"_s);
        drueckeErzeugen(fenster);
    }
    EXPECT_FALSE(QFile::exists(datei));
    const QStringList meldungen = zelto::testing::scriptedDialogs().messageTexts();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(u"Eine DTAUS-Datei in DM kann nach dem 31.12.2001"_s));
    EXPECT_EQ(this->zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"0"_s});
    // In euro the file is written, the name in the records' character set.
    euroAb2002();
    TD_Y5 fenster(&hauptfenster);
    fenster.show();
    pumpen();
    fenster.ComboBox1->setEditText(datei);
    fenster.ComboBox2->setEditText(u"1200"_s);
    drueckeErzeugen(fenster);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The name field is 27 bytes wide, starting 93 bytes into the payment record after the
    // 128-byte header. Umlauts are spelled out and the brackets dropped, but & stays, unlike in
    // the SEPA file. The name has 22 characters, so five spaces fill it up.
    EXPECT_EQ(f.readAll().mid(128 + 93, 27), "MUELLER & SOEHNE KOELN     ");
}

TEST_F(PaymentFileWindowsTest, TheMenuCommandsNeedAnOwnIban)
{
    // Registers the handlers that `menuHandler` looks up below.
    registerPaymentMenus();
    // Clears only the IBAN. The other bank settings from `SetUp` stay, which is what the second
    // half of the test relies on.
    module->seteinstellung(39, 0, QString(), {});
    coreui::menuHandler(coreui::menu::ZahlungsverkehrSEPA1)(hauptfenster);
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList{u"Richten Sie bitte unter \"Einstellungen - Mandant\" eine "
                          u"Bankverbindung ein."_s});
    bool gezeigt = false;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&gezeigt](QWidget &w) {
            gezeigt = true;
            // Ends the modal window, so that the menu command below can return.
            w.close();
        },
        u"TD_Y5"_s, &hauptfenster);
    coreui::menuHandler(coreui::menu::ZahlungsverkehrDTA1)(hauptfenster);
    // The DTAUS command opens its window without an IBAN; the missing one stops only the SEPA
    // command.
    EXPECT_TRUE(gezeigt);
}

} // namespace
} // namespace zelto::payments
