// `TD_L2` (caption "Suche im Journal"): the journal search of the journal window, created for
// each search, so every search starts with empty fields. Its result is the condition of
// `accounts/journal_search.h`, read by the journal window after an OK close.
//
// Components: `Edit1`/`Edit2` "Kontonummer zwischen"/"und" (digits), `Edit3` "Kommentar
// enthält", `Edit4`/`Edit5` "Nettobetrag zwischen", `Edit6`/`Edit7` "Bruttobetrag zwischen",
// `Edit8`/`Edit9` "Steuerbetrag zwischen", `Edit10`/`Edit11` "Umsatzsteuersatz zwischen"
// (digits and the decimal comma), `Edit12`/`Edit13` "Belegdatum zwischen" (digits and points; a
// typed comma becomes a point), `Edit14`/`Edit15` "Beleg zwischen", the currency box `ComboBox1`
// "Währung", and the buttons `Button1` "Suche (oder)" (default), `Button2` "Suche (und)",
// `Button3` "Schließen".
#pragma once

#include "accounts/sql_condition.h"
#include "core/datamodule/client_data_module.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace zelto::accounts {

class TD_L2 : public QDialog {
    Q_OBJECT
public:
    explicit TD_L2(QWidget *parent = nullptr);

    // Empty when no criterion was filled in.
    const SqlBedingung &bedingung() const { return bedingung_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void suchen(bool und);

    std::vector<QLineEdit *> felder_; // Edit1 .. Edit15
    QComboBox *ComboBox1 = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    double waehrungsfaktor_ = 1;
    SqlBedingung bedingung_;
};

} // namespace zelto::accounts
