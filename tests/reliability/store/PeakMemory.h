// PeakMemory.h — the most this process has held in RAM since the last reset.
//
// Linux keeps a high-water mark of resident memory (VmHWM in /proc/self/status);
// writing 5 to /proc/self/clear_refs lowers it to what is resident now, so the peak
// of one piece of work can be read on its own.
#pragma once

#include <cstdint>
#include <optional>

namespace pellowin::reliability {

// False when the kernel does not offer the reset.
bool resetPeakMemory();
// The high-water mark in bytes, or nothing when it cannot be read.
std::optional<uint64_t> peakMemory();
// Resident bytes now, or nothing when they cannot be read.
std::optional<uint64_t> residentMemory();

}  // namespace pellowin::reliability
