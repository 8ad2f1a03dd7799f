// HeadlessLoop.cpp — see HeadlessLoop.h.
#include "desktop/HeadlessLoop.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "desktop/EngineScriptSink.h"
#include "desktop/Launch.h"
#include "desktop/RunnerServices.h"
#include "desktop/ScriptPlayer.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/render_gles/HeadlessSurface.h"

namespace pellowin::desktop {

// Sets up a surface, starts the game through the host and runs a fixed number of frames, firing
// due script commands before each one. The sink turns commands into engine calls and the player
// counts those that fail; that count decides the exit status. The renderer must reach the director
// before the launch, and services shut down while the surface still exists.
int runHeadless(const Options& options, std::vector<ScriptCommand> script) {
    const auto wanted = options.renderer == RendererChoice::Gles ? engine::HeadlessSurface::Kind::Gles
                                                                 : engine::HeadlessSurface::Kind::Software;
    std::unique_ptr<engine::HeadlessSurface> drawing =
        engine::HeadlessSurface::create(wanted, options.surfaceWidth, options.surfaceHeight);
    // A renderer that is not ready is passed on as null, so the run continues and screenshots fail
    // through the sink.
    engine::RenderBackend* renderer = drawing->renderer()->isReady() ? drawing->renderer() : nullptr;
    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer);

    EngineScriptSink sink(renderer, [&drawing](int width, int height) { drawing->recreate(width, height); });
    ScriptPlayer player(std::move(script), sink);
    engine::Clock clock = engine::Clock::fixedStep();

    launchThroughHost(options.surfaceWidth, options.surfaceHeight);

    // Runner time counts frames, not engine time: the engine stands still while
    // paused, and a script must still reach its `resume`.
    const int64_t frames = std::llround(options.seconds / clock.step());
    int failures = 0;
    for (int64_t frame = 0; frame < frames; ++frame) {
        // Frame k fires at k/60 s: for a 2 s run the loop covers 0 to 119/60.
        failures += player.fireDue(static_cast<double>(frame) * clock.step());
        director.mainLoop(clock.nextFrameDelta());
        drawing->present();
    }
    // Covers the end time itself, 120/60 in that run, which the loop never reaches.
    failures += player.fireDue(static_cast<double>(frames) * clock.step());
    if (const ScriptCommand* left = player.nextCommand())
        engine::log("pellowin: %zu script command(s) not reached, from line %d (%s at %.3f s)",
                    player.remaining(), left->line, scriptOpName(left->op), left->time);

    // The scene goes before the renderer that holds its device textures.
    shutdownRunnerServices();
    return failures == 0 ? 0 : 1;
}

}  // namespace pellowin::desktop
