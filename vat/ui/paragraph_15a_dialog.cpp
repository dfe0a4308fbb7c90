/*
 * Shows one record as a form and writes it back only on OK. The constructor fills the controls
 * from the record, which is held by reference and must outlive the dialog; accept() is the only
 * place that changes it. Amounts are multiplied by the currency factor on display and divided by
 * it on OK. Constructor, betragGeaendert() and accept() share one numbering: group gr (0 to 2) has
 * check box 10 + gr and the edits 2 + 2 * gr and 3 + 2 * gr.
 */
#include "vat/ui/paragraph_15a_dialog.h"

#include "core/routines/amounts.h"
#include "core/ui/window_colour.h"
#include "vat/supplement_records.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

namespace {

// Word wrap lets the long questions grow in height instead of forcing the dialog wider.
QLabel *umbrechend(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Steps:
// 1. the controls, the check boxes and texts as the record holds them;
// 2. the amounts shown in the workbench's currency.
TD_M7::TD_M7(vatforms::Paragraph15aWerte &werte, const QString &waehrung, double waehrungsfaktor,
             QWidget *parent)
    : QDialog(parent), werte_(werte), faktor_(waehrungsfaktor != 0 ? waehrungsfaktor : 1)
{
    setObjectName(u"TD_M7"_s);
    setWindowTitle(u"Angaben zu § 15 a UStG"_s);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Step 1:
    const QString jahr = QString::number(werte.jahr);
    // Indexed by check box number. The empty entries are boxes whose text does not come from here:
    // 9 to 12 get theirs in their own frage() calls, 8 stands beside the free text Edit1, and 5 is
    // hidden; 0 is no box.
    const QString texte[13] = {
        {},
        u"Veräußerung"_s,
        u"Lieferung i.S. des §3 Abs.1b UStG"_s,
        u"Nutzungsänderung, und zwar"_s,
        u"Übergang von steuerpfl. zu steuerfreier Vermietung oder umgekehrt, Änderung des "
        "Verwendungsschlüssels"_s,
        {},
        u"Steuerfreie Vermietung bisher eigengewerblich genutzter Räume oder umgekehrt. Übergang "
        "von einer Vermietung für NATO- oder ähnliche Zwecke zu einer steuerfreien Vermietung"_s,
        u"Wechsel der Besteuerungsform, §15a Abs.7 UStG"_s,
        {},
        {},
        {},
        {},
        {}};
    for (int i = 1; i <= 12; ++i) {
        auto *cb = new QCheckBox(this);
        cb->setObjectName(u"CheckBox"_s + QString::number(i));
        cb->setChecked(werte.checkBox[std::size_t(i)]);
        checkBox[std::size_t(i)] = cb;
    }
    // The hidden box still exists and holds its stored value, so the loops over 1 to 12 need no
    // exception and accept() writes that value back unchanged.
    checkBox[5]->hide();
    Edit1 = new QLineEdit(werte.text, this);
    Edit1->setObjectName(u"Edit1"_s);

    auto *g = new QGridLayout;
    int r = 0;
    // Puts a box and its text into row r and moves r on to the next free row, so the order of the
    // calls is the order on the screen.
    const auto frage = [&](int box, const QString &text) {
        g->addWidget(checkBox[std::size_t(box)], r, 0, Qt::AlignTop);
        g->addWidget(umbrechend(text, this), r++, 1, 1, 5);
    };
    frage(9, u"Sind im Kalenderjahr "_s + jahr + u" Grundstücke, Grundstücksteile, Gebäude "_s +
                 u"oder Gebäudeteile, für die Vorsteuer "_s +
                 u"abgezogen worden ist, erstmals tatsächlich "_s + u"verwendet worden?"_s);
    g->addWidget(umbrechend(u"Haben sich im Jahr "_s + jahr +
                                u" die für den ursprünglichen Vorsteuerabzug "_s +
                                u"maßgebenden Verhältnisse geändert bei"_s,
                            this),
                 r++, 0, 1, 6);
    const QString gruppen[3] = {
        u"Grundstücken, Grundstücksteilen, Gebäuden oder Gebäudeteilen, die innerhalb der letzten "
        "10 Jahre erstmals tatsächlich und nicht nur einmalig zur Ausführung von Umsätzen "
        "verwendet worden sind?"_s,
        u"anderen Wirtschaftsgütern und sonstigen Leistungen, die innerhalb der letzten 5 Jahre "
        "erstmals tatsächlich und nicht nur einmalig zur Ausführung von Umsätzen verwendet "
        "worden sind?"_s,
        u"Wirtschaftsgütern und sonstigen Leistungen, die nur einmalig zur Ausführung von "
        "Umsätzen verwendet worden sind"_s};
    const double betraege[6] = {werte.naI, werte.zuI, werte.naM, werte.zuM, werte.naEM, werte.zuEM};
    // Example: gr = 1, k = 0 gives i = 4, so Edit4 shows betraege[2], which is naM, with currency
    // label 2. The deductible amount takes the grid columns 1 to 3, the one to be repaid columns 4
    // to 6 of the same row, and r moves on only after both.
    for (int gr = 0; gr < 3; ++gr) {
        frage(10 + gr, gruppen[gr]);
        for (int k = 0; k < 2; ++k) {
            const int i = 2 + 2 * gr + k;
            auto *e = new QLineEdit(this);
            e->setObjectName(u"Edit"_s + QString::number(i));
            e->setAlignment(Qt::AlignRight);
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_s), e));
            // Step 2:
            e->setText(routines::zahlkomma(betraege[2 * gr + k] * faktor_));
            // textEdited comes from typing only, not from setText(), so showing a stored amount
            // does not tick its question.
            connect(e, &QLineEdit::textEdited, this, &TD_M7::betragGeaendert);
            edit[std::size_t(i)] = e;
            auto *label = new QLabel(waehrung, this);
            waehrungslabel[std::size_t(2 * gr + k)] = label;
            g->addWidget(
                new QLabel(k == 0 ? u"nachträglich abziehbar:"_s : u"zurückzuzahlen:"_s, this), r,
                1 + 3 * k, Qt::AlignRight);
            g->addWidget(e, r, 2 + 3 * k);
            g->addWidget(label, r, 3 + 3 * k);
        }
        ++r;
    }
    g->addWidget(umbrechend(u"Die Verhältnisse, die ursprünglich für die Beurteilung des "
                            "Vorsteuerabzugs maßgebend waren, haben sich seitdem geändert durch"_s,
                            this),
                 r++, 0, 1, 6);
    // The order on the screen differs from the numbering; the record goes by box number, so
    // rearranging this list does not change what is stored.
    for (const int box : {1, 2, 7, 3, 4, 6})
        frage(box, texte[box]);
    g->addWidget(checkBox[8], r, 0);
    g->addWidget(Edit1, r++, 1, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);

    auto *knoepfe = new QDialogButtonBox(this);
    ButtonOK = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ButtonAbbrechen = knoepfe->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole);
    ButtonOK->setObjectName(u"ButtonOK"_s);
    ButtonOK->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addStretch();
    layout->addWidget(knoepfe);
    resize(640, 560);
    coreui::applyFensterfarbe(*this);
    ButtonOK->setFocus();
}

