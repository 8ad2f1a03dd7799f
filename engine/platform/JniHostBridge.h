// JniHostBridge.h — host calls into a real Java VM through the JNI utility.
//
// Each call is traced (traceHostCall) before the lookup, so a missing method still
// leaves its `host` event; the utility writes the one log line for a lookup that
// fails and skips the call. createHostBridge() picks the backend for this process:
// JNI when a VM was recorded at load, the recording one otherwise (desktop, tests).
#pragma once

#include <memory>

#include "engine/platform/HostBridge.h"

namespace engine {

class JniHostBridge : public HostBridge {
public:
    void callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature) override;
    void callStaticVoidString(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;
    void callStaticObject(const std::string& classPath, const std::string& method,
                          const std::string& signature) override;
};

std::unique_ptr<HostBridge> createHostBridge();

}  // namespace engine
