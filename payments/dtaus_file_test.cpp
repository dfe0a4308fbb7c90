/*
 * Checks the generated file byte by byte: the tests build a small ordering party and a few orders,
 * run the builder and cut single fields out of the result by position. A record is first isolated
 * by its offset, the header at 0, the first payment at 128 and the trailer in the last 128 bytes,
 * and then read field by field. Total sizes are asserted before most of this slicing, so a wrong
 * record count stops the test early. Two further tests cover the check of the ordering party,
 * which works without a file.
 */
#include "payments/dtaus_file.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

// Factor 1 selects the DM fields. With the date in 2025 dtausAuftraggeberFehler would refuse this
// party, but dtausDatei does not ask it, so the layout tests can still use it. Tests of the check
// itself set another factor or date.
DtausAuftraggeber auftraggeber(bool lastschriften = true)
{
    DtausAuftraggeber a;
    a.blz = u"10000000"_s;
    a.konto = u"1234567"_s;
    a.inhaber = u"Müller GmbH"_s;
    a.bankname = u"Hausbank"_s;
    a.lastschriften = lastschriften;
    a.faktor = 1;
    a.datum = routines::sicheresdatum(2025, 3, 3);
    return a;
}

// The default bank code and account number pass dtausBankdatenPassen, so an order is written
// unless a test passes other bank data or an amount that rounds to 0 or less.
Zahlungsauftrag auftrag(const QString &name, const QString &zweck, double betrag,
                        const QString &blz = u"20000000"_s, const QString &konto = u"4711"_s)
{
    Zahlungsauftrag z;
    z.nummer = z.fibu = 10000;
    z.inhaber = name;
    z.verwendung = zweck;
    z.betrag = betrag;
    z.blz = blz;
    z.konto = konto;
    return z;
}

// A field of a record by its position from 1 and its width, as the record layout counts.
QByteArray feld(const QByteArray &satz, int position, int breite)
{
    return satz.mid(position - 1, breite);
}

TEST(DtausFileTest, AnEmptyFileHoldsHeaderAndTrailer)
{
    // Without orders the loop adds nothing, and the two records of 128 bytes follow each other
    // directly.
    const DtausDatei datei = dtausDatei(auftraggeber(), {});
    ASSERT_EQ(datei.inhalt.size(), 256);
    const QByteArray a = datei.inhalt.left(128);
    EXPECT_EQ(feld(a, 1, 5), "0128A");
    EXPECT_EQ(feld(a, 6, 2), "LK");
    EXPECT_EQ(feld(a, 8, 8), "10000000");
    EXPECT_EQ(feld(a, 16, 8), "00000000");
    // The umlaut takes two letters, so the name fills 12 of the 27 places and 15 blanks follow.
    EXPECT_EQ(feld(a, 24, 27), "MUELLER GMBH               ");
    EXPECT_EQ(feld(a, 51, 6), "030325");
    EXPECT_EQ(feld(a, 57, 4), "    ");
    EXPECT_EQ(feld(a, 61, 10), "0001234567");
    EXPECT_EQ(feld(a, 71, 10), "0000000000");
    EXPECT_EQ(feld(a, 81, 47), QByteArray(47, ' '));
    // The DM case: a blank as currency flag.
    EXPECT_EQ(feld(a, 128, 1), " ");
    const QByteArray e = datei.inhalt.mid(128);
    EXPECT_EQ(feld(e, 1, 5), "0128E");
    EXPECT_EQ(feld(e, 11, 7), "0000000");
    // Four sums lie side by side here: DM amount, account numbers, bank codes and euro amount, 13
    // + 17 + 17 + 13 = 60 digits.
    EXPECT_EQ(feld(e, 18, 60), QByteArray(60, '0'));
    EXPECT_EQ(feld(e, 78, 51), QByteArray(51, ' '));
}

