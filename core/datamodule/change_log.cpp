// The change log of a journal row (see change_log.h).

#include "core/datamodule/change_log.h"

#include "core/routines/amounts.h"
#include "core/routines/dates.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// Built once, at the first call, and shared by writing and reading, so both use the same number
// form.
const QLocale &deutsch()
{
    static const QLocale locale = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        // Without this 1234.5 would be written as 1.234,5 instead of 1234,5.
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

// The shortest text of `zahl` with up to 15 significant digits.
QString zahltext(double zahl)
{
    // Fifteen digits hide the rounding tail of a double: 0.1 + 0.2 is written as 0,3.
    return deutsch().toString(zahl, 'g', 15);
}

// Returning none, also for an empty text, lets the caller tell a missing number from a real 0.
std::optional<double> zahl(const QString &text)
{
    bool ok = false;
    const double wert = deutsch().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

// The start of the rightmost "[O" or "[S" in `s`, -1 without one.
qsizetype letzteMarke(const QString &s)
{
    // A missing marker gives -1, so the larger value is the later marker, or -1 when both are
    // missing.
    return std::max(s.lastIndexOf(u"[O"_s), s.lastIndexOf(u"[S"_s));
}

// Field `n` (from 1) of the record that starts at `marke`.
QString feldAb(const QString &s, qsizetype marke, int n)
{
    // The search starts at the marker, because an earlier "]" belongs to an earlier record.
    const qsizetype klammer = s.indexOf(u']', marke);
    if (klammer < 0)
        return {};
    // "a;b;" splits into "a", "b" and an empty piece, which makes two fields. `n` must be at least
    // 1 here; `protokollfeld` deals with 0 and negative numbers before it calls.
    const QStringList teile = s.mid(klammer + 1).split(u';');
    // The last piece is what follows the last ";": it ends no field.
    if (n > teile.size() - 1)
        return {};
    return teile.at(n - 1);
}

QString ohneFuehrendeLeerzeichen(const QString &text)
{
    // Only blanks at the start go: "    17" becomes "17", while trailing blanks stay.
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

// The last "[O" record of `s`, up to the next marker.
std::optional<QString> letzterAltsatz(const QString &s)
{
    const qsizetype marke = s.lastIndexOf(u"[O"_s);
    if (marke < 0)
        return std::nullopt;
    qsizetype ende = s.indexOf(u"[O"_s, marke + 2);
    const qsizetype naechstesS = s.indexOf(u"[S"_s, marke + 2);
    if (ende < 0 || (naechstesS >= 0 && naechstesS < ende))
        ende = naechstesS;
    // In a logged pair the cut falls just before the "[S" line, so the reversal's fields never mix
    // with those of the old row. Without a later marker the record runs to the end.
    return ende < 0 ? s.mid(marke) : s.mid(marke, ende - marke);
}

// Must equal the length of the list in `protokolltext`; `protokollaltfeld` refuses a record with
// any other number of fields.
constexpr int protokollfelder = 18;

} // namespace

QString protokolltext(const TJournalsatz &js)
{
    const auto datum = [](double d) { return routines::datumttmmjjjj(int(d)); };
    // The order is the stored format. Readers go by position: `protokollbetraege` takes net from
    // field 6, gross from 7 and tax from 14.
    const QStringList felder = {datum(js.belegdatum),
                                datum(js.buchungsdatum),
                                ohneFuehrendeLeerzeichen(js.beleg),
                                QString::number(js.soll),
                                QString::number(js.haben),
                                zahltext(js.netto),
                                zahltext(js.brutto),
                                routines::betragtext(js.ustsatz),
                                QString::number(js.ustart),
                                js.erfolgsrechnung,
                                js.Kommentar,
                                QString::number(js.ustsoll),
                                QString::number(js.usthaben),
                                zahltext(js.steuerbetrag),
                                QString::number(js.art),
                                QString::number(js.sollvkto),
                                QString::number(js.habenvkto),
                                QString::number(js.bmimhaben)};
    QString text;
    for (const QString &feld : felder)
        text += feld + u';';
    return text;
}

QString protokolleintrag(const TJournalsatz &alt, const TJournalsatz &umkehrung, int datum)
{
    const QString tag = routines::datumttmmjjjj(datum);
    // The reversal comes second, so `protokollfeld` on a whole log reads the reversal, while
    // `protokollbetraege` looks back to the row before it.
    return u"[O"_s + tag + u']' + protokolltext(alt) + u'\n' + u"[S"_s + tag + u']' +
           protokolltext(umkehrung) + u'\n';
}

QString protokollfeld(const QString &s, int n)
{
    const qsizetype marke = letzteMarke(s);
    if (marke < 0 || n < 0)
        return {};
    if (n == 0) {
        const qsizetype klammer = s.indexOf(u']');
        return klammer < 0 ? QString() : s.left(klammer + 1);
    }
    return feldAb(s, marke, n);
}

void protokollbetraege(const QString &s, double &netto, double &brutto, double &steuer)
{
    // Zeroed first, so that each early return leaves three zeros and no old values of the caller.
    netto = brutto = steuer = 0;
    const std::optional<QString> gefunden = letzterAltsatz(s);
    if (!gefunden)
        return;
    const QString &satz = *gefunden;
    const std::optional<double> n = zahl(feldAb(satz, 0, 6));
    const std::optional<double> b = zahl(feldAb(satz, 0, 7));
    const std::optional<double> st = zahl(feldAb(satz, 0, 14));
    // All three are parsed before one is assigned, so a bad amount cannot leave a mixed result.
    if (!n || !b || !st)
        return;
    netto = *n;
    brutto = *b;
    steuer = *st;
}

std::optional<QString> protokollaltfeld(const QString &s, int n)
{
    const std::optional<QString> satz = letzterAltsatz(s);
    if (!satz || n < 1 || n > protokollfelder)
        return std::nullopt;
    const qsizetype klammer = satz->indexOf(u']');
    if (klammer < 0)
        return std::nullopt;
    // 18 fields, each ended by ";", then the line feed.
    const QStringList teile = satz->mid(klammer + 1).split(u';');
    // 18 ended fields split into 19 pieces, the last holding only the line feed. A ";" inside the
    // comment makes 20, and none is returned instead of a shifted field.
    if (teile.size() != protokollfelder + 1 || !teile.last().trimmed().isEmpty())
        return std::nullopt;
    return teile.at(n - 1);
}

} // namespace zelto::datamodule
