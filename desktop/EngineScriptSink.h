// EngineScriptSink.h — script commands acted out on the running engine and host.
//
// Touches and the back key are queued on the director's input dispatcher (which
// traces them as `input`); pause, resume, surface and scale go through the host's
// entry points and are traced here as `input` events of those kinds, since no
// dispatcher sees them. `store` writes and flushes the shared store the way the
// host would. `screenshot` needs a renderer that can read its frame back.
//
// `surface` is the host making its drawing surface again: the surface's owner
// re-creates it first (under GLES a new context: everything on the device is lost),
// then the library hears of it through its surface-created entry.
#pragma once

#include <functional>

#include "desktop/ScriptSink.h"

namespace engine {
class RenderBackend;
}

namespace pellowin::desktop {

class EngineScriptSink : public ScriptSink {
public:
    using SurfaceMaker = std::function<void(int width, int height)>;
    // `renderer` may be null: screenshots then fail with a log line. Without a
    // `remakeSurface`, `surface` resizes the renderer's output.
    explicit EngineScriptSink(engine::RenderBackend* renderer, SurfaceMaker remakeSurface = {});

    void touchDown(float x, float y) override;
    void touchMove(float x, float y) override;
    void touchUp(float x, float y) override;
    void back() override;
    void pause() override;
    void resume() override;
    void surface(int width, int height) override;
    void scale(const std::string& text) override;
    void shareDone() override;
    void store(StoreType type, const std::string& key, const std::string& value) override;
    bool screenshot(const std::string& file) override;
    bool dump(const std::string& file) override;

private:
    engine::RenderBackend* renderer_;
    SurfaceMaker remakeSurface_;
};

// Traces an `input` event for what the platform delivers outside the dispatcher.
void traceHostInput(const char* kind, float x = 0, float y = 0, const char* text = nullptr);

}  // namespace pellowin::desktop
