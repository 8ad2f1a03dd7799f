// ResidentMemory.cpp — see ResidentMemory.h.
#include "ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace pellowin::soak {

// Reads statm's first field only to step past it to the second, a page count, which the page size
// turns into bytes.
uint64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t totalPages = 0;
    uint64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    return residentPages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace pellowin::soak
