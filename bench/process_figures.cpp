#include "bench/process_figures.h"

#include <fstream>
#include <string>

namespace zelto::bench {

namespace {

// The number after `key` in a "key: value" file of /proc, or 0.
std::int64_t procValue(const char *file, const std::string &key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stoll(line.substr(key.size()));
    }
    return 0;
}

} // namespace

std::int64_t bytesWritten()
{
    return procValue("/proc/self/io", "write_bytes:");
}

double peakResidentMb()
{
    return double(procValue("/proc/self/status", "VmHWM:")) / 1024.0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace zelto::bench
