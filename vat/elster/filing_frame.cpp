#include "vat/elster/filing_frame.h"

#include "platform/os/user_names.h"
#include "platform/ui/message_box.h"
#include "vat/elster/eric_entry_points.h"
#include "vat/elster/eric_folders.h"
#include "vat/elster/eric_loader.h"

#include <QDir>
#include <QFile>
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

} // namespace

// Steps:
//   1. the library loaded; missing: a window that needs it is not shown, another is shown
//      without filing;
//   2. the user's log folder; when it cannot be made private, as 1 with the library unloaded;
//   3. initialised, the window shown, shut down, unloaded.
bool filingFrame(Bibliotheksbedarf bedarf, const std::function<void(bool uebermittlung)> &zeigen)
{
    const auto ohneBibliothek = [&] {
        if (bedarf == Bibliotheksbedarf::Noetig)
            return false;
        zeigen(false);
        return true;
    };
    // Step 1.
    if (ericladen(ericBibliotheksordner()) == 1)
        return ohneBibliothek();
    // Step 2.
    const QByteArray protokoll = privaterOrdner(ericProtokollordner());
    if (protokoll.isEmpty()) {
        ericentladen();
        ui::showError(u"Der Protokollordner "_s + ericProtokollordner() +
                      u" konnte nicht angelegt werden."_s);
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

} // namespace zelto::elster
