/*
 * Builds files from small sets of orders and compares the element texts with exact expected
 * values, in several tests for each message version in turn. The path is the same throughout: the
 * fixture supplies a valid own side and orders, the builder runs, `geprueft` writes the bytes to
 * disk and has xmllint judge them, and `werte` picks the texts out. The checks need xmllint on the
 * machine; without it they fail instead of being skipped.
 */
#include "payments/sepa_document.h"

#include "core/routines/dates.h"
#include "payments/payment_file.h"
#include "payments/sepa_schema_check.h"
#include "platform/db/day_number.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

class SepaDocumentTest : public ::testing::Test {
protected:
    // A valid own side in the default format and with factor 1; tests change just the field they
    // are about. The moment is built as local time, so the expected UTC times hold where the
    // process runs in Berlin time.
    SepaAuftraggeber auftraggeber() const
    {
        SepaAuftraggeber a;
        a.inhaber = u"Muster GmbH"_s;
        a.iban = u"DE02120300000000202051"_s;
        a.bic = u"BYLADEM1001"_s;
        a.glaeubigerId = u"DE98ZZZ09999999999"_s;
        a.bundesland = u"BE"_s;
        // Monday 3 March 2025, 14:07:09.042 in Berlin.
        a.moment = QDateTime(QDate(2025, 3, 3), QTime(14, 7, 9, 42));
        return a;
    }
    // The defaults suit transfers, which ignore mandate and due date. A `faellig` of 0 stands for
    // 10 March 2025.
    static Zahlungsauftrag auftrag(const QString &inhaber, double betrag, const QString &iban,
                                   const QString &bic, const QString &mref = {}, int faellig = 0)
    {
        Zahlungsauftrag z;
        z.nummer = 10000;
        z.fibu = 10000;
        z.inhaber = inhaber;
        z.betrag = betrag;
        z.iban = iban;
        z.bic = bic;
        z.mref = mref;
        z.verwendung = u"REF "_s + inhaber.left(3).toUpper();
        z.faellig = faellig ? faellig : routines::sicheresdatum(2025, 3, 10);
        z.unterschrift = routines::sicheresdatum(2024, 1, 1);
        return z;
    }
    // The file written and checked against its schema; its text.
    QString geprueft(const SepaDatei &datei, const QString &schema)
    {
        // One path serves all calls of a test, so each file is checked before the next is written.
        const QString pfad = dir.filePath(u"sepa.xml"_s);
        // EXPECT and not ASSERT, because an ASSERT can only return from a function without a
        // result.
        EXPECT_TRUE(zahlungsdateiSchreiben(pfad, datei.inhalt));
        EXPECT_EQ(testing::sepaSchemaFehler(pfad, schema), QString());
        return QString::fromUtf8(datei.inhalt);
    }
    static QStringList werte(const QString &text, const QString &element)
    {
        QStringList result;
        // Finds elements holding text and no children, in document order. The name matches as a
        // beginning: "BIC" would also find `BICFI`, which does no harm as a file uses one of the
        // two.
        const QRegularExpression muster(u"<"_s + element + u"[^>]*>([^<]*)</"_s + element);
        for (auto it = muster.globalMatch(text); it.hasNext();)
            result << it.next().captured(1);
        return result;
    }

    // Each test has its own fixture and so its own folder, deleted with it.
    QTemporaryDir dir;
};

// Every message version, with the element of a BIC and the execution date of its edition.
struct SepaFormatFall {
    SepaFormat format;
    QString bic;
    QString ausfuehrung;
};
// In the 2019 edition the date sits in `Dt` inside `ReqdExctnDt`; the outer element then has no
// text of its own and `werte` would not find it.
const SepaFormatFall sepaFormatFaelle[] = {
    {SepaFormat::iso2019, u"BICFI"_s, u"Dt"_s},
    {SepaFormat::iso2009, u"BIC"_s, u"ReqdExctnDt"_s},
    {SepaFormat::dk2013, u"BIC"_s, u"ReqdExctnDt"_s},
};

