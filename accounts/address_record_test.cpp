/*
 * Pins the tag record as exact text: the tests read literal records, change single fields and
 * write them back, so tag order, left-out tags and blanks all count in the comparison. Reading
 * takes no block and fills the whole struct, while writing depends on the block and, for tags that
 * block does not edit, on the earlier record given as third argument. The small helpers for the
 * mandate status and the confirmation letter are checked on plain structs without any record.
 */
#include "accounts/address_record.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::accounts;

namespace {

// TEL, FAX and @ stand here without a value because the writer puts them out even when empty;
// leaving them out would break the identical round trip. The F directly before ABC-1 is the status
// letter, not part of the reference.
const QString customer = u"[ANREDE]3[N1]Meier[N2]Hans[STR]Hauptstr. 1[ORT]12345 Berlin[TEL][FAX]"
                         u"[@][EOSEARCHDATA][IBAN]DE89370400440532013000[MREF]FABC-1"
                         u"[BEM]Bitte vorher anrufen"_s;

TEST(AccountAddress, CustomerRecordReadsAndWritesBackIdentically)
{
    const AccountAddress a = readAccountAddress(customer);
    EXPECT_EQ(a.salutation, 3);
    EXPECT_EQ(a.name1, u"Meier"_s);
    EXPECT_EQ(a.name2, u"Hans"_s);
    EXPECT_EQ(a.town, u"12345 Berlin"_s);
    EXPECT_EQ(a.iban, u"DE89370400440532013000"_s);
    EXPECT_EQ(a.mandateStatus, u"F"_s);
    EXPECT_EQ(a.mandateReference, u"ABC-1"_s);
    EXPECT_EQ(a.remark, u"Bitte vorher anrufen"_s);
    EXPECT_TRUE(a.accountNumber.isEmpty());
    EXPECT_TRUE(a.mandateDate.isEmpty());
    // The old record also goes in as the previous one, so this shows that the block's own tags are
    // replaced and not carried over a second time.
    EXPECT_EQ(writeAccountAddress(a, AddressBlock::BankAndMandate, customer), customer);
}

TEST(AccountAddress, EveryFieldInWritingOrder)
{
    struct Case {
        const char *name;
        AddressBlock block;
        QString record;
    };
    // The first two records fill every tag of their block, and the third is the shortest text the
    // writer produces. They are written without a previous record, so whatever appears in the
    // result must have passed through the fields of the struct.
    const Case cases[] = {
        {"bank and mandate", AddressBlock::BankAndMandate,
         u"[ANREDE]1[N1]Meier GmbH[N2]Einkauf[STR]Weg 2[ORT]1010 Wien[TEL]01 2[FAX]01 3"
         u"[@]a@b.at[EOSEARCHDATA][M]TRUE[KTO]532013000[BLZ]37040044[BK]Commerzbank"
         u"[IBAN]DE89370400440532013000[BIC]COBADEFFXXX[MREF]EK-7[MU]01.02.2024[BEM]x"_s},
        {"loan", AddressBlock::Loan,
         u"[ANREDE]0[N1]Bank[N2][STR][ORT][TEL][FAX][@][EOSEARCHDATA][KTO]1[BLZ]2[BK]Bank"
         u"[IBAN]DE1[BIC]B1[KK]1200[ZI]2100"_s},
        {"only the contact part", AddressBlock::BankAndMandate,
         u"[ANREDE]0[N1][N2][STR][ORT][TEL][FAX][@][EOSEARCHDATA]"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeAccountAddress(readAccountAddress(c.record), c.block), c.record);
    }
}

TEST(AccountAddress, TagsOfOtherBlocksAndWritersAreKept)
{
    struct Case {
        const char *name;
        AddressBlock block;
        QString before;
        QString after; // after the remark was changed to "neu"
    };
    // Kept tags follow the block's own ones: in the loan case KK moves in front of M, MREF and MU.
    // They are copied with their blanks, hence the blank after 2100 survives. Of a repeated own
    // tag the first value counts, so N1 stays A and B disappears.
    const Case cases[] = {
        {"unknown tag", AddressBlock::BankAndMandate, customer + u"[XY]1"_s,
         u"[ANREDE]3[N1]Meier[N2]Hans[STR]Hauptstr. 1[ORT]12345 Berlin[TEL][FAX][@][EOSEARCHDATA]"
         u"[IBAN]DE89370400440532013000[MREF]FABC-1[XY]1[BEM]neu"_s},
        {"mandate of a loan account", AddressBlock::Loan,
         u"[ANREDE]0[N1]A[EOSEARCHDATA][M]TRUE[MREF]EX[MU]1.1.24[KK]1200[BEM]alt"_s,
         u"[ANREDE]0[N1]A[N2][STR][ORT][TEL][FAX][@][EOSEARCHDATA][KK]1200[M]TRUE[MREF]EX"
         u"[MU]1.1.24[BEM]neu"_s},
        {"loan tags of a customer", AddressBlock::BankAndMandate,
         u"[N1]A[KK]1200[ZI]2100 [BEM]alt"_s,
         u"[ANREDE]0[N1]A[N2][STR][ORT][TEL][FAX][@][EOSEARCHDATA][KK]1200[ZI]2100 [BEM]neu"_s},
        {"a repeated own tag and text before the first tag go", AddressBlock::BankAndMandate,
         u"lose[N1]A[N1]B[BEM]alt"_s,
         u"[ANREDE]0[N1]A[N2][STR][ORT][TEL][FAX][@][EOSEARCHDATA][BEM]neu"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AccountAddress a = readAccountAddress(c.before);
        // Only the remark changes; every other difference between the two texts comes from the
        // writer filling in contact tags and moving kept tags before BEM.
        a.remark = u"neu"_s;
        EXPECT_EQ(writeAccountAddress(a, c.block, c.before), c.after);
    }
}

TEST(AccountAddress, ValuesNeverCarryATagOpener)
{
    AccountAddress a;
    a.name1 = u"Meier [alt]"_s;
    a.remark = u"a[b"_s;
    const QString record = writeAccountAddress(a, AddressBlock::BankAndMandate);
    // The writer replaces the opening bracket by a round one and leaves the closing one alone. A
    // text with an opener therefore does not come back as typed, but it cannot cut off its own
    // value either.
    EXPECT_EQ(readAccountAddress(record).name1, u"Meier (alt]"_s);
    EXPECT_EQ(readAccountAddress(record).remark, u"a(b"_s);
}

TEST(AccountAddress, RemarkAtTheEndKeepsBlanksAndLineBreaks)
{
    // The same blanks are treated differently by tag: the name is trimmed to "Meier", while the
    // remark keeps its leading blank, the line break and both trailing blanks, on reading as well
    // as on writing.
    const QString record = u"[N1] Meier [BEM] erste Zeile\nzweite  "_s;
    const AccountAddress a = readAccountAddress(record);
    EXPECT_EQ(a.name1, u"Meier"_s);
    EXPECT_EQ(a.remark, u" erste Zeile\nzweite  "_s);
    EXPECT_EQ(readAccountAddress(writeAccountAddress(a, AddressBlock::BankAndMandate)).remark,
              a.remark);
}

TEST(AccountAddress, MandateStatus)
{
    AccountAddress a;
    a.mandateReference = u"4711"_s;
    // No status is set, so the writer supplies E. Without a date and a remark MREF is the last
    // tag, which is what endsWith relies on.
    EXPECT_TRUE(writeAccountAddress(a, AddressBlock::BankAndMandate).endsWith(u"[MREF]E4711"_s));
    a.mandateReference.clear();
    a.mandateStatus = u"F"_s;
    // The reference alone decides whether MREF is written; a status letter without one is lost.
    EXPECT_FALSE(writeAccountAddress(a, AddressBlock::BankAndMandate).contains(u"[MREF]"_s));
    EXPECT_TRUE(readAccountAddress(u"[MREF] X"_s).mandateStatus.isEmpty());

    const struct {
        QString from, to;
    } steps[] = {{u"E"_s, u"F"_s}, {u"F"_s, u"A"_s}, {u"A"_s, u"E"_s}, {QString(), QString()}};
    for (const auto &s : steps)
        EXPECT_EQ(nextMandateStatus(s.from), s.to) << s.from.toStdString();

    // No reference is set here: only the status and the date decide whether the letter is due.
    AccountAddress old;
    old.mandateStatus = u"A"_s;
    EXPECT_TRUE(mandateConfirmationDue(old));
    old.mandateDate = u"01.02.2024"_s;
    EXPECT_FALSE(mandateConfirmationDue(old));
}

TEST(AccountAddress, SalutationOutOfRangeReadsAsNone)
{
    // A number beyond 5 is not clamped to 5 but falls back to 0, just like text that is no number.
    EXPECT_EQ(readAccountAddress(u"[ANREDE]9"_s).salutation, 0);
    EXPECT_EQ(readAccountAddress(u"[ANREDE]x"_s).salutation, 0);
    EXPECT_EQ(readAccountAddress(u"[ANREDE]5"_s).salutation, 5);
}

} // namespace
