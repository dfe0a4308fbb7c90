/*
 * Lets the user choose the groups of data and the period of a tax-audit export, writes the files
 * into a folder and passes that folder on for burning. The constructor builds the boxes and year
 * fields; a click on "CD schreiben" turns them into a scope and a period, has the export written
 * and then calls the burn window or names the folder in a message. The folder is only a staging
 * place: it is prepared before writing and emptied once the burn step has returned, so that order
 * must be kept.
 */
#include "exchange/ui/tax_audit_dialog.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/ui/window_colour.h"
#include "exchange/gdpdu/asset_files.h"
#include "exchange/gdpdu/audit_export.h"
#include "exchange/gdpdu/gdpdu_format.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// Lowest year offered in both year fields, and also the floor for their upper limit.
constexpr int fruehestesJahr = 1996;

// The parent owns the box, so the callers never delete it; the same holds for the two helpers
// below.
QCheckBox *kasten(QWidget *parent, const QString &name, const QString &text, bool an)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setChecked(an);
    return c;
}

// Read-only because the months come from the period handed in; the user can change only the years.
QLineEdit *monat(QWidget *parent, const QString &name, int wert)
{
    auto *e = new QLineEdit(QString::number(wert), parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setMaximumWidth(40);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A read-only year edit with its up-down buttons.
QSpinBox *jahr(QWidget *parent, const QString &name, const QString &editname, int wert, int max)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    // The range must be set before the value: a QSpinBox starts with 0 to 99 and would cut 2023
    // down to 99. The inner maximum keeps the range valid: a highest year of 1990 gives 1996 to
    // 1996.
    s->setRange(fruehestesJahr, std::max(max, fruehestesJahr));
    s->setValue(wert);
    s->setGroupSeparatorShown(false);
    // The spin box's own line edit is reached as a child, since QSpinBox::lineEdit() is protected.
    // Making only this edit read-only blocks typing while the arrows still work; setReadOnly() on
    // the spin box itself would stop both.
    auto *edit = s->findChild<QLineEdit *>();
    edit->setObjectName(editname);
    edit->setReadOnly(true);
    return s;
}

// Gives `sonst` for text that is not a whole number, including empty text: "7" yields 7, "" yields
// the fallback.
int zahlOder(const QString &text, int sonst)
{
    bool ok = false;
    const int wert = text.toInt(&ok);
    return ok ? wert : sonst;
}

} // namespace