TEST_F(SepaDocumentTest, CreditTransfersLeaveOutWhatABankWouldRefuse)
{
    // The first three must pass, two of them without a BIC because DE and AT are SEPA countries.
    // The other four fail one test each: BIC needed, amount zero, amount too large, IBAN missing.
    const QList<Zahlungsauftrag> auftraege{
        auftrag(u"Lieferant Süd & Co"_s, 100.5, u"DE89370400440532013000"_s, {}),
        auftrag(u"Fournisseur"_s, 19.99, u"FR1420041010050500013M02606"_s, u"BNPAFRPPXXX"_s),
        auftrag(u"Wien ohne BIC"_s, 5, u"AT611904300234573201"_s, {}),
        auftrag(u"Istanbul"_s, 7, u"TR330006100519786457841326"_s, {}),
        auftrag(u"Null"_s, 0, u"DE89370400440532013000"_s, {}),
        auftrag(u"Milliarde"_s, 1'000'000'000, u"DE89370400440532013000"_s, {}),
        auftrag(u"Keine IBAN"_s, 7, {}, u"BYLADEM1001"_s),
    };
    for (const SepaFormatFall &f : sepaFormatFaelle) {
        SepaAuftraggeber a = auftraggeber();
        a.format = f.format;
        const SepaDatei datei = sepaUeberweisungen(a, auftraege);
        const QString text = geprueft(datei, sepaNachricht(f.format, false));
        EXPECT_TRUE(text.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document "
                                    u"xmlns=\"urn:iso:std:iso:20022:tech:xsd:"_s +
                                    sepaNachricht(f.format, false)));
        EXPECT_TRUE(text.endsWith(u"</CdtTrfTxInf></PmtInf></CstmrCdtTrfInitn></Document>\r\n"_s));
        // The values appear twice, in the group header and in the single payment block: 100.50 +
        // 19.99 + 5.00 = 125.49.
        EXPECT_EQ(werte(text, u"NbOfTxs"_s), (QStringList{u"3"_s, u"3"_s}));
        EXPECT_EQ(werte(text, u"CtrlSum"_s), (QStringList{u"125.49"_s, u"125.49"_s}));
        EXPECT_EQ(werte(text, u"InstdAmt"_s), (QStringList{u"100.50"_s, u"19.99"_s, u"5.00"_s}));
        // Names 0 and 1 are the own side as initiator and as debtor, so index 2 is the first
        // creditor. "ü" becomes "ue" and "&" becomes "u.".
        EXPECT_EQ(werte(text, u"Nm"_s)[2], u"Lieferant Sued u. Co"_s);
        EXPECT_EQ(werte(text, u"MsgId"_s), QStringList{u"MID-20250303140709000"_s});
        // 14:07 local time less the one hour of winter time. The milliseconds appear here but not
        // in the ids.
        EXPECT_EQ(werte(text, u"CreDtTm"_s), QStringList{u"2025-03-03T13:07:09.042Z"_s});
        // The running number replaces the "000" that ends the message id.
        EXPECT_EQ(werte(text, u"EndToEndId"_s),
                  (QStringList{u"TID-20250303140709001"_s, u"TID-20250303140709002"_s,
                               u"TID-20250303140709003"_s}));
        // One banking day after the moment.
        EXPECT_EQ(werte(text, f.ausfuehrung), QStringList{u"2025-03-04"_s});
        // Only the orders with a BIC name their bank.
        EXPECT_EQ(werte(text, f.bic), (QStringList{u"BYLADEM1001"_s, u"BNPAFRPPXXX"_s}));
        // The refused orders keep their input order, so the lines can be compared as one list.
        QStringList gruende;
        for (const Ausgelassen &x : datei.ausgelassen)
            gruende << ausgelassenZeile(x);
        EXPECT_EQ(gruende, (QStringList{u"Istanbul: nicht in der Datei, nicht gebucht – IBAN "
                                        u"außerhalb des SEPA-Raums ohne BIC"_s,
                                        u"Null: nicht in der Datei, nicht gebucht – Betrag 0 "
                                        u"oder kleiner"_s,
                                        u"Milliarde: nicht in der Datei, nicht gebucht – Betrag "
                                        u"über 999.999.999,99"_s,
                                        u"Keine IBAN: nicht in der Datei, nicht gebucht – keine "
                                        u"IBAN"_s}));
    }
}

