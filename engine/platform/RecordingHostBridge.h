// RecordingHostBridge.h — the host bridge without a VM: every call is recorded.
//
// Used on the desktop, by the headless runner and by tests. Each call is kept in
// calls() and, like every host call of every backend, traced as one `host` event
// (traceHostCall is that one shared place). A test can make a method "missing" to
// play a host that lacks it: the call is still traced and recorded, then skipped
// with the same kind of log line the JNI backend writes.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace engine {

struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::optional<std::string> arg;  // none for the no-argument calls
    bool operator==(const HostCall&) const = default;
};

// Writes the `host` trace event: class, method, sig, arg (null when none).
void traceHostCall(const HostCall& call);

class RecordingHostBridge : public HostBridge {
public:
    void callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature) override;
    void callStaticVoidString(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;
    void callStaticObject(const std::string& classPath, const std::string& method,
                          const std::string& signature) override;

    // Every call in order, found or not.
    const std::vector<HostCall>& calls() const { return calls_; }
    // The calls that reached a (pretend) method.
    const std::vector<HostCall>& delivered() const { return delivered_; }
    void clear();

    // From now on `method` of `classPath` is absent from the pretend host.
    void setMissing(const std::string& classPath, const std::string& method);

private:
    void record(HostCall call);

    std::vector<HostCall> calls_;
    std::vector<HostCall> delivered_;
    std::set<std::pair<std::string, std::string>> missing_;
};

}  // namespace engine
