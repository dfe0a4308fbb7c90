// A sole trader has no partners: the partnership capital positions of the E-Bilanz become those
// of the owner (legal-form groups 1 and 4).
#pragma once

#include <QString>

namespace zelto::datamodule {

// The owner's position for a partnership capital position; any other position as it is.
QString soleTraderPosition(const QString &position);

} // namespace zelto::datamodule