TEST_F(SepaDocumentTest, TheLargestAmountAndTrimmedTexts)
{
    // The amount is 99,999,999,999 cents, exactly the limit, and must still pass. The mandate text
    // starts with the status "E" and ends in a blank, so one order serves both kinds of file.
    Zahlungsauftrag gross =
        auftrag(u"Alpha KG "_s, 999'999'999.99, u"DE89370400440532013000"_s, {}, u"EALPHA-001 "_s);
    // Doubled blanks inside and one at the end: both have to be gone in `Ustrd`.
    gross.verwendung = u"Ku 10000 Ref  ER503 "_s;
    for (const SepaFormatFall &f : sepaFormatFaelle) {
        SepaAuftraggeber a = auftraggeber();
        a.format = f.format;
        a.inhaber = u" Muster GmbH "_s;
        for (const bool lastschriften : {false, true}) {
            const SepaDatei datei =
                lastschriften ? sepaLastschriften(a, {gross}) : sepaUeberweisungen(a, {gross});
            const QString text = geprueft(datei, sepaNachricht(f.format, lastschriften));
            EXPECT_EQ(werte(text, u"InstdAmt"_s), QStringList{u"999999999.99"_s});
            // Initiator, own side, other party: this sequence holds for transfers and direct
            // debits alike, so one expectation covers both.
            EXPECT_EQ(werte(text, u"Nm"_s),
                      (QStringList{u"Muster GmbH"_s, u"Muster GmbH"_s, u"Alpha KG"_s}));
            EXPECT_EQ(werte(text, u"Ustrd"_s), QStringList{u"Ku 10000 Ref ER503"_s});
            if (lastschriften) {
                EXPECT_EQ(werte(text, u"MndtId"_s), QStringList{u"ALPHA-001"_s});
            }
        }
    }
}

TEST_F(SepaDocumentTest, WithoutAnOrderToCarryNoFileIsMade)
{
    // The single order is refused, so there is no text, yet its reason must still be returned. The
    // last line covers the empty list.
    const SepaDatei datei = sepaUeberweisungen(
        auftraggeber(), {auftrag(u"Ohne BIC"_s, 5, u"TR330006100519786457841326"_s, {})});
    EXPECT_TRUE(datei.inhalt.isEmpty());
    EXPECT_EQ(datei.ausgelassen.size(), 1);
    EXPECT_TRUE(sepaLastschriften(auftraggeber(), {}).inhalt.isEmpty());
}

TEST_F(SepaDocumentTest, DirectDebitsInBlocksOfSequenceAndDate)
{
    const int tag1 = routines::sicheresdatum(2025, 3, 10);
    const int tag2 = routines::sicheresdatum(2025, 3, 12);
    const QString iban = u"DE89370400440532013000"_s;
    // Mixed on purpose in status and date, so that the grouping has work to do. The last three
    // must be left out: no status, a blank inside the reference, a Turkish IBAN without a BIC.
    const QList<Zahlungsauftrag> auftraege{
        auftrag(u"Folge spaet"_s, 3, iban, {}, u"FREF-3"_s, tag2),
        auftrag(u"Erst"_s, 1, iban, u"COBADEFFXXX"_s, u"EREF-1"_s, tag1),
        auftrag(u"Folge frueh"_s, 2, iban, {}, u"FREF-2"_s, tag1),
        auftrag(u"Alt"_s, 4, u"AT611904300234573201"_s, {}, u"AREF-4"_s, tag1),
        auftrag(u"Ohne Status"_s, 5, iban, {}, u" REF-5"_s, tag1),
        auftrag(u"Leerzeichen"_s, 6, iban, {}, u"FREF 6"_s, tag1),
        auftrag(u"Istanbul"_s, 7, u"TR330006100519786457841326"_s, {}, u"FREF-7"_s, tag1),
    };
    for (const SepaFormatFall &f : sepaFormatFaelle) {
        SepaAuftraggeber a = auftraggeber();
        a.format = f.format;
        const SepaDatei datei = sepaLastschriften(a, auftraege);
        const QString text = geprueft(datei, sepaNachricht(f.format, true));
        // One block for "E" on the 10th, one for "F" and "A" together on the 10th, one for "F" on
        // the 12th.
        EXPECT_EQ(werte(text, u"SeqTp"_s), (QStringList{u"FRST"_s, u"RCUR"_s, u"RCUR"_s}));
        EXPECT_EQ(werte(text, u"PmtInfId"_s),
                  (QStringList{u"PID-202503031407090001"_s, u"PID-202503031407090002"_s,
                               u"PID-202503031407090003"_s}));
        EXPECT_EQ(werte(text, u"ReqdColltnDt"_s),
                  (QStringList{u"2025-03-10"_s, u"2025-03-10"_s, u"2025-03-12"_s}));
        // The first value is the file's total, the others the blocks: 4 = 1 + 2 + 1, and below
        // 10.00 = 1.00 + 6.00 + 3.00.
        EXPECT_EQ(werte(text, u"NbOfTxs"_s), (QStringList{u"4"_s, u"1"_s, u"2"_s, u"1"_s}));
        EXPECT_EQ(werte(text, u"CtrlSum"_s),
                  (QStringList{u"10.00"_s, u"1.00"_s, u"6.00"_s, u"3.00"_s}));
        // "REF-2" stays ahead of "REF-4" because both are due on the 10th and came in that order;
        // "REF-3" was first in the input but is due last.
        EXPECT_EQ(werte(text, u"MndtId"_s),
                  (QStringList{u"REF-1"_s, u"REF-2"_s, u"REF-4"_s, u"REF-3"_s}));
        // The transaction number does not restart with each block.
        EXPECT_EQ(werte(text, u"EndToEndId"_s).last(), u"TID-20250303140709004"_s);
        // The own bank in each block; of the debtors only the one with a BIC.
        EXPECT_EQ(werte(text, f.bic), (QStringList{u"BYLADEM1001"_s, u"COBADEFFXXX"_s,
                                                   u"BYLADEM1001"_s, u"BYLADEM1001"_s}));
        // Three of the four debtors have no BIC; the own bank has one and adds nothing to the
        // count.
        EXPECT_EQ(werte(text, u"Id"_s).count(u"NOTPROVIDED"_s), 3);
        // ASSERT, since the next lines index into the list and must not run when it is shorter.
        ASSERT_EQ(datei.ausgelassen.size(), 3);
        EXPECT_EQ(datei.ausgelassen[0].grund, u"kein Mandatsstatus"_s);
        EXPECT_EQ(datei.ausgelassen[1].grund, u"Mandatsreferenz ungültig"_s);
        EXPECT_EQ(datei.ausgelassen[2].grund, u"IBAN außerhalb des SEPA-Raums ohne BIC"_s);
    }
}

