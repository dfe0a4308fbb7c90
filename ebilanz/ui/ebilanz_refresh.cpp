// The refresh of the E-Bilanz window: the statement engine's runs, the visualisation, the
// document and its file.

#include "ebilanz/ui/ebilanz_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/routines/dates.h"
#include "core/ui/period_edits.h"
#include "ebilanz/ebilanz_basics.h"
#include "ebilanz/ebilanz_document.h"
#include "platform/db/day_number.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/os/replacing_file.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "statements/ebilanz_values.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace zelto::ebilanz {

namespace {

// A refresh that cannot go on; its message is shown.
struct Abbruch {
    QString meldung;
};

// The document replaces the file of the last refresh in one step and is readable by the user
// alone: a reader never sees half a document, nor anyone else tax data.
void dokumentSchreiben(const QString &datei, const QByteArray &xml)
{
    // A folder that cannot be made shows as a file that cannot be made.
    QDir().mkpath(QFileInfo(datei).absolutePath());
    os::ErsetzendeDatei out(datei, os::ErsetzendeDatei::Rechte::NurBesitzer);
    if (!out.offen())
        throw Abbruch{
            u"Die Datei \"%1\" kann nicht angelegt werden: %2"_s.arg(datei, out.fehlertext())};
    if (!out.schreiben(xml) || !out.abschliessen())
        throw Abbruch{u"Die Datei \"%1\" kann nicht geschrieben werden."_s.arg(datei)};
}

// The date of a period edit; after the message for a text that is no date, none.
std::optional<int> datumDesFelds(const QLineEdit &feld)
{
    return coreui::datumLesen(feld);
}

// The accounts of a partnership marked as concerning a partner but without one (partner
// "0 Entfällt") that hold an opening value or a booking up to `bis`: their amounts would go to
// no partner's capital, or to the wrong one, so the refresh does not run while there are any.
QString ohneGesellschafter(datamodule::TD_C1 &c1, int bis)
{
    db::Query q(c1.books(),
                u"SELECT Ktonr FROM K WHERE BilposFlag % 65536 = 2 AND BilposFlag / 65536 = 0"
                u" AND (COALESCE(Ebwert, 0) <> 0 OR EXISTS (SELECT 1 FROM J WHERE"
                u" (J.Soll = K.Ktonr OR J.Haben = K.Ktonr) AND J.Belegdatum <= :bis))"
                u" ORDER BY Ktonr"_s);
    q.setParam(u"bis"_s, bis);
    q.open();
    QStringList konten;
    for (; !q.eof(); q.next()) {
        const int konto = q.field(0).asInteger();
        konten << QString::number(konto) + u" ("_s + c1.getbezeichnung(konto, 0) + u')';
    }
    if (konten.isEmpty())
        return {};
    return (konten.size() == 1
                ? u"Das Konto %1 betrifft einen Gesellschafter, ihm ist aber keiner zugeordnet."_s
                : u"Die Konten %1 betreffen einen Gesellschafter, ihnen ist aber keiner"
                  u" zugeordnet."_s)
               .arg(konten.join(u", "_s)) +
           u" Ordnen Sie den Gesellschafter in der Kontenpflege zu; die E-Bilanz wird nicht"
           u" aktualisiert."_s;
}

int einJahrFrueher(int tag)
{
    return db::dayNumber(db::dateOfDayNumber(tag).addYears(-1));
}

} // namespace

