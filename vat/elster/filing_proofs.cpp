/*
 * Stores filing proofs in the client's table and turns a stored proof back into a file the desktop
 * can open. A proof goes in through nachweisAnhaengen; on the way out nachweisOeffnen first asks
 * nachweisdatei for a path, and an empty path ends the call before anything is written. Refusals
 * and write errors reach the caller as text in `fehler`.
 */
#include "vat/elster/filing_proofs.h"

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/os/program_folder.h"
#include "vat/elster/desktop_opener.h"

#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

void nachweisAnhaengen(datamodule::TD_C1 &c1, int art, const QString &name, int belegart,
                       const QByteArray &beleg)
{
    db::Table &t = c1.FATexte;
    // A table that is already open is used as it is, and it stays open after the post.
    if (!t.active())
        t.open();
    t.append();
    t.fieldByName(u"Art"_s).setAsInteger(art);
    t.fieldByName(u"Datum"_s).setAsDate(routines::heute());
    t.fieldByName(u"Name"_s).setAsString(name);
    t.fieldByName(u"BelegArt"_s).setAsInteger(belegart);
    t.fieldByName(u"Beleg"_s).setAsBlob(beleg);
    t.post();
}

QString nachweisfilter(bool bilanz, bool umsatzsteuer)
{
    QString filter = u"Art in ("_s;
    if (bilanz)
        filter += u"1,"_s;
    if (umsatzsteuer)
        filter += u"3,"_s;
    if (!filter.endsWith(u','))
        return {};
    // Each kind leaves a trailing comma, so "Art in (1,3," becomes "Art in (1,3)" by overwriting
    // the last character.
    filter.back() = u')';
    return filter;
}

QString nachweisdatei(const QString &name, QString &fehler)
{
    // Both separators count as folder parts: a name written on another system keeps its "\".
    const QString datei = QString(name).replace(u'\\', u'/').section(u'/', -1).trimmed();
    const QString endung = QFileInfo(datei).suffix().toLower();
    // The suffix is what follows the last dot, so "bericht.txt.exe" counts as "exe". The leading
    // dot is tested separately because ".txt" has an accepted suffix but no base name.
    if (datei.isEmpty() || datei.startsWith(u'.') || (endung != u"txt"_s && endung != u"pdf"_s)) {
        fehler = u"Der Nachweis \"%1\" wird nicht geöffnet: nur Nachweise mit der Endung "
                 u"\".txt\" oder \".pdf\" werden in den Programmordner geschrieben."_s.arg(name);
        return {};
    }
    // The program's own text files in its folder are never replaced by a proof.
    for (const QString &eigene : {datamodule::bankCodeFileName(), u"BLZ.txt"_s}) {
        if (datei.compare(eigene, Qt::CaseInsensitive) == 0) {
            fehler = u"Der Nachweis \"%1\" wird nicht geöffnet: die Datei \"%2\" im "
                     u"Programmordner gehört zum Programm."_s.arg(name, datei);
            return {};
        }
    }
    return os::programFolder() + u'/' + datei;
}

bool nachweisOeffnen(const QString &name, const QByteArray &beleg, QString &fehler)
{
    const QString datei = nachweisdatei(name, fehler);
    if (datei.isEmpty())
        return false;
    QSaveFile out(datei);
    // Until the commit succeeds, an existing file of that name keeps its content; a short write
    // counts as a failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(beleg) != beleg.size() || !out.commit()) {
        fehler =
            u"Die Datei \"%1\" kann nicht geschrieben werden: %2"_s.arg(datei, out.errorString());
        return false;
    }
    return desktopOeffner().oeffnen(datei, fehler);
}

} // namespace zelto::elster
