#include "core/datamodule/client_data_module.h"
#include "core/datamodule/tbuchung.h"

#include "core/datamodule/scripted_vat_queries.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/testing/test_days.h"
#include "platform/testing/test_seams.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::dateValue;

class TaxKeyTest : public OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        db::Database &books = module->books();
        books.exec(u"DELETE FROM USTST"_s);
        const struct {
            int art;
            double ab;
            double satz;
            int schl;
        } rates[] = {{1, dateValue(1993, 1, 1), 0.15, 150001},
                     {1, dateValue(2007, 1, 1), 0.19, 190001},
                     {2, dateValue(2007, 1, 1), 0.07, 70002},
                     {5, dateValue(2007, 1, 1), 0.055, 55005}};
        for (const auto &r : rates)
            books.exec(u"INSERT INTO USTST (Art, Ab, Satz, Schl) VALUES (:a, :ab, :s, :schl)"_s,
                       {{u"a"_s, r.art}, {u"ab"_s, r.ab}, {u"s"_s, r.satz}, {u"schl"_s, r.schl}});
        // Tax accounts of the cases; 3 and 4 are the fallbacks of output and input tax.
        books.exec(u"DELETE FROM ustcases"_s);
        books.exec(u"INSERT INTO ustcases (Schl, Satz, UStKonto) VALUES (2, 1, 1790), "
                   "(3, 1, 1775), (4, 1, 1574), (16, 1, -1), (19, 1, 1776), (29, 1, 1571), "
                   "(30, 1, 1572), (41, 1, -2), (63, 1, -16)"_s);
        books.exec(u"DELETE FROM ustsaktn"_s);
        books.exec(u"INSERT INTO ustsaktn (Satzindex, Fall, Konto) VALUES (190001, 16, 1786), "
                   "(70002, 16, 1785), (190001, 2, 1791)"_s);
        books.exec(u"DELETE FROM USTBMKTN"_s);
        books.exec(u"INSERT INTO USTBMKTN (Konto, Schl) VALUES (3425, 16), (8125, 45)"_s);
        books.exec(u"DELETE FROM K"_s);
        for (const auto &[nr, art] : {std::pair{1200, 1},
                                      {8400, 2},
                                      {3400, 2},
                                      {3425, 2},
                                      {70000, 3},
                                      {10000, 3},
                                      {1775, 1},
                                      {1776, 1}})
            books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (:nr, :art)"_s,
                       {{u"nr"_s, nr}, {u"art"_s, art}});
        module->K.refresh();
        module->holeglobalwerte();
        verfahren(1);
        module->setis13B4(true);
    }
    void verfahren(int code)
    {
        module->setUStVerfahren(
            {QString::number(dateValue(1990, 1, 1)) + u';' + QString::number(code)});
    }

    ScriptedVatQueries queries;
};

struct KeyCase {
    const char *what;
    TBuchung buchung;
    std::function<void(ScriptedVatQueries &)> antworten = {};
    int schl = 0;
    double satz = 0.5; // the rate passed in; unchanged unless a rule fixes it
    QStringList gefragt = {};
    int fremdland = 0;
    int stKto = 0;
    int verfahren = 1;
};

