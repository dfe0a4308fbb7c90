/*
 * Runs the currency changeover from a form. Its first showing loads the currencies; choosing one
 * sets the name, factor and date that the trial run and the real run both receive, and both are
 * given the dialog itself to report their progress to. The changeover button opens once the
 * difference account is accepted, and a successful changeover closes the dialog, leaving in
 * `geaendert` what the caller has to act on. Smoothing uses the dialog merely as owner of a
 * progress window and does not show the form.
 */
#include "exchange/ui/currency_changeover_dialog.h"

#include "exchange/changeover/amount_smoothing.h"
#include "exchange/ui/changeover_progress_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/ui/window_colour.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zelto::exchange {

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel *beschriftung(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel *ergebnisfeld(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(130);
    return l;
}

} // namespace

TUMSTELL::TUMSTELL(QWidget *parent, datamodule::TD_C1 &c1)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      c1_(c1)
{
    setObjectName(u"TUMSTELL"_s);
    setWindowTitle(u"Währungsumstellung"_s);
    setFont(QFont(u"Arial"_s, 8));
    auto *spalte = new QVBoxLayout(this);
    // The two labels read as one text.
    auto *text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(beschriftung(
        this, u"Label1"_s,
        u"Mit dieser Funktion werden zu einem angegebenen Termin die sich durch eine\n"
        u"Umstellung der Systemwährung ergebenden Rundungsdifferenzen beseitigt. Außer-\n"
        u"dem werden die Beträge von Buchungen ab dem Umstellungstermin auf Rundungs-"_s));
    text->addWidget(beschriftung(
        this, u"Label2"_s,
        u"fehler überprüft und diese gegebenenfalls korrigiert. Machen Sie zunächst einen\n"
        u"Testlauf und richten dann ein Konto ein, das die Rundungsdifferenzen aufnehmen\n"
        u"soll."_s));

    spalte->addLayout(text);

    auto *eingaben = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    // The pattern limits the characters, not the date: "99.99" can be typed, and `termin` has to
    // judge it.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), Edit1));
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    Button2 = new QPushButton(u"Testlauf"_s, this);
    Button2->setObjectName(u"Button2"_s);
    Label8 = beschriftung(this, u"Label8"_s, u"Aufwandskonto für Umstellung"_s);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), Edit2));
    Button1 = new QPushButton(u"Umstellung"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // Stays off until `Edit2Change` accepts an account.
    Button1->setEnabled(false);
    eingaben->addWidget(beschriftung(this, u"Label3"_s, u"Umstellungstermin (ab):"_s), 0, 0);
    eingaben->addWidget(Edit1, 0, 1);
    eingaben->addWidget(beschriftung(this, u"Label4"_s, u"neue Währung"_s), 1, 0);
    eingaben->addWidget(ComboBox4, 1, 1);
    eingaben->addWidget(Button2, 1, 2);
    eingaben->addWidget(Label8, 2, 0);
    eingaben->addWidget(Edit2, 2, 1);
    eingaben->addWidget(Button1, 2, 2);
    spalte->addLayout(eingaben);

    auto *ergebnis = new QGridLayout;
    Label5 = beschriftung(this, u"Label5"_s, u"Konto/Buchung"_s);
    Label6 = beschriftung(this, u"Label6"_s, u"Differenz"_s);
    Label7 = beschriftung(this, u"Label7"_s, u"Summe der Differenzen"_s);
    StaticText1 = ergebnisfeld(this, u"StaticText1"_s);
    StaticText2 = ergebnisfeld(this, u"StaticText2"_s);
    StaticText3 = ergebnisfeld(this, u"StaticText3"_s);
    ergebnis->addWidget(Label5, 0, 0);
    ergebnis->addWidget(Label6, 0, 1);
    ergebnis->addWidget(Label7, 0, 2);
    ergebnis->addWidget(StaticText1, 1, 0);
    ergebnis->addWidget(StaticText2, 1, 1);
    ergebnis->addWidget(StaticText3, 1, 2);
    spalte->addLayout(ergebnis);
    spalte->addStretch();
    // The window closes by its own button, with or without a window manager's title bar.
    auto *schliessen = new QPushButton(u"Schließen"_s, this);
    schliessen->setObjectName(u"Schliessen"_s);
    // In a dialog, push buttons are auto-default unless told otherwise; this keeps Enter in a
    // field from closing the window.
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    spalte->addWidget(schliessen, 0, Qt::AlignRight);
    // The designed client area, with the row of "Schließen".
    setFixedSize(478, 371);

    // Connected last, so no handler can run while the fields it uses are still missing.
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { ComboBox4Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TUMSTELL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come again, for instance after minimising; loading a second time would
    // overwrite what the user has entered.
    if (!gezeigt_) {
        gezeigt_ = true;
        FormShow();
    }
}

void TUMSTELL::FormShow()
{
    geaendert = false;
    coreui::applyFensterfarbe(*this);
    QList<datamodule::TD_C1::Waehrung> liste;
    int aktuell = 0;
    try {
        aktuell = c1_.setwaehrungsliste(liste, false);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    // The first item added to an empty box becomes current and would signal before its factor is
    // stored. With signals blocked, the handler runs once, by the direct call below, which is
    // needed even when the index does not change.
    const QSignalBlocker sperre(ComboBox4);
    ComboBox4->clear();
    faktoren_.clear();
    for (const auto &w : liste) {
        ComboBox4->addItem(w.name);
        // The factors run parallel to the entries of the box: row i of one belongs to row i of the
        // other.
        faktoren_ << w.faktor;
    }
    // A negative index falls back to the first currency; in an empty box the index stays -1 and
    // the handler returns early.
    ComboBox4->setCurrentIndex(qMax(aktuell, 0));
    ComboBox4Change();
}

void TUMSTELL::ComboBox4Change()
{
    const int i = ComboBox4->currentIndex();
    if (i < 0 || i >= faktoren_.size())
        return;
    waehrungsfaktor = faktoren_[i];
    waehrung = ComboBox4->currentText();
    Label6->setText(u"Differenz (in "_s + waehrung + u')');
    // Each change of currency replaces the date in the field, including one typed by hand.
    // `myeurodat` keeps the currency's own date when the field is edited later, and the runs
    // receive both.
    myeurodat = int(c1_.eurodatum(waehrungsfaktor));
    Edit1->setText(routines::datumtext(myeurodat));
}

void TUMSTELL::Edit2Change()
{
    // Switched off before the lookup, so that an exception leaves it off. Empty text or a number
    // too large for an int, such as 99999999999, fails the conversion and never reaches the
    // account check.
    Button1->setEnabled(false);
    bool zahl = false;
    const int konto = Edit2->text().toInt(&zahl);
    try {
        Button1->setEnabled(zahl && konto > 0 && istErfolgskonto(c1_, konto));
    } catch (const db::DbError &) {
        // An unreadable account leaves the changeover disabled.
    }
}

std::optional<int> TUMSTELL::termin()
{
    try {
        return routines::textdatum(Edit1->text());
    } catch (const routines::DateError &) {
        // The message needs the rejected text, so it is built before the field is reset to the
        // first day of the current year.
        ui::showError(datumFehler(Edit1->text()));
        Edit1->setText(routines::datumtext(routines::jahresanfang(routines::heute())));
        Edit1->setFocus();
        return std::nullopt;
    }
}

void TUMSTELL::sofort(QLabel *feld, const QString &text)
{
    feld->setText(text);
    // A run holds the thread, so a mere update request would not be painted until it ends.
    feld->repaint();
}

void TUMSTELL::konto(int konto, double differenz, double summe)
{
    sofort(StaticText1, QString::number(konto));
    sofort(StaticText2, zehnstellentext(differenz));
    sofort(StaticText3, zehnstellentext(summe));
}

void TUMSTELL::alle(double summe)
{
    sofort(StaticText1, u"Alle"_s);
    sofort(StaticText2, zehnstellentext(summe));
}

void TUMSTELL::buchung(int zaehler)
{
    // The first row counted hides the difference fields, which have no meaning for a row counter;
    // later rows find them hidden and skip this.
    if (Label6->isVisible())
        ergebnisfelderZeigen(false);
    sofort(StaticText1, QString::number(zaehler));
}

void TUMSTELL::ergebnisfelderZeigen(bool sichtbar)
{
    for (QWidget *w : {static_cast<QWidget *>(Label6), static_cast<QWidget *>(Label7),
                       static_cast<QWidget *>(StaticText2), static_cast<QWidget *>(StaticText3)})
        w->setVisible(sichtbar);
}

void TUMSTELL::Button2Click()
{
    const std::optional<int> d = termin();
    if (!d)
        return;
    // No second click can start another run while this one works.
    setEnabled(false);
    double summe = 0;
    try {
        summe = testlauf(c1_, {waehrung, waehrungsfaktor, myeurodat}, *d, this);
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    setEnabled(true);
    // The sign chooses the kind of account: 0.03 asks for an income account, -0.03 for an expense
    // account.
    Label8->setText(summe >= 0 ? u"Ertragskonto für Umstellung"_s
                               : u"Aufwandskonto für Umstellung"_s);
    // Comes after enabling, because a disabled field cannot take the focus.
    Edit2->setFocus();
    // The account text has not changed and sends no signal, so the check is called directly.
    Edit2Change();
}

void TUMSTELL::Button1Click()
{
    // Date and difference account are checked before anything changes.
    const std::optional<int> d = termin();
    if (!d)
        return;
    const QString fehler = differenzkontoFehler(c1_, Edit2->text());
    if (!fehler.isEmpty()) {
        ui::showError(fehler);
        // Clearing fires `Edit2Change`, which switches the changeover button off again.
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    setEnabled(false);
    // The account number can be converted without a check of its own, as the text has just passed
    // the one above. Failure is read from the result.
    const Umstellungsergebnis e =
        umstellen(c1_, {waehrung, waehrungsfaktor, myeurodat}, *d, Edit2->text().toInt(), this);
    setEnabled(true);
    if (!e.umgestellt) {
        // The rows counted during the run may have hidden these fields; the dialog stays open, and
        // another trial run needs them.
        ergebnisfelderZeigen(true);
        ui::showError(e.fehler);
        return;
    }
    // Set before closing, as the caller reads it once `exec` has returned.
    geaendert = e.geaendert;
    accept();
}

void TUMSTELL::glaetten()
{
    TWU fortschritt(this);
    // The namespace is needed: inside this method the bare name would find the member, which takes
    // no arguments.
    const Glaettungsergebnis e = exchange::glaetten(c1_, &fortschritt);
    if (!e.fehler.isEmpty())
        ui::showError(e.fehler);
}

} // namespace zelto::exchange
