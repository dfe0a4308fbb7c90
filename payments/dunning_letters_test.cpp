/*
 * Checks the placeholder substitution, the printed letters and the record of a printed stage
 * against a ledger with one invoice. The fixture enters the invoice and fills a matching `fall`; a
 * test then changes the stage or the days in default and calls one of the functions under test.
 * Letters go through `pdf`, which prints to a temporary file and gives back the text of its pages.
 * Wording, amounts and dates are looked up in that text, so the expected values follow from the
 * settings made in `SetUp`.
 */
#include "payments/dunning_letters.h"

#include "core/datamodule/ledger_test_fixture.h"
#include "platform/testing/test_seams.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

class DunningLettersTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name 1"_s);
        module->seteinstellung(66, 0, u"Hauptstr. 1"_s, u"Strasse"_s);
        module->seteinstellung(67, 0, u"10115"_s, u"PLZ"_s);
        module->seteinstellung(68, 0, u"Berlin"_s, u"Ort"_s);
        module->seteinstellung(36, 0, u"1234567"_s, u"Konto"_s);
        module->seteinstellung(38, 0, u"Sparkasse"_s, u"Bank"_s);
        module->seteinstellung(39, 0, u"DE02120300000000202051"_s, u"IBAN"_s);
        module->seteinstellung(40, 0, u"BYLADEM1001"_s, u"BIC"_s);
        // Fee 1, fee 2 and the yearly interest rate; the expected sums in the tests depend on
        // these three values.
        module->setmg(1, 5);
        module->setmg(2, 20);
        module->setmg(3, 0.06);
        // Days from the date of the letter to the last deadline: 10.04.2025 plus 14 gives the
        // 24.04.2025 expected for LETZTEFRIST.
        module->setmahnabstand(14);
        buche({.datum = tag(2025, 2, 10),
               .soll = 10000,
               .haben = 8400,
               .netto = 1000,
               .kommentar = u"RE4711"_s});
        // The case must agree with the posting above in customer, amount, date and reference.
        fall.re = 4711;
        fall.kunde = 10000;
        fall.referenz = u"RE4711"_s;
        fall.verzug = tag(2025, 2, 10);
        fall.edat = tag(2025, 3, 5);
        fall.m1dat = tag(2025, 3, 20);
        fall.stufe = 3;
        fall.mahnbetrag = 1000;
        fall.mahndatum = tag(2025, 4, 10);
        // 73 days are a fifth of 365, so the interest comes out even: 1000 × 0.06 × 73 / 365 =
        // 12.00.
        fall.tage = 73;
    }

    // Lets `druck` print to a file and returns its text. An empty string from the check means that
    // qpdf had no complaint. EXPECT is used because ASSERT cannot stand in a function that returns
    // a value.
    QString pdf(const std::function<void(report::TReportWorks &)> &druck)
    {
        const QString datei = dir.filePath(u"brief.pdf"_s);
        const QString text = report::testing::printToPdfText(datei, druck);
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        return text;
    }

    Mahnfall fall;
    const datamodule::TD_C1::Waehrung eur{u"EUR"_s, 1};
    QTemporaryDir dir;
};

TEST_F(DunningLettersTest, PlaceholdersAreFilledInTheirOrder)
{
    // The days vary by case because they decide whether interest is due. MAHNSUMME adds up only
    // what the same text mentions: 1000 + 20 + 12 = 1032 with fee 2 and interest, 1005 with fee 1
    // alone, 1000 with neither.
    const struct {
        const char *name;
        QString text;
        int tage;
        QString erwartet;
    } faelle[] = {
        {"second letter sums amount, fee 2 and interest",
         u"Betrag MAHNBETRAG zuzüglich GEBUEHR2MAHNUNG ZINSENPLUS, insgesamt also MAHNSUMME"_s, 73,
         u"Betrag EUR 1.000,00 zuzüglich EUR 20,00 zuzüglich bisher aufgelaufener Verzugszinsen "
         u"(6 %p.a.) in Höhe von EUR 12,00, insgesamt also EUR 1.032,00"_s},
        {"no interest due drops the placeholder and the blank before it",
         u"Gebühr ZINSENPLUS, insgesamt MAHNSUMME"_s, 0, u"Gebühr, insgesamt EUR 1.000,00"_s},
        {"a date placeholder written twice is filled twice",
         u"ERINNERUNGSDATUM und nochmals ERINNERUNGSDATUM"_s, 73,
         u"05.03.2025 und nochmals 05.03.2025"_s},
        {"without fee and interest the sum is the amount", u"MAHNSUMME = MAHNBETRAG"_s, 73,
         u"EUR 1.000,00 = EUR 1.000,00"_s},
        {"first letter: amount and fee 1", u"GEBUEHR1MAHNUNG, insgesamt MAHNSUMME"_s, 73,
         u"EUR 5,00, insgesamt EUR 1.005,00"_s},
        {"invoice, due and default dates, deadline and bank",
         u"RECHNUNGSNUMMER RECHNUNGSDATUM FAELLIGKEITSDATUM VERZUGDATUM 1MAHNUNGSDATUM "
         u"LETZTEFRIST BANKVERBINDUNG"_s,
         73,
         u"RE4711 10.02.2025 10.02.2025 11.02.2025 20.03.2025 24.04.2025 "
         u"IBAN: DE02120300000000202051, BIC: BYLADEM1001"_s},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // A copy, so that the days of one case do not carry over into the next or into `fall`.
        Mahnfall m = fall;
        m.tage = f.tage;
        EXPECT_EQ(ersetzeplatzhalter(*module, f.text, m, eur), f.erwartet);
    }
    // The amount is multiplied by the currency factor: 1000 × 2 is shown as DM 2.000,00.
    Mahnfall zweifach = fall;
    EXPECT_EQ(ersetzeplatzhalter(*module, u"MAHNBETRAG"_s, zweifach, {u"DM"_s, 2}),
              u"DM 2.000,00"_s);
}

