/*
 * Hands out one process-wide writer: the installed one, or else a libburn writer constructed on
 * the first call.
 */
#include "platform/disc/disc_writer.h"

#include "platform/disc/burn_disc_writer.h"

namespace zelto::disc {

namespace {

DiscWriter *installed = nullptr;

} // namespace

DiscWriter &discWriter()
{
    static BurnDiscWriter burn;
    return installed ? *installed : burn;
}

DiscWriter *setDiscWriter(DiscWriter *writer)
{
    return std::exchange(installed, writer);
}

} // namespace zelto::disc
