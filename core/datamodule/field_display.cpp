// Display and entry texts of the journal and account fields: amounts in the display and entry
// currency of the main window, rates in percent, codes as words.
//
// A "locale number" is the shortest decimal text of a double with a decimal comma (stored and
// typed forms are German whatever the process locale). Amount fields show nothing until the
// client is completely open and while the main window is missing.

#include "core/datamodule/journal_data_module.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/client_selection.h"
#include "core/datamodule/journal_windows.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// A typed number, German or with a decimal point; an empty text is 0; none for anything else.
std::optional<double> zahlAusText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return routines::zahlaustext(text);
}

// A text that is no number is refused, so a typing error never overwrites a stored value.
double zahlOderFehler(const QString &text, const QString &was)
{
    const std::optional<double> wert = zahlAusText(text);
    if (!wert)
        throw db::DbError(u"„%1“ ist kein gültiger %2."_s.arg(text.trimmed(), was));
    return *wert;
}

bool betraegeSichtbar()
{
    return hasClientSelection() && clientSelection().openfertig() && journalMainWindow();
}

// A coded field: its words by code, with the rule for other texts.
struct Code {
    int wert;
    const char16_t *text;
};
enum class Sonst { Null, Unveraendert };

void codetexte(db::Field &feld, std::vector<Code> codes, Sonst sonst, QString leer = {})
{
    feld.onGetText = [codes, leer](db::Field &f, QString &text, bool) {
        const int wert = f.asInteger();
        text = leer;
        for (const Code &c : codes)
            if (c.wert == wert)
                text = QString::fromUtf16(c.text);
    };
    feld.onSetText = [codes, sonst](db::Field &f, const QString &text) {
        for (const Code &c : codes) {
            if (text == QString::fromUtf16(c.text)) {
                f.setAsInteger(c.wert);
                return;
            }
        }
        if (sonst == Sonst::Null)
            f.setAsInteger(0);
    };
}

} // namespace

// The names and balances of a row's two accounts; "div." and the open difference of the compound
// booking for a side without account.
void TD_B1::JCalcFields(db::DataSet &dataSet)
{
    if (systembuchung)
        return;
    const struct {
        const char16_t *konto;
        const char16_t *bez;
        const char16_t *saldo;
    } seiten[] = {{u"Soll", u"SollBez", u"SollSaldo"}, {u"Haben", u"HabenBez", u"HabenSaldo"}};
    for (const auto &seite : seiten) {
        db::Field &bez = dataSet.fieldByName(QString::fromUtf16(seite.bez));
        db::Field &saldo = dataSet.fieldByName(QString::fromUtf16(seite.saldo));
        bez.setAsString(u"div."_s);
        saldo.setAsFloat(-sb_saldendifferenz);
        const int konto = dataSet.fieldByName(QString::fromUtf16(seite.konto)).asInteger();
        if (konto == 0)
            continue;
        QString name = m_c1.getbezeichnung(konto, 0);
        // A name that fills the grid column may go on.
        if (name.size() == 19)
            name += u"..."_s;
        bez.setAsString(name);
        saldo.setAsFloat(m_c1.getendsaldo(konto));
    }
}

