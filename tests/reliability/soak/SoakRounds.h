// SoakRounds.h — how many rounds a soak run plays.
//
// PELLOWIN_SOAK_ROUNDS=N (N >= 2) chooses; otherwise ten, or three in a sanitizer
// build, where each round costs several times as much wall time.
#pragma once

namespace pellowin::soak {

int soakRounds();

}  // namespace pellowin::soak
