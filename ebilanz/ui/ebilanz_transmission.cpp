// The send panel of the E-Bilanz window: "Proxy Einstellung", "Testsendung" and "Daten senden".
// The document of the last refresh goes through the program's one transmission routine in its
// balance-sheet form; a real filing stores the exchange and the visualisation as proofs.
// "Daten senden" waits for a test transmission of the document of the current refresh, and
// files that document once.

#include "ebilanz/ui/ebilanz_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/period_edits.h"
#include "ebilanz/ebilanz_basics.h"
#include "platform/db/day_number.h"
#include "platform/ui/message_box.h"
#include "vat/elster/elster_transmission.h"
#include "vat/elster/ui/elster_dialogs.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace zelto::ebilanz {

void TD_G5::proxyEinstellen()
{
    elsterui::proxyEinstellungen(c1_);
}

void TD_G5::testsendung()
{
    senden(false);
}

// A balance sheet already filed is sent again, marked as corrected, only when the user says so.
void TD_G5::datenSenden()
{
    const bool eroeffnung = RadioButton2->isChecked();
    const QString name =
        nachweisname(db::dateOfDayNumber(von), db::dateOfDayNumber(bis), eroeffnung);
    if (bereitseingereicht(c1_, name)) {
        const QString frage =
            (eroeffnung ? u"Diese Eröffnungsbilanz wurde bereits eingereicht.\r\n"_s
                        : u"Diese Bilanz wurde bereits eingereicht.\r\n"_s) +
            u"Betätigen Sie JA, um die Bilanz (als berichtigt\r\ngekennzeichnet) erneut "
            u"einzureichen."_s;
        if (ui::ask(ui::MessageKind::Information, frage, {ui::Button::Yes, ui::Button::No},
                    ui::Button::Yes) != ui::Button::Yes)
            return;
    }
    senden(true);
}

// Steps:
//   1. the memos emptied, the tab "Versand" shown;
//   2. the data type of the year of the period end; none from 2027 on: nothing is sent;
//   3. the document sent (a real filing prints the visualisation into its proof);
//   4. the exchange and the messages shown; a successful test opens "Daten senden", a real
//      filing closes it again and redraws the visualisation, whose filing status now reads
//      "Berichtigt".
void TD_G5::senden(bool echt)
{
    // Step 1:
    Memo3->clear();
    Memo4->clear();
    PageControl1->setCurrentIndex(tabVersand);
    // Step 2:
    const std::optional<int> ende = coreui::datumAusText(Edit2->text());
    const QString datenart = ebilanzdatenart(routines::jahrvon(ende ? *ende : bis));
    if (datenart.isEmpty())
        return;
    // Step 3:
    elster::Sendeauftrag auftrag;
    auftrag.xmldatei = ebilanzdatei();
    auftrag.datenart = datenart;
    auftrag.echt = echt;
    auftrag.nachweisname =
        QFileInfo(nachweisname(db::dateOfDayNumber(von), db::dateOfDayNumber(bis),
                               RadioButton2->isChecked()))
            .completeBaseName();
    auftrag.verwendung = elster::Verwendung::Bilanz;
    auftrag.bilanzDrucken = [this](const QString &pdfDatei) {
        RW.setDestination(report::dFile);
        RW.SetFilename(pdfDatei);
        printbilanz();
        RW.setDestination(report::dPreview);
        return QFileInfo(pdfDatei).size() > 0;
    };
    QStringList protokoll;
    QStringList meldungen;
    const elster::Sendeergebnis ergebnis = elster::elstersenden(c1_, auftrag, protokoll, meldungen);
    // Step 4:
    Memo4->setPlainText(protokoll.join(u'\n'));
    Memo3->setPlainText(meldungen.join(u'\n'));
    if (!ergebnis.gesendet)
        return;
    if (!echt) {
        getestet_ = true;
        Button4->setEnabled(true);
    } else {
        // The document sent is on record as filed; a correction is a new refresh, whose
        // document and visualisation say "Berichtigt", tested again.
        getestet_ = false;
        Button4->setEnabled(false);
        ui::postWindowMessage(this, WM_EBILANZANZEIGEN);
    }
}

} // namespace zelto::ebilanz