TEST_F(SepaDocumentTest, TheThousandthTransactionHasFourDigits)
{
    QList<Zahlungsauftrag> auftraege;
    // The orders are identical, mandate reference included: repeated references are not refused.
    for (int i = 0; i < 1000; ++i)
        auftraege << auftrag(u"Kunde"_s, 1, u"DE89370400440532013000"_s, {}, u"FREF"_s);
    const QString text =
        geprueft(sepaLastschriften(auftraggeber(), auftraege), u"pain.008.001.08"_s);
    const QStringList ids = werte(text, u"EndToEndId"_s);
    // Index 998 is transaction 999, the last with three digits. The next id grows to 22
    // characters, within the 35 the message allows.
    EXPECT_EQ(ids[998], u"TID-20250303140709999"_s);
    EXPECT_EQ(ids[999], u"TID-202503031407091000"_s);
    EXPECT_EQ(werte(text, u"CtrlSum"_s).first(), u"1000.00"_s);
}

TEST_F(SepaDocumentTest, BicOptionalWithinSepa)
{
    // Switzerland and the United Kingdom are on the list though they are not in the European
    // Union.
    for (const QString &iban : {u"DE89370400440532013000"_s, u"AT611904300234573201"_s,
                                u"CH9300762011623852957"_s, u"GB29NWBK60161331926819"_s})
        EXPECT_TRUE(sepaLand(iban.left(2))) << iban.toStdString();
    for (const QString &land : {u"TR"_s, u"US"_s, u""_s})
        EXPECT_FALSE(sepaLand(land)) << land.toStdString();
}

TEST_F(SepaDocumentTest, TheOwnSideIsCheckedBeforeAnything)
{
    SepaAuftraggeber a = auftraggeber();
    EXPECT_EQ(sepaAuftraggeberFehler(a, true), QString());
    // This identifier is wrong for direct debits, but the same own side must pass for transfers,
    // which do not use it.
    a.glaeubigerId = u"DE00ZZZ0"_s;
    EXPECT_TRUE(sepaAuftraggeberFehler(a, true).contains(u"Gläubiger"_s));
    EXPECT_EQ(sepaAuftraggeberFehler(a, false), QString());
    // Raising the last digit from 1 to 2 breaks the check digits while length and form stay right.
    a.iban = u"DE02120300000000202052"_s;
    EXPECT_TRUE(sepaAuftraggeberFehler(a, false).contains(u"IBAN"_s));
}

} // namespace
} // namespace zelto::payments
