#include "core/datamodule/vat_queries.h"

#include <QLocale>

namespace zelto::datamodule {

namespace {
VatQueries *installedQueries = nullptr;

QLocale deutsch()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}
} // namespace

void setVatQueries(VatQueries *queries)
{
    installedQueries = queries;
}

VatQueries &vatQueries()
{
    // A question before any implementation is installed is a programming error.
    Q_ASSERT_X(installedQueries, "zelto::datamodule::vatQueries", "no VatQueries installed");
    return *installedQueries;
}

QString prozenttext(double satz)
{
    return deutsch().toString(satz * 100, 'g', 15);
}

std::optional<double> prozentsatz(const QString &text)
{
    // A decimal point is read too: "19.5" typed on a machine with an English keyboard habit.
    bool ok = false;
    double value = deutsch().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value / 100;
}

} // namespace zelto::datamodule
