// HostBridge.h — calls towards the Java host (static methods found by class path,
// name and JNI signature). Backends: JniHostBridge (a real JVM) and
// RecordingHostBridge (no VM). Every call, found or not, is a `host` trace event.
// A missing class or method is skipped with one log line.
#pragma once

#include <string>

namespace engine {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual void callStaticVoid(const std::string& classPath, const std::string& method,
                                const std::string& signature) = 0;
    virtual void callStaticVoidString(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::string& arg) = 0;
    // Object-returning static method with no argument; the result is dropped.
    virtual void callStaticObject(const std::string& classPath, const std::string& method,
                                  const std::string& signature) = 0;
};

}  // namespace engine
