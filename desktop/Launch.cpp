// Launch.cpp — see Launch.h.
#include "desktop/Launch.h"

#include "engine/platform/AppHooks.h"
#include "engine/platform/Log.h"
#include "host/HostEntry.h"

namespace pellowin::desktop {

// Installs the entry points first, since that step is what fills the surface-created hook; if it
// is still empty, the launch ends with a log line.
void launchThroughHost(int surfaceWidth, int surfaceHeight) {
    pellowin::installHostEntryPoints();
    const engine::AppHooks& hooks = engine::appHooks();
    if (!hooks.surfaceCreated) {
        engine::log("pellowin: the host installed no surface-created entry point");
        return;
    }
    hooks.surfaceCreated(surfaceWidth, surfaceHeight);
}

}  // namespace pellowin::desktop
