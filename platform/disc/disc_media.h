// What a recorder reports about the medium in it: its state as a set of flags and its kind.
#pragma once

#include <QFlags>

namespace zelto::disc {

enum class MediaFlag {
    OverwriteOnly = 0x001,
    Blank = 0x002,
    Appendable = 0x004,
    FinalSession = 0x008,
    Damaged = 0x010,
    EraseRequired = 0x020,
    NonEmptySession = 0x040,
    WriteProtected = 0x080,
    Finalized = 0x100,
    Unsupported = 0x200,
};
Q_DECLARE_FLAGS(MediaState, MediaFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(MediaState)

enum class MediaType {
    Unknown, // also: no medium
    CdRom,
    CdR,
    CdRw,
    DvdRom,
    DvdRam,
    DvdPlusR,
    DvdPlusRw,
    DvdPlusRDualLayer,
    DvdDashR,
    DvdDashRw,
    DvdDashRDualLayer,
    RandomAccessDisk,
    DvdPlusRwDualLayer,
    HdDvdRom,
    HdDvdR,
    HdDvdRam,
    BdRom,
    BdR,
    BdRe,
};

} // namespace zelto::disc
