/*
 * Builds the semicolon-separated lines of the matrix and of the detail list, writes finished lines
 * to disk and keeps the export folder. The line builders touch no file, so both exports can share
 * one writing step. Matrix values change their sign here, whereas detail lines arrive with the
 * sign already turned.
 */
#include "statements/cost_exports.h"

#include "core/datamodule/client_data_module.h"
#include "platform/os/code_page.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::statements {

QString zahlkurz(double zahl)
{
    // "+ 0.0" turns a negative zero into zero: no "-0".
    return QLocale::c().toString(zahl + 0.0, 'g', 15).replace(u'.', u',');
}

QStringList matrixExportzeilen(const Kostenmatrix &matrix, const Kostennamen &namen)
{
    // Called with the totals index as row, this gives the column totals and ends with the grand
    // total, so it serves both kinds of line. Negating an empty cell gives -0.0, which zahlkurz
    // prints as "0".
    const auto werte = [&](int ka) {
        QStringList felder;
        for (int ks : matrix.usedks())
            felder << zahlkurz(-matrix.wert(ka, ks));
        felder << zahlkurz(-matrix.wert(ka, Kostenmatrix::gesamt));
        return felder;
    };
    QStringList zeilen;
    QStringList kopf{u"KAs"_s};
    // Titles and values walk the same used list, which keeps each name above its column; summieren
    // must have filled that list before.
    for (int ks : matrix.usedks())
        kopf << namen.stellenLang.value(ks);
    kopf << u"Gesamt"_s;
    zeilen << kopf.join(u';');
    for (int ka : matrix.usedka())
        zeilen << (QStringList{namen.arten.value(ka)} + werte(ka)).join(u';');
    zeilen << (QStringList{u"Gesamt"_s} + werte(Kostenmatrix::gesamt)).join(u';');
    return zeilen;
}

namespace {

// A text holding the separator, a quote or a line break is quoted (quotes doubled), so that a
// ";" in a comment never adds a column; any other text stands bare as before.
QString exportfeld(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    // The copy is needed because replace changes the string it is called on.
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

} // namespace

QStringList nachweisExportzeilen(const std::vector<Nachweiszeile> &liste)
{
    QStringList zeilen{nachweisSpalten().join(u';')};
    for (const Nachweiszeile &z : liste) {
        QStringList felder;
        for (const QString &zelle : nachweisZellen(z))
            felder << exportfeld(zelle);
        zeilen << felder.join(u';');
    }
    return zeilen;
}

std::optional<QString> kaksDateiSchreiben(const QString &pfad, const QStringList &zeilen)
{
    const QString fehler = u"Die Datei \""_s + QDir::toNativeSeparators(pfad) +
                           u"\" konnte nicht geschrieben werden. Prüfen Sie bitte den Ordner,"
                           u" die Schreibrechte und den freien Platz."_s;
    if (pfad.isEmpty() || QFileInfo(pfad).isDir())
        return fehler;
    // The target is replaced only by commit, so a return before it leaves an existing file
    // untouched.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return fehler;
    QString text;
    for (const QString &zeile : zeilen)
        text += zeile + u"\r\n"_s;
    const QByteArray bytes = os::toWindows1252(text);
    // A short count is treated like an error, since a partly written file must not be committed.
    if (datei.write(bytes) != bytes.size()) {
        datei.cancelWriting();
        return fehler;
    }
    if (!datei.commit())
        return fehler;
    return std::nullopt;
}

QString kaksOrdner(datamodule::TD_C1 &c1)
{
    const QString gespeichert = c1.getkaksdir();
    const QFileInfo ordner(gespeichert);
    // A relative path is refused because it would depend on the current directory of the process.
    if (!gespeichert.isEmpty() && ordner.isAbsolute() && ordner.isDir())
        return ordner.absoluteFilePath();
    return QDir::homePath();
}

void kaksOrdnerMerken(datamodule::TD_C1 &c1, const QString &datei)
{
    c1.storekaksdir(QFileInfo(datei).absolutePath());
}

} // namespace zelto::statements
