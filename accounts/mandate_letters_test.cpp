/*
 * Prints both mandate letters to a PDF and searches the text read back from it. SetUp stores the
 * client's settings and fills one customer, which a test may change before it calls formular() or
 * bestaetigung(). Both helpers go through pdf(), which also has the file checked. The expected
 * strings therefore cover the layout code, the settings and the customer fields together.
 */
#include "accounts/mandate_letters.h"

#include "core/datamodule/ledger_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class MandateLettersTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // Name, street, postcode, town, own name and creditor identifier of the client. The own
        // name includes its article, because the letters insert it into sentences unchanged.
        const std::pair<int, QString> settings[] = {{64, u"Muster GmbH"_s},
                                                    {65, u"Technik"_s},
                                                    {66, u"Hauptstr. 1"_s},
                                                    {67, u"10115"_s},
                                                    {68, u"Berlin"_s},
                                                    {27, u"die Muster GmbH"_s},
                                                    {82, u"DE98ZZZ09999999999"_s}};
        for (const auto &[art, wert] : settings)
            module->seteinstellung(art, 0, wert, QString());
        kunde.salutation = 3;
        kunde.name1 = u"Meier"_s;
        kunde.name2 = u"Hans"_s;
        kunde.street = u"Weg 2"_s;
        kunde.town = u"12345 Dorf"_s;
        kunde.bankName = u"Commerzbank"_s;
        kunde.iban = u"DE89370400440532013000"_s;
        kunde.bic = u"COBADEFFXXX"_s;
        kunde.mandateStatus = u"A"_s;
        kunde.mandateReference = u"ABC-1"_s;
    }

    // Runs `druck` on a report, checks the resulting file and returns its text. The check is an
    // EXPECT, since a fatal assertion cannot be used in a function that returns a value, so the
    // text comes back even from a file that fails it.
    QString pdf(const std::function<void(report::TReportWorks &)> &druck)
    {
        // The name can be reused: a fresh fixture, and with it a fresh directory, is made for each
        // test.
        const QString datei = dir.filePath(u"brief.pdf"_s);
        const QString text = report::testing::printToPdfText(datei, druck);
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        return text;
    }
    QString formular()
    {
        // The lambda captures by reference and reads `kunde` only when the letter is printed, so
        // changes made earlier in the test count.
        return pdf([&](report::TReportWorks &rw) {
            printMandateForm(rw, *module, kunde, tag(2026, 3, 2));
        });
    }
    QString bestaetigung()
    {
        return pdf([&](report::TReportWorks &rw) {
            printMandateConfirmation(rw, *module, kunde, 10000, tag(2026, 3, 2));
        });
    }

    AccountAddress kunde;
    QTemporaryDir dir;
};

TEST_F(MandateLettersTest, TheMandateForm)
{
    kunde.mandateReference.clear();
    kunde.name2 = u"Hans-Joachim Peter"_s;
    const QString text = formular();
    // The extracted text is added to the first check only; one copy is enough to explain a failure
    // of the later ones too.
    EXPECT_TRUE(text.contains(u"Mandatsreferenz WIRD SEPARAT MITGETEILT"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Ich ermächtige die Muster GmbH, Zahlungen"_s));
    // The second place of the own name. The odd grammar is expected: the name goes in as stored,
    // article included, without being declined.
    EXPECT_TRUE(text.contains(u"die von die Muster GmbH auf mein Konto"_s));
    EXPECT_FALSE(text.contains(u"EIGENERNAME"_s));
    EXPECT_TRUE(text.contains(u"Gläubiger-Identifikationsnummer DE98ZZZ09999999999"_s));
    EXPECT_TRUE(text.contains(u"SEPA-Lastschriftmandat"_s));
    EXPECT_TRUE(text.contains(u"Commerzbank, BIC COBADEFFXXX"_s));
    // The form shows the IBAN ungrouped, unlike the confirmation.
    EXPECT_TRUE(text.contains(u"IBAN DE89370400440532013000"_s));
    EXPECT_TRUE(text.contains(u"12345 Dorf, den 02.03.2026"_s));
    // The long second name is in the letterhead only, not in the small sender line.
    EXPECT_EQ(text.count(u"Hans-Joachim Peter"_s), 2); // letterhead and signature block
    // Name, street and town follow each other directly, which shows that the long second name was
    // left out of this line.
    EXPECT_TRUE(text.contains(u"Meier Weg 2 12345 Dorf"_s));
}

// Counterpart to the long name above: four letters fit, so both names are expected before the
// street. The reference from SetUp also takes the place of the notice.
TEST_F(MandateLettersTest, AShortSecondNameIsInTheSenderLine)
{
    const QString text = formular();
    EXPECT_TRUE(text.contains(u"Meier Hans Weg 2 12345 Dorf"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Mandatsreferenz ABC-1"_s));
}

TEST_F(MandateLettersTest, TheConfirmationLetter)
{
    // Bank details of the client, needed only here because the form prints no bank footer.
    module->seteinstellung(76, 0, u"999"_s, QString());
    module->seteinstellung(78, 0, u"Volksbank"_s, QString());
    module->seteinstellung(79, 0, u"DE02120300000000202051"_s, QString());
    module->seteinstellung(69, 0, u"BYLADEM1001"_s, QString());
    const QString text = bestaetigung();
    EXPECT_TRUE(text.contains(u"Umstellung der Lastschrifteinzüge"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"IBAN: DE89 37040044 0532013000, BIC: COBADEFFXXX."_s));
    EXPECT_TRUE(text.contains(u"Gläubiger-Identifikationsnummer DE98ZZZ09999999999, "
                              u"Mandatsreferenz ABC-1"_s));
    // The salutation is looked up for account 10000 and not taken from `kunde`, so either wording
    // is accepted.
    EXPECT_TRUE(text.contains(u"Sehr geehrter Herr"_s) ||
                text.contains(u"Sehr geehrte Damen und Herren"_s));
    // The empty line before the signature has become a single space in the extracted text.
    EXPECT_TRUE(text.contains(u"Mit freundlichen Grüßen die Muster GmbH"_s));
    EXPECT_FALSE(text.contains(u"EIGENERNAME"_s));
    EXPECT_TRUE(text.contains(u"Bankverbindung Volksbank IBAN DE02120300000000202051 BIC"
                              u" BYLADEM1001"_s));
    // With one bank filled in, the footer must use the singular heading.
    EXPECT_FALSE(text.contains(u"Bankverbindungen"_s));
}

// Covers both branches and the empty case: 22 characters starting with DE split 4, 8 and 10, while
// the 20 characters of the Austrian one give five groups of four.
TEST_F(MandateLettersTest, IbanGroups)
{
    EXPECT_EQ(printedIban(u"DE89370400440532013000"_s), u"DE89 37040044 0532013000"_s);
    EXPECT_EQ(printedIban(u"AT611904300234573201"_s), u"AT61 1904 3002 3457 3201"_s);
    EXPECT_EQ(printedIban(QString()), QString());
}

} // namespace
} // namespace zelto::accounts
