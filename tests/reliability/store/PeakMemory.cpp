// PeakMemory.cpp — see PeakMemory.h.
#include "PeakMemory.h"

#include <fstream>
#include <string>

namespace pellowin::reliability {
namespace {

// Reads this process's memory counters by scanning its status text for one named line.
std::optional<uint64_t> statusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        // stoull skips the padding and stops at the unit: "VmRSS:  2048 kB" gives 2048 * 1024 =
        // 2097152.
        return std::stoull(line.substr(name.size() + 1)) * 1024;   // given in kB
    }
    return std::nullopt;
}

}  // namespace

bool resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Flushed before the state is tested, so a write the kernel refuses shows up.
    clear.flush();
    return static_cast<bool>(clear);
}

std::optional<uint64_t> peakMemory() { return statusField("VmHWM"); }
std::optional<uint64_t> residentMemory() { return statusField("VmRSS"); }

}  // namespace pellowin::reliability