TEST_F(DunningLettersTest, ReminderLetterNamesInvoiceCustomerAndStage)
{
    fall.stufe = 1;
    const QString text = pdf([&](report::TReportWorks &rw) {
        EXPECT_TRUE(mahnungDrucken(rw, *module, fall, eur, Standardkopf));
    });
    // The salutation is asked of the module instead of being written out, so the test does not
    // depend on its wording.
    for (const QString &erwartet :
         {u"Muster GmbH"_s, u"Rechnung Nr. RE4711; Ihre Kunden-Nr.: 10000"_s,
          u"Zahlungserinnerung"_s, module->getBriefAnrede(10000), u"EUR 1.000,00"_s,
          u"Bankverbindung Sparkasse IBAN DE02120300000000202051 BIC BYLADEM1001"_s})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n"
                                             << text.toStdString();
}

TEST_F(DunningLettersTest, LongTextContinuesOnAFurtherPage)
{
    QString lang;
    for (int i = 0; i < 80; ++i)
        lang += u"Dies ist ein langer Absatz des Mahntextes Nummer %1.\r\n"_s.arg(i);
    // The text is stored for stage 2, so `fall.stufe` must be 2 as well for the letter to use it.
    module->setmahntext(2, lang);
    fall.stufe = 2;
    const QString text = pdf([&](report::TReportWorks &rw) {
        EXPECT_TRUE(mahnungDrucken(rw, *module, fall, eur, Briefbogen));
        // The page count has to be read inside the callback, since `rw` is not available outside
        // it.
        EXPECT_GE(rw.PageTotal(), 2);
    });
    EXPECT_TRUE(text.contains(u"/... 2"_s));
    // The date on the further page is `fall.mahndatum`, not the day of the test run.
    EXPECT_TRUE(text.contains(u"Seite 2 zum Schreiben vom 10.04.2025"_s));
    // The loop counts from 0 to 79, so finding number 79 shows that the end of the text was not
    // cut off.
    EXPECT_TRUE(text.contains(u"Nummer 79."_s));
}

TEST_F(DunningLettersTest, MissingTextMakesNoLetter)
{
    module->books().exec(u"DELETE FROM emd WHERE art = 32"_s);
    fall.stufe = 1;
    // The expected message is registered before the call, because the dialog comes up while the
    // letter is being made.
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Der Textbaustein für Erinnerung ist nicht vorhanden. Bitte wählen Sie Einstellungen - "
        u"Mahnwesen und definieren einen Text für die Erinnerung!"_s);
    // A report of its own instead of `pdf`, which would check a file that must not exist here.
    report::TReportWorks rw;
    rw.setDestination(report::dFile);
    rw.SetFilename(dir.filePath(u"leer.pdf"_s));
    EXPECT_FALSE(mahnungDrucken(rw, *module, fall, eur, Standardkopf));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"leer.pdf"_s)));
}

TEST_F(DunningLettersTest, CourtOrderDraft)
{
    fall.stufe = 4;
    const QString text =
        pdf([&](report::TReportWorks &rw) { mahnbescheidDrucken(rw, *module, fall, eur); });
    // The side claim of 20 is fee 2, and the interest runs from 11.02.2025, the day after
    // `fall.verzug`.
    for (const QString &erwartet :
         {u"Entwurf für Mahnbescheid"_s, u"Antragsgegner"_s, u"Antragsteller"_s,
          u"Warenkauf/Leistungsinanspruchnahme wie Rechnung Nr. RE4711 vom 10.02.2025"_s,
          u"Hauptforderung EUR 1.000,00"_s, u"Nebenforderung EUR 20,00"_s, u"Zinsen"_s,
          u"6% seit dem 11.02.2025 = EUR 12,00"_s})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n"
                                             << text.toStdString();
}

TEST_F(DunningLettersTest, PrintedStageIsRecordedOnlyWhenItWasDue)
{
    module->books().exec(u"INSERT INTO MAHN (Re, Kunde, Verzug, Ebetr, Erledigt, Faellig)"
                         u" VALUES (4711, 10000, ?, 1000, 0, 1)"_s,
                         QVariantList{tag(2025, 2, 10)});
    // The row is due, so the first print stores its date and form and clears `Faellig`.
    mahnungVermerken(*module, 4711, 10000, 1, Grafikkopf, tag(2025, 4, 1));
    EXPECT_EQ(zeilen(u"SELECT Edat, Eform, Faellig FROM MAHN"_s),
              QStringList{u"01.04.2025|2|False"_s});
    // The row is no longer due: a second print four days later changes the form from 2 to 4 but
    // leaves the date at 01.04.2025.
    mahnungVermerken(*module, 4711, 10000, 1, Standardkopf, tag(2025, 4, 5));
    EXPECT_EQ(zeilen(u"SELECT Edat, Eform, Faellig FROM MAHN"_s),
              QStringList{u"01.04.2025|4|False"_s});
}

} // namespace
} // namespace zelto::payments
