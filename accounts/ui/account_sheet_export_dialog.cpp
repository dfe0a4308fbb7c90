#include "accounts/ui/account_sheet_export_dialog.h"

#include "accounts/account_sheet_export.h"
#include "accounts/ui/print_dialog_parts.h"
#include "core/datamodule/client_data_module.h"
#include "core/ui/control_makers.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

constexpr int exportordner = 22001;

// The folder recorded last under the path setting.
QString letzterOrdner(datamodule::TD_C1 &c1)
{
    const QStringList ordner =
        c1.getstoredpath(exportordner, false).split(u'\r', Qt::SkipEmptyParts);
    return ordner.isEmpty() ? QString() : ordner.constLast().trimmed();
}

} // namespace

TD_K5::TD_K5(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_K5"_s);
    setWindowTitle(u"Kontoblätter exportieren"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    QGridLayout *felder = auswahlfelder(this, ComboBox1, Edit1, Edit2);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    ComboBox2->addItems({u"TAB"_s, u";"_s});
    felder->addWidget(new QLabel(u"Trennzeichen"_s, this), 3, 0);
    felder->addWidget(ComboBox2, 3, 1);
    layout->addLayout(felder);
    SpeedButton1 = umschalter(this, u"SpeedButton1"_s, u"Nur wenn bebucht / Saldo <> 0"_s);
    SpeedButton1->setChecked(true);
    SpeedButton2 = umschalter(this, u"SpeedButton2"_s, u"auch Verdichtungsktn."_s);
    CheckBox1 = new QCheckBox(u"inkl. Stornos"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(u"Überschriften"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton2),
                       static_cast<QWidget *>(CheckBox1), static_cast<QWidget *>(CheckBox2)})
        layout->addWidget(w);
    auto *knoepfe = new QHBoxLayout;
    auto *Button1 = new QPushButton(u"Dateien Schreiben"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TD_K5::dateienSchreiben);
    QPushButton *Button2 = coreui::knopf(u"Button2"_s, u"Schließen"_s, this);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    layout->addLayout(knoepfe);
    resize(420, sizeHint().height());
}

void TD_K5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    ComboBox1->setEditText(QString::number(konto));
    Edit1->setText(vonstring);
    Edit2->setText(bisstring);
}

std::optional<int> TD_K5::datum(const QLineEdit &edit, const QString &uebergeben)
{
    if (const std::optional<int> d = coreui::datumLesen(edit))
        return d;
    return coreui::datumAusText(uebergeben);
}

// "Dateien Schreiben":
//   1. the separator; the period as typed (not reordered), a text that is no date reported and
//      the handed-over one read instead;
//   2. the sheets of the selection (accounts/account_sheets.h), with the print's rule for
//      "Nur wenn bebucht / Saldo <> 0";
//   3. the first file's name asked for, starting in the folder recorded last; cancelled: the run
//      ends and the dialog stays open. Its folder is created when missing and recorded;
//   4. every later file into that folder under the account's name;
//   5. each file written whole or not at all; a failure is reported with the file's name, ends
//      the run and keeps the dialog open;
//   6. after the last account the dialog closes.
void TD_K5::dateienSchreiben()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    // Step 1:
    Kontoblattexport format;
    format.trennzeichen = ComboBox2->currentIndex() == 1 ? u';' : u'\t';
    format.ueberschriften = CheckBox2->isChecked();
    format.waehrungsfaktor = waehrungsfaktor;
    const std::optional<int> von = datum(*Edit1, vonstring);
    const std::optional<int> bis = datum(*Edit2, bisstring);
    if (!von || !bis)
        return;
    // Step 2:
    Kontoblattauswahl auswahl;
    auswahl.konten = ComboBox1->currentText();
    auswahl.von = *von;
    auswahl.bis = *bis;
    auswahl.ustextra = ustextra;
    auswahl.stornos = CheckBox1->isChecked();
    auswahl.nurBebucht = SpeedButton1->isChecked();
    auswahl.ohneVerdichtung = !SpeedButton2->isChecked();
    QString ordner;
    bool fertig = true;
    try {
        kontoblaetter(c1, auswahl, [&](const Kontoblatt &blatt) {
            QString pfad;
            if (ordner.isEmpty()) {
                // Step 3:
                const std::optional<QString> gewaehlt = ui::saveFileName(
                    {u"Kontoblattdatei"_s, letzterOrdner(c1), kontoblattDateiname(blatt.konto),
                     u"ktoblatt"_s, u"ZELTO Kontoblattdatei (*.ktoblatt)"_s});
                if (!gewaehlt) {
                    fertig = false;
                    return false;
                }
                pfad = *gewaehlt;
                ordner = QFileInfo(pfad).absolutePath();
                QDir().mkpath(ordner);
                c1.setstoredpath(exportordner, QDir::toNativeSeparators(ordner));
            } else {
                // Step 4:
                pfad = QDir(ordner).filePath(kontoblattDateiname(blatt.konto));
            }
            // Step 5:
            if (const std::optional<QString> fehler = dateiSchreiben(
                    pfad, kontoblattDatei(blatt.konto, kontoblattLesen(c1), format))) {
                ui::showError(*fehler);
                fertig = false;
                return false;
            }
            return true;
        });
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        fertig = false;
    }
    // Step 6:
    if (fertig)
        accept();
}

} // namespace zelto::accounts
