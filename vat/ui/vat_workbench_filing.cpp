// The filing tab of the VAT workbench: "XML Erstellen" shows the tab's ELSTER document (its file
// is deleted again; also without the filing library), "Testsendung" writes it and sends it as a
// test through the filing library, "Proxy Einst." edits the library's proxy. "Daten senden" stays
// disabled: the workbench files nothing in earnest.
//
// The first memo ("Status") is the protocol area, the second ("Monitor") takes the messages.

#include "vat/ui/vat_workbench_window.h"

#include "core/datamodule/client_data_module.h"
#include "vat/elster/advance_return_document.h"
#include "vat/elster/annual_return_document.h"
#include "vat/elster/ec_sales_list_document.h"
#include "vat/elster/elster_transmission.h"
#include "vat/elster/ui/elster_dialogs.h"
#include "vat/ui/vat_workbench_tab.h"
#include "vat/vat_periods.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

namespace {

QPushButton *filingKnopf(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void zeilenZeigen(QPlainTextEdit &feld, const QStringList &zeilen)
{
    feld.setPlainText(zeilen.join(u'\n'));
}

} // namespace

void TD_M1::filingKnoepfe(Reiter reiter, QLayout &leiste)
{
    Formularseite &s = *seiten_[std::size_t(reiter)];
    if (reiter != MOSS) {
        s.xmlErstellen = filingKnopf(u"XML Erstellen"_s, u"XMLErstellen"_s, s.sendeleiste);
        s.testsendung = filingKnopf(u"Testsendung"_s, u"Testsendung"_s, s.sendeleiste);
        leiste.addWidget(s.xmlErstellen);
        leiste.addWidget(s.testsendung);
        connect(s.xmlErstellen, &QPushButton::clicked, this,
                [this, reiter] { xmlErstellen(reiter); });
        connect(s.testsendung, &QPushButton::clicked, this,
                [this, reiter] { testsendung(reiter); });
    }
    s.proxy = filingKnopf(u"Proxy Einst."_s, u"ProxyEinst"_s, s.sendeleiste);
    leiste.addWidget(s.proxy);
    connect(s.proxy, &QPushButton::clicked, this, &TD_M1::proxyEinstellen);
    filingKnoepfeFreigeben();
}

// Without the filing library the workbench files nothing; "XML Erstellen" only shows the
// document, which needs no library, so the user can still read what would be filed.
void TD_M1::filingKnoepfeFreigeben()
{
    for (const auto &s : seiten_) {
        if (!s)
            continue;
        if (s->xmlErstellen)
            s->xmlErstellen->setEnabled(true);
        for (QPushButton *b : {s->testsendung, s->proxy}) {
            if (b)
                b->setEnabled(uebermittlung_);
        }
    }
}

QString TD_M1::dokumentBauen(Reiter reiter, bool nurzeigen, QStringList &protokoll)
{
    const Formularseite &s = *seiten_[std::size_t(reiter)];
    const auto option = [&s](int i) { return s.optionen[std::size_t(i)]->isChecked(); };
    if (reiter == Voranmeldung) {
        const elster::UStVAEingaben e{ustvajahr(), ustvazeitraum(), option(0), option(1),
                                      option(2),   option(3),       option(4)};
        return elster::erzeugeUStVAxml(nurzeigen, e, c1_, matrix_, protokoll);
    }
    if (reiter == Erklaerung) {
        elster::UStEAngaben a;
        a.jahr = ustejahr();
        a.erklaerung = erklaerungseingaben();
        // Before 2012 the builder only refuses: nothing to load.
        if (a.jahr >= 2012) {
            ergaenzungenHalten(a.jahr);
            a.anlageUR = anlageUR_;
            a.p15a = p15a_;
            a.urBei = URbei();
        }
        return elster::erzeugeUStExml(nurzeigen, a, c1_, matrix_, waehrungsfaktor, protokoll);
    }
    const elster::ZMEingaben e{zmjahr(),  zmzeitraum(), option(0),
                               option(1), option(2),    waehrungsfaktor};
    const elster::ZMErgebnis r = elster::erzeugeZMxml(nurzeigen, e, c1_, protokoll);
    zms = r.zeilen;
    ebs = einlagebogen(zms);
    return r.datei;
}

void TD_M1::xmlErstellen(Reiter reiter)
{
    Formularseite &s = *seiten_[std::size_t(reiter)];
    s.memo1->clear();
    s.memo2->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QStringList protokoll;
    dokumentBauen(reiter, true, protokoll);
    zeilenZeigen(*s.memo1, protokoll);
}

// Steps:
//   1. both memos cleared;
//   2. the document written for the chosen period; nothing built: nothing sent;
//   3. sent as a test under the period's name and the library's data type;
//   4. what the transmission reports shown; a ticket kept.
void TD_M1::testsendung(Reiter reiter)
{
    Formularseite &s = *seiten_[std::size_t(reiter)];
    // Step 1:
    s.memo1->clear();
    s.memo2->clear();
    // Step 2:
    QStringList protokoll;
    QStringList meldungen;
    elster::Sendeauftrag auftrag;
    auftrag.xmldatei = dokumentBauen(reiter, false, protokoll);
    zeilenZeigen(*s.memo1, protokoll);
    if (auftrag.xmldatei.isEmpty())
        return;
    // Step 3:
    if (reiter == Voranmeldung) {
        const int jahr = elster::ustvaJahr({ustvajahr(), ustvazeitraum()});
        auftrag.datenart = u"UStVA_"_s + QString::number(jahr);
        auftrag.nachweisname = elster::ustvaSendename(jahr, ustvazeitraum());
    } else if (reiter == Erklaerung) {
        auftrag.datenart = elster::usteDatenart(ustejahr());
        auftrag.nachweisname = elster::usteSendename(ustejahr());
    } else {
        auftrag.datenart = u"ZMDO"_s;
        auftrag.nachweisname = elster::zmSendename(zmjahr(), zmzeitraum());
    }
    const elster::Sendeergebnis ergebnis = elster::elstersenden(c1_, auftrag, protokoll, meldungen);
    // Step 4:
    if (ergebnis.transferTicket)
        transferticket = *ergebnis.transferTicket;
    zeilenZeigen(*s.memo1, protokoll);
    zeilenZeigen(*s.memo2, meldungen);
}

void TD_M1::proxyEinstellen()
{
    elsterui::proxyEinstellungen(c1_);
}

QPushButton *TD_M1::xmlknopf(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->xmlErstellen;
}

QPushButton *TD_M1::testknopf(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->testsendung;
}

QPushButton *TD_M1::proxyknopf(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->proxy;
}

QPlainTextEdit *TD_M1::protokollfeld(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->memo1;
}

QPlainTextEdit *TD_M1::meldungsfeld(Reiter reiter) const
{
    return seiten_[std::size_t(reiter)]->memo2;
}

} // namespace zelto::vat