// Steps:
//   1. the period from the edits (a text that is no date: its message, then the start of the
//      open fiscal year, or the end 360 days later);
//   2. the taxonomy version of the year of the end; a year without one ends here with a message;
//      so does a partnership with an account that concerns a partner but names none (the
//      message names the accounts);
//   3. busy: the controls disabled; the comparison period one year earlier;
//   4. a partnership from 2020: the partners with complete records, their liability and the
//      capital-account array (a liability that is no number is named in the hints, the partner
//      skipped);
//   5. the statement engine's run;
//   6. a partnership from 2020: each partner's share of the result balances the year-end
//      capital; the limited partners' sum goes into a second run;
//   7. the visualisation;
//   8. the document built and written to its file;
//   9. the document and its hints shown; the controls back ("Daten senden" waits for a test
//      transmission). A failure shows its message and gives the controls back as well.
void TD_G5::ebilanzaktualisieren()
{
    // Step 1:
    const std::optional<int> ab = datumDesFelds(*Edit1);
    von = ab ? *ab : int(c1_.getwjstart());
    const std::optional<int> ende = datumDesFelds(*Edit2);
    bis = ende ? *ende : routines::monatsende(von + 360);
    // Step 2:
    const int jahr = routines::jahrvon(bis);
    const int tv = taxonomieversion(jahr);
    if (tv == 0) {
        ui::showInformation(
            u"Für das Wirtschaftsjahr %1 ist keine Taxonomie hinterlegt."_s.arg(jahr));
        return;
    }
    // A partnership's account concerning a partner names its partner first.
    if (datamodule::rechtsformgruppe(c1_.getgsform()) == 2) {
        const QString fehlt = ohneGesellschafter(c1_, bis);
        if (!fehlt.isEmpty()) {
            ui::showError(fehlt);
            return;
        }
    }
    // Step 3:
    aktualisiere = true;
    steuerelementeFreigeben(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto zurueck = qScopeGuard([this] {
        // Clicks made while the refresh ran reach their disabled buttons now and are lost: a
        // second "Aktualisieren" does not start another refresh.
        QCoreApplication::processEvents();
        QApplication::restoreOverrideCursor();
        aktualisiere = false;
        steuerelementeFreigeben(true);
        Button1->setEnabled(bilvorhanden);
        Button3->setEnabled(!Memo1->toPlainText().isEmpty());
        Button4->setEnabled(false);
        getestet_ = false;
    });
    Memo1->clear();
    Memo2->clear();
    vvon = einJahrFrueher(von);
    vbis = einJahrFrueher(bis);
    const bool eroeffnung = RadioButton2->isChecked();
    const bool kapitalkonten = datamodule::rechtsformgruppe(c1_.getgsform()) == 2 && tv >= 256;
    kkearray.clear();
    teilhafter.clear();
    engineLaeufe = 0;
    try {
        // Step 4:
        QStringList partnerhinweise;
        if (kapitalkonten) {
            for (const Gesellschafter &g : gesellschafter(c1_)) {
                if (g.zeilen.size() < 14)
                    continue;
                bool zahl = false;
                const int haftung = g.zeilen[6].trimmed().toInt(&zahl);
                if (!zahl) {
                    partnerhinweise
                        << u"Gesellschafter %1 (%2): die Haftung \"%3\" ist keine "
                           u"Zahl; der Gesellschafter wird nicht berücksichtigt."_s.arg(g.nr)
                               .arg(g.zeilen[2], g.zeilen[6]);
                    continue;
                }
                if (std::size_t(g.nr) > kkearray.size()) {
                    kkearray.resize(std::size_t(g.nr), std::array<double, 8>{});
                    teilhafter.resize(std::size_t(g.nr), 0);
                }
                teilhafter[std::size_t(g.nr - 1)] = haftung;
            }
        }
        // Step 5:
        statements::NeuerBilanzlauf lauf;
        lauf.tv = quint32(tv);
        lauf.von = von;
        lauf.bis = bis;
        lauf.vvon = vvon;
        lauf.vbis = vbis;
        lauf.wf = waehrungsfaktor;
        lauf.eroeffnung = eroeffnung;
        statements::dim2 konten(kkearray.size(), statements::dim1(8, 0.0));
        statements::makenewbilanzsalden(c1_, lauf, fl, konten);
        ++engineLaeufe;
        for (std::size_t i = 0; i < konten.size(); ++i)
            std::copy_n(konten[i].begin(), 8, kkearray[i].begin());
        bilvorhanden = true;
        // Step 6:
        if (kapitalkonten) {
            double komm = 0;
            for (std::size_t i = 0; i < kkearray.size(); ++i) {
                std::array<double, 8> &e = kkearray[i];
                e[6] = e[7] + e[0] - e[1] - e[2] - e[3] - e[4] - e[5];
                if (teilhafter[i] == 1)
                    komm += e[6];
            }
            lauf.komm = komm;
            QStringList zweiter;
            statements::dim2 leer(kkearray.size(), statements::dim1(8, 0.0));
            statements::makenewbilanzsalden(c1_, lauf, zweiter, leer);
            ++engineLaeufe;
            for (const QString &h : std::as_const(zweiter)) {
                if (!fl.contains(h))
                    fl << h;
            }
        }
        fl << partnerhinweise;
        // Step 7:
        printbilanz();
        // Step 8:
        Dokumentauftrag auftrag;
        auftrag.von = db::dateOfDayNumber(von);
        auftrag.bis = db::dateOfDayNumber(bis);
        auftrag.eroeffnung = eroeffnung;
        auftrag.fl = fl;
        auftrag.kkearray = kkearray;
        auftrag.teilhafter = teilhafter;
        const Dokument dokument = makeebilanzxml(c1_, auftrag);
        dokumentSchreiben(ebilanzdatei(), dokument.xml);
        // Step 9:
        Memo1->setPlainText(QString::fromUtf8(dokument.xml));
        Memo2->setPlainText(dokument.hinweise.join(u'\n'));
        if (dokument.hinweiseZeigen)
            PageControl1->setCurrentIndex(tabHinweise);
    } catch (const Abbruch &a) {
        Memo1->clear();
        ui::showError(a.meldung);
    } catch (const db::DbError &e) {
        Memo1->clear();
        ui::showError(e.message());
    } catch (const report::ReportError &e) {
        Memo1->clear();
        ui::showError(e.message());
    } catch (const std::exception &e) {
        Memo1->clear();
        ui::showError(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace zelto::ebilanz
