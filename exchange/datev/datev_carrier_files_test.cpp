/*
 * Exports a small test journal with writedatevalt and compares the carrier files with the expected
 * bytes. The fixture supplies the accounts and a February 2024 order; a test books its lines with
 * zeile, runs the export and, where files are expected, reads them back with lesen. The
 * administration file is checked against the data files, since it repeats their block count and
 * the bytes used in the last block. The last two tests cover a period without bookings and a
 * writer that fails.
 */
#include "exchange/datev/datev_carrier_files.h"

#include "exchange/datev/datev_test_client.h"
#include "platform/db/database.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

using testing::Journalzeile;

class DatevTraegerTest : public testing::DatevClientTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below use the module and ordner it provides.
        DatevClientTest::SetUp();
        // Revenue 8400 on a P&L position (standard group 42), 1200 on a balance-sheet one.
        db::Database &bil = module->BIL.database();
        bil.exec(u"INSERT INTO "_s + db::quoteIdentifier(module->BIL.tableName()) +
                 u" (Bilpos, Standard) VALUES (310101, 42)"_s);
        module->books().exec(u"UPDATE K SET Bilpos = 310101 WHERE Ktonr = 8400"_s);
        auftrag.ordner = ordner;
        auftrag.von = tag(2024, 2, 1);
        // 2024 is a leap year, so the period ends on the 29th and a booking of 1 March lies one
        // day outside it.
        auftrag.bis = tag(2024, 2, 29);
    }

    DatevAltAuftrag auftrag{.datentraegerNummer = u"1"_s,
                            .beraterNummer = u"1234567"_s,
                            .beraterName = u"MUSTER"_s,
                            .namenskuerzel = u"ÄB"_s,
                            .mandantenNummer = u"12345"_s,
                            .abrechnungsNummer = u"1"_s};
};

// Pads the content of a single block with zero bytes to 256; the content must not be longer than
// that.
QByteArray block(const QByteArray &inhalt)
{
    return inhalt + QByteArray(256 - inhalt.size(), '\0');
}

TEST_F(DatevTraegerTest, WritesBookingsAndTheAdministrationFileByteForByte)
{
    zeile({.datum = tag(2024, 2, 1),
           .soll = 1200,
           .haben = 8400,
           .brutto = 119,
           .satz = 0.19,
           .ustart = 20,
           .kommentar = u"Verkauf Ö"_s});
    const DatevAltErgebnis e = writedatevalt(*module, auftrag);
    ASSERT_EQ(e.fehler, QString());
    EXPECT_EQ(e.dateien, (QStringList{u"DE001."_s, u"DV01."_s}));

    // The literal is split after \x18 because a hex escape takes in every hex digit that follows,
    // so the 1 of 1001 would become part of it. The initials ÄB are expected as the two characters
    // AE, and the period as 010224 and 290224.
    const QByteArray vorlauf = "\x1D\x18"
                               "1001"
                               "11AE123456712345000124010224290224001" +
                               QByteArray(36, ' ') + "y";
    ASSERT_EQ(vorlauf.size(), 80);
    // The gross amount 119 stands in cents without a separator, 1 February as 0102, and Ö as the
    // CP850 byte 0x99.
    const QByteArray satz = "+11900a308400d0102e1200\x1EVerkauf \x99\x1Cy";
    const QByteArray inhalt = vorlauf + satz + "x11900yz";
    EXPECT_EQ(lesen(u"DE001."_s), block(inhalt));

    // The explicit length keeps the zero bytes, at which a plain C string would end. Byte 23 holds
    // the number of data files, 1 here and 2 in the labels test.
    QByteArray kopf = "001   1234567MUSTER    " + QByteArray("\x01\x00\x01\x00", 4);
    kopf += QByteArray(64 - kopf.size(), ' ');
    QByteArray datei = "V" + QByteArray("\x01\x00", 2) +
                       "11AE1234567123450001240000010224290224001" + "    " +
                       QByteArray("\x01\x00", 2);
    // The used length is 80 bytes of prelude, 35 of booking and 8 of closing total, 123 in all, so
    // the high byte is zero.
    datei += char(inhalt.size()) + QByteArray(1, '\0') + QByteArray("\x01\x00", 2) +
             QByteArray(9, ' ') + "1";
    ASSERT_EQ(datei.size(), 64);
    EXPECT_EQ(lesen(u"DV01."_s), kopf + datei);
}

