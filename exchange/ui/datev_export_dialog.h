// `TD_X1` (caption "Export → DATEV"): the DATEV export. The page "DATEV pro" writes the
// DATEV-Format files (today's layout, or on request the older one of version 510), the page "DATEV
// (bis 31.12.17)" the older data-carrier files. "Exportiere" checks the page's entries, creates the
// dated folder below the target folder, empties it, runs the page's writer and keeps the entries
// for the next run; any failure leaves the dialog open and stores nothing.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/menu_prefills.h"
#include "exchange/datev/datev_account_lists.h"
#include "exchange/datev/datev_carrier_files.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zelto::exchange {

// The folder picker behind "...": the folder chosen, none when cancelled. Tests put in their
// own; null: the platform's dialog.
using Ordnerwahl = std::function<std::optional<QString>(QWidget *parent, const QString &start)>;
void setOrdnerwahl(Ordnerwahl wahl);

class TD_X1 : public QDialog {
    Q_OBJECT
public:
    TD_X1(QWidget *parent, datamodule::TD_C1 &c1, const datamodule::DatevVorbelegung &werte,
          const QString &programmordner);

    DatevKontenlisten konten;
    double waehrungsfaktor = 1;
    QString waehrung;
    QString datevdir;
    // Where the older page writes its files; the program's writer unless a test sets one.
    DatevDateischreiber dateischreiber;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *proSeite();
    QWidget *altSeite();
    void ordnerWaehlen();
    void exportieren();
    bool exportierenPro();
    bool exportierenAlt();
    // Creates and empties the dated folder; false after showing why not.
    bool ordnerVorbereiten(int von, int bis);

    datamodule::TD_C1 &c1_;
    QList<datamodule::TD_C1::Waehrung> waehrungen_;
    QTabWidget *PageControl1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLineEdit *Edit10 = nullptr;
    QLineEdit *Edit11 = nullptr;
    QLineEdit *Edit12 = nullptr;
    QLineEdit *Edit13 = nullptr;
    QLineEdit *Edit14 = nullptr;
    QLineEdit *Edit15 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QCheckBox *CheckBox7 = nullptr; // the older layout of header version 510
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
};

} // namespace zelto::exchange
