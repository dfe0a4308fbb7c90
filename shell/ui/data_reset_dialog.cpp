#include "shell/ui/data_reset_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/dates.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/radio_group.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

QLineEdit *feld(QWidget *parent, const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(120);
    return edit;
}

// A comma typed into a date field is entered as a point.
class KommaAlsPunkt : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input.replace(u',', u'.');
        return Acceptable;
    }
};

} // namespace

TD_S2::TD_S2(Kapitalkonto kapitalkonto, QWidget *parent)
    : QDialog(parent), kapitalkonto_(std::move(kapitalkonto))
{
    setObjectName(u"TD_S2"_s);
    setWindowTitle(u"Datareset"_s);
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    auto *layout = new QVBoxLayout(this);
    auto *erklaerung = new QLabel(
        u"Mit dieser Funktion löschen Sie das Journal ab (bis zu) einem bestimmten Datum. Die "
        u"Salden der Konten werden auf Null ,den Eröffnungswert oder den Wert eines bestimmten "
        u"Datums gesetzt. Die Funktion kann nach Ausführung nicht rückgängig gemacht werden!"_s,
        this);
    erklaerung->setWordWrap(true);
    layout->addWidget(erklaerung);

    auto *raster = new QGridLayout;
    Journal = new coreui::RadioGroup(u"Journal"_s,
                                     {u"Alle Buchungen entfernen"_s,
                                      u"Buchungen entfernen ab Belegdatum (inkl)"_s,
                                      u"Buchungen entfernen ab Buchungsnummer (inkl.)"_s,
                                      u"Buchungen entfernen bis Belegdatum (inkl.)"_s},
                                     this);
    Journal->setObjectName(u"Journal"_s);
    Konten = new coreui::RadioGroup(u"Konten"_s,
                                    {u"EB Werte auf 0,00 setzen"_s, u"EB Werte belassen"_s,
                                     u"EB Werte setzen auf den Saldo am"_s},
                                    this);
    Konten->setObjectName(u"Konten"_s);
    const QString vorjahr = routines::datumtext(c1.getwjstart() - 1);
    AbDatum = feld(this, u"AbDatum"_s, routines::datumtext(routines::heute() + 1));
    AbNummer = feld(this, u"AbNummer"_s, u"1"_s);
    BisDatum = feld(this, u"BisDatum"_s, vorjahr);
    SaldoDatum = feld(this, u"SaldoDatum"_s, vorjahr);
    for (QLineEdit *e : {AbDatum, BisDatum, SaldoDatum})
        e->setValidator(new KommaAlsPunkt(e));
    // The two dates of the reset up to a day mirror each other.
    connect(BisDatum, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (SaldoDatum->text() != t)
            SaldoDatum->setText(t);
    });
    connect(SaldoDatum, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (BisDatum->text() != t)
            BisDatum->setText(t);
    });
    raster->addWidget(Journal, 0, 0, 4, 1);
    raster->addWidget(AbDatum, 1, 1);
    raster->addWidget(AbNummer, 2, 1);
    raster->addWidget(BisDatum, 3, 1);
    raster->addWidget(Konten, 4, 0, 3, 1);
    raster->addWidget(SaldoDatum, 6, 1);
    layout->addLayout(raster);
    Pruefung = new QCheckBox(u"anschließende Datenprüfung"_s, this);
    Pruefung->setObjectName(u"Pruefung"_s);
    layout->addWidget(Pruefung);
    Fortschritt = new QLabel(this);
    Fortschritt->setObjectName(u"Fortschritt"_s);
    Fortschritt->hide();
    layout->addWidget(Fortschritt);

    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *los = knoepfe->addButton(u"Datareset durchführen"_s, QDialogButtonBox::ActionRole);
    los->setObjectName(u"Durchfuehren"_s);
    los->setAutoDefault(false);
    connect(los, &QPushButton::clicked, this, &TD_S2::durchfuehren);
    QPushButton *schliessen = knoepfe->addButton(u"Schließen"_s, QDialogButtonBox::RejectRole);
    schliessen->setObjectName(u"Schliessen"_s);
    schliessen->setDefault(true);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(knoepfe);

    Journal->setItemIndex(1);
    Konten->setItemIndex(1);
    for (coreui::RadioGroup *g : {Journal, Konten}) {
        for (int i = 0; i < g->count(); ++i)
            connect(g->button(i), &QRadioButton::toggled, this, [this, g, i](bool an) {
                if (an) {
                    auswahlGeaendert();
                    if (g == Journal) {
                        QLineEdit *felder[] = {nullptr, AbDatum, AbNummer, BisDatum};
                        if (felder[i])
                            felder[i]->setFocus();
                    }
                }
            });
    }
    auswahlGeaendert();
}

