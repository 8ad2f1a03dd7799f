// AudioCalls.h — one script of audio calls with the trace events it must produce,
// shared by the tests of every backend.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/Trace.h"

// Pairs a call on the audio interface with the trace event it should leave, so that one list can
// drive different backends. A test runs the steps in order, then compares the captured events with
// the expected ones. Stripping the captured events of their varying fields is what makes that
// comparison possible.
struct AudioCall {
    std::function<void(engine::Audio&)> call;
    engine::TraceFields event;
};

// The steps build on each other: the music event expects volume 0.3 because the first step set it.
// An effects volume of 2.0 is expected back as 1.0, the upper limit. Lambdas that use the names
// capture copies, so the list may outlive its arguments.
inline std::vector<AudioCall> audioScript(const std::string& music, const std::string& effect) {
    using J = engine::TraceFields;
    return {
        {[](engine::Audio& a) { a.setMusicVolume(0.3f); }, J{{"op", "music-volume"}, {"volume", 0.3}}},
        {[=](engine::Audio& a) { a.playMusic(music, true); },
         J{{"op", "music"}, {"file", music}, {"loop", true}, {"volume", 0.3}}},
        {[=](engine::Audio& a) { a.playEffect(effect, true, 0.5f); },
         J{{"op", "effect"}, {"file", effect}, {"loop", true}, {"volume", 0.5}}},
        {[](engine::Audio& a) { a.setEffectsVolume(2.0f); }, J{{"op", "effects-volume"}, {"volume", 1.0}}},
        {[](engine::Audio& a) { a.pauseMusic(); }, J{{"op", "pause"}, {"target", "music"}}},
        {[](engine::Audio& a) { a.pauseAllEffects(); }, J{{"op", "pause"}, {"target", "effects"}}},
        {[](engine::Audio& a) { a.resumeMusic(); }, J{{"op", "resume"}, {"target", "music"}}},
        {[](engine::Audio& a) { a.resumeAllEffects(); }, J{{"op", "resume"}, {"target", "effects"}}},
        {[](engine::Audio& a) { a.setEffectsVolume(0.0f); }, J{{"op", "effects-volume"}, {"volume", 0.0}}},
        {[](engine::Audio& a) { a.stopAllEffects(); }, J{{"op", "stop-effects"}}},
    };
}

// The `audio` events captured since the last clear, without their t and frame.
inline std::vector<engine::TraceFields> capturedAudioEvents() {
    std::vector<engine::TraceFields> out;
    // Each event is taken by value because the erasures below must not touch the captured trace.
    for (auto e : engine::Trace::instance().captured()) {
        if (e.value("ev", "") != "audio") continue;
        e.erase("t");
        e.erase("frame");
        e.erase("ev");
        out.push_back(e);
    }
    return out;
}
