/*
 * Renders the form once into a PDF file for an open client and checks what `formulardruck` leaves
 * behind: a valid document with its title, the interest values in `w`, and the entries kept with
 * the client.
 */
#include "euer/print/form_print.h"

#include "core/datamodule/test_client.h"
#include "euer/kept_entries.h"
#include "euer/year_values.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {
namespace {

class FormPrint : public datamodule::OpenClientTest {};

TEST_F(FormPrint, EveryRenderingComputesTheInterestValuesAndKeepsTheEntries)
{
    Jahreswerte w;
    w.zeitraum = setvonbis(*module, 2010);
    // Income is negative in the books, so this is a profit of 10,000; withdrawals of 14,000 exceed
    // it by 4,000.
    w.positionen.setzen(pos::einnahmen, -10000);
    w.positionen.setzen(pos::entnahmenA, 14000);
    w.eingaben.name = u"Muster"_s;
    w.eingaben.vorname = u"Erika"_s;
    w.eingaben.artDesBetriebs = u"Tischlerei"_s;
    w.eingaben.zuordnung = 5;
    w.eingaben.grundstuecksverkaeufe = true;
    w.eingaben.kz[kzVorjahresentnahmen] = u"2.000,00"_s;

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"euer.pdf"_s);
    report::TReportWorks rw;
    rw.SetFilename(datei);
    formulardruck(rw, *module, w, report::dFile);
    EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
    EXPECT_EQ(report::testing::pdfInfo(datei, u"Title"_s), u"Anlage EÜR 2010 Muster"_s);

    // 4,000 over-withdrawn this year on top of 2,000 before.
    EXPECT_DOUBLE_EQ(w.schuldzinsen.kumuliert, 6000);
    // The new total is kept under 2010, and the 2,000 entered for earlier years under 2009.
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2010), 6000);
    EXPECT_DOUBLE_EQ(module->geteuerdouble(15, 2009), 2000);
    // Name, first name, trade and assignment are kept under year 0, not under the statement year.
    EXPECT_EQ(module->geteuerstring(16, 0), u"Muster"_s);
    EXPECT_EQ(module->geteuerstring(17, 0), u"Erika"_s);
    EXPECT_EQ(module->geteuerstring(18, 0), u"Tischlerei"_s);
    EXPECT_EQ(module->geteuerstring(19, 0), u"5"_s);
    EXPECT_EQ(module->geteuerstring(41, 2010), u"0"_s);
    EXPECT_EQ(module->geteuerstring(42, 2010), u"1"_s);
}

} // namespace
} // namespace zelto::euer
