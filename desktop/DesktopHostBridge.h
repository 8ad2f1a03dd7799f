// DesktopHostBridge.h — the Java host's calls as the desktop plays them.
//
// Records and traces every call exactly like RecordingHostBridge (no VM here). The
// one call with a visible effect is the share sheet: "SaveImageAndroidJNI" prints
// where the picture lies (<writable dir>/<file>) and answers with the host's
// share-done callback, as a phone's share sheet does once the child is back.
#pragma once

#include <string>

#include "engine/platform/RecordingHostBridge.h"

namespace pellowin::desktop {

class DesktopHostBridge : public engine::RecordingHostBridge {
public:
    explicit DesktopHostBridge(std::string writableDir);
    void callStaticVoidString(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;

private:
    std::string writableDir_;
};

}  // namespace pellowin::desktop
