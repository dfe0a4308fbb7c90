#include "vat/elster/eric_loader.h"

#include "core/routines/files.h"
#include "platform/ui/message_box.h"
#include "platform/zip/archive_extract.h"
#include "vat/elster/eric_binding.h"
#include "vat/elster/eric_entry_points.h"
#include "vat/elster/eric_folders.h"

#include <QDir>
#include <QFileInfo>

namespace zelto::elster {

using namespace Qt::Literals::StringLiterals;

namespace {

// Shown when the archive is missing or cannot be unpacked (damaged, or an entry that would land
// outside the library folder).
QString archiveMessage()
{
    return u"Die Datei \""_s + ericzipname +
           u".zip\" wurde nicht gefunden oder ist beschädigt. "_s +
           u"Laden Sie diese Datei durch Eingabe von \""_s + ericDownloadAdresse() +
           u"\" in das Adressfeld Ihres Internetbrowsers herunter und kopieren sie in das "_s +
           u"Verzeichnis \""_s + ericzipordner + u"\"."_s;
}

// The same fault for a window that shows it as a line of its own: what a Linux machine lacks and
// where it belongs.
QString linuxMissingText(const QString &ordner)
{
    return u"die ERiC-Bibliothek für Linux (64 Bit, aus dem Entwicklerbereich von ELSTER) ist "
           u"nicht installiert. Installieren Sie die Datei \""_s +
           QStringView(ericBibliotheksdatei) + u"\" mit ihren Plug-ins im Ordner \""_s + ordner +
           u"\"."_s;
}

} // namespace

// Steps:
// 1. Make the library folder the current folder (a failure is ignored).
// 2. Load the library file when it exists.
// 3. Not loaded: unpack the archive into the (created) folder and load again; a missing or
//    unreadable archive ends here with its message and 1.
// 4. Still not loaded: "Konnte EricAPI nicht laden" and 1.
// 5. Bind every entry point in table order; each missing one is reported and sets the result.
std::uint8_t ericladen(const QString &ordner)
{
    return ericladen(ordner, nullptr);
}

std::uint8_t ericladen(const QString &ordner, QString *grund)
{
    // Told as a box, or kept for the caller's line (several faults one after the other).
    const auto melden = [grund](const QString &text) {
        if (!grund) {
            ui::showInformation(text);
            return;
        }
        if (!grund->isEmpty())
            *grund += u"; "_s;
        *grund += text;
    };
    EricBinding &binding = ericBinding();
    const QString libraryFile = ordner + u'/' + QStringView(ericBibliotheksdatei);

    // Step 1:
    QDir::setCurrent(ordner);

    // Step 2: loading releases a library left loaded by an earlier cycle.
    bool loaded = QFileInfo::exists(libraryFile) && binding.loadLibrary(libraryFile);

    // Step 3:
    if (!loaded) {
        binding.release();
        const QString archive = ericzipordner + ericzipname + u".zip"_s;
        if (!QFileInfo::exists(archive)) {
            melden(grund ? linuxMissingText(ordner) : archiveMessage());
            return 1;
        }
        routines::verzeichnisanlegen(ordner);
        if (!zip::extractAll(archive, ordner).ok()) {
            melden(grund ? linuxMissingText(ordner) : archiveMessage());
            return 1;
        }
        loaded = binding.loadLibrary(libraryFile);
    }

    // Step 4:
    if (!loaded) {
        melden(grund ? u"die ERiC-Bibliothek \""_s + libraryFile +
                           u"\" lässt sich nicht laden (falsche Version oder Plug-ins fehlen)."_s
                     : u"Konnte EricAPI nicht laden"_s);
        return 1;
    }

    // Step 5: binding never stops early; the last missing name decides the result.
    std::uint8_t result = 0;
    for (const EricEntryPointInfo &info : ericEntryPoints()) {
        if (!binding.bind(info.entryPoint)) {
            melden(u"Konnte "_s + QString::fromLatin1(info.name) + u" nicht finden"_s);
            result = info.missingCode;
        }
    }
    return result;
}

int ericentladen()
{
    if (isBound(EricEntryPoint::EricEntladePlugins))
        EricEntladePlugins();
    ericBinding().release();
    return 0;
}

} // namespace zelto::elster
