// `TD_N2`, the loan data module: the data sets through which the loan window shows and edits the
// loans, and the rules behind them.
//
// `DK` walks the loans by account number (with the account's name in the calculated field `Bez`);
// the other six data sets show the rows of the current loan only, in date order: its
// disbursements, rates and special repayments (editable) and its plan, payments and years
// (computed, read-only). Posting the terms, or posting or deleting one of the loan's input rows,
// replans the loan at once (`TD_N3::planen`) and rereads the three results.
//
// Texts: the one-letter codes show as words and take the first letter of a word; amounts show as
// stored amount × the window's display factor, as amount texts without sign and empty for 0, and
// an entered amount is divided by the factor and rounded to the currency's decimals. Numbers are
// German whatever the locale. A fiscal-year number above 9999 shows as "2023/2024".
//
// Checks, each with a German message, the row staying in edit state: an input row needs a date;
// a rate or special repayment, and the first interest and repayment dates, lie on or after the
// first disbursement; a rate lies between 0 and 99.9; an amount text is a number.
//
// `DKFieldcheck` keeps the terms in line with the repayment kind and tells the window which
// controls take input; it works only while a window is attached.
#pragma once

#include "platform/db/table.h"

#include <QString>

#include <functional>
#include <optional>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::loans {

class TD_N3;

// The repayment kinds in the order of the window's list, and the rhythms of its rhythm lists.
inline const QString tilgungsarten = QStringLiteral("AGUEK");
inline const QString rhythmen = QStringLiteral("MVHJ");

// Which of the loan window's controls take input for a repayment kind, and the caption over the
// prepayment list.
struct Steuerung {
    QString vorauszahlungText;
    bool tilgungsrhythmus = true;
    bool tilgungsbeginn = true;
    bool ersteRate = true;
    bool regelRate = true;
    bool zinstermine = true; // the first interest date and the interest rhythm
    bool laufzeit = false;   // the term from which an annuity's rate is proposed
};
// For the kind at position 0 to 4 of `tilgungsarten`; any other position counts as "G".
Steuerung steuerungFuer(int art);

// What the data module asks of the loan window while it is attached.
class LoanWindowLink {
public:
    virtual ~LoanWindowLink() = default;
    // The factor of the display currency.
    virtual double waehrungsfaktor() const = 0;
    virtual void steuern(const Steuerung &s) = 0;
    // The interest rhythm of an annuity follows its repayment rhythm (`WM_DARLEHENZINSTERMINE`,
    // handled after the current event).
    virtual void zinstermineAngleichen(int art, int rhythmus) = 0;
};

class TD_N2 {
public:
    TD_N2(datamodule::TD_C1 &c1, TD_N3 &n3);
    ~TD_N2();
    TD_N2(const TD_N2 &) = delete;
    TD_N2 &operator=(const TD_N2 &) = delete;

    db::Table DK;
    db::Table DKAusz;
    db::Table DKZinsen;
    db::Table DKTilg;
    db::Table DKZiTi;
    db::Table DKZahl;
    db::Table DKBelast;

    // The window attached (or none); amounts follow its factor while it is.
    void setFenster(LoanWindowLink *fenster) { m_fenster = fenster; }
    // Rereads every data set (the display currency changed).
    void refreshall();
    // Adapts the terms and the window to the repayment kind at position `index` of
    // `tilgungsarten`; 99: the kind stored in `Tilgung`.
    void DKFieldcheck(int index);
    // Makes the loan of `konto` current, appending its terms row when it has none; false when
    // the row could not be written.
    bool zeigeKonto(int konto);
    // The position of the current loan's repayment kind in `tilgungsarten` (-1: none).
    int tilgungsart() const;

private:
    void wireDK();
    void wireDetails();
    void detailsFolgen();
    void neuPlanen();
    // Rereads the plan, the payments and the years.
    void ergebnisseLesen();
    double faktor() const;
    void betragsfeld(db::Field &feld);
    void pruefeGegenAuszahlung(int datum);

    datamodule::TD_C1 &m_c1;
    TD_N3 &m_n3;
    LoanWindowLink *m_fenster = nullptr;
    int m_konto = -1;
};

} // namespace zelto::loans