void TD_B1::wireJournalTexts(db::DataSet &dataSet)
{
    dataSet.onCalcFields = [this](db::DataSet &ds) { JCalcFields(ds); };

    // Whether the row's account pair has a VAT type (its VAT columns mean something).
    const auto ohneUstArt = [this](const db::DataSet &ds) {
        const double datum = ds.fieldByName(u"Belegdatum"_s).asFloat();
        quint16 vgAus = 0;
        qint16 bmihAus = 0;
        qint16 erfartAus = 0;
        QString erfvgAus;
        return m_c1.getkombiustart(datum, ds.fieldByName(u"Soll"_s).asInteger(),
                                   ds.fieldByName(u"Haben"_s).asInteger(),
                                   m_c1.getUStVerfahren(datum), vgAus, bmihAus, erfartAus,
                                   erfvgAus) == 0;
    };

    db::Field &beleg = dataSet.fieldByName(u"Beleg"_s);
    beleg.onGetText = [](db::Field &f, QString &text, bool) {
        const QString wert = f.asString();
        const qsizetype erstes = wert.indexOf(QRegularExpression(u"[^ ]"_s));
        text = erstes < 0 ? QString() : wert.mid(erstes);
    };
    beleg.onSetText = [](db::Field &f, const QString &text) {
        f.setAsString(text.rightJustified(6, u' '));
    };

    for (const QString &name : {u"Nettobetrag"_s, u"Bruttobetrag"_s}) {
        db::Field &betrag = dataSet.fieldByName(name);
        betrag.onGetText = [](db::Field &f, QString &text, bool anzeige) {
            text.clear();
            if (!betraegeSichtbar())
                return;
            const double wert = f.asFloat();
            const JournalMainWindow &haupt = *journalMainWindow();
            if (anzeige) {
                const double faktor = haupt.AWaehrungsfaktor();
                const double gezeigt = wert * faktor;
                text = wert < 0.006 / faktor ? routines::zahlkomma(gezeigt).left(10)
                                             : routines::betragtextleer(gezeigt);
            } else {
                const double getippt = wert * haupt.Ewaehrungsfaktor();
                text = wert > -0.001 && wert < 0.001 ? routines::zahlkomma(getippt)
                                                     : routines::zahlkomma(routines::rundebetrag(
                                                           routines::currencyDecimals, getippt, 1));
            }
        };
        betrag.onSetText = [](db::Field &f, const QString &text) {
            if (!betraegeSichtbar())
                return;
            const double zahl = zahlOderFehler(text, u"Betrag"_s);
            const double wert = zahl / journalMainWindow()->Ewaehrungsfaktor();
            f.setAsFloat(std::fabs(zahl) >= 0.006
                             ? routines::rundebetrag(routines::currencyDecimals, wert, 1)
                             : wert);
        };
    }

    db::Field &satz = dataSet.fieldByName(u"Ustsatz"_s);
    satz.onGetText = [ohneUstArt](db::Field &f, QString &text, bool anzeige) {
        const double wert = f.asFloat();
        text = routines::betragtext(std::fabs(wert) * 100);
        if (!anzeige)
            return;
        if (wert < 0)
            text = u"LE "_s + text;
        else if (wert == 0 && ohneUstArt(f.dataSet()))
            text = u"entfällt"_s;
    };
    // A rate is a percentage: 119 typed into the rate cell is an amount in the wrong cell. A
    // negative rate is the recipient's tax ("LE"), within the same bounds.
    satz.onSetText = [](db::Field &f, const QString &text) {
        const double prozent = zahlOderFehler(text, u"Steuersatz"_s);
        if (std::fabs(prozent) > 100)
            throw db::DbError(u"Der Steuersatz %1 % ist nicht möglich: Ein Steuersatz liegt "
                              u"zwischen 0 und 100 %."_s.arg(text.trimmed()));
        f.setAsFloat(prozent / 100);
    };

    for (const QString &name : {u"UStSollkonto"_s, u"USthabenkonto"_s}) {
        dataSet.fieldByName(name).onGetText = [ohneUstArt](db::Field &f, QString &text,
                                                           bool anzeige) {
            const int konto = f.asInteger();
            text = anzeige && konto == 0 && ohneUstArt(f.dataSet()) ? u"entfällt"_s
                                                                    : QString::number(konto);
        };
    }

    dataSet.fieldByName(u"Steuerbetrag"_s).onGetText = [ohneUstArt](db::Field &f, QString &text,
                                                                    bool anzeige) {
        text.clear();
        if (!betraegeSichtbar())
            return;
        const double wert = f.asFloat();
        const JournalMainWindow &haupt = *journalMainWindow();
        if (!anzeige) {
            text = routines::zahlkomma(routines::rundebetrag(routines::currencyDecimals,
                                                             wert * haupt.Ewaehrungsfaktor(), 1));
            return;
        }
        text = wert == 0 && ohneUstArt(f.dataSet())
                   ? u"entfällt"_s
                   : routines::betragtextleer(wert * haupt.AWaehrungsfaktor());
    };

    for (const QString &name : {u"SollSaldo"_s, u"HabenSaldo"_s}) {
        dataSet.fieldByName(name).onGetText = [](db::Field &f, QString &text, bool) {
            text.clear();
            if (betraegeSichtbar())
                text = routines::saldotext(f.asFloat() * journalMainWindow()->AWaehrungsfaktor());
        };
    }
}

