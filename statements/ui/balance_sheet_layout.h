// The pages of the balance sheet and profit-and-loss statement (`TD_G1.printbilanz`): the
// statement rows of `BIL` with their levels, amounts, comparison figures and, where asked, the
// accounts behind them; the totals of the position tree on closing lines under rules; and the
// appendix of receivables and liabilities by remaining term.
//
// It lays out the whole document on the report component each time it is called, from the
// values the statement engine left in `BIL` and `K` and from the window's options, and draws only
// through the component: the same call serves the preview (only the current page is drawn) and
// the printer.
#pragma once

#include <QString>

namespace zelto::datamodule {
class TD_C1;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::statements {

// The fields of the window.
struct Bilanzfelder {
    // A statement has been computed; the layout does nothing without one.
    bool bilvorhanden = false;
    // The report period.
    double von = 0;
    double bis = 0;
    // The comparison period; both 0 for the budget comparison.
    double vvon = 0;
    double vbis = 0;
    // The comparison column is printed.
    bool vergleichszahlen = true;
    // The display currency: every printed amount is the stored amount times its factor.
    QString waehrung;
    double waehrungsfaktor = 1;
    // The Y-value group (-1: all accounts) and its name.
    qint16 ywert = -1;
    QString ywertname;
};

// What the window's fields and controls say.
struct Bilanzoptionen : Bilanzfelder {
    // The texts of the period edits, as typed.
    QString vonText;
    QString bisText;
    QString schriftUeberschrift = QStringLiteral("Arial");
    QString schriftPositionen = QStringLiteral("Arial");
    QString schriftBetraege = QStringLiteral("Arial");
    // "Detailausweis": 0 "wie eingestellt", 1 "immer", 2 "nie".
    int detailausweis = 0;
    bool bilanz = true;
    bool kalkulatorisch = false;
    bool inTausend = true;
    bool guvVergleich = false;
    bool kontonummern = false;
    // "Etatansatz (gewogen)" is the comparison.
    bool etatansatz = false;
    // Top margin in millimetres.
    int obererRand = 15;
};

// Renders the document to the component's current destination; returns the number of pages (0
// when no statement has been computed). `kopie` above 1 marks the job title.
int printbilanz(report::TReportWorks &RW, datamodule::TD_C1 &c1, const Bilanzoptionen &o,
                int kopie);

} // namespace zelto::statements