// An amount in a group ticks the group's question; nothing unticks it.
void TD_M7::betragGeaendert()
{
    // The slot is not told which edit has changed, so it looks at all three groups. A question
    // unticked by hand while its amount is not 0 is therefore ticked again by the next typing in
    // any of the six amounts.
    for (int gr = 0; gr < 3; ++gr) {
        if (p15abetrag(edit[std::size_t(2 + 2 * gr)]->text()) != 0 ||
            p15abetrag(edit[std::size_t(3 + 2 * gr)]->text()) != 0)
            checkBox[std::size_t(10 + gr)]->setChecked(true);
    }
}

// The entries into the record, the amounts back in the stored currency.
void TD_M7::accept()
{
    for (int i = 1; i <= 12; ++i)
        werte_.checkBox[std::size_t(i)] = checkBox[std::size_t(i)]->isChecked();
    werte_.text = Edit1->text();
    // Indexed like edit[], so the slots 0 and 1 stay null and the loop has to start at 2.
    double *betraege[8] = {nullptr,     nullptr,     &werte_.naI,  &werte_.zuI,
                           &werte_.naM, &werte_.zuM, &werte_.naEM, &werte_.zuEM};
    // The constructor replaces a factor of 0 by 1, which keeps this division defined. The text is
    // made from the divided amount, so it is in the stored currency too: 300 typed at factor 2 is
    // kept as 150 in both places.
    for (int i = 2; i <= 7; ++i) {
        *betraege[i] = p15abetrag(edit[std::size_t(i)]->text()) / faktor_;
        werte_.edit[std::size_t(i)] = routines::zahlkomma(*betraege[i]);
    }
    QDialog::accept();
}

} // namespace zelto::vat
