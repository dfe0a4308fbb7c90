/*
 * Runs payments against a ledger with one customer and one open item, then checks the file and the
 * books. A test builds its run with lauf, which first makes the selection and then reads the
 * orders from the books, so the claim must still be on offer at that point. The helper buecher
 * condenses journal, open items and mandate status into one string list, so a single comparison
 * covers all three.
 */
#include "payments/payment_run.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

class PaymentRunTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because it supplies the module that everything below uses.
        LedgerFixture::SetUp();
        module->setwjstart(tag(2025, 1, 1));
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        // The letter right after [MREF] is the mandate status, here E; buecher reads that one
        // letter.
        module->books().exec(u"UPDATE K SET Data = '[N1]Kunde A[IBAN]DE89370400440532013000"
                             u"[MREF]EALPHA-001[MU]01.12.2024' WHERE Ktonr = 10000"_s);
        module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                             u" VALUES (10000, 1, ?, 119, 'AR1', 0)"_s,
                             QVariantList{tag(2025, 3, 10)});
        refresh();
    }
    void TearDown() override
    {
        // b1 was built on the module, so it goes before the base fixture is taken down.
        b1.reset();
        LedgerFixture::TearDown();
    }

    // The direct debits of 2025 as the window selects them.
    int auswahl()
    {
        return module->makeDTA(u"05"_s, tag(2025, 1, 1), tag(2025, 12, 31), false, 0, u"BE"_s);
    }
    Zahlungslauf lauf(const QString &datei)
    {
        // This check also guards repeated calls: a failed run that had marked the claim as written
        // would make the next selection come up short.
        EXPECT_EQ(auswahl(), 1);
        Zahlungslauf l;
        l.datei = datei;
        l.inhalt = "<Document/>\r\n";
        l.auftraege = zahlungsauftraege(module->books());
        l.buchung.lastschriften = true;
        l.buchung.abwicklungskonto = u"1200"_s;
        l.buchung.belegdatum = u"10.03.2025"_s;
        l.buchung.bis = tag(2025, 3, 14);
        l.mandateFortschreiben = true;
        return l;
    }
    // The journal, the open items and the mandate status of the customer.
    QStringList buecher()
    {
        // A settled item no longer adds a line, so the list shrinks: after a booked run it is
        // "1200|10000|119.00" and "F", with nothing for the open item.
        return zeilen(u"SELECT Soll, Haben, Bruttobetrag FROM J ORDER BY Zaehler"_s) +
               zeilen(u"SELECT Kunde, Offen FROM OP ORDER BY Kunde"_s) +
               QStringList{module->books()
                               .selectValue(u"SELECT Data FROM K WHERE Ktonr = 10000"_s)
                               .toString()
                               .section(u"[MREF]"_s, 1)
                               .left(1)};
    }
    static QByteArray inhaltVon(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    QTemporaryDir dir;
};

TEST_F(PaymentRunTest, FileBookingAndMandateStepGoTogether)
{
    const QString datei = dir.filePath(u"lastschrift.xml"_s);
    const Laufergebnis e = zahlungslauf(*module, *b1, lauf(datei));
    EXPECT_TRUE(e.ok) << e.meldung.toStdString();
    EXPECT_EQ(e.gebucht, 1);
    EXPECT_EQ(inhaltVon(datei), QByteArray("<Document/>\r\n"));
    EXPECT_EQ(buecher(), (QStringList{u"1200|10000|119.00"_s, u"F"_s}));
    // The claim is settled: a second selection finds nothing to collect.
    EXPECT_EQ(auswahl(), 0);
}

TEST_F(PaymentRunTest, AFileThatCannotBeWrittenBooksNothingAndKeepsTheMandate)
{
    const QStringList vorher = buecher();
    EXPECT_EQ(vorher.last(), u"E"_s);
    // A file where the folder should be.
    const QString sperre = dir.filePath(u"sperre"_s);
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(sperre).open(QIODevice::WriteOnly);
    // The first path fails because its folder name is taken by a file, the second because it is
    // itself a folder.
    for (const QString &datei : QStringList{sperre + u"/datei.xml"_s, dir.path()}) {
        const Laufergebnis e = zahlungslauf(*module, *b1, lauf(datei));
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.dateifehler);
        EXPECT_EQ(buecher(), vorher);
    }
    // Hidden entries are listed too, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"sperre"_s});
}

TEST_F(PaymentRunTest, ARefusedBookingLeavesNoFileAndKeepsAnOlderOne)
{
    const QStringList vorher = buecher();
    const QString neu = dir.filePath(u"neu.xml"_s);
    const QString alt = dir.filePath(u"alt.xml"_s);
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    for (const QString &datei : {neu, alt}) {
        // Due dates before the open fiscal year: the booking is refused.
        Zahlungslauf l = lauf(datei);
        l.buchung.bis = tag(2024, 12, 31);
        const Laufergebnis e = zahlungslauf(*module, *b1, l);
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.dateifehler);
        EXPECT_TRUE(e.meldung.startsWith(u"Es wurde nichts gebucht"_s)) << e.meldung.toStdString();
        EXPECT_TRUE(e.meldung.endsWith(u"Die Datei wurde nicht geschrieben."_s));
        EXPECT_EQ(buecher(), vorher);
    }
    EXPECT_FALSE(QFile::exists(neu));
    // The draft wrote its bytes under another name, so the older file still holds its own content.
    EXPECT_EQ(inhaltVon(alt), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"alt.xml"_s});
}

TEST_F(PaymentRunTest, AClaimWrittenButNotBookedIsNotOfferedAgainWhileOpen)
{
    const QString datei = dir.filePath(u"lastschrift.xml"_s);
    Zahlungslauf l = lauf(datei);
    // Booking is off but the mandate step stays on, so the open item remains while the status
    // moves to F.
    l.buchen = false;
    const Laufergebnis e = zahlungslauf(*module, *b1, l);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.gebucht, 0);
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(buecher(), (QStringList{u"10000|119.00"_s, u"F"_s}));
    // Still open, but its file went to the bank.
    EXPECT_EQ(auswahl(), 0);
    // Once it is settled it is forgotten: opened again (a returned debit), it is offered again.
    module->books().exec(u"DELETE FROM OP"_s);
    EXPECT_EQ(auswahl(), 0);
    // The same values as in SetUp, so the claim would stay hidden if it were still remembered.
    module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                         u" VALUES (10000, 1, ?, 119, 'AR1', 0)"_s,
                         QVariantList{tag(2025, 3, 10)});
    EXPECT_EQ(auswahl(), 1);
}

} // namespace
} // namespace zelto::payments
