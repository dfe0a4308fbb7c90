// The text of a validity-check value as the old database engine showed it (`BdeValueToText`):
// dates "m/d/yyyy", times "h:m:s AM"/"h:m:s PM" (hours from 12 on less 12, no leading zeros),
// time stamps "m/d/yyyy @ h:m:s AM", floats in the user's locale, "TODAY" for a negative date,
// "NOW" for a negative time or a time stamp of 0, and empty text for large objects, logicals,
// BCD and bytes. `value` is a value buffer as platform/paradox/validity_checks.h describes it.
#pragma once

#include "platform/paradox/validity_checks.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace zelto::tablebridge {

QString bdeValueToText(const QByteArray &value, paradox::LogicalType type);

// The value in the storage form of the target field (platform/db): day numbers, fractions of a
// day, numbers, text; "TODAY"/"NOW" for the clock values; invalid for types without a value.
QVariant bdeValueToStorage(const QByteArray &value, paradox::LogicalType type);

} // namespace zelto::tablebridge
