// AppHooks.cpp — storage for the host's hooks; an unset hook is simply skipped by
// the callers, which test the std::function before calling.
#include "engine/platform/AppHooks.h"

namespace engine {

namespace {
AppHooks& hooks() {
    static AppHooks h;
    return h;
}
}  // namespace

void setAppHooks(AppHooks h) { hooks() = std::move(h); }

const AppHooks& appHooks() { return hooks(); }

}  // namespace engine
