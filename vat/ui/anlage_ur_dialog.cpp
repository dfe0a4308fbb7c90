/*
 * Shows a copy of the record's texts in ten line edits and writes them back when the dialog is
 * accepted. The constructor fills the edits and lays them out in the order of the form, which is
 * not the order of their numbers. An amount is cut to whole units when its field is left and again
 * on OK, so the text and the number stored with it agree. Until accept runs, the record is not
 * changed; rejecting therefore needs no undo.
 */
#include "vat/ui/anlage_ur_dialog.h"

#include "core/ui/window_colour.h"
#include "vat/supplement_records.h"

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

// The amounts typed by the user. The constructor gives these fields their validator, and accept
// cuts the same ones again.
constexpr int betragsfelder[] = {10, 4, 3};

QLabel *ueberschrift(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The record is held by reference and must outlive the dialog.
TD_M5::TD_M5(vatforms::AnlageURWerte &werte, QWidget *parent) : QDialog(parent), werte_(werte)
{
    setObjectName(u"TD_M5"_s);
    setWindowTitle(u"Ergänzungen zur Anlage UR"_s);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Index 0 stays null, so an index equals the number in the object name and in the record.
    for (int i = 1; i <= 10; ++i) {
        edit[std::size_t(i)] = new QLineEdit(werte.edit[std::size_t(i)], this);
        edit[std::size_t(i)]->setObjectName(u"Edit"_s + QString::number(i));
    }
    // These bases come from the books and cannot be typed over; accept still writes their texts
    // back unchanged.
    for (const int i : {5, 2, 8}) {
        edit[std::size_t(i)]->setReadOnly(true);
        edit[std::size_t(i)]->setAlignment(Qt::AlignRight);
    }
    for (const int i : betragsfelder) {
        QLineEdit *e = edit[std::size_t(i)];
        e->setAlignment(Qt::AlignRight);
        // The pattern limits the characters, not the form: "1,2,3" can be typed too. An empty
        // field also matches, so leaving it still emits editingFinished and turns it into 0.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9.,]*"_s), e));
        // The index is captured by value because the loop variable is gone when the signal
        // arrives.
        connect(e, &QLineEdit::editingFinished, this, [this, i] { betragFertig(i); });
    }

    auto *g = new QGridLayout;
    // Puts a paragraph edit between its two labels. Adding the edit to the box's layout makes the
    // box its parent, and the box then fills the left cell of a grid row.
    const auto paragraph = [this](const QString &vor, int i, const QString &nach) {
        auto *box = new QWidget(this);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(vor, box));
        edit[std::size_t(i)]->setMaximumWidth(120);
        h->addWidget(edit[std::size_t(i)]);
        h->addWidget(new QLabel(nach, box));
        h->addStretch();
        return box;
    };
    // The next free grid row. A pair shares one row: the left cell uses r as it is, and the right
    // cell moves it on with r++.
    int r = 0;
    g->addWidget(ueberschrift(u"E. Steuerfreie Lieferungen, sonstige Leistungen und unentgeltliche "
                              "Wertabgaben\nSteuerfreie Umsätze mit Vorsteuerabzug."_s,
                              this),
                 r++, 0, 1, 2);
    g->addWidget(new QLabel(u"b) weitere steuerfreie Umsätze mit Vorsteuerabzug"_s, this), r++, 0);
    g->addWidget(paragraph(u"Umsätze nach § "_s, 1, u"UStG"_s), r, 0);
    g->addWidget(edit[5], r++, 1);
    g->addWidget(ueberschrift(u"E. Steuerfreie Lieferungen, sonstige Leistungen und unentgeltliche "
                              "Wertabgaben\nSteuerfreie Umsätze ohne Vorsteuerabzug."_s,
                              this),
                 r++, 0, 1, 2);
    g->addWidget(new QLabel(u"a) nicht zum Gesamtumsatz gehörend"_s, this), r++, 0);
    g->addWidget(paragraph(u"nach § 4 Nr."_s, 6, u"UStG"_s), r, 0);
    g->addWidget(edit[2], r++, 1);
    g->addWidget(new QLabel(u"b) zum Gesamtumsatz gehörend"_s, this), r++, 0);
    g->addWidget(paragraph(u"nach § 4 Nr."_s, 7, u"UStG"_s), r, 0);
    g->addWidget(edit[8], r++, 1);
    g->addWidget(paragraph(u"nach §"_s, 9, u"UStG"_s), r, 0);
    g->addWidget(edit[10], r++, 1);
    g->addWidget(ueberschrift(u"F. Ergänzende Angaben zu Umsätzen\nBeförderungs- und "
                              "Versendungslieferungen in das übrige Gemeinschaftsgebiet"_s,
                              this),
                 r++, 0, 1, 2);
    g->addWidget(new QLabel(u"b) in anderen EU-Mitgliedstaaten zu versteuern"_s, this), r, 0);
    g->addWidget(edit[4], r++, 1);
    g->addWidget(ueberschrift(u"F. Ergänzende Angaben zu Umsätzen\nNicht steuerbare sonstige "
                              "Leistungen"_s,
                              this),
                 r++, 0, 1, 2);
    g->addWidget(new QLabel(u"gem. § 18b Satz 1 Nr.2 UStG"_s, this), r, 0);
    g->addWidget(edit[3], r++, 1);
    // Spare width goes to the descriptions, not to the amounts.
    g->setColumnStretch(0, 1);

    auto *knoepfe = new QDialogButtonBox(this);
    ButtonOK = knoepfe->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ButtonAbbrechen = knoepfe->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole);
    ButtonOK->setObjectName(u"ButtonOK"_s);
    // The signal reaches the accept override below, since that method is virtual.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addStretch();
    layout->addWidget(knoepfe);
    resize(640, 460);
    coreui::applyFensterfarbe(*this);
    edit[1]->setFocus();
}

void TD_M5::betragFertig(int index)
{
    QLineEdit *e = edit[std::size_t(index)];
    // The integer keeps the text free of exponents: as a floating-point number 1500000 would be
    // shown as "1.5e+06". The field now holds plain digits, which the next reading leaves as they
    // are.
    e->setText(QString::number(qint64(ganzzahlwert(e->text()))));
}

// The amounts as whole units, the edits as shown.
void TD_M5::accept()
{
    // Cuts the amounts here as well, so the result does not depend on whether the last field has
    // lost the focus.
    for (const int i : betragsfelder)
        betragFertig(i);
    for (int i = 1; i <= 10; ++i)
        werte_.edit[std::size_t(i)] = edit[std::size_t(i)]->text();
    // Taken from the same edits as the texts above, so both forms of an amount match.
    werte_.e10 = ganzzahlwert(edit[10]->text());
    werte_.e4 = ganzzahlwert(edit[4]->text());
    werte_.e3 = ganzzahlwert(edit[3]->text());
    // Comes last, so the record is complete before the dialog closes and its caller goes on.
    QDialog::accept();
}

} // namespace zelto::vat
