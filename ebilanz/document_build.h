// What the parts of the E-Bilanz document share while it is built: the order, the values fixed
// at the start (version bit, legal-form group, identifier, currency factor), the element names of
// the company data, the hint lines and the fact forms. Private to ebilanz/.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "ebilanz/ebilanz_document.h"
#include "ebilanz/xbrl_text.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace zelto::ebilanz {

inline const QString kontextI = QStringLiteral("I-AKTJAHR");
inline const QString kontextD = QStringLiteral("D-AKTJAHR");
inline const QString kontextAnlagen = QStringLiteral("D-BAL-bs.ass.fixAss-dim_taxBal-AKTJAHR");
inline const QString platzhalterSteuernummer = QStringLiteral("ELSTERSTEUERNR FEHLT");
inline const QString hinweisSteuernummer = QStringLiteral(
    "Es kann keine gültige Elster-Steuernummer gebildet werden. Die ElStER-Datei kann nicht "
    "versandt werden");

struct Aufbau {
    Aufbau(datamodule::TD_C1 &c1, const Dokumentauftrag &auftrag);

    datamodule::TD_C1 &c1;
    const Dokumentauftrag &auftrag;
    int tv = 0;
    int g = 0;   // legal-form group
    int von = 0; // day numbers of the period
    int bis = 0;
    double f = 1;    // currency factor at the period start
    QString kennung; // the 13-character ELSTER tax number, as composed
    bool kennungGueltig = false;
    // The schedule lines of the asset register (years after 2025), each with its context id
    // appended once the contexts are written.
    QStringList anlagenzeilen;
    QStringList hinweise;
    bool ok = true;

    bool jahresabschluss() const { return !auftrag.eroeffnung; }
    // The start of the open fiscal year lies not after `von`: the year is not closed.
    bool offenesJahr() const;
    // A hint line of a missing required item; the result is no longer ok.
    void hinweis(const QString &text);
    // "de-gcd:" + the element name of company-data item `nr`; empty without its row.
    QString gcdtag(int nr) const;

private:
    QHash<int, QString> m_gcd;
};

// `xbrlbetrag`: factor × x with two decimals and a decimal point, no "-0.00". A factor of 0
// becomes +1 for kinds 1 and 3 and -1 for kind 2.
QString xbrlbetrag(int faktor, int art, double x);

// The fact forms.
// An amount: decimals="2" contextRef unitRef="EUR".
void betragsfakt(XbrlText &x, const QString &name, const QString &kontext, const QString &betrag);
// A nil fact: xsi:nil="true" contextRef, and unitRef when `einheit` is not empty.
void nilfakt(XbrlText &x, const QString &name, const QString &kontext, const QString &einheit = {});
// A marker: an empty element in "D-AKTJAHR".
void markierung(XbrlText &x, const QString &name);
// A text, date or code in "D-AKTJAHR".
void textfakt(XbrlText &x, const QString &name, const QString &text);

// One member of a context's scenario.
struct Dimension {
    QString dimension;
    QString mitglied;   // explicit member
    QString schluessel; // typed member "de-gaap-ci:dim_keyType" (when `mitglied` is empty)
};
// A context with the entity identifier (or its placeholder), the period (`stichtag` an instant,
// else `von` to `bis`) and the scenario. Without a valid identifier the hint `hinweisText` is
// added.
void kontext(Aufbau &a, XbrlText &x, const QString &id, int stichtag,
             const std::vector<Dimension> &szenario = {},
             const QString &hinweisText = hinweisSteuernummer);

// The schedule name of a taxonomy row ("all", "gross.addition", ...): the field of the schedule
// line it carries; 0 for any other name.
int spiegelfeldVon(const QString &name);
// The schedule facts of a schedule name: version 16384 one fact per schedule line in the line's
// context; any other version one nil fact in the context of the whole fixed assets (which
// `anlagenkontextBenutzt` then records).
void anlagenfakten(Aufbau &a, XbrlText &x, const QString &name, int feld,
                   bool &anlagenkontextBenutzt);

// The account proofs of the positions (versions from 8192): the accounts that make up a position
// with number, description and amount, as tuples "detailedInformation.accountBalances". The
// accounts and their figures for the period are read once for all positions.
class Kontennachweise {
public:
    explicit Kontennachweise(Aufbau &a);
    // `alleKapitalbewegungen`: every equity position lists its turnover (the opening balance
    // sheet); otherwise the opening capital positions "21…171" list closing balances.
    void schreiben(XbrlText &x, const QString &bilpos, const QString &name, int weight,
                   bool alleKapitalbewegungen);

private:
    struct Konto {
        int nr = 0;
        QString bezeichnung;
        int art = 0;
        QString aktiv, passiv, guv;
        double aende = 0;
        double bewegung = 0; // asoll - ahaben
        int kalkulation = 0;
    };
    Aufbau &a;
    std::vector<Konto> m_konten; // ascending account number
    QHash<QString, std::vector<int>> m_aktiv, m_passiv, m_guv;
    QHash<int, datamodule::Umsatzzahlen> m_zahlen;
};

// The context ids of the schedule lines, appended to them before any fact names them.
void anlagenkennungen(Aufbau &a);

// The parts of the instance, in document order.
void anlagenkontexte(Aufbau &a, XbrlText &x);
void kapitalkonten(Aufbau &a, XbrlText &x);
void unternehmensangaben(Aufbau &a, XbrlText &x);
// The statement facts with the schedule facts and account proofs, and the comparison of business
// assets. `anlagenkontextBenutzt` tells whether a fact names the context of the whole fixed
// assets.
void abschlussfakten(Aufbau &a, XbrlText &x, bool &anlagenkontextBenutzt);

} // namespace zelto::ebilanz