// Fields by their choices; the two opening-value choices that need the journal emptied up to a
// day only with "Alle" or "bis Belegdatum"; otherwise the values are left.
void TD_S2::auswahlGeaendert()
{
    const int j = Journal->itemIndex();
    AbDatum->setVisible(j == 1);
    AbNummer->setVisible(j == 2);
    BisDatum->setVisible(j == 3);
    const bool eroeffnung = j == 0 || j == 3;
    Konten->button(0)->setEnabled(eroeffnung);
    Konten->button(2)->setEnabled(eroeffnung);
    if (!eroeffnung && Konten->itemIndex() != 1)
        Konten->setItemIndex(1);
    SaldoDatum->setVisible(eroeffnung && Konten->itemIndex() == 2);
}

std::optional<int> TD_S2::datum(QLineEdit &feld)
{
    try {
        return routines::textdatum(feld.text().trimmed());
    } catch (const std::exception &) {
        ui::showError(feld.text() + u" ist keine gültige Datumsangabe!"_s);
        return std::nullopt;
    }
}

void TD_S2::durchfuehren()
{
    Datareset auftrag;
    const int j = Journal->itemIndex();
    static constexpr Journalloeschung journal[] = {
        Journalloeschung::Alle, Journalloeschung::AbBelegdatum, Journalloeschung::AbBuchungsnummer,
        Journalloeschung::BisBelegdatum};
    static constexpr Eroeffnungswerte konten[] = {
        Eroeffnungswerte::Null, Eroeffnungswerte::Belassen, Eroeffnungswerte::SaldoAm};
    auftrag.journal = journal[qBound(0, j, 3)];
    auftrag.eroeffnung = konten[qBound(0, Konten->itemIndex(), 2)];
    // Step 1: the fields of the choices made, in this order.
    if (auftrag.eroeffnung == Eroeffnungswerte::SaldoAm) {
        const std::optional<int> d = datum(*SaldoDatum);
        if (!d)
            return;
        auftrag.saldoAm = *d;
    }
    if (j == 1 || j == 3) {
        const std::optional<int> d = datum(j == 1 ? *AbDatum : *BisDatum);
        if (!d)
            return;
        auftrag.datum = *d;
    }
    if (j == 2) {
        bool zahl = false;
        auftrag.buchungsnummer = AbNummer->text().trimmed().toInt(&zahl);
        if (!zahl) {
            ui::showError(AbNummer->text() + u" ist keine gültige Buchungsnummer!"_s);
            return;
        }
    }
    // Asked once, before anything changes: the deleted bookings cannot be brought back.
    if (!ui::confirm(u"Der Datareset löscht die gewählten Buchungen endgültig und kann nicht"
                     u" rückgängig gemacht werden. Soll er jetzt durchgeführt werden?"_s,
                     ui::Button::No))
        return;
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    if (datamodule::D_B1)
        datamodule::D_B1->postall();
    const int wjstartVorher = int(c1.getwjstart());
    QString grund;
    {
        const datamodule::WaitCursor warten;
        Fortschritt->show();
        try {
            grund = dataresetDurchfuehren(c1, auftrag, kapitalkonto_, [this](const QString &t) {
                Fortschritt->setText(t);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const db::DbError &e) {
            grund = e.message();
        }
        Fortschritt->clear();
        Fortschritt->hide();
    }
    if (!grund.isEmpty()) {
        ui::showError(grund);
        return;
    }
    // The data sets show the books as they are now.
    c1.K.refresh();
    if (datamodule::D_B1) {
        for (db::Table *t : {&datamodule::D_B1->J, &datamodule::D_B1->K}) {
            if (t->active())
                t->refresh();
        }
    }
    if (int(c1.getwjstart()) != wjstartVorher)
        ui::showInformation(u"Mit den Buchungen wurde ein Jahresabschluss entfernt. Das"
                            u" Wirtschaftsjahr beginnt wieder am "_s +
                            routines::datumtext(int(c1.getwjstart())) + u"."_s);
    if (Pruefung->isChecked())
        coreui::integritaetscheck(c1, true);
    accept();
}

} // namespace zelto::shell
