// FetchHttp.h — the HTTP client of the web build: the browser's fetch, through
// emscripten's Fetch API, in place of libcurl.
//
// The same contract as CurlHttp: send() traces `http` {url, tag} and returns at once;
// the answer arrives from the browser between frames and is posted to the director,
// so the request's callback runs inside Director::mainLoop, step 1, after an
// `http-done` {tag, status, ok, error} event. Every failure is delivered as a
// response with succeeded = false: a status other than 200 ("HTTP status N"), and a
// fetch the browser refused, blocked (no CORS answer, a mixed-content address) or
// timed out, which the page cannot tell apart (status 0, one text for all of them).
// shutdown() abandons what is in flight: those requests get no callback.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/net/Http.h"

namespace engine {

class FetchHttp : public Http {
public:
    struct Options {
        unsigned timeoutMs = 30000;
        size_t maxBodyBytes = 64u << 20;
    };

    FetchHttp();
    explicit FetchHttp(Options options);
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    void send(const Ref<HttpRequest>& request) override;
    void shutdown() override;

    size_t inFlight() const;

    struct Pending;

private:
    Options options_;
    std::shared_ptr<Pending> pending_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
