// DesktopHostBridge.cpp — see DesktopHostBridge.h.
#include "desktop/DesktopHostBridge.h"

#include <cstdio>

#include "host/HostEntry.h"

namespace pellowin::desktop {
namespace {
// Lets the recording base class handle a static call first, then acts on the one method named
// here: it prints the picture's path and reports the share done.
constexpr const char* kShareMethod = "SaveImageAndroidJNI";
}

DesktopHostBridge::DesktopHostBridge(std::string writableDir)
    : writableDir_(std::move(writableDir)) {}

void DesktopHostBridge::callStaticVoidString(const std::string& classPath,
                                             const std::string& method,
                                             const std::string& signature,
                                             const std::string& arg) {
    // The base call returns nothing, so a longer delivered list is the only sign it took the call;
    // without growth, no share-done follows.
    const size_t deliveredBefore = delivered().size();
    RecordingHostBridge::callStaticVoidString(classPath, method, signature, arg);
    if (method != kShareMethod || delivered().size() == deliveredBefore) return;
    std::printf("Picture saved: %s/%s\n", writableDir_.c_str(), arg.c_str());
    std::fflush(stdout);
    pellowin::hostShareDone();
}

}  // namespace pellowin::desktop
