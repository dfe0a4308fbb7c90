/*
 * Reads the typed amounts of the two supplements and puts their records into the starting state
 * for a year. Both readers turn unreadable text into 0, so callers have no error to handle.
 */
#include "vat/supplement_records.h"

#include "core/routines/amounts.h"
#include "vat/forms/form_figures.h"

#include <QLocale>

#include <cmath>

namespace zelto::vat {

using namespace Qt::Literals::StringLiterals;

float ganzzahlwert(const QString &text)
{
    // Cuts towards zero: -30.5 becomes -30, where rounding down would give -31.
    return float(std::trunc(routines::zahlaustext(text).value_or(0)));
}

double p15abetrag(const QString &text)
{
    QString t = text.trimmed();
    // The points must go before the comma becomes one, or the decimal point would be removed too:
    // "1.234,56" turns into "1234,56", then "1234.56".
    if (t.contains(u','))
        t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    return ok ? wert : 0;
}

void p15azuruecksetzen(Paragraph15aWerte &werte, int jahr)
{
    werte = Paragraph15aWerte{};
    werte.jahr = jahr;
    for (int i = 2; i <= 7; ++i)
        werte.edit[std::size_t(i)] = u"0,00"_s;
}

void anlageURvorbelegen(AnlageURWerte &werte, int jahr, const vatforms::FormFigures &figures)
{
    using vatforms::alleSaetze;
    using vatforms::schluessel;
    werte.jahr = jahr;
    // The record is not replaced as a whole here; the lists below together cover edits 1 to 10.
    for (const int i : {1, 6, 7, 9})
        werte.edit[std::size_t(i)].clear();
    werte.edit[5] = routines::zahlkomma(figures.getbm(schluessel({10}), alleSaetze()));
    werte.edit[2] = routines::zahlkomma(figures.getbm(schluessel({14}), alleSaetze()));
    werte.edit[8] = routines::zahlkomma(figures.getbm(schluessel({68}), alleSaetze()));
    for (const int i : {10, 4, 3})
        werte.edit[std::size_t(i)] = u"0"_s;
    werte.e10 = 0;
    werte.e4 = 0;
    werte.e3 = 0;
}

} // namespace zelto::vat
