// SoakRounds.cpp — see SoakRounds.h.
#include "SoakRounds.h"

#include <cstdio>
#include <cstdlib>

namespace pellowin::soak {

// Takes the round count from the environment: unset or empty silently gives the build's default, a
// malformed or too small value gives it with a message.
int soakRounds() {
#ifdef PELLOWIN_RELIABILITY_SANITIZED
    constexpr int kDefault = 3;
#else
    constexpr int kDefault = 10;
#endif
    const char* text = std::getenv("PELLOWIN_SOAK_ROUNDS");
    if (!text || !*text) return kDefault;
    char* end = nullptr;
    const long rounds = std::strtol(text, &end, 10);
    // A stray tail also counts as malformed: "12x" stops at the x and is refused.
    if (*end != '\0' || rounds < 2) {
        std::fprintf(stderr, "PELLOWIN_SOAK_ROUNDS=%s is not a number of rounds (2 or more): %d rounds\n", text,
                     kDefault);
        return kDefault;
    }
    return static_cast<int>(rounds);
}

}  // namespace pellowin::soak
