/*
 * Reads bookings or accounts from a delimited text file after the user has paired its columns with
 * the target columns. A change of path runs ersteZeileLesen, which splits the first line into
 * source columns and, if the file name reveals the file type, fills the targets through
 * artWaehlen. Pairing moves one entry from each of those two lists into ListBox3, whose texts are
 * the connections handed to dateieinlesen. Changes to the lists end in einlesenFreigeben, so the
 * import button follows the result of verbindungenpruefen. While an import runs, laeuft_ blocks
 * closing the dialog and starting a second import.
 */
#include "exchange/ui/text_import_dialog.h"

#include "accounts/ui/list_window_parts.h"
#include "core/datamodule/journal_data_module.h"
#include "core/ui/control_makers.h"
#include "core/ui/integrity_check_run.h"
#include "core/ui/window_colour.h"
#include "exchange/text/text_import_run.h"
#include "exchange/text/text_lines.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// Key of the import history in the stored paths; reading and writing must use the same number.
constexpr int verlaufImport = 20000;
const QString laeuftNoch = u"Der Import läuft noch."_s;

QCheckBox *kasten(QWidget *parent, const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QListWidget *liste(QWidget *parent, const QString &name, bool sortiert)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setSortingEnabled(sortiert);
    return l;
}

// Copies the entries in list order; for the unsorted ListBox3 a new connection comes last.
QStringList texte(const QListWidget *l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

} // namespace

TD_X4::TD_X4(QWidget *parent, datamodule::TD_C1 &c1) : QDialog(parent), c1_(c1)
{
    setObjectName(u"TD_X4"_s);
    setWindowTitle(u"Import"_s);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumContentsLength(40);
    Button2 = coreui::knopf(u"Button2"_s, u"Durchsuchen..."_s, this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    // Filled in the order of dateiarten(), because the index of the box is later used directly as
    // an index into that list. -1 means that no file type is chosen.
    for (const Dateiart &art : dateiarten())
        ComboBox2->addItem(art.text);
    ComboBox2->setCurrentIndex(-1);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(u"ComboBox4"_s);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(u"ComboBox3"_s);
    ComboBox3->setEditable(true);
    ComboBox3->addItems({u"TAB"_s, u";"_s, u"/"_s, u"_"_s, u"|"_s});
    CheckBox1 = kasten(this, u"CheckBox1"_s, u"1. Zeile enthält Daten"_s);
    CheckBox2 = kasten(this, u"CheckBox2"_s, u"Alphanumerische Werte  in   \"    "_s);
    CheckBox2->setEnabled(false);
    CheckBox3 = kasten(this, u"CheckBox3"_s, u"OEM (DOS) Zeichen"_s);
    ListBox1 = liste(this, u"ListBox1"_s, true);
    ListBox2 = liste(this, u"ListBox2"_s, true);
    ListBox3 = liste(this, u"ListBox3"_s, false);
    BitBtn1 = coreui::knopf(u"BitBtn1"_s, u"Verbinden"_s, this);
    BitBtn2 = coreui::knopf(u"BitBtn2"_s, u"Verbindung lösen"_s, this);
    BitBtn5 = coreui::knopf(u"BitBtn5"_s, u"Standard"_s, this);
    BitBtn4 = coreui::knopf(u"BitBtn4"_s, u"&Einlesen"_s, this);
    BitBtn3 = coreui::knopf(u"BitBtn3"_s, u"Schließen"_s, this);
    BitBtn1->setEnabled(false);
    BitBtn5->setEnabled(false);
    BitBtn4->setEnabled(false);

    auto *datei = new QHBoxLayout;
    datei->addWidget(ComboBox1, 1);
    datei->addWidget(Button2);
    auto *optionen = new QFormLayout;
    optionen->addRow(u"Dateiname mit vollständigem Pfad"_s, datei);
    optionen->addRow(u"Dateiart"_s, ComboBox2);
    optionen->addRow(u"Währung"_s, ComboBox4);
    optionen->addRow(u"Trennzeichen"_s, ComboBox3);
    auto *kaesten = new QHBoxLayout;
    kaesten->addWidget(CheckBox1);
    kaesten->addWidget(CheckBox2);
    kaesten->addWidget(CheckBox3);
    kaesten->addStretch();
    optionen->addRow(QString(), kaesten);

    auto *listen = new QGridLayout;
    listen->addWidget(new QLabel(u"Spalten der Quelle"_s, this), 0, 0);
    listen->addWidget(new QLabel(u"ZELTO Spalten"_s, this), 0, 1);
    listen->addWidget(new QLabel(u"Verbindungen"_s, this), 0, 2);
    listen->addWidget(ListBox1, 1, 0);
    listen->addWidget(ListBox2, 1, 1);
    listen->addWidget(ListBox3, 1, 2);
    listen->setColumnStretch(2, 2);
    listen->setColumnStretch(0, 1);
    listen->setColumnStretch(1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn5);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn4);
    knoepfe->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(optionen);
    layout->addLayout(listen, 1);
    layout->addLayout(knoepfe);

    // Also fires on each keystroke, since the box is editable, so ersteZeileLesen has to cope with
    // half-typed paths.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ersteZeileLesen(true); });
    connect(Button2, &QPushButton::clicked, this, &TD_X4::Button2Click);
    // activated reports only a choice by the user. Code that sets the index itself must call
    // artWaehlen as well.
    connect(ComboBox2, &QComboBox::activated, this, &TD_X4::ComboBox2Click);
    connect(ComboBox4, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < waehrungen_.size()) {
            waehrungsfaktor = waehrungen_[i].faktor;
            waehrung = waehrungen_[i].name;
        }
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TD_X4::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TD_X4::BitBtn2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TD_X4::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TD_X4::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TD_X4::reject);
    // Runs after the connects, but the signal blocker inside keeps the preselected path from being
    // read here; the first showEvent does that.
    verlaufLaden();
    resize(900, 520);
}

