// RecordingHostBridge.cpp — host calls kept in memory, and the shared `host` trace.
#include "engine/platform/RecordingHostBridge.h"

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {

void traceHostCall(const HostCall& call) {
    TraceFields fields = TraceFields::object();
    fields["class"] = call.classPath;
    fields["method"] = call.method;
    fields["sig"] = call.signature;
    // No argument is traced as JSON null, while an empty string stays "", so the two remain
    // distinct in the trace.
    fields["arg"] = call.arg ? TraceFields(*call.arg) : TraceFields(nullptr);
    Trace::instance().emit("host", std::move(fields));
}

void RecordingHostBridge::callStaticVoid(const std::string& classPath, const std::string& method,
                                         const std::string& signature) {
    record({classPath, method, signature, std::nullopt});
}

void RecordingHostBridge::callStaticVoidString(const std::string& classPath,
                                               const std::string& method,
                                               const std::string& signature,
                                               const std::string& arg) {
    record({classPath, method, signature, arg});
}

void RecordingHostBridge::callStaticObject(const std::string& classPath, const std::string& method,
                                           const std::string& signature) {
    // Nothing is returned to the caller, and the entry differs from a callStaticVoid one only by
    // its signature text.
    record({classPath, method, signature, std::nullopt});
}

// Leaves missing_ alone: a method declared absent stays absent for the calls that follow.
void RecordingHostBridge::clear() {
    calls_.clear();
    delivered_.clear();
}

void RecordingHostBridge::setMissing(const std::string& classPath, const std::string& method) {
    missing_.emplace(classPath, method);
}

void RecordingHostBridge::record(HostCall call) {
    traceHostCall(call);
    // Copied, not moved, because the lookup, the log line and delivered_ below still need the
    // call.
    calls_.push_back(call);
    // The signature is not part of the key, so setMissing("a/B", "run") skips both run()V and
    // run(Ljava/lang/String;)V; each skipped call logs again and lands in calls_ but not in
    // delivered_.
    if (missing_.count({call.classPath, call.method})) {
        log("JNI: static method %s.%s%s not found", call.classPath.c_str(), call.method.c_str(),
            call.signature.c_str());
        return;
    }
    delivered_.push_back(std::move(call));
}

}  // namespace engine
