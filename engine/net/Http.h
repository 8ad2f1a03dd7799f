// Module net (engine/net; in the README's module table).
// Asynchronous HTTP GET whose answers arrive on the main thread, over libcurl.
// May use: core (to reach the main thread) and base; libcurl.
//
// Http.h — asynchronous HTTP GET; completions are delivered on the main thread.
//
// Backend: CurlHttp (libcurl on one worker thread). A request holds a reference to
// its completion target until delivery. Every send is an `http` trace event and
// every delivery an `http-done` one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class HttpRequest;

struct HttpResponse {
    HttpRequest* request = nullptr;
    bool succeeded = false;   // the transfer completed and the status is 200
    long status = 0;          // as the transfer reports it; 0 when no answer came
    std::string error;        // the transport's text, or the status when not 200
    std::vector<char> body;   // the answer's first bytes (the client keeps a few KiB)
    size_t bodyBytes = 0;     // the answer's whole length; more than body.size() when shortened
};

class HttpRequest : public RefCounted {
public:
    using Callback = std::function<void(HttpRequest* request, HttpResponse* response)>;
    std::string url;
    std::string tag;
    Callback onComplete;
    Ref<RefCounted> target;   // kept alive until the completion is delivered
};

class Http {
public:
    virtual ~Http() = default;
    virtual void send(const Ref<HttpRequest>& request) = 0;
    // Joins the worker; requests still in flight are dropped without a callback.
    virtual void shutdown() = 0;
};

}  // namespace engine
