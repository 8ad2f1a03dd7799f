// WebHostBridge.cpp — see WebHostBridge.h.
#include "web/WebHostBridge.h"

#include <emscripten.h>

#include "host/HostEntry.h"

extern "C" {
// The page's share or download is over.
EMSCRIPTEN_KEEPALIVE void pellowin_share_done() { pellowin::hostShareDone(); }
}

namespace pellowin::web {
namespace {
constexpr const char* kShareMethod = "SaveImageAndroidJNI";

// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_share_picture, (const char* path), {
    const file = UTF8ToString(path);
    const done = () => Module['_pellowin_share_done']();
    if (Module['pellowinShare']) Module['pellowinShare'](file, done);
    else done();
});
// clang-format on
}  // namespace

WebHostBridge::WebHostBridge(std::string writableDir) : writableDir_(std::move(writableDir)) {}

void WebHostBridge::callStaticVoidString(const std::string& classPath, const std::string& method,
                                         const std::string& signature, const std::string& arg) {
    const size_t deliveredBefore = delivered().size();
    RecordingHostBridge::callStaticVoidString(classPath, method, signature, arg);
    if (method != kShareMethod || delivered().size() == deliveredBefore) return;
    pellowin_share_picture((writableDir_ + "/" + arg).c_str());
}

}  // namespace pellowin::web
