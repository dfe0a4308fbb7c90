/*
 * Prepares the export folder and runs the audit export into it. The two are separate calls:
 * pruefcdSchreiben writes into the folder as it finds it and does not empty it first. The writers
 * share one Pruefkontext, and the file names they leave in it decide which tables the description
 * lists, so the description has to come last.
 */
#include "exchange/gdpdu/audit_export.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/files.h"
#include "exchange/gdpdu/asset_files.h"
#include "exchange/gdpdu/audit_context.h"
#include "exchange/gdpdu/gdpdu_format.h"
#include "exchange/gdpdu/index_file.h"
#include "exchange/gdpdu/ledger_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {

QString pruefcdOrdner(const QString &arbeitsordner)
{
    return routines::ohnebackslash(arbeitsordner) + u"/pruefcd"_s;
}

void ordnerVorbereiten(const QString &ordner)
{
    const QFileInfo info(ordner);
    // Must happen before mkpath: a link to a folder passes for an existing folder, so mkpath would
    // succeed and the emptying would then run in the linked folder.
    if (info.isSymLink())
        QFile::remove(ordner);
    if (!QDir().mkpath(ordner) || !QFileInfo(ordner).isDir())
        throw Dateifehler(u"Das Verzeichnis "_s + ordner +
                          u" für die Prüf-CD konnte nicht angelegt werden."_s);
    verzeichnisleeren(ordner);
}

void verzeichnisleeren(const QString &ordner)
{
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &datei : dateien) {
        // QDir::Files also lists links to files, so they have to be skipped here. Hidden files are
        // not in the list because the filter does not ask for them.
        if (!datei.isSymLink())
            QFile::remove(datei.filePath());
    }
}

// Steps:
//   1. the document type definition beside the files;
//   2. the groups in their order (the asset groups only when their box is ticked);
//   3. the description of the files written, in the order of the standard's table list.
QStringList pruefcdSchreiben(datamodule::TD_C1 &c1, const Pruefumfang &umfang,
                             const Pruefperiode &periode, const QString &ordner,
                             const std::function<void(Gruppe)> &vorGruppe)
{
    // Step 1.
    QString fehler;
    if (!routines::dateikopieren(c1.getaliaspath() + u"/reserve/"_s + dtdName,
                                 ordner + u'/' + dtdName, &fehler))
        throw Dateifehler(fehler);

    // Step 2.
    Pruefkontext k{c1, umfang, periode, ordner, c1.wf(periode.beginn()), {}};
    vorGruppe(Gruppe::Abschlusspositionen);
    abschlussposschreiben(k);
    vorGruppe(Gruppe::Umsatzsteuerschluessel);
    ustcasesschreiben(k);
    if (umfang.firmenstamm) {
        vorGruppe(Gruppe::Firmenstamm);
        firmaschreiben(k);
    }
    vorGruppe(Gruppe::Journal);
    bool journal = false;
    // The call stands to the left of ||, so it runs for each year; the other way round, the first
    // call to return true would keep the later years from being written. The account lists follow
    // once, after the last year.
    for (int jahr : periode.jahre())
        journal = journalschreiben(k, jahr) || journal;
    if (journal)
        kontenlistenschreiben(k);
    vorGruppe(Gruppe::Kontenverzeichnis);
    kontenschreiben(k);
    if (umfang.summenSalden) {
        vorGruppe(Gruppe::SummenSalden);
        for (int jahr : periode.jahre())
            susaschreiben(k, jahr);
    }
    const struct {
        bool an;
        Gruppe gruppe;
        bool (*schreiber)(Pruefkontext &);
    } anlagen[] = {
        {umfang.anlagenverzeichnis, Gruppe::Anlagenverzeichnis, anlagenverzeichnisschreiben},
        {umfang.anlagenspiegel, Gruppe::Anlagenspiegel, anlagenspiegelschreiben},
        {umfang.bewegungsplaene, Gruppe::Bewegungsplaene, bewegungenschreiben},
        {umfang.korrekturen, Gruppe::Korrekturen, korrekturenschreiben}};
    for (const auto &a : anlagen) {
        if (!a.an)
            continue;
        vorGruppe(a.gruppe);
        a.schreiber(k);
    }

    // Step 3.
    QList<Tabelle> beschrieben;
    // Walking alleTabellen instead of geschrieben gives the standard's order rather than the
    // writing order, and a table whose file was not written drops out.
    for (const Tabelle &t : alleTabellen(umfang, periode)) {
        if (k.geschrieben.contains(t.url))
            beschrieben << t;
    }
    indexschreiben(ordner, {c1.getname1(), c1.getort()}, beschrieben);
    k.geschrieben << u"index.xml"_s;
    return QStringList{dtdName} + k.geschrieben;
}

} // namespace zelto::exchange::gdpdu
