/*
 * Checks the address record in both directions: the exact text the writer produces, what the
 * reader makes of complete, incomplete and reordered records, and that a written record reads back
 * as the same data. The exact texts matter because tag order and the choice of tags left out when
 * empty are part of the stored form; the reader alone would not notice a change in either.
 */
#include "core/routines/address_tags.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::routines;

namespace {

// An empty field is written in one of two ways: contact tags, [M] and [MU] stay without a value,
// while bank data and remark disappear with their tags. The salutation defaults to 0, and [MREF]
// still holds the blank that stands for no status.
TEST(AddressTags, MinimalRecordIsWrittenInTagOrder)
{
    AddressRecord a;
    a.name1 = u"Meyer GmbH"_s;
    EXPECT_EQ(adresseschreiben(a), u"[ANREDE]0[N1]Meyer GmbH[N2][STR][ORT][TEL][FAX][@]"
                                   u"[EOSEARCHDATA][M][MREF] [MU]"_s);
}

TEST(AddressTags, EveryValueReadsBack)
{
    AddressRecord a;
    a.salutation = u"3"_s;
    a.name1 = u"Meyer"_s;
    a.name2 = u"Hans"_s;
    a.street = u"Hauptstraße 1"_s;
    a.town = u"12345 Musterstadt"_s;
    a.phone = u"0123 4567"_s;
    a.fax = u"0123 4568"_s;
    a.email = u"hans@meyer.de"_s;
    a.accountNumber = u"4711"_s;
    a.bankCode = u"12345678"_s;
    a.bankName = u"Musterbank"_s;
    a.iban = u"DE87123456781234567890"_s;
    a.bic = u"MUSTDEFFXXX"_s;
    a.mandateStatus = u'E';
    a.mandateReference = u"ABC-1"_s;
    a.mandateDate = u"01.02.2024"_s;
    a.dunning = true;
    a.remark = u"Zahlt pünktlich, € 12"_s;
    const QString record = adresseschreiben(a);
    EXPECT_EQ(record, u"[ANREDE]3[N1]Meyer[N2]Hans[STR]Hauptstraße 1[ORT]12345 Musterstadt"
                      u"[TEL]0123 4567[FAX]0123 4568[@]hans@meyer.de[EOSEARCHDATA][KTO]4711"
                      u"[BLZ]12345678[BK]Musterbank[BEM]Zahlt pünktlich, € 12[M]TRUE"
                      u"[IBAN]DE87123456781234567890[BIC]MUSTDEFFXXX[MREF]EABC-1[MU]01.02.2024"_s);
    // The comparison covers all members of the record. A member added later needs a value other
    // than its default above, or its loss would go unnoticed here.
    EXPECT_EQ(adresselesen(record), a);

    const AddressParts parts = adressteile(record);
    EXPECT_EQ(parts.salutation, 3);
    EXPECT_EQ(parts.name1, u"Meyer"_s);
    EXPECT_EQ(parts.name2, u"Hans"_s);
    EXPECT_EQ(parts.street, u"Hauptstraße 1"_s);
    EXPECT_EQ(parts.town, u"12345 Musterstadt"_s);
}

TEST(AddressTags, ReadingToleratesOrderBlanksAndMissingTags)
{
    // The blanks around Meyer go because the next tag ends that value, and the salutation x is no
    // number and becomes 0.
    const AddressRecord a = adresselesen(u"[ORT]Berlin[N1] Meyer [ANREDE]x[BEM]Rest  "_s);
    EXPECT_EQ(a.name1, u"Meyer"_s);
    EXPECT_EQ(a.town, u"Berlin"_s);
    EXPECT_EQ(a.salutation, u"0"_s);
    // A value at the very end keeps its blanks.
    EXPECT_EQ(a.remark, u"Rest  "_s);
    EXPECT_EQ(a.mandateStatus, u' ');
    EXPECT_TRUE(a.mandateReference.isEmpty());
    EXPECT_TRUE(a.iban.isEmpty());
    EXPECT_FALSE(a.dunning);
    // An empty record must give the same result as a default one, including the salutation "0" and
    // the blank status.
    EXPECT_EQ(adresselesen(QString()), AddressRecord());
}

// The first character after [MREF] is the status, taken before any trimming. In " ABC-1" that is
// the blank, which leaves ABC-1 whole; trimming first would make A the status and BC-1 the
// reference.
TEST(AddressTags, MandateStatusAndReference)
{
    struct Case {
        const char *name;
        QString record;
        QChar status;
        QString reference;
    };
    const Case cases[] = {
        {"follow-up debit", u"[MREF]FABC-1[MU]01.01.2024"_s, u'F', u"ABC-1"_s},
        {"empty mandate", u"[MREF][MU]"_s, u' ', QString()},
        {"blank status only", u"[MREF] [MU]"_s, u' ', QString()},
        {"blank status keeps the reference whole", u"[MREF] ABC-1[MU]"_s, u' ', u"ABC-1"_s},
        {"old authorisation at the end", u"[MREF]AX7"_s, u'A', u"X7"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AddressRecord a = adresselesen(c.record);
        EXPECT_EQ(a.mandateStatus, c.status);
        EXPECT_EQ(a.mandateReference, c.reference);
    }
}

TEST(AddressTags, BracketInAValueCannotBreakTheRecord)
{
    AddressRecord a;
    a.name1 = u"Meyer [alt]"_s;
    a.iban = u"DE87123456781234567890"_s;
    const AddressRecord back = adresselesen(adresseschreiben(a));
    // Only the opening bracket is replaced, since it alone ends a value. The IBAN is written after
    // the name, so its return shows that later tags were not disturbed.
    EXPECT_EQ(back.name1, u"Meyer (alt]"_s);
    EXPECT_EQ(back.iban, a.iban);
}

// The reader has no member for [KK] and [ZI], so a read followed by a write loses them. Code that
// must keep loan data cannot rewrite the record this way.
TEST(AddressTags, RewriteDropsLoanTags)
{
    const QString record = u"[ANREDE]1[N1]Bank[KK]5000[ZI]4,5[MREF] [MU]"_s;
    EXPECT_FALSE(adresseschreiben(adresselesen(record)).contains(u"[KK]"_s));
}

} // namespace