TEST_F(DatevTraegerTest, RepeatedDocumentDateAndAccountAreWrittenOnce)
{
    for (int i = 0; i < 3; ++i)
        zeile({.datum = tag(2024, 2, 5),
               .soll = 1200,
               .haben = 8400,
               .brutto = 1,
               .beleg = u"R-007"_s});
    zeile({.datum = tag(2024, 2, 6), .soll = 4500, .haben = 1200, .brutto = 2.5, .art = 4});
    writedatevalt(*module, auftrag);
    const QByteArray d = lesen(u"DE001."_s);
    // The first booking carries document number (R-007 as 7), date and debit account; the two
    // repeats keep just the amount and 8400. The total is 300 cents, so the 2.50 booking on 4500
    // is left out.
    EXPECT_TRUE(d.contains("+100a8400b7d0502e1200y+100a8400y+100a8400yx300yz"));
}

TEST_F(DatevTraegerTest, ALabelsFileSpansSeveralBlocks)
{
    db::Database &books = module->books();
    for (int i = 0; i < 300; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 1, ?)"_s,
                   QVariantList{20000 + i, u"Konto Nummer %1 mit Text"_s.arg(i)});
    zeile({.datum = tag(2024, 2, 1), .soll = 1200, .haben = 8400, .brutto = 10});
    auftrag.kontenbeschriftungen = true;
    const DatevAltErgebnis e = writedatevalt(*module, auftrag);
    EXPECT_EQ(e.dateien, (QStringList{u"DE001."_s, u"DE002."_s, u"DV01."_s}));

    const QByteArray labels = lesen(u"DE001."_s);
    ASSERT_EQ(labels.size() % 256, 0);
    const int bloecke = int(labels.size() / 256);
    // 300 label records of at least 32 bytes make 9600 bytes, which at 250 a block need 39 blocks
    // or more.
    EXPECT_GT(bloecke, 20);
    EXPECT_TRUE(labels.startsWith("\x1D\x18"
                                  "1001"
                                  "13AE1234567123450099"
                                  "24"));
    const QByteArray letzter = labels.right(256);
    // The label texts inserted above contain no z, so the first z is taken as the end mark, and
    // its index plus one is the used length.
    const int benutzt = int(letzter.indexOf("z")) + 1;
    EXPECT_TRUE(labels.contains("t20000\x1EKonto Nummer 0 mit Text\x1Cy"));

    const QByteArray v = lesen(u"DV01."_s);
    ASSERT_EQ(v.size(), 3 * 64);
    EXPECT_EQ(quint8(v[23]), 2);
    const QByteArray beschriftung = v.mid(64, 64);
    EXPECT_EQ(beschriftung.left(5), QByteArray("V\x01\x00"
                                               "13",
                                               5));
    // Low byte first: 0x2C 0x01 would read as 44 + 256 = 300. The quint8 casts keep bytes above
    // 127 from turning negative where char is signed.
    EXPECT_EQ(quint8(beschriftung[48]) | quint8(beschriftung[49]) << 8, bloecke);
    EXPECT_EQ(quint8(beschriftung[50]) | quint8(beschriftung[51]) << 8, benutzt);
    EXPECT_EQ(v.mid(128, 3), QByteArray("V\x02\x00", 3));
    EXPECT_TRUE(lesen(u"DE002."_s)
                    .startsWith("\x1D\x18"
                                "100111"));
}

TEST_F(DatevTraegerTest, APeriodWithoutBookingsWritesNothing)
{
    zeile({.datum = tag(2024, 3, 1), .soll = 1200, .haben = 8400, .brutto = 10});
    const DatevAltErgebnis e = writedatevalt(*module, auftrag);
    EXPECT_EQ(e.fehler, u"Im angegebenen Zeitraum sind keine exportierbaren Buchungen vorhanden"_s);
    EXPECT_FALSE(QFile::exists(ordner + u"/DE001."_s));
    EXPECT_FALSE(QFile::exists(ordner + u"/DV01."_s));
}

TEST_F(DatevTraegerTest, AFailedWriteIsReported)
{
    zeile({.datum = tag(2024, 2, 1), .soll = 1200, .haben = 8400, .brutto = 10});
    const DatevAltErgebnis e =
        writedatevalt(*module, auftrag, [](const QString &pfad, const QByteArray &) {
            // The returned text marks the write as failed, but the expected message names the file
            // and does not repeat this text.
            return std::optional<QString>(pfad);
        });
    EXPECT_EQ(e.fehler, u"Die Datei DE001. konnte nicht vollständig geschrieben werden."_s);
    EXPECT_TRUE(e.dateien.isEmpty());
}

} // namespace
} // namespace zelto::exchange
