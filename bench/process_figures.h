// What a benchmark reports of its own process beside the times: the bytes it made the kernel
// write to storage and its peak resident memory, both read from /proc.
#pragma once

#include <cstdint>

namespace zelto::bench {

// "write_bytes" of /proc/self/io: bytes this process caused to be sent to the storage layer so
// far (page-cache writes that reach the disk, the log's and the database file's alike); 0 where
// the kernel does not count them.
std::int64_t bytesWritten();

// "VmHWM" of /proc/self/status in MB: the highest resident set size the process reached so far.
double peakResidentMb();

// Lets the peak start again from the present resident set size (writes "5" to
// /proc/self/clear_refs), so that a benchmark's peak is its own and not its preparation's.
void resetPeakResident();

} // namespace zelto::bench
