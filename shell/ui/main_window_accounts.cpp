// The booking-line automation when an account is entered (`WM_BUCHUNGSKONTO`), and the column
// locks that follow from the row's account pair and amounts.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"
#include "shell/ui/main_window.h"

#include <QScopeGuard>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

using S = JournalGridModel;

namespace {

const QString verdichtungskonto = u"Das angesprochene Konto ist ein Verdichtungskonto und darf "
                                  u"nicht direkt bebucht werden!"_s;
const QString zusammengesetzt = u"Bestehende Buchungen dürfen nicht in zusammengesetzte "
                                u"Buchungen abgeändert werden!"_s;

// Sets the flag for the scope; cleared at every way out.
class Automatik {
public:
    explicit Automatik(bool &flag, bool setzen) : flag_(setzen ? &flag : nullptr)
    {
        if (flag_)
            *flag_ = true;
    }
    ~Automatik()
    {
        if (flag_)
            *flag_ = false;
    }
    Automatik(const Automatik &) = delete;
    Automatik &operator=(const Automatik &) = delete;

private:
    bool *flag_;
};

} // namespace

// The VAT type of the row's account pair at its document date into the journal module.
void TD_A1::vatDatenBestimmen()
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    const double datum = b1.J.fieldByName(u"Belegdatum"_s).asDateTime();
    b1.kombiustart = c1.getkombiustart(
        datum, b1.J.fieldByName(u"Soll"_s).asInteger(), b1.J.fieldByName(u"Haben"_s).asInteger(),
        c1.getUStVerfahren(datum), b1.vg, b1.bmih, b1.erfart, b1.erfvg);
}

