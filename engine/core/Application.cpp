// Application.cpp — the one live application object.
#include "engine/core/Application.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
// Not owned: the constructor stores this and the destructor clears it.
Application* current = nullptr;
}

Application::Application() {
    ENGINE_REQUIRE(current == nullptr, "a second Application was created");
    current = this;
}

Application::~Application() {
    // Destroying an object that is not the registered one leaves instance() unchanged.
    if (current == this) current = nullptr;
}

int Application::run() {
    // Pure virtual, so it cannot be called from the base constructor.
    if (!applicationDidFinishLaunching()) {
        log("Application: launching failed");
        return 1;
    }
    return 0;
}

Application* Application::instance() { return current; }

}  // namespace engine