// The stated length grows by 29 for each extension, 187, 216 and 245, while the record itself
// stays at 256 bytes in all three cases.
TEST(DtausFileTest, PaymentRecordsWithTheirExtensionParts)
{
    struct Fall {
        QString name;
        QString zweck;
        QByteArray laenge;
        QByteArray teile;
        QByteArray erweiterungen;
    };
    // 30 characters: the first 27 end in "1", which leaves "234" for the extension.
    const QString name30 = u"Abcdefghijklmnopqrstuvwxyz1234"_s;
    // 31 characters: the first 27 end in "123", which leaves "4567".
    const QString zweck30 = u"Zweck zweck zweck zweck 1234567"_s;
    const Fall faelle[] = {
        {u"Kurz"_s, u"Ref 1"_s, "0187", "00", {}},
        {name30, u"Zwanzig Zeichen 1234"_s, "0216", "01",
         "01" + QByteArray("234").leftJustified(27, ' ')},
        {name30, zweck30, "0245", "02",
         "01" + QByteArray("234").leftJustified(27, ' ') + "02" +
             QByteArray("4567").leftJustified(27, ' ')},
    };
    for (const Fall &f : faelle) {
        // `false` asks for credit transfers, hence the key "51" below. 12.34 at factor 1 is 1234
        // cents in the DM field, and the euro field stays zero.
        const DtausDatei datei = dtausDatei(auftraggeber(false), {auftrag(f.name, f.zweck, 12.34)});
        ASSERT_EQ(datei.inhalt.size(), 128 + 256 + 128);
        const QByteArray c = datei.inhalt.mid(128, 256);
        EXPECT_EQ(feld(c, 1, 4), f.laenge) << f.name.toStdString();
        EXPECT_EQ(feld(c, 5, 1), "C");
        EXPECT_EQ(feld(c, 6, 8), "10000000");
        EXPECT_EQ(feld(c, 14, 8), "20000000");
        EXPECT_EQ(feld(c, 22, 10), "0000004711");
        EXPECT_EQ(feld(c, 32, 13), QByteArray(13, '0'));
        EXPECT_EQ(feld(c, 45, 2), "51");
        EXPECT_EQ(feld(c, 47, 4), "000 ");
        EXPECT_EQ(feld(c, 51, 11), "00000001234");
        EXPECT_EQ(feld(c, 62, 8), "10000000");
        EXPECT_EQ(feld(c, 70, 10), "0001234567");
        EXPECT_EQ(feld(c, 80, 11), QByteArray(11, '0'));
        // Plain upper case is enough for the expected value, since these names and purposes hold
        // only letters, digits and single blanks.
        EXPECT_EQ(feld(c, 94, 27), f.name.toUpper().left(27).leftJustified(27, u' ').toLatin1());
        EXPECT_EQ(feld(c, 129, 27), "MUELLER GMBH               ");
        EXPECT_EQ(feld(c, 156, 27), f.zweck.toUpper().left(27).leftJustified(27, u' ').toLatin1());
        EXPECT_EQ(feld(c, 183, 3), "   ");
        EXPECT_EQ(feld(c, 186, 2), f.teile);
        // The extensions start at offset 187, which is position 188. With two of them the text
        // ends at 245, and the last 11 bytes must be blank.
        const int ende = 187 + int(f.erweiterungen.size());
        EXPECT_EQ(c.mid(187, ende - 187), f.erweiterungen);
        EXPECT_EQ(c.mid(ende), QByteArray(256 - ende, ' '));
    }
}

TEST(DtausFileTest, HalfCentsRoundToEvenAndTheTrailerSumsTheRecords)
{
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: one goes down to 12,
    // the other up to 38.
    EXPECT_EQ(dtausCent(0.125, 1), 12);
    EXPECT_EQ(dtausCent(0.375, 1), 38);
    DtausAuftraggeber a = auftraggeber();
    // A factor below 0.99 is the euro case.
    a.faktor = 0.5;
    // The first two orders are written, the third fails on a bank code of 7 characters and the
    // fourth on an account number of 11. Neither of the failed ones may show up in the sums.
    const QList<Zahlungsauftrag> auftraege{
        auftrag(u"A"_s, u"x"_s, 30000000, u"20000000"_s, u"1"_s),
        auftrag(u"B"_s, u"y"_s, 20000000, u"3000 000"_s, u"9999999999"_s),
        auftrag(u"Sieben"_s, u"z"_s, 5, u"1234567"_s, u"1"_s),
        auftrag(u"Elf"_s, u"z"_s, 5, u"20000000"_s, u"12345678901"_s),
    };
    const DtausDatei datei = dtausDatei(a, auftraege);
    ASSERT_EQ(datei.inhalt.size(), 128 + 2 * 256 + 128);
    EXPECT_EQ(datei.geschrieben.size(), 2);
    EXPECT_EQ(datei.ausgelassen.size(), 2);
    // The euro case: the euro amount field, "1" as flag.
    const QByteArray c2 = datei.inhalt.mid(128 + 256, 256);
    // The blank in "3000 000" is dropped, and the remaining seven digits are filled up to eight.
    EXPECT_EQ(feld(c2, 14, 8), "03000000");
    EXPECT_EQ(feld(c2, 51, 11), QByteArray(11, '0'));
    // 20,000,000 at factor 0.5 is 10,000,000.00, or 1,000,000,000 cents.
    EXPECT_EQ(feld(c2, 80, 11), "01000000000");
    EXPECT_EQ(feld(c2, 183, 1), "1");
    const QByteArray e = datei.inhalt.right(128);
    EXPECT_EQ(feld(e, 11, 7), "0000002");
    EXPECT_EQ(feld(e, 18, 13), QByteArray(13, '0'));
    // 1 + 9,999,999,999 is one digit longer than an account number, which the 17 places hold.
    EXPECT_EQ(feld(e, 31, 17), "00000010000000000");
    // 20,000,000 + 3,000,000, summed from the digits as written in the records.
    EXPECT_EQ(feld(e, 48, 17), "00000000023000000");
    // 25,000,000.00 in cents: beyond a 32-bit sum.
    EXPECT_EQ(feld(e, 65, 13), "0002500000000");
}