// Account automatic of one side (1 debit, 2 credit) of the current row:
//   1. a missing account is created from the chart (or, when it cannot be, nothing more);
//   2. a summary account is refused;
//   3. the VAT type of the pair; the debit and credit columns by the compound-booking state;
//   4. the rate of the pair's tax key and its default cost object;
//   5. a one-sided row starts a compound booking: never in a posted row, never against 9000;
//   6. the rate and cost-object columns locked by the pair (`WM_SPALTENSPERREN`).
// Stopping ends this message only: the account stays in the row and the posting rules decide.
void TD_A1::WMBuchungskonto(int seite)
{
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    if (b1.stornierenbuchung || b1.automatik || b1.systembuchung || fs)
        return;
    db::Table &J = b1.J;
    // The row the account was typed into has been stored or dropped meanwhile: a stored row is
    // not put into edit for defaults nobody typed.
    if (!J.active() || J.state() == db::DataSetState::Browse)
        return;
    const Automatik flag(b1.automatik, seite == 1);
    const auto feld = [&J](const QString &name) -> db::Field & { return J.fieldByName(name); };
    const auto schreiben = [&](const QString &name, const QVariant &wert) {
        feld(name).setValue(wert);
    };
    const int datum = feld(u"Belegdatum"_s).asDate();
    const auto satz = [&]() {
        return b1.vg != 0 ? c1.GetUStSatz(b1.vg, quint16(routines::jahrvon(datum)),
                                          quint16(routines::monatvon(datum)), 0)
                          : 0.0;
    };
    const auto satzUndKostenstelle = [&] {
        schreiben(u"Ustsatz"_s, satz());
        schreiben(u"Erfolgsrechnung"_s, b1.erfart > 0 ? b1.erfvg : QString());
    };
    const auto kontoPruefen = [&](int konto) {
        if (!c1.Ktoexists(konto)) {
            datamodule::TD_C1::StandardKonto rahmen;
            const bool ausRahmen = c1.findstandardkonto(false, konto, rahmen);
            c1.ktonew(konto, false);
            if (!c1.Ktoexists(konto))
                return false;
            // Taken from the chart for this row only: it goes again when the row is dropped.
            if (ausRahmen)
                kontoAngelegt(konto);
        }
        if (c1.isvkto(konto) != 0) {
            ui::showError(verdichtungskonto);
            return false;
        }
        return true;
    };
    const auto spaltenSetzen = [&] {
        if (b1.sb_merker < 1)
            b1.sollhaben();
        else
            b1.sollhabenvalidate();
    };
    try {
        const int soll = feld(u"Soll"_s).asInteger();
        const int haben = feld(u"Haben"_s).asInteger();
        const bool bestehend = J.state() == db::DataSetState::Edit;
        if (seite == 1) {
            if (soll != 0) {
                if (!kontoPruefen(soll))
                    return;
                vatDatenBestimmen();
                spaltenSetzen();
                // The debit side writes only what changes.
                const double neu = satz();
                if (!routines::betraggleich(neu, feld(u"Ustsatz"_s).asFloat()) ||
                    feld(u"Ustsatz"_s).isNull())
                    schreiben(u"Ustsatz"_s, neu);
                const QString erf = b1.erfart > 0 ? b1.erfvg : QString();
                if (feld(u"Erfolgsrechnung"_s).asString() != erf)
                    schreiben(u"Erfolgsrechnung"_s, erf);
            } else {
                if (bestehend) {
                    ui::showError(zusammengesetzt);
                    return;
                }
                if (haben == 9000) {
                    ui::showInformation(u"Die Buchung 0 an 9000 ist nicht zulässig"_s);
                } else {
                    vatDatenBestimmen();
                    satzUndKostenstelle();
                    setSpalteEditierbar(4, true);
                }
            }
        } else {
            if (haben != 0) {
                if (haben == 9000 && soll == 0) {
                    ui::showError(u"Die Buchung 0 an 9000 ist unzulässig!"_s);
                    return;
                }
                if (!kontoPruefen(haben))
                    return;
                vatDatenBestimmen();
                spaltenSetzen();
                satzUndKostenstelle();
            } else {
                if (bestehend) {
                    ui::showError(zusammengesetzt);
                    return;
                }
                if (soll != 0 && soll != 9000) {
                    vatDatenBestimmen();
                    satzUndKostenstelle();
                } else if (soll == 9000 && !b1.automatik) {
                    ui::showError(u"Die Buchung 9000 an 0 ist unzulässig!"_s);
                    return;
                }
            }
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return;
    } catch (const db::Abort &) {
        return;
    }
    // Step 6.
    if (!b1.einlesen)
        WMSpaltenSperren(b1.kombiustart, b1.erfart);
}

void TD_A1::WMSpaltenSperren(int ustart, int erfart)
{
    gridModel_->setGesperrt(S::UStSatz, ustart == 0);
    gridModel_->setGesperrt(S::Erfolgsrechnung, erfart == 0);
}

// A posted row the cursor comes to gets the locks of its own account pair.
void TD_A1::zeileGewechselt()
{
    if (closeisinprocess || !datamodule::D_B1)
        return;
    // The choice to change a stored row ends when the cursor leaves it.
    if (gridModel_->zaehlerAn(DBGrid1->currentIndex().row()) != gridModel_->freigegebeneZeile())
        gridModel_->setFreigegebeneZeile(0);
    const auto namen = qScopeGuard([this] { kontennamenZeigen(); });
    datamodule::TD_B1 &b1 = *datamodule::D_B1;
    db::Table &J = b1.J;
    try {
        gridModel_->setNeueZeile(datamodule::D_C1->getlastjsql() + 1);
    } catch (const std::exception &) {
    }
    if (!J.active() || J.state() == db::DataSetState::Insert || b1.einlesen || J.isEmpty())
        return;
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    try {
        const double datum = J.fieldByName(u"Belegdatum"_s).asDateTime();
        quint16 vg = 0;
        qint16 bmimhaben = 0;
        qint16 erfart = 0;
        QString erfvg;
        const quint16 ustart = c1.getkombiustart(
            datum, J.fieldByName(u"Soll"_s).asInteger(), J.fieldByName(u"Haben"_s).asInteger(),
            c1.getUStVerfahren(datum), vg, bmimhaben, erfart, erfvg);
        WMSpaltenSperren(ustart, erfart);
    } catch (const std::exception &) {
        gridModel_->setGesperrt(S::UStSatz, false);
    }
    nettoBruttoSperren();
}

// With both amount columns shown, an amount in one locks the other; one column alone is open.
void TD_A1::nettoBruttoSperren()
{
    db::Table &J = datamodule::D_B1->J;
    if (!J.active())
        return;
    const bool netto = gridModel_->column(S::Nettobetrag) >= 0;
    const bool brutto = gridModel_->column(S::Bruttobetrag) >= 0;
    if (netto && brutto) {
        const bool nettoNull = routines::betraggleich(J.fieldByName(u"Nettobetrag"_s).asFloat(), 0);
        const bool bruttoNull =
            routines::betraggleich(J.fieldByName(u"Bruttobetrag"_s).asFloat(), 0);
        gridModel_->setGesperrt(S::Bruttobetrag, !nettoNull);
        gridModel_->setGesperrt(S::Nettobetrag,
                                !bruttoNull && !gridModel_->gesperrt(S::Bruttobetrag));
    } else {
        gridModel_->setGesperrt(S::Nettobetrag, false);
        gridModel_->setGesperrt(S::Bruttobetrag, false);
    }
}

void TD_A1::setBelegSpaltenEditierbar(bool editierbar)
{
    gridModel_->setGesperrt(S::Belegdatum, !editierbar);
    gridModel_->setGesperrt(S::Beleg, !editierbar);
}

namespace {

// The grid columns the data module names by their fixed positions.
S::Spalte festeSpalte(int spalte)
{
    switch (spalte) {
    case 1:
        return S::Belegdatum;
    case 2:
        return S::Beleg;
    case 3:
        return S::Soll;
    default:
        return S::Haben;
    }
}

} // namespace

void TD_A1::setSpalteEditierbar(int spalte, bool editierbar)
{
    gridModel_->setGesperrt(festeSpalte(spalte), !editierbar);
}

bool TD_A1::spalteEditierbar(int spalte)
{
    return !gridModel_->gesperrt(festeSpalte(spalte));
}

} // namespace zelto::shell
