// Validate.h — debug-only checks of the invariants the drawing relies on (a batch's
// indices stay within its vertices, the GL state cache agrees with GL). They stop
// Debug and sanitizer builds at the spot like ENGINE_REQUIRE and cost nothing in the
// others, where the checks are not even evaluated.
#pragma once

#include "engine/platform/Log.h"

#ifdef NDEBUG
#define ENGINE_VALIDATE_ON 0
#define ENGINE_VALIDATE(cond, message) ((void)0)
#else
#define ENGINE_VALIDATE_ON 1
#define ENGINE_VALIDATE(cond, message) ((void)ENGINE_REQUIRE(cond, message))
#endif