void TD_B1::wireAccountTexts(db::DataSet &dataSet)
{
    const std::vector<Code> arten = {{0, u"System"},       {1, u"Bilanz"},   {2, u"Erfolg"},
                                     {3, u"Kontokorrent"}, {4, u"Darlehen"}, {5, u"Anlage"},
                                     {6, u"Statistik"}};
    codetexte(dataSet.fieldByName(u"Ktoart"_s), arten, Sonst::Null);
    std::vector<Code> vkto = arten;
    vkto[0].text = u"---";
    codetexte(dataSet.fieldByName(u"Isvkto"_s), vkto, Sonst::Null);
    codetexte(dataSet.fieldByName(u"Kalkulation"_s),
              {{0, u"In alle Erfolgsrechnungen einbeziehen"},
               {1, u"Nicht in kalkulatorische Erfolgsr. einbez."},
               {2, u"Nur in kalkulatorische Erfolgsr. einbeziehen"},
               {3, u"Gegenkonto für kalkulatorische Buchungen"}},
              Sonst::Null);
    codetexte(dataSet.fieldByName(u"Ustvorgabe"_s),
              {{0, u"0 %"},
               {1, u"Allgemeiner Satz"},
               {2, u"Ermäßigter Satz"},
               {3, u"Verkauf §24 - Sägewerkserz. o. Alkohol"},
               {4, u"Einkauf - Forstwirtschaftliche Erzeugnisse"},
               {5, u"Einkauf - Landwirtschaftliche Erzeugnisse"}},
              Sonst::Null);
    codetexte(dataSet.fieldByName(u"Landstatus"_s),
              {{0, u"Inland"},
               {1, u"EU (im Inland steuerpfl.)"},
               {2, u"EU (steuerfrei)"},
               {3, u"Ausland"},
               {4, u"EU (im EU-Land steuerpfl.)"}},
              Sonst::Unveraendert);
    codetexte(dataSet.fieldByName(u"Abzugsverfahren"_s),
              {{0, u"nein"}, {1, u"ja (Nullregelung)"}, {2, u"ja"}}, Sonst::Unveraendert);

    db::Field &ustart = dataSet.fieldByName(u"Ustart"_s);
    ustart.onGetText = [](db::Field &f, QString &text, bool) {
        switch (f.asInteger()) {
        case 0:
            text = u"Nicht zugelassen"_s;
            break;
        case 1:
            text = f.dataSet().fieldByName(u"Ktoart"_s).asInteger() == 2 ? u"Vorsteuer"_s
                                                                         : u"Zugelassen"_s;
            break;
        case 2:
            text = u"Umsatzsteuer"_s;
            break;
        default:
            text.clear();
        }
    };
    ustart.onSetText = [](db::Field &f, const QString &text) {
        if (text == u"Nicht zugelassen"_s)
            f.setAsInteger(0);
        else if (text == u"Zugelassen"_s || text == u"Vorsteuer"_s)
            f.setAsInteger(1);
        else if (text == u"Umsatzsteuer"_s)
            f.setAsInteger(2);
    };

    db::Field &vktoFeld = dataSet.fieldByName(u"Vkto"_s);
    vktoFeld.onGetText = [this](db::Field &f, QString &text, bool) {
        const int konto = f.asInteger();
        if (konto == 0) {
            text = u"keine Verdichtung"_s;
            return;
        }
        text = QString::number(konto);
        try {
            const QString name = m_c1.getbezeichnung(konto, 0);
            if (!name.isEmpty())
                text += u"  "_s + name;
        } catch (const db::DbError &) {
            // Without a readable name the number alone.
        }
    };
    vktoFeld.onSetText = [](db::Field &f, const QString &text) {
        const qsizetype blanks = text.indexOf(u"  "_s);
        bool ok = false;
        const int konto = blanks < 0 ? 0 : text.left(blanks).trimmed().toInt(&ok);
        f.setAsInteger(ok ? konto : 0);
    };

    dataSet.fieldByName(u"Matchcode"_s).onGetText = [](db::Field &f, QString &text, bool anzeige) {
        text = f.asString();
        if (anzeige && text.contains(u'[') && text.contains(u']'))
            text.clear();
    };

    for (const QString &name : {u"NewAktivbilpos"_s, u"NewPassivbilpos"_s, u"NewBilpos"_s}) {
        db::Field *feld = dataSet.findField(name);
        if (!feld)
            continue; // files from before the E-Bilanz fields
        feld->onGetText = [this](db::Field &f, QString &text, bool) {
            text = m_c1.getbilposterse(f.asString());
        };
        feld->onSetText = [](db::Field &f, const QString &text) { f.setAsString(text.left(10)); };
    }
}

} // namespace zelto::datamodule