TEST_F(TaxKeyTest, KeyOfABooking)
{
    const double d = dateValue(2016, 5, 10);
    const int purchaseEu = 2 + 256 * 2;
    const int purchaseEu1 = 2 + 256;
    const KeyCase cases[] = {
        {"profit-and-loss account", {d, 9999, 1200, 0.19, 4}, {}, -1, 0},
        {"between the tax accounts of cases 2 and 19", {d, 1790, 1776, 0, 0}, {}, 2, 0.5, {}, 0, 1},
        {"between the tax accounts of cases 19 and 29", {d, 1776, 1571, 0, 0}, {}, 0},
        {"input-tax account of case 30 before 1993",
         {dateValue(1992, 12, 31), 1572, 1200, 0, 0},
         {},
         29,
         0.5,
         {},
         0,
         1},
        {"input-tax account of case 30 from 1993 on",
         {dateValue(1993, 1, 1), 1572, 1200, 0, 0},
         {},
         30,
         0.5,
         {},
         0,
         1},
        {"output-tax account against a bank", {d, 1200, 1775, 0, 0}, {}, -2, 0.5, {}, 0, -1},
        {"output-tax account against revenue", {d, 8400, 1775, 0, 0}, {}, -1, 0.5, {}, 0, -1},
        {"sale without VAT, no procedure", {d, 10000, 8400, 0, 4}, {}, -3, 0.5, {}, 0, 0, 0},
        {"intra-EU purchase answered with rate 0",
         {d, 3400, 70000, 0, purchaseEu, u"ATU1234"_s},
         [](auto &q) { q.answer(ErwerbAntwort{.satzErwerb = u"0"_s}); },
         15,
         0,
         {u"D_C2"_s}},
        {"intra-EU triangular deal",
         {d, 3400, 70000, 0, purchaseEu, u"ATU1234"_s},
         [](auto &q) { q.answer(ErwerbAntwort{.satzErwerb = u"19"_s, .dreiecksgeschaeft = true}); },
         63,
         0.19,
         {u"D_C2"_s}},
        {"intra-EU acquisition without deduction at the reduced rate",
         {d, 3400, 70000, 0, purchaseEu, u"ATU1234"_s},
         [](auto &q) { q.answer(ErwerbAntwort{.satzErwerb = u"7"_s, .vorsteuerErwerb = false}); },
         18,
         0.07,
         {u"D_C2"_s}},
        {"EU service with deduction",
         {d, 3400, 70000, 0, purchaseEu, u"ATU1234"_s},
         [](auto &q) { q.answer(ErwerbAntwort{.option = 1, .satzLeistung = u"19"_s}); },
         79,
         0.19,
         {u"D_C2"_s}},
        {"a rate that is no number is the standard rate",
         {d, 3400, 70000, 0, purchaseEu, u"ATU1234"_s},
         [](auto &q) { q.answer(ErwerbAntwort{.satzErwerb = u"neunzehn"_s}); },
         16,
         0.19,
         {u"D_C2"_s}},
        {"key account decides without a question",
         {d, 3425, 70000, 0, purchaseEu, u"ATU1234"_s},
         {},
         16,
         0.19},
        {"reverse charge before April 2004",
         {dateValue(2004, 3, 31), 3400, 70000, 0, purchaseEu1},
         {},
         -1},
        {"reverse charge from April 2004 asks",
         {dateValue(2004, 4, 1), 3400, 70000, 0, purchaseEu1},
         [](auto &q) { q.answer(Erwerb13bAntwort{.satz = u"16"_s}); },
         76,
         0.16,
         {u"D_C10"_s}},
        {"reverse charge without deduction",
         {d, 3400, 70000, 0, purchaseEu1},
         [](auto &q) { q.answer(Erwerb13bAntwort{.absatz = 0, .vorsteuer = false}); },
         53,
         0.19,
         {u"D_C10"_s}},
        {"new vehicles from a supplier without VAT ID",
         {d, 3400, 70000, 0, purchaseEu1},
         [](auto &q) { q.answer(Erwerb13bAntwort{.art = 1}); },
         17,
         0.19,
         {u"D_C10"_s}},
        {"other acquisition without deduction",
         {d, 3400, 70000, 0, purchaseEu1},
         [](auto &q) { q.answer(Erwerb13bAntwort{.art = 2}); },
         -1,
         0.5,
         {u"D_C10"_s}},
        {"reverse-charge question cancelled",
         {d, 3400, 70000, 0, purchaseEu1},
         [](auto &q) { q.answer(Erwerb13bAntwort{.abgebrochen = true}); },
         schlNachfrageAbgebrochen,
         0.5,
         {u"D_C10"_s}},
        {"domestic purchase without VAT", {d, 3400, 70000, 0, 2}, {}, -1},
        {"purchase from abroad without VAT", {d, 3400, 70000, 0, 2 + 3 * 256}, {}, 0},
        {"EU sale with VAT ID is tax-free", {d, 10000, 8400, 0, 4 + 2 * 256, u"ATU1"_s}, {}, 6},
        {"EU sale through a key account", {d, 10000, 8125, 0, 4 + 2 * 256, u"ATU1"_s}, {}, 45},
        {"EU sale without VAT ID asks",
         {d, 10000, 8400, 0, 4 + 2 * 256},
         [](auto &q) { q.answerSteuerfreieEuLieferung(2); },
         45,
         0.5,
         {u"D_C5"_s}},
        {"export sale", {d, 10000, 8400, 0, 4 + 3 * 256}, {}, 9},
        {"sale taxable in the other member state", {d, 10000, 8400, 0, 4 + 4 * 256}, {}, 0},
        {"domestic tax-free sale asks",
         {d, 10000, 8400, 0, 4},
         [](auto &q) { q.answerSteuerfreierUmsatz(8); },
         68,
         0.5,
         {u"D_C4"_s}},
        {"already taxed down payment",
         {d, 10000, 8400, 0, 4 + 256},
         [](auto &q) { q.answerSteuerfreierUmsatz(0); },
         -1,
         0.5,
         {u"D_C4"_s}},
        {"flat rate sale without VAT ID", {d, 10000, 8400, 0, 4}, {}, 26, 0.5, {}, 0, 0, 3},
        {"flat rate sale with VAT", {d, 10000, 8400, 0.107, 4}, {}, 67, 0.5, {}, 0, 0, 3},
        {"domestic sale", {d, 10000, 8400, 0.19, 4}, {}, 19},
        {"EU sale taxed at home", {d, 10000, 8400, 0.19, 4 + 256}, {}, 24},
        {"cash basis, not yet due", {d, 10000, 8400, 0.19, 3}, {}, 41},
        {"cash basis payment, EU", {d, 1200, 10000, 0.19, 5 + 256}, {}, 60},
        {"purchase with VAT", {d, 3400, 70000, 0.19, 2}, {}, 29},
        {"down payment received at an old rate", {d, 1200, 10000, 0.16, 8}, {}, -4},
        {"down payment made at an old rate", {d, 10000, 1200, 0.16, 7}, {}, -4},
        {"sale with VAT, no valid key", {d, 10000, 8400, 0.19, 4 + 4 * 256}, {}, -8},
        {"consumer in another member state", {d, 10000, 8400, 0.2, 4}, {}, 99, 0.5, {}, 20},
        {"a consumer sale turns even a negative key",
         {d, 10000, 8400, 0.19, 4 + 4 * 256},
         {},
         99,
         0.5,
         {},
         20},
        {"early rules keep their key for a consumer",
         {d, 1200, 1775, 0, 0},
         {},
         -2,
         0.5,
         {},
         20,
         -1},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        verfahren(c.verfahren);
        const QStringList before = queries.asked();
        if (c.antworten)
            c.antworten(queries);
        qint8 stKto = 9;
        double satz = 0.5;
        EXPECT_EQ(module->getStSchl(c.buchung, stKto, false, satz, c.fremdland), c.schl);
        EXPECT_DOUBLE_EQ(satz, c.satz);
        EXPECT_EQ(stKto, c.stKto);
        EXPECT_EQ(queries.asked().mid(before.size()), c.gefragt);
    }
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(TaxKeyTest, QuestionsOpenWithTheStandardRateOfTheMonth)
{
    queries.answer(ErwerbAntwort{});
    double satz = 0;
    qint8 stKto = 0;
    module->getStSchl({dateValue(2006, 12, 31), 3400, 70000, 0, 2 + 512, u"ATU1"_s}, stKto, false,
                      satz, 0);
    EXPECT_DOUBLE_EQ(queries.lastStandardsatz(), 0.15);
    // The untouched field holds the standard rate: an acquisition with deduction.
    EXPECT_DOUBLE_EQ(satz, 0.15);
}

TEST_F(TaxKeyTest, SalesThatShouldBeTaxFreeAreTaxedWithANotice)
{
    const struct {
        int uststatus;
        int schl;
        QString notice;
    } cases[] = {
        {4 + 2 * 256, 24,
         u"Innergemeinschaftliche Lieferungen an Abnehmer mit USt-ID-Nr. sind eigentlich "
         "steuerfrei!"_s},
        {4 + 3 * 256, 19, u"Exporterlöse sind eigentlich steuerfrei!"_s},
    };
    for (const auto &c : cases) {
        zelto::testing::scriptedDialogs().expectMessage(ui::MessageKind::Information, c.notice);
        double satz = 0.19;
        qint8 stKto = 0;
        EXPECT_EQ(module->getStSchl({dateValue(2016, 1, 5), 10000, 8400, 0.19, c.uststatus}, stKto,
                                    false, satz, 0),
                  c.schl);
    }
}

TEST_F(TaxKeyTest, OnlyTheTaxAccountTestWhenAsked)
{
    double satz = 0.19;
    qint8 stKto = 0;
    EXPECT_EQ(module->getStSchl({dateValue(2016, 1, 5), 1200, 1775, 0, 0}, stKto, true, satz, 0),
              0);
    EXPECT_EQ(stKto, -1);
    // A booking that would ask asks nothing.
    EXPECT_EQ(module->getStSchl({dateValue(2016, 1, 5), 10000, 8400, 0, 4}, stKto, true, satz, 0),
              0);
    EXPECT_EQ(stKto, 0);
    EXPECT_DOUBLE_EQ(satz, 0.19);
}

TEST_F(TaxKeyTest, TaxAccountOfAKey)
{
    const struct {
        int schl;
        double satz;
        int konto;
    } cases[] = {
        {19, 0.19, 1776},                   // the case's own account
        {16, 0.19, 1786},                   // -1: the account of the case for the rate
        {16, 0.07, 1785}, {63, 0.19, 1786}, // -16: the accounts of case 16
        {16, 0.16, 1775},                   // no account for the rate: output tax of key 3
        {41, 0.19, 1791},                   // -2: the accounts of case 2
        {50, 0.19, 0},                      // no such key
    };
    for (const auto &c : cases)
        EXPECT_EQ(module->GetSteuerkonto(quint16(c.schl), c.satz), c.konto)
            << c.schl << " " << c.satz;
}

TEST_F(TaxKeyTest, InputTaxCasesFallBackOnTheInputTaxAccount)
{
    module->books().exec(u"INSERT INTO ustcases (Schl, Satz, UStKonto) VALUES (31, 1, -1)"_s);
    EXPECT_EQ(module->GetSteuerkonto(31, 0.19), 1574);
}

TEST_F(TaxKeyTest, TaxAccountAskedForAcceptsOnlyAnExistingAccount)
{
    module->books().exec(u"UPDATE ustcases SET UStKonto = 0 WHERE Schl IN (3, 4)"_s);
    module->books().exec(u"INSERT INTO ustcases (Schl, Satz, UStKonto) VALUES (31, 1, -1)"_s);
    auto &dialogs = zelto::testing::scriptedDialogs();
    dialogs.enterText(u"17x6"_s)
        .expectMessage(ui::MessageKind::Error,
                       u"„17x6“ ist keine Kontonummer. Bitte geben Sie die Nummer eines "
                       "bestehenden Kontos ein."_s)
        .enterText(u"4711"_s)
        .expectMessage(ui::MessageKind::Error,
                       u"Das Konto 4711 existiert nicht. Bitte geben Sie die Nummer eines "
                       "bestehenden Kontos ein."_s)
        .enterText(u" 1776 "_s);
    EXPECT_EQ(module->GetSteuerkonto(41, 0.16), 1776);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().first().title, u"Nachfrage zum Steuerkonto"_s);
    EXPECT_EQ(dialogs.shown().first().text, u"Kontonummer des Umsatzsteuerkontos"_s);
    EXPECT_EQ(dialogs.shown().first().value, u"1770"_s);
    // No account was made up on the way.
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM K"_s).toInt(), 8);

    // Cancelling gives the usual input-tax account.
    dialogs.cancelInput();
    EXPECT_EQ(module->GetSteuerkonto(31, 0.16), 1570);
    EXPECT_EQ(dialogs.shown().last().text, u"Kontonummer des Vorsteuerkontos"_s);
    EXPECT_EQ(dialogs.shown().last().value, u"1570"_s);
}

