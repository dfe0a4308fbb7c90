/*
 * Turns values into the text forms of the data files and writes those files. Datei collects lines
 * in memory, encodes them in blocks and hands them to a QSaveFile, so schliessen has to be called:
 * without its commit the target file is not replaced.
 */
#include "exchange/gdpdu/gdpdu_format.h"

#include "core/routines/dates.h"
#include "platform/os/code_page.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {

namespace {

// Whole hundredths as "integer,two digits".
QString hundertstel(double wert)
{
    // nearbyint follows the current rounding mode, by default half to even: 12.5 gives 12 and 37.5
    // gives 38.
    const qint64 cent = qint64(std::nearbyint(std::fabs(wert)));
    return QString::number(cent / 100) + u',' + u"%1"_s.arg(cent % 100, 2, 10, QLatin1Char('0'));
}

QString schreibfehler(const QString &name)
{
    return u"Die Datei "_s + name +
           u" der Prüf-CD konnte nicht geschrieben werden. Prüfen Sie den freien Platz und die"
           u" Zugriffsrechte des Arbeitsverzeichnisses."_s;
}

} // namespace

QString gdpdubetrag(double betrag, double faktor)
{
    const QString text = hundertstel(betrag * 100 * faktor);
    // The sign depends on the stored amount alone, not on the factor or the rounded result.
    return betrag < -0.001 ? u'-' + text : text;
}

QString gdpduprozent(double satz)
{
    return hundertstel(satz * 10000);
}

QString gdpduganzbetrag(int zahl)
{
    return hundertstel(double(zahl) * 100);
}

QString gdpdudatum(int datum)
{
    return datum == 0 ? u"18991230"_s : routines::datumjjjjmmtt(datum);
}

QString gdpdutext(const QString &text)
{
    QString wert = text;
    // The pair goes first; otherwise CR LF would become two blanks.
    wert.replace(u"\r\n"_s, u" "_s);
    wert.replace(u'\r', u' ');
    wert.replace(u'\n', u' ');
    wert.replace(u"\""_s, u"\"\""_s);
    return u'"' + wert + u'"';
}

Datei::Datei(const QString &ordner, const QString &name) : name_(name), datei_(ordner + u'/' + name)
{
    if (!datei_.open(QIODevice::WriteOnly))
        throw Dateifehler(schreibfehler(name_));
}

void Datei::zeile(const QString &text)
{
    puffer_ += text;
    puffer_ += u"\r\n"_s;
    // Flushes once more than 65536 characters are waiting.
    if (puffer_.size() > 1 << 16)
        leeren();
}

void Datei::schliessen()
{
    leeren();
    if (!datei_.commit())
        throw Dateifehler(schreibfehler(name_));
}

void Datei::leeren()
{
    if (puffer_.isEmpty())
        return;
    const QByteArray bytes = os::toWindows1252(puffer_);
    puffer_.clear();
    if (datei_.write(bytes) != bytes.size()) {
        // Makes a later commit fail, so a partly written file cannot replace the target.
        datei_.cancelWriting();
        throw Dateifehler(schreibfehler(name_));
    }
}

} // namespace zelto::exchange::gdpdu
