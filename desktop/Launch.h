// Launch.h — starting the game the way a phone's host does.
//
// Installs the library's entry points and reports the first drawing surface; the
// host layer then creates the application and runs the first scene. The desktop
// window, the headless runner and the test harness all start through here, so they
// exercise the one launch path.
#pragma once

namespace pellowin::desktop {

void launchThroughHost(int surfaceWidth, int surfaceHeight);

}  // namespace pellowin::desktop