// The euro in the stored currency of a client that began in marks.
constexpr double dtausEuro = 1 / 1.95583;

TEST(DtausFileTest, TheOwnBankMustBeNumbers)
{
    DtausAuftraggeber a = auftraggeber();
    // The euro factor gets past the check of currency and date, which runs first and would
    // otherwise hide the bank checks.
    a.faktor = dtausEuro;
    EXPECT_EQ(dtausAuftraggeberFehler(a), QString());
    // Four characters would be short enough; the letter makes it fail.
    a.konto = u"12A4"_s;
    EXPECT_TRUE(dtausAuftraggeberFehler(a).contains(u"Hausbank"_s));
    // Starting afresh restores the valid account number, so only the bank code of seven digits can
    // cause the message.
    a = auftraggeber();
    a.faktor = dtausEuro;
    a.blz = u"1000000"_s;
    EXPECT_FALSE(dtausAuftraggeberFehler(a).isEmpty());
}

TEST(DtausFileTest, NoFileInMarksAfter2001)
{
    struct Fall {
        double faktor;
        int datum;
        bool erlaubt;
    };
    // The check compares the year alone: the last day of 2001 still passes in marks, and the euro
    // factor of about 0.51 passes with a late date.
    const Fall faelle[] = {
        {1, routines::sicheresdatum(2001, 12, 31), true},
        {1, routines::sicheresdatum(2002, 1, 2), false},
        {1, routines::sicheresdatum(2026, 12, 18), false},
        {dtausEuro, routines::sicheresdatum(2026, 12, 18), true},
    };
    for (const Fall &f : faelle) {
        DtausAuftraggeber a = auftraggeber();
        a.faktor = f.faktor;
        a.datum = f.datum;
        const QString fehler = dtausAuftraggeberFehler(a);
        EXPECT_EQ(fehler.isEmpty(), f.erlaubt) << f.datum;
        if (!f.erlaubt) {
            EXPECT_TRUE(fehler.startsWith(u"Eine DTAUS-Datei in DM kann nach dem 31.12.2001 nicht "
                                          u"erzeugt werden"_s));
        }
    }
}

TEST(DtausFileTest, TextsAreMappedIntoTheRecordCharacterSet)
{
    struct Fall {
        QString name;
        QByteArray feld;        // the name's field of 27 characters
        QByteArray erweiterung; // the extension parts
    };
    // In the second case the 27th character is "$" and the next one a blank. That blank is
    // trimmed, so the extension starts with "/" and not with a blank.
    const Fall faelle[] = {
        {u"Müller & Söhne (Köln)"_s, "MUELLER & SOEHNE KOELN     ", {}},
        {u"Café Ñandú <Nord> 50% + 2*3 $ / x.y,z"_s, "CAFE NANDU NORD 50% + 2*3 $",
         "01/ X.Y,Z" + QByteArray(18, ' ')},
        // Nothing but blanks or signs outside the set beyond the 27th character: no extension.
        {u"Abcdefghijklmnopqrstuvwxyz1     "_s, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1", {}},
        {u"Abcdefghijklmnopqrstuvwxyz1 (!)"_s, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1", {}},
    };
    for (const Fall &f : faelle) {
        const DtausDatei datei = dtausDatei(auftraggeber(), {auftrag(f.name, u"Ref 1"_s, 10)});
        const QByteArray c = datei.inhalt.mid(128, 256);
        EXPECT_EQ(feld(c, 94, 27), f.feld) << f.name.toStdString();
        EXPECT_EQ(feld(c, 186, 2), f.erweiterung.isEmpty() ? "00" : "01");
        // Both sides are trimmed, so this compares the extension's text and not its padding.
        EXPECT_EQ(c.mid(187).trimmed(), f.erweiterung.trimmed());
        EXPECT_EQ(feld(c, 1, 4), f.erweiterung.isEmpty() ? "0187" : "0216");
    }
}

} // namespace
} // namespace zelto::payments
