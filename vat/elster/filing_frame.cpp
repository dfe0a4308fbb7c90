#include "vat/elster/filing_frame.h"

#include "platform/os/user_names.h"
#include "platform/ui/message_box.h"
#include "vat/elster/eric_entry_points.h"
#include "vat/elster/eric_folders.h"
#include "vat/elster/eric_loader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

QString ericProtokollordner()
{
    return elsterordner + u"Protokoll/"_s + os::userName() + u'/';
}

namespace {

// The log folder, created for the user alone; empty when it cannot be made private.
QByteArray privaterOrdner(const QString &ordner)
{
    if (!QDir().mkpath(ordner))
        return {};
    const QFile::Permissions nurIch = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    if (!QFile::setPermissions(ordner, nurIch))
        return {};
    return QFile::encodeName(ordner);
}

// Why the library of a folder could not be loaded, by folder, for the rest of the run. A window
// that shows the fault as a line tries the load once per program start: the attempt unpacks and
// binds anew each time, and its outcome does not change while the program runs; a library
// installed meanwhile is found at the next start.
QHash<QString, QString> &ladefehlerDiesesLaufs()
{
    static QHash<QString, QString> fehler;
    return fehler;
}

// The frame itself; faults go to `grund` when it is given, else to the user as messages.
bool rahmen(Bibliotheksbedarf bedarf, const std::function<void(bool uebermittlung)> &zeigen,
            QString *grund);

} // namespace

bool filingFrame(Bibliotheksbedarf bedarf, const std::function<void(bool uebermittlung)> &zeigen)
{
    return rahmen(bedarf, zeigen, nullptr);
}

bool filingFrame(Bibliotheksbedarf bedarf, const std::function<void(bool uebermittlung)> &zeigen,
                 QString &grund)
{
    grund.clear();
    return rahmen(bedarf, zeigen, &grund);
}

namespace {

// Steps:
//   1. the library loaded; missing: a window that needs it is not shown, another is shown
//      without filing; for a window with a line, a folder that failed earlier in the run is not
//      tried again;
//   2. the user's log folder; when it cannot be made private, as 1 with the library unloaded;
//   3. initialised, the window shown, shut down, unloaded.
bool rahmen(Bibliotheksbedarf bedarf, const std::function<void(bool uebermittlung)> &zeigen,
            QString *grund)
{
    const auto ohneBibliothek = [&] {
        if (bedarf == Bibliotheksbedarf::Noetig)
            return false;
        zeigen(false);
        return true;
    };
    // Step 1.
    const QString ordner = QDir(ericBibliotheksordner()).absolutePath();
    if (grund) {
        if (const auto frueher = ladefehlerDiesesLaufs().constFind(ordner);
            frueher != ladefehlerDiesesLaufs().cend()) {
            *grund = *frueher;
            return ohneBibliothek();
        }
    }
    if (ericladen(ericBibliotheksordner(), grund) == 1) {
        if (grund)
            ladefehlerDiesesLaufs().insert(ordner, *grund);
        return ohneBibliothek();
    }
    // Step 2.
    const QByteArray protokoll = privaterOrdner(ericProtokollordner());
    if (protokoll.isEmpty()) {
        ericentladen();
        const QString text =
            u"Der Protokollordner "_s + ericProtokollordner() + u" konnte nicht angelegt werden."_s;
        if (grund)
            *grund = text;
        else
            ui::showError(text);
        return ohneBibliothek();
    }
    // Step 3.
    const auto entladen = qScopeGuard([] { ericentladen(); });
    const QByteArray plugins = QFile::encodeName(ericBibliotheksordner());
    EricInitialisiere(plugins.constData(), protokoll.constData());
    const auto beenden = qScopeGuard([] { EricBeende(); });
    zeigen(true);
    return true;
}

} // namespace

} // namespace zelto::elster
