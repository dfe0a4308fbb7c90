/*
 * Joins the folder and address texts without adding separators, so `elsterordner` must already end
 * with "/"; while it is still empty, the library folder is just the relative "ERiC".
 */
#include "vat/elster/eric_folders.h"

#include "platform/os/program_folder.h"

namespace zelto::elster {

using namespace Qt::Literals::StringLiterals;

QString elsterordner;
QString ericzipordner;
QString ericzipname;

QString elsterordnerVorgabe()
{
    return os::programFolder() + u"/Holvik Software/Elster/"_s;
}

QString ericBibliotheksordner()
{
    return elsterordner + QStringView(ericOrdnername);
}

QString ericDownloadAdresse()
{
    return u"https://"_s + QStringView(ericDownloadHost) + u"/ftp/ericapi/"_s + ericzipname +
           u".zip"_s;
}

} // namespace zelto::elster
