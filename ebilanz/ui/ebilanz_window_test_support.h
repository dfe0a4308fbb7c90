// The E-Bilanz window on a sole trader opened with the shipped chart and taxonomy: Tischlerei
// Müller in Berlin, tax office 9198, bookings of 2024 and 2025, today being 15 March 2026.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/routines/dates.h"
#include "ebilanz/ui/ebilanz_window.h"
#include "platform/os/program_folder.h"
#include "report/report_printer.h"
#include "report/testing/fake_report_printer.h"
#include "statements/statement_test_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

class EbilanzFensterTest : public statements::StatementFixture {
protected:
    void SetUp() override
    {
        routines::setTestuhr(sicheresdatum(2026, 3, 15) + 0.5);
        StatementFixture::SetUp();
        mandant(statements::einzelunternehmen, {1200, 1800, 2000, 2100, 4400, 6300});
        module->setwjstart(sicheresdatum(2026, 1, 1));
        module->setpromptvordemdruck(false);
        module->seteinstellung(64, 0, u"Tischlerei Müller & Söhne"_s, u"Name1"_s);
        module->seteinstellung(66, 0, u"Straße des 17. Juni 114"_s, u"Strasse"_s);
        module->seteinstellung(67, 0, u"10623"_s, u"PLZ"_s);
        module->seteinstellung(68, 0, u"Berlin"_s, u"Ort"_s);
        module->seteinstellung(75, 0, u"9198"_s, u"Finanzamtsnummer"_s);
        module->seteinstellung(28, 0, u"12345678"_s, u"Steuernummer"_s);
        module->seteinstellung(35, 0, u"3"_s, u"Bundesland"_s);
        module->seteinstellung(63, 0, u"TISCHLEREI MÜLLER & SÖHNE, BERLIN"_s, u"Kopfzeile"_s);
        // A client kept in euro from the start.
        module->books().exec(u"DELETE FROM EMD WHERE Art = 3"_s);
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr)"
                             u" VALUES (3, ?, 'EUR', 1, 'Systemwaehrung')"_s,
                             QVariantList{sicheresdatum(2002, 1, 1)});
        module->waehrungenladen();
        buchungen(uR"(
            01.01.2024 1800 9000 4000,00
            01.01.2024 9000 2000 4000,00
            10.02.2024 1800 4400 3000,00
            12.02.2024 6300 1800  500,00
            15.03.2025 1800 4400 2500,00
            20.03.2025 6300 1800  300,00
            02.05.2025 1200 4400 1200,00
        )"_s);
        report::setReportPrinter(&drucker);
    }
    void TearDown() override
    {
        fenster.reset();
        report::setReportPrinter(nullptr);
        StatementFixture::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    static void warten() { QCoreApplication::processEvents(); }

    // The window shown on the year `jahr`.
    TD_G5 &oeffnen(int jahr)
    {
        fenster = std::make_unique<TD_G5>(*module);
        fenster->show();
        fenster->UpDown2->setValue(jahr);
        warten();
        return *fenster;
    }
    TD_G5 &aktualisieren()
    {
        fenster->BitBtn1->click();
        warten();
        return *fenster;
    }

    void partner(int n, const QStringList &zeilen)
    {
        datamodule::writePartnerRecord(module->books(), n, zeilen);
    }

    report::testing::FakeReportPrinter drucker;
    std::unique_ptr<TD_G5> fenster;
};

} // namespace zelto::ebilanz
