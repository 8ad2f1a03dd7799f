// ResidentMemory.h — how much of this process is in RAM right now.
//
// Reads /proc/self/statm (resident pages × page size). Zero when the file cannot
// be read, so a caller comparing two readings should check for that first.
#pragma once

#include <cstdint>

namespace pellowin::soak {

uint64_t residentBytes();

}  // namespace pellowin::soak