void TD_X4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // A filled currency list marks a dialog that was shown before; showing it again then keeps the
    // user's columns and connections.
    if (!waehrungen_.isEmpty())
        return;
    // Name and factor are taken over here because preselecting an entry in code does not emit
    // activated.
    if (const auto w = accounts::waehrungenFuellen(*ComboBox4, waehrungen_)) {
        waehrung = w->name;
        waehrungsfaktor = w->faktor;
    }
    ersteZeileLesen(true);
}

// Esc and "Schließen" arrive here. The import processes events while it runs, so both can occur in
// the middle of BitBtn4Click.
void TD_X4::reject()
{
    if (laeuft_) {
        ui::showInformation(laeuftNoch);
        return;
    }
    QDialog::reject();
}

void TD_X4::closeEvent(QCloseEvent *event)
{
    // Tested here as well, before the base class is called: QDialog::closeEvent calls reject(),
    // which would show the same message a second time.
    if (laeuft_) {
        ui::showInformation(laeuftNoch);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TD_X4::verlaufLaden()
{
    verlauf_ = c1_.getstoredpath(verlaufImport, false).split(u'\r', Qt::SkipEmptyParts);
    // Without the blocker, refilling the box would run ersteZeileLesen and clear the columns and
    // connections.
    const QSignalBlocker still(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(verlauf_);
    // Selects the last entry: with three paths index 2, with an empty history -1, which selects
    // nothing.
    ComboBox1->setCurrentIndex(int(verlauf_.size()) - 1);
}

Dateiklasse TD_X4::klasse() const
{
    return klasseVon(ComboBox2->currentIndex());
}

// Converts the text shown in the box, which may also be typed by hand, into the separator used for
// recognition and for the import.
QString TD_X4::trenner() const
{
    return trennzeichenAusText(ComboBox3->currentText());
}

// Not a silent test: connecting both net and gross shows an error, and since einlesenFreigeben
// calls this, it appears as soon as such a connection is made. The result depends on the chosen
// file type, so ComboBox2 must be set before the call.
bool TD_X4::verbindungenpruefen()
{
    const Pruefung p = exchange::verbindungenpruefen(texte(ListBox3), klasse());
    if (p == Pruefung::NettoUndBrutto)
        ui::showError(nettoUndBruttoMeldung);
    return p == Pruefung::Vollstaendig;
}

void TD_X4::einlesenFreigeben()
{
    BitBtn4->setEnabled(verbindungenpruefen());
}

void TD_X4::sortiertEinfuegen(QListWidget *l, const QString &eintrag)
{
    l->addItem(eintrag);
    l->sortItems();
}

// Rebuilds the lists from the file and drops all connections. With vomPfad the file type is reset
// too and guessed again from the name; without it the type stays, but ListBox2 is left empty until
// the caller runs artWaehlen.
void TD_X4::ersteZeileLesen(bool vomPfad)
{
    // Step 1:
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
    spaltenzahl_ = 0;
    BitBtn1->setEnabled(false);
    if (vomPfad) {
        ComboBox2->setCurrentIndex(-1);
        BitBtn5->setEnabled(false);
    }
    einlesenFreigeben();
    // Step 2:
    const QString pfad = ComboBox1->currentText().trimmed();
    // Ends without a message, as a path still being typed is usually not a file yet. The lists are
    // already empty by then.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    // Reads at most 1 MiB (1 << 20 = 1048576 bytes), since only the first two lines are looked at;
    // a large file is not loaded while the path is being edited.
    const QList<QByteArray> zeilen = dateizeilen(datei.read(1 << 20));
    datei.close();
    if (zeilen.isEmpty()) {
        ui::showError(u"Die angegebene Datei ist leer!"_s);
        ComboBox1->setFocus();
        return;
    }
    const QString erste = zeileDekodieren(zeilen[0], CheckBox3->isChecked());
    // Step 3:
    QString zuletzt;
    // The separator currently shown is passed in as a hint. If none is recognised, zuletzt
    // supplies the text for the box, ListBox1 stays empty and connecting stays disabled.
    const std::optional<QString> erkannt = trennzeichenErkennen(erste, trenner(), &zuletzt);
    ComboBox3->setCurrentText(trennzeichenText(erkannt.value_or(zuletzt)));
    if (erkannt) {
        // Step 4:
        const QStringList spaltenListe = spalten(erste, *erkannt);
        for (qsizetype i = 0; i < spaltenListe.size(); ++i)
            ListBox1->addItem(quellEintrag(int(i) + 1, spaltenListe[i]));
        spaltenzahl_ = int(spaltenListe.size());
        BitBtn1->setEnabled(spaltenzahl_ > 0);
        // Step 5:
        CheckBox2->setChecked(
            anfuehrungGeschlossen(erste) ||
            (zeilen.size() > 1 && anfuehrungGeschlossen(zeileDekodieren(zeilen[1], false))));
    }
    // Steps 6 and 7:
    einlesenFreigeben();
    if (vomPfad) {
        const int art = dateiartAusName(pfad);
        if (art >= 0) {
            // Set before artWaehlen, whose check reads the type back from the box.
            ComboBox2->setCurrentIndex(art);
            artWaehlen(art);
        }
    }
}

void TD_X4::artWaehlen(int art)
{
    ListBox2->clear();
    ListBox2->addItems(zielSpalten(klasseVon(art)));
    // The test for art >= 0 comes first because -1 must not be used as an index into dateiarten().
    const bool standard = art >= 0 && dateiarten()[art].standard;
    BitBtn5->setEnabled(standard);
    CheckBox1->setChecked(standard);
    einlesenFreigeben();
}

void TD_X4::ComboBox2Click()
{
    // The columns are read first and the targets filled afterwards; in the other order
    // ersteZeileLesen would clear the targets again.
    const int art = ComboBox2->currentIndex();
    ersteZeileLesen(false);
    artWaehlen(art);
}

void TD_X4::BitBtn1Click()
{
    QListWidgetItem *quelle = ListBox1->currentItem();
    QListWidgetItem *ziel = ListBox2->currentItem();
    // The current item of a list need not be selected, so both are required on each side.
    if (!quelle || !ziel || !quelle->isSelected() || !ziel->isSelected())
        return;
    ListBox3->addItem(verbindung(quelle->text(), ziel->text()));
    // takeItem hands ownership to the caller, hence the delete. The texts were already used for
    // the connection above; afterwards both pointers are invalid.
    delete ListBox1->takeItem(ListBox1->row(quelle));
    delete ListBox2->takeItem(ListBox2->row(ziel));
    einlesenFreigeben();
}

void TD_X4::BitBtn2Click()
{
    QListWidgetItem *item = ListBox3->currentItem();
    if (!item)
        return;
    // Splits the connection text back into its two entries before the item is deleted, so both can
    // return to their lists.
    const Eintraege e = verbindungLoesen(item->text());
    delete ListBox3->takeItem(ListBox3->row(item));
    sortiertEinfuegen(ListBox1, e.quelle);
    sortiertEinfuegen(ListBox2, e.ziel);
    einlesenFreigeben();
}

void TD_X4::BitBtn5Click()
{
    const int art = ComboBox2->currentIndex();
    if (art < 0 || !dateiarten()[art].standard)
        return;
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    ComboBox3->setCurrentText(u";"_s);
    // Must be computed before the lists are cleared. Each connection made by hand took one entry
    // out of ListBox1, so the sum is still the column count: 12 columns with 5 connected give 7 +
    // 5 = 12.
    const Standardverbindungen s =
        standardverbindungen(art, int(ListBox1->count() + ListBox3->count()));
    CheckBox3->setChecked(s.oem);
    ListBox1->clear();
    ListBox1->addItems(s.quellen);
    ListBox2->clear();
    ListBox2->addItems(s.ziele);
    ListBox3->clear();
    ListBox3->addItems(s.verbindungen);
    einlesenFreigeben();
}

void TD_X4::Button2Click()
{
    const QString pfad = ComboBox1->currentText().trimmed();
    // Starts in the folder of the entered path, or of the stored one if the field is empty.
    const QFileInfo info(pfad.isEmpty() ? c1_.getstoredpath(verlaufImport, true) : pfad);
    ui::OpenFileQuestion frage;
    frage.title = u"Import"_s;
    frage.folder = info.absolutePath();
    frage.filter = u"ZELTO Import-Dateien (*.ZLT *.TXT *.zlt *.txt);;Alle Dateien (*)"_s;
    if (const std::optional<QString> gewaehlt = ui::dialogs().openFileName(frage))
        ComboBox1->setCurrentText(*gewaehlt); // read as a change of the path
}

void TD_X4::BitBtn4Click()
{
    // processEvents lets a second click through during the run; without this test it would start a
    // nested import.
    if (laeuft_) {
        ui::showInformation(laeuftNoch);
        return;
    }
    datamodule::TD_B1 *b1 = datamodule::D_B1;
    if (!b1 || !verbindungenpruefen())
        return;
    const QString pfad = ComboBox1->currentText().trimmed();
    // The settings are gathered before the run, because the controls can still be operated while
    // events are processed.
    ImportLauf lauf;
    lauf.klasse = klasse();
    lauf.einstellungen.verbindungen = texte(ListBox3);
    lauf.einstellungen.trenner = trenner();
    lauf.einstellungen.faktor = waehrungsfaktor;
    lauf.oem = CheckBox3->isChecked();
    lauf.ersteZeileDaten = CheckBox1->isChecked();
    lauf.zwischendurch = [] { QCoreApplication::processEvents(); };

    LaufErgebnis ergebnis;
    {
        laeuft_ = true;
        // Resets the flag and the cursor however the block is left, also by an exception other
        // than DbError. The block ends before any message box opens, so those appear with the
        // normal cursor.
        const auto fertig = qScopeGuard([this] {
            laeuft_ = false;
            QApplication::restoreOverrideCursor();
        });
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            ergebnis = dateieinlesen(*b1, pfad, lauf);
        } catch (const db::DbError &f) {
            // A database error goes into the same field as the messages of the run itself.
            ergebnis.meldung = f.message();
        }
    }
    // A failed run leaves the history untouched and never offers to delete the file.
    if (!ergebnis.ok()) {
        ui::showError(ergebnis.meldung);
        ComboBox1->setFocus();
        return;
    }
    if (!verlauf_.contains(pfad))
        c1_.setstoredpath(verlaufImport, pfad);

    const QString name = QFileInfo(pfad).fileName();
    // Deletion is offered only if no line was rejected; otherwise the file is kept and the log of
    // rejected lines is shown.
    if (ergebnis.fehler.isEmpty()) {
        if (ui::confirm(u"Die Buchungen wurden eingelesen. Soll die Importdatei "_s + pfad +
                        u" gelöscht werden?"_s)) {
            QFile::remove(pfad);
            // The file type stays selected, while the columns and connections of the deleted file
            // disappear.
            ersteZeileLesen(false);
        }
    } else {
        coreui::zeigeFehlerprotokoll(lauf.klasse == Dateiklasse::Buchungen
                                         ? u"Protokoll zurückgewiesener Buchungen aus "_s + name
                                         : u"Protokoll zurückgewiesener Konten aus "_s + name,
                                     ergebnis.fehler);
    }
    verlaufLaden();
}

} // namespace zelto::exchange
