/*
 * Collects the search values for the journal and turns them into a condition when one of the
 * search buttons is pressed. The input fields are kept in one list in the order they are created,
 * and `suchen` reads them back by number, so the order of the rows in the constructor and the
 * numbers there must change together. The currency box supplies the factor that goes along with
 * the amounts.
 */
#include "accounts/ui/journal_search_dialog.h"

#include "accounts/journal_search.h"
#include "accounts/ui/list_window_parts.h"
#include "core/routines/dates.h"
#include "core/ui/period_edits.h"
#include "core/ui/window_colour.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

TD_L2::TD_L2(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TD_L2"_s);
    setWindowTitle(u"Suche im Journal"_s);
    auto *raster = new QGridLayout;
    int zeile = 0;
    // The name follows from the list's size before the field is added: the first is `Edit1`, the
    // fifteenth `Edit15`. An empty mask means no validator, so any text is accepted.
    const auto feld = [this](const QString &maske) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(u"Edit"_s + QString::number(felder_.size() + 1));
        if (!maske.isEmpty())
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(maske), edit));
        felder_.push_back(edit);
        return edit;
    };
    // The left field is created first, so the lower bound has the smaller number of the pair.
    const auto paar = [&](const QString &text, const QString &maske) {
        raster->addWidget(new QLabel(text, this), zeile, 0);
        raster->addWidget(feld(maske), zeile, 1);
        raster->addWidget(new QLabel(u"und"_s, this), zeile, 2);
        raster->addWidget(feld(maske), zeile, 3);
        ++zeile;
    };
    // The mask also matches an empty field, so a bound may be left blank. It admits no sign and no
    // thousands separator.
    const QString zahl = u"[0-9,]*"_s;
    paar(u"Kontonummer zwischen"_s, u"[0-9]*"_s);
    raster->addWidget(new QLabel(u"Kommentar enthält"_s, this), zeile, 0);
    raster->addWidget(feld({}), zeile++, 1, 1, 3);
    paar(u"Nettobetrag zwischen"_s, zahl);
    paar(u"Bruttobetrag zwischen"_s, zahl);
    paar(u"Steuerbetrag zwischen"_s, zahl);
    paar(u"Umsatzsteuersatz zwischen"_s, zahl);
    paar(u"Belegdatum zwischen"_s, u"[0-9.,]*"_s);
    // Indexes 11 and 12 are `Edit12` and `Edit13`, the pair of document dates: two account fields,
    // one comment and eight amount and rate fields come before them.
    coreui::kommaAlsPunkt(felder_[11]);
    coreui::kommaAlsPunkt(felder_[12]);
    paar(u"Beleg zwischen"_s, {});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    raster->addWidget(new QLabel(u"Währung"_s, this), zeile, 0);
    raster->addWidget(ComboBox1, zeile, 1);
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < waehrungen_.size())
            waehrungsfaktor_ = waehrungen_[i].faktor;
    });

    QHBoxLayout *knoepfe = suchknoepfe(*this, [this](bool und) { suchen(und); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addLayout(knoepfe);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TD_L2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // Filling the box does not emit `activated`, so the factor of the preselected currency is
    // taken here. If none is returned, the previous factor stays.
    if (const auto heute = waehrungenFuellen(*ComboBox1, waehrungen_))
        waehrungsfaktor_ = heute->faktor;
}

void TD_L2::suchen(bool und)
{
    // Numbers count from 1 like the field names: `t(12)` reads `felder_[11]`, the earlier document
    // date.
    const auto t = [this](int nummer) { return felder_[size_t(nummer - 1)]->text(); };
    const Journalsuche s{.kontoVon = t(1),
                         .kontoBis = t(2),
                         .kommentar = t(3),
                         .nettoVon = t(4),
                         .nettoBis = t(5),
                         .bruttoVon = t(6),
                         .bruttoBis = t(7),
                         .steuerVon = t(8),
                         .steuerBis = t(9),
                         .satzVon = t(10),
                         .satzBis = t(11),
                         .datumVon = t(12),
                         .datumBis = t(13),
                         .belegVon = t(14),
                         .belegBis = t(15),
                         .waehrungsfaktor = waehrungsfaktor_,
                         .heute = routines::heute()};
    // The condition is stored before `accept` ends the dialog, so it is ready once the caller sees
    // the accepted result.
    bedingung_ = journalsuchbedingung(s, und);
    accept();
}

} // namespace zelto::accounts
