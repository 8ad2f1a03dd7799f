// ScriptSink.h — what a script's commands do, as the script player sees it.
//
// The player decides *when* a command fires; a sink decides *what* it does. The
// runner's sink (EngineScriptSink) drives the real engine and host; tests drive the
// player with a recording sink. Coordinates are surface pixels, origin top-left.
#pragma once

#include <string>

#include "desktop/Script.h"

namespace pellowin::desktop {

class ScriptSink {
public:
    virtual ~ScriptSink() = default;
    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    virtual void back() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void surface(int width, int height) = 0;
    virtual void scale(const std::string& text) = 0;
    virtual void shareDone() = 0;
    virtual void store(StoreType type, const std::string& key, const std::string& value) = 0;
    // The probes answer false when the file could not be written.
    virtual bool screenshot(const std::string& file) = 0;
    virtual bool dump(const std::string& file) = 0;
};

}  // namespace pellowin::desktop
