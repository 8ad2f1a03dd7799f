// AppHooks.h — what the platform calls when the host drives the engine.
//
// The engine does not know the game: the host layer fills these hooks, and every
// frontend (Java natives, desktop window, headless runner, test harness) calls them
// for surface creation, pause and resume. Unset hooks do nothing.
#pragma once

#include <functional>

namespace engine {

struct AppHooks {
    std::function<void(int width, int height)> surfaceCreated;  // pixels
    std::function<void()> pause;
    std::function<void()> resume;
};

void setAppHooks(AppHooks hooks);
const AppHooks& appHooks();

}  // namespace engine
