// WebHostBridge.h — the Java host's calls as the page plays them.
//
// Records and traces every call like RecordingHostBridge (there is no VM in a
// browser). The share sheet ("SaveImageAndroidJNI") hands the saved picture
// (<writable dir>/<file>) to the page, which offers it through the Web Share API
// where the browser has it and downloads it otherwise; once that is over, the page
// calls the host's share-done path (pellowin_share_done), as a phone does when the
// child is back from its share sheet.
#pragma once

#include <string>

#include "engine/platform/RecordingHostBridge.h"

namespace pellowin::web {

class WebHostBridge : public engine::RecordingHostBridge {
public:
    explicit WebHostBridge(std::string writableDir);
    void callStaticVoidString(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;

private:
    std::string writableDir_;
};

}  // namespace pellowin::web