TEST_F(TaxKeyTest, RateOfARateKey)
{
    const struct {
        int schl;
        int jahr, monat;
        int status;
        double satz;
    } cases[] = {
        {1, 2016, 5, 0, 0.19}, {1, 2006, 12, 0, 0.15}, {1, 2016, 5, 1, 0.15}, {1, 2000, 1, 1, 0},
        {2, 2016, 5, 0, 0.07}, {3, 2016, 5, 0, 0.135}, {6, 2016, 5, 0, 0},    {1, 1992, 12, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(
            module->GetUStSatz(quint16(c.schl), quint16(c.jahr), quint16(c.monat), c.status),
            c.satz, 1e-12)
            << c.schl << " " << c.jahr << "-" << c.monat << " " << c.status;
    // The date form takes the first of the month: a rate from the 15th is not yet valid.
    module->books().exec(u"INSERT INTO USTST (Art, Ab, Satz, Schl) VALUES (2, :ab, 0.05, 50002)"_s,
                         QVariantMap{{u"ab"_s, dateValue(2020, 7, 15)}});
    EXPECT_DOUBLE_EQ(module->GetUStSatz(2, dateValue(2020, 7, 31), 0), 0.07);
    EXPECT_DOUBLE_EQ(module->GetUStSatz(2, dateValue(2020, 8, 1), 0), 0.05);
}

TEST_F(TaxKeyTest, EuRatesFrom2015)
{
    module->books().exec(u"DELETE FROM emd WHERE art = 220"_s);
    module->books().exec(u"INSERT INTO emd (art, ab, texta, werta) VALUES (220, :ab, '0.1', 0.2)"_s,
                         QVariantMap{{u"ab"_s, dateValue(2015, 1, 1)}});
    const quint16 at = 20 * 256;
    EXPECT_DOUBLE_EQ(module->GetUStSatz(at + 1, 2015, 1, 0), 0.2);
    EXPECT_DOUBLE_EQ(module->GetUStSatz(at + 2, 2015, 1, 0), 0.1);
    EXPECT_DOUBLE_EQ(module->GetUStSatz(at + 1, 2014, 12, 0), 0.19);
    EXPECT_DOUBLE_EQ(module->GetUStSatz(at + 2, 2014, 12, 0), 0.07);
}

} // namespace
} // namespace zelto::datamodule