// Takes the period and the answer about the recorder as given; the burn window itself is set
// separately by the caller. Every widget has a Qt parent, so the dialog frees them all.
TD_X6::TD_X6(QWidget *parent, datamodule::TD_C1 &c1, const QString &arbeitsordner,
             const datamodule::Pruefzeitraum &zeitraum, bool brennervorhanden)
    : QDialog(parent), c1_(c1), arbeitsordner_(arbeitsordner), brennervorhanden_(brennervorhanden)
{
    setObjectName(u"TD_X6"_s);
    setWindowTitle(u"Prüf-CD GDPdU"_s);

    CheckBox5 = kasten(this, u"CheckBox5"_s, u"Firmenstamm"_s, true);
    CheckBox7 = kasten(this, u"CheckBox7"_s, u"Journal"_s, true);
    CheckBox9 = kasten(this, u"CheckBox9"_s, u"Buchungsnummer"_s, false);
    CheckBox10 = kasten(this, u"CheckBox10"_s, u"Buchungsdatum"_s, false);
    CheckBox6 = kasten(this, u"CheckBox6"_s, u"Steuerbuchungen extra"_s, false);
    CheckBox8 = kasten(this, u"CheckBox8"_s, u"Kontenverzeichnis"_s, true);
    CheckBox15 = kasten(this, u"CheckBox15"_s, u"Personenkonten mit Adresse"_s, false);
    CheckBox12 = kasten(this, u"CheckBox12"_s, u"Summen- und Salden"_s, true);
    RadioButton3 = new QRadioButton(u"ohne Verdichtungskonten"_s, this);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(u"ohne verdichtete Konten"_s, this);
    RadioButton4->setObjectName(u"RadioButton4"_s);
    CheckBox13 = kasten(this, u"CheckBox13"_s, u"Umsatzsteuerschlüssel"_s, true);
    CheckBox14 = kasten(this, u"CheckBox14"_s, u"Abschlusspositionen"_s, true);
    // These four groups belong to every export, so a click that clears the box is undone at once.
    // The signal clicked() comes from the user and not from setChecked(), so the handler does not
    // call itself.
    for (QCheckBox *immer : {CheckBox7, CheckBox8, CheckBox13, CheckBox14})
        connect(immer, &QCheckBox::clicked, immer, [immer] { immer->setChecked(true); });

    // Without assets the four boxes stay in the window, but cleared and disabled.
    const bool anlagen = gdpdu::hatAnlagen(c1.books());
    CheckBox1 = kasten(this, u"CheckBox1"_s, u"Anlagenverzeichnis"_s, anlagen);
    CheckBox2 = kasten(this, u"CheckBox2"_s, u"Anlagenspiegel"_s, anlagen);
    CheckBox3 = kasten(this, u"CheckBox3"_s, u"Bewegungspläne"_s, anlagen);
    CheckBox4 = kasten(this, u"CheckBox4"_s, u"Nutzungsänderungen §15a UStG"_s, anlagen);
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        c->setEnabled(anlagen);

    Label1 = new QLabel(u"Prüfzeitraum"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(u"bis"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Edit1 = monat(this, u"Edit1"_s, zeitraum.vonMonat);
    Edit3 = monat(this, u"Edit3"_s, zeitraum.bisMonat);
    UpDown1 = jahr(this, u"UpDown1"_s, u"Edit2"_s, zeitraum.vonJahr, zeitraum.hoechstesJahr);
    UpDown2 = jahr(this, u"UpDown2"_s, u"Edit4"_s, zeitraum.bisJahr, zeitraum.hoechstesJahr);
    connect(UpDown2, &QSpinBox::valueChanged, this, &TD_X6::Edit4Change);
    // The years were set before the signal was connected, so the limit has to be applied once by
    // hand. The call reads Edit1 and both year fields and must come after they are created.
    Edit4Change();

    BitBtn4 = new QPushButton(u"CD schreiben"_s, this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    // In a QDialog, Enter would otherwise press an auto-default button and could start the export
    // by accident.
    BitBtn4->setAutoDefault(false);
    connect(BitBtn4, &QPushButton::clicked, this, &TD_X6::BitBtn4Click);

    auto *buchhaltung = new QGroupBox(u"Finanzbuchhaltung"_s, this);
    auto *fibu = new QGridLayout(buchhaltung);
    fibu->addWidget(CheckBox5, 0, 0);
    fibu->addWidget(CheckBox7, 1, 0);
    fibu->addWidget(CheckBox9, 2, 0);
    fibu->addWidget(CheckBox10, 3, 0);
    fibu->addWidget(CheckBox6, 4, 0);
    fibu->addWidget(CheckBox8, 0, 1);
    fibu->addWidget(CheckBox15, 1, 1);
    fibu->addWidget(CheckBox12, 2, 1);
    // Both radio buttons go into the same group box, which becomes their parent; sharing a parent
    // is what makes them exclude each other.
    fibu->addWidget(RadioButton3, 3, 1);
    fibu->addWidget(RadioButton4, 4, 1);
    fibu->addWidget(CheckBox13, 5, 0);
    fibu->addWidget(CheckBox14, 5, 1);
    auto *anlagenbuchhaltung = new QGroupBox(u"Anlagenbuchhaltung"_s, this);
    auto *anl = new QGridLayout(anlagenbuchhaltung);
    anl->addWidget(CheckBox1, 0, 0);
    anl->addWidget(CheckBox2, 0, 1);
    anl->addWidget(CheckBox3, 1, 0);
    anl->addWidget(CheckBox4, 1, 1);

    auto *periode = new QHBoxLayout;
    periode->addWidget(Label1);
    periode->addWidget(Edit1);
    periode->addWidget(new QLabel(u"/"_s, this));
    periode->addWidget(UpDown1);
    periode->addSpacing(8);
    periode->addWidget(Label2);
    periode->addWidget(Edit3);
    periode->addWidget(new QLabel(u"/"_s, this));
    periode->addWidget(UpDown2);
    periode->addStretch();
    periode->addWidget(BitBtn4);
    // The window closes by its own button, with or without a window manager's title bar; in a
    // row of its own, so the window keeps its width.
    auto *schliessen = new QPushButton(u"Schließen"_s, this);
    schliessen->setObjectName(u"Schliessen"_s);
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    auto *fuss = new QHBoxLayout;
    fuss->addStretch();
    fuss->addWidget(schliessen);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buchhaltung);
    layout->addWidget(anlagenbuchhaltung);
    layout->addLayout(periode);
    layout->addLayout(fuss);
    coreui::applyFensterfarbe(*this);
}

// The one place that fixes the export folder, derived from the work folder given to the
// constructor.
QString TD_X6::ordner() const
{
    return gdpdu::pruefcdOrdner(arbeitsordner_);
}

// The start year follows the end year: the same year for calendar fiscal years, the year before
// for fiscal years ending in the end year.
void TD_X6::Edit4Change()
{
    const int ende = UpDown2->value();
    // Sets just the upper limit: a later start year is pulled down to it, an earlier one stays, so
    // a period may span several years. With start month 7 and end year 2023 the limit is 2022,
    // with start month 1 it is 2023.
    UpDown1->setMaximum(zahlOder(Edit1->text(), 1) == 1 ? ende : ende - 1);
}

// Uses repaint() and not update(), because the export keeps the event loop waiting and a queued
// paint would show only after the last file.
void TD_X6::fett(QCheckBox *box)
{
    QFont schrift = box->font();
    schrift.setBold(true);
    box->setFont(schrift);
    box->repaint();
}

// Steps:
//   1. the scope from the boxes (an asset box counts only while it is offered) and the period;
//   2. the folder made and emptied, the files and their description written, each group's box
//      set in bold as it begins; a failure is shown and the window stays open;
//   3. the burn window, or the message naming the folder;
//   4. the folder emptied, the window closed.
void TD_X6::BitBtn4Click()
{
    // Step 1.
    gdpdu::Pruefumfang umfang;
    // CheckBox7, 8, 13 and 14 are not read here, as they cannot be cleared.
    umfang.firmenstamm = CheckBox5->isChecked();
    umfang.buchungsnummer = CheckBox9->isChecked();
    umfang.buchungsdatum = CheckBox10->isChecked();
    umfang.summenSalden = CheckBox12->isChecked();
    // RadioButton4 needs no query: it is the opposite of RadioButton3.
    umfang.ohneVerdichtungskonten = RadioButton3->isChecked();
    umfang.personenkontenMitAdresse = CheckBox15->isChecked();
    umfang.steuerbuchungenExtra = CheckBox6->isChecked();
    const auto angeboten = [](QCheckBox *c) { return c->isEnabled() && c->isChecked(); };
    umfang.anlagenverzeichnis = angeboten(CheckBox1);
    umfang.anlagenspiegel = angeboten(CheckBox2);
    umfang.bewegungsplaene = angeboten(CheckBox3);
    umfang.korrekturen = angeboten(CheckBox4);
    // From month and year to month and year, for example 7/2022 to 6/2023. The fallbacks 1 and 12
    // stand for a calendar year.
    const gdpdu::Pruefperiode periode{zahlOder(Edit1->text(), 1), UpDown1->value(),
                                      zahlOder(Edit3->text(), 12), UpDown2->value()};

    // Step 2.
    const QString ziel = ordner();
    try {
        // Lives only inside the try block, so it is destroyed before an error message or the burn
        // window appears.
        const datamodule::WaitCursor warten;
        gdpdu::ordnerVorbereiten(ziel);
        gdpdu::pruefcdSchreiben(c1_, umfang, periode, ziel, [this](gdpdu::Gruppe g) {
            using G = gdpdu::Gruppe;
            // There is no default branch, so a compiler can warn when a group is added to the
            // enumeration without a box here.
            switch (g) {
            case G::Abschlusspositionen:
                return fett(CheckBox14);
            case G::Umsatzsteuerschluessel:
                return fett(CheckBox13);
            case G::Firmenstamm:
                return fett(CheckBox5);
            case G::Journal:
                return fett(CheckBox7);
            case G::Kontenverzeichnis:
                return fett(CheckBox8);
            case G::SummenSalden:
                return fett(CheckBox12);
            case G::Anlagenverzeichnis:
                return fett(CheckBox1);
            case G::Anlagenspiegel:
                return fett(CheckBox2);
            case G::Bewegungsplaene:
                return fett(CheckBox3);
            case G::Korrekturen:
                return fett(CheckBox4);
            }
        });
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        // Leaves the folder as the failed run left it; the next click prepares it again before
        // writing.
        return;
    } catch (const gdpdu::Dateifehler &e) {
        ui::showError(e.meldung());
        return;
    }

    // Steps 3 and 4.
    brennen(ziel);
    // Runs whatever the user did in the burn window, also after a cancelled burn. brennen() must
    // therefore not return while the folder is still needed.
    gdpdu::verzeichnisleeren(ziel);
    accept();
}

void TD_X6::brennen(const QString &ziel)
{
    // The callback is tested before it is called, as it may not have been set. It returns false
    // when no recorder is found at that moment, even if the start-up probe saw one, and the
    // message below then takes over; true means the window was shown, not that a disc was written.
    if (brennervorhanden_ && brennfenster_ && brennfenster_(*this, ziel, u"GDPdU-CD"_s))
        return;
    ui::showInformation(
        u"Es wurde kein CD-Brenner gefunden. Der Inhalt der Prüf-CD befindet sich im Verzeichnis"
        u" \""_s +
        ziel +
        u"\". Solange Sie diese Meldung nicht bestätigen, können Sie auf dieses Verzeichnis"
        u" zugreifen. Mit Bestätigung dieser Meldung wird das CD-Verzeichnis geleert"_s);
}

} // namespace zelto::exchange
