// The transmission tab of the Anlage EÜR dialog: "XML Erstellen" shows the year's ELSTER document
// (its file is removed again; also without the filing library), "Testsendung" writes it and sends
// it as a test through the filing library, "Proxy Einst." edits the library's proxy. "Daten
// senden" stays disabled from creation on: the Anlage EÜR is never filed in earnest.
//
// `Memo2` ("Status") takes the errors, `Memo1` ("Monitor") the document and the answers.

#include "euer/ui/anlage_euer_window.h"

#include "core/datamodule/client_data_module.h"
#include "core/ui/control_makers.h"
#include "vat/elster/ui/elster_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {

using coreui::knopf;
using coreui::memo;

namespace {

void zeilenZeigen(QPlainTextEdit &feld, const QStringList &zeilen)
{
    feld.setPlainText(zeilen.join(u'\n'));
}

} // namespace

QWidget *TD_G3::baueUebermittlungsseite()
{
    auto *seite = new QWidget;
    seite->setObjectName(u"TabSheet2"_s);
    auto *g = new QGridLayout(seite);
    g->addWidget(new QLabel(u"Status"_s, seite), 0, 0);
    g->addWidget(new QLabel(u"Monitor"_s, seite), 0, 1);
    Memo2 = memo(u"Memo2"_s, seite);
    Memo1 = memo(u"Memo1"_s, seite);
    g->addWidget(Memo2, 1, 0);
    g->addWidget(Memo1, 1, 1, 3, 1);
    CheckBox3 = new QCheckBox(u"Anlagenverzeichnis übermitteln"_s, seite);
    CheckBox3->setObjectName(u"CheckBox3"_s);
    CheckBox7 = new QCheckBox(u"Berater soll angegeben werden"_s, seite);
    CheckBox7->setObjectName(u"CheckBox7"_s);
    g->addWidget(CheckBox3, 2, 0);
    g->addWidget(CheckBox7, 3, 0);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 2);
    g->setRowStretch(1, 1);
    return seite;
}

QWidget *TD_G3::baueSendeleiste(QWidget *parent)
{
    Panel32 = new QWidget(parent);
    Panel32->setObjectName(u"Panel32"_s);
    auto *l = new QHBoxLayout(Panel32);
    l->setContentsMargins(0, 0, 0, 0);
    Button7 = knopf(u"Button7"_s, u"XML Erstellen"_s, Panel32);
    Button6 = knopf(u"Button6"_s, u"Testsendung"_s, Panel32);
    Button4 = knopf(u"Button4"_s, u"Daten senden"_s, Panel32);
    Button1 = knopf(u"Button1"_s, u"Proxy Einst."_s, Panel32);
    for (QPushButton *b : {Button7, Button6, Button4, Button1})
        l->addWidget(b);
    // No real transmission is offered, and no handler could start one.
    Button4->setEnabled(false);
    connect(Button7, &QPushButton::clicked, this, &TD_G3::xmlErstellen);
    connect(Button6, &QPushButton::clicked, this, &TD_G3::testsendung);
    connect(Button1, &QPushButton::clicked, this, &TD_G3::proxyEinstellen);
    Panel32->setVisible(false);
    return Panel32;
}

Euerdokumentangaben TD_G3::dokumentangaben()
{
    Euerdokumentangaben a;
    euerMandantLesen(a, c1_);
    a.anlagenverzeichnis = CheckBox3->isEnabled() && CheckBox3->isChecked();
    a.berater = CheckBox7->isChecked();
    return a;
}

// The document of the year last refreshed with the entries as they stand, shown only.
void TD_G3::xmlErstellen()
{
    if (!trotzPruefung(u"Trotzdem erstellen?"_s))
        return;
    Memo1->clear();
    Memo2->clear();
    eingabenUebernehmen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QStringList protokoll;
    makeeuerxml(true, werte_, dokumentangaben(), protokoll);
    zeilenZeigen(*Memo1, protokoll);
}

void TD_G3::testsendung()
{
    if (!trotzPruefung(u"Trotzdem senden?"_s))
        return;
    Memo1->clear();
    Memo2->clear();
    eingabenUebernehmen();
    QStringList protokoll;
    QStringList meldungen;
    euerTestsendung(c1_, werte_, dokumentangaben(), protokoll, meldungen);
    zeilenZeigen(*Memo1, protokoll);
    zeilenZeigen(*Memo2, meldungen);
}

void TD_G3::proxyEinstellen()
{
    elsterui::proxyEinstellungen(c1_);
}

} // namespace zelto::euer
