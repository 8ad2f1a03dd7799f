// WindowLoop.cpp — see WindowLoop.h.
#include "desktop/WindowLoop.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "desktop/EngineScriptSink.h"
#include "desktop/Launch.h"
#include "desktop/RunnerServices.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render_gles/GlesRenderer.h"

namespace pellowin::desktop {
namespace {

constexpr int kWindowWidth = 1136;
constexpr int kWindowHeight = 640;
// The mouse is a single finger, so its press, drag and release must all carry this same id.
constexpr int kMouseTouchId = 0;

// What the event handlers share with the loop in runWindow. The pointers are borrowed: the clock
// and the GLES renderer live in the same block as this state, and the window is destroyed after
// that block ends.
struct WindowState {
    bool quit = false;
    bool mouseDown = false;
    bool away = false;   // minimised or hidden: the app is in the background
    engine::Clock* clock = nullptr;
    SDL_Window* window = nullptr;
    engine::GlesRenderer* gles = nullptr;   // null: the SDL renderer follows the window itself
};

// The window is the host here: it owns the GL context, as a phone's GLSurfaceView
// does. OpenGL ES 2.0 first; desktop GL 2.1 where the driver offers no ES (the
// renderer's shaders compile as either).
SDL_GLContext makeGlContext(SDL_Window* window) {
    // SDL reads these attributes when a context is created, so they must be set before each
    // attempt.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
    engine::log("pellowin: no OpenGL ES 2.0 context (%s); trying desktop GL 2.1", SDL_GetError());
    // Clears the ES request; left in place, the second attempt would ask for an ES 2.1 context
    // instead of desktop GL 2.1.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    return SDL_GL_CreateContext(window);
}

engine::Size drawableSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void setAway(WindowState& state, bool away) {
    // Minimising may report both MINIMIZED and HIDDEN. Only the first changes the state, so the
    // hooks and the trace see one pause, and likewise one resume on the way back.
    if (state.away == away) return;
    state.away = away;
    traceHostInput(away ? "pause" : "resume");
    const engine::AppHooks& hooks = engine::appHooks();
    if (away && hooks.pause) hooks.pause();
    if (!away && hooks.resume) hooks.resume();
    // Marked after the resume hook has run and before the loop asks the clock for its next frame
    // delta.
    if (!away) state.clock->markResumed();
}

void followWindowSize(WindowState& state, int width, int height) {
    if (state.gles) {
        // The GL surface is measured in drawable pixels, which can differ from the window
        // coordinates in the event, so the size is asked for again here. The view below gets the
        // event's size, in the same units as the mouse positions.
        const engine::Size pixels = drawableSize(state.window);
        state.gles->setSurfaceSize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    }
    if (engine::View* view = engine::Director::instance().view())
        view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

void handleWindowEvent(WindowState& state, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setAway(state, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setAway(state, false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: followWindowSize(state, e.data1, e.data2); break;
        default: break;
    }
}

void handleEvent(WindowState& state, const SDL_Event& e) {
    engine::InputDispatcher& input = engine::Director::instance().input();
    switch (e.type) {
        case SDL_QUIT: state.quit = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(state, e.window); break;
        case SDL_MOUSEBUTTONDOWN:
            // Only the left button acts as the finger, and a press while it is already down is
            // dropped, so each touchBegan is matched by one touchEnded before the next.
            if (e.button.button != SDL_BUTTON_LEFT || state.mouseDown) break;
            state.mouseDown = true;
            input.touchBegan(kMouseTouchId, static_cast<float>(e.button.x),
                             static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is mere hovering; a touch has no such state, so nothing
            // is sent.
            if (!state.mouseDown) break;
            // The call takes parallel lists of ids, x and y; the mouse fills one slot in each.
            input.touchesMoved({kMouseTouchId}, {static_cast<float>(e.motion.x)},
                               {static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is ignored, so the game gets no end for a
            // touch that never began.
            if (e.button.button != SDL_BUTTON_LEFT || !state.mouseDown) break;
            state.mouseDown = false;
            input.touchEnded(kMouseTouchId, static_cast<float>(e.button.x),
                             static_cast<float>(e.button.y));
            break;
        case SDL_KEYDOWN:
            // Holding the key down makes the system repeat it; without this check one long press
            // would go back several times.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE)
                input.backKey();
            break;
        default: break;
    }
}

// Sleeps away what is left of the frame interval since `frameStart`.
void paceFrame(Uint64 frameStart) {
    // The interval is read each frame, so a change made by the director takes effect at once. Time
    // spent waiting in the buffer swap is already part of the elapsed time and is not slept again.
    const double interval = engine::Director::instance().animationInterval();
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double left = interval - elapsed;
    // The delay is cut down to whole milliseconds: at 1/60 s with 10 ms used, 6.67 ms are left and
    // 6 are requested. A remainder of 1 ms or less is not slept at all.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

// The window's drawing: GLES in the window's GL context, else SDL's own renderer.
struct WindowDrawing {
    SDL_GLContext context = nullptr;
    std::unique_ptr<engine::RenderBackend> renderer;
    engine::GlesRenderer* gles = nullptr;

    // Tries GLES when it was chosen and falls through to SDL's renderer if the context or the GLES
    // renderer fails. Either way renderer is set when the constructor returns, while context and
    // gles stay null on the SDL path.
    WindowDrawing(SDL_Window* window, RendererChoice choice) {
        if (choice == RendererChoice::Gles && (context = makeGlContext(window))) {
            // Asks for swaps that wait for the display's refresh. Creating the context has also
            // made it current, which the GLES renderer needs while it is built.
            SDL_GL_SetSwapInterval(1);
            const engine::Size pixels = drawableSize(window);
            auto made = std::make_unique<engine::GlesRenderer>(static_cast<int>(pixels.width),
                                                               static_cast<int>(pixels.height));
            // A renderer that is not ready is destroyed at the end of this block, before its
            // context is deleted below.
            if (made->isReady()) {
                gles = made.get();
                renderer = std::move(made);
                return;
            }
        }
        if (choice == RendererChoice::Gles)
            engine::log("pellowin: no GL context for the window (%s); SDL's renderer draws instead",
                        SDL_GetError());
        if (context) SDL_GL_DeleteContext(context);
        context = nullptr;
        renderer = std::make_unique<engine::SdlRenderer>(window);
    }
    ~WindowDrawing() {
        renderer.reset();   // its GL objects go while their context is current
        if (context) SDL_GL_DeleteContext(context);
    }
};

// SDL falls back to a driver that shows nothing when no display answers (DISPLAY
// naming no X server): the game would run with no window at all. Unless that driver
// was asked for by name, that is no display.
bool showsNothing(const char* driver) {
    // No driver name means the video subsystem has no driver running.
    if (!driver) return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Compares the whole variable: SDL_VIDEODRIVER=dummy lets the dummy driver pass, while the
    // same driver reached with the variable unset counts as no display.
    return !asked || name != asked;
}

// Text for the error message only. A variable that is set but empty counts as unset, and DISPLAY
// is named first when both are present.
std::string displayNamed() {
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (x && *x) return std::string("DISPLAY=") + x;
    if (wayland && *wayland) return std::string("WAYLAND_DISPLAY=") + wayland;
    return "no DISPLAY";
}

}  // namespace

int runWindow(const Options& options) {
    // From here on, each way out must undo this with SDL_QuitSubSystem; a failed start has nothing
    // to undo.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("pellowin: no display for a window: %s", SDL_GetError());
        return 1;
    }
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        // Printed before the subsystem is shut down, since the driver's name is gone afterwards.
        std::fprintf(
            stderr,
            "pellowin: no display answers (%s; SDL could only start its '%s' driver, which "
            "shows no window): run headless (--headless --seconds N) or under xvfb-run\n",
            displayNamed().c_str(),
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pellowin", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window) {
        engine::log("pellowin: cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    int status = 0;
    {
        // Lives in an inner block so that the renderer and its context are destroyed before
        // SDL_DestroyWindow takes away the window they draw to.
        WindowDrawing drawing(window, options.renderer);
        engine::RenderBackend& renderer = *drawing.renderer;
        engine::Director& director = engine::Director::instance();
        // With a renderer that is not ready the director gets none, the loop still runs, and the
        // exit status becomes 1 at the end.
        director.setRenderer(renderer.isReady() ? &renderer : nullptr);
        engine::Clock clock = engine::Clock::real();
        WindowState state;
        state.clock = &clock;
        state.window = window;
        state.gles = drawing.gles;

        // A new window reports itself hidden and shown once; that is not the app
        // leaving and coming back.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        engine::Size output = renderer.outputSize();
        // Comes after the director has its renderer and the start-up window events are gone, so
        // the game starts with the real output size and without a false pause.
        launchThroughHost(static_cast<int>(output.width), static_cast<int>(output.height));
        // A quit only sets the flag: the remaining queued events are still handled and the current
        // frame is finished before the loop ends.
        while (!state.quit) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event)) handleEvent(state, event);
            director.mainLoop(clock.nextFrameDelta());
            // Only the GL path needs a swap here; the context is null when SDL's renderer draws.
            if (drawing.context) SDL_GL_SwapWindow(window);
            paceFrame(frameStart);
        }
        // Runs while the renderer and its context still exist, as the drawing is destroyed only
        // when this block closes.
        shutdownRunnerServices();
        if (!renderer.isReady()) status = 1;
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

}  // namespace pellowin::desktop
