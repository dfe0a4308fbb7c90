// `TD_J2` (caption "Suche in Kontendaten"): the account search of the account list, a small
// modal dialog of fixed size. Its result is the condition of `accounts/account_search.h`, read by
// the account list after an OK close.
//
// Components: `Edit1`/`Edit2` "Kontonummer zwischen"/"und" (digits only), `Edit3` "Bezeichnung
// enthält", `Edit4`/`Edit5` "Saldo zwischen"/"und" (upper case; digits, "S" and "H"),
// `Edit6`/`Edit7` "Bilanzpos. (Aktiv) zwischen", `Edit8`/`Edit9` "Bilanzpos. (Passiv)
// zwischen" (digits only), `Edit10` "Name enthält", `Edit11` "Straße enthält", `Edit12` "PLZ
// enthät", `Edit13` "Ort enthält", `Edit14` "Tel/Fax enthält", `Edit15` "EMail enthält",
// `Edit16` "Matchcode", the currency box `ComboBox1` "Währung", and the buttons `Button1`
// "Suche (oder)" (default), `Button2` "Suche (und)", `Button3` "Schließen".
#pragma once

#include "accounts/sql_condition.h"
#include "core/datamodule/client_data_module.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace zelto::accounts {

class TD_J2 : public QDialog {
    Q_OBJECT
public:
    explicit TD_J2(QWidget *parent = nullptr);

    // The condition built by the search button that closed the dialog; empty when no criterion
    // was filled in.
    const SqlBedingung &bedingung() const { return bedingung_; }
    double waehrungsfaktor = 1;
    QString waehrung;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *feld(const QString &name, const QString &maske);
    void suchen(bool und);

    std::vector<QLineEdit *> felder_; // Edit1 .. Edit16
    QComboBox *ComboBox1 = nullptr;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    SqlBedingung bedingung_;
};

} // namespace zelto::accounts
