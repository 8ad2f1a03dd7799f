// CurlHttp.h — the HTTP client: libcurl on one worker thread, answers on the main thread.
//
// send() traces `http` {url, tag} and returns at once; the transfer runs on the
// worker (CurlWorker) and its completion is posted to the director, so the request's
// callback runs inside Director::mainLoop, step 1, after an `http-done`
// {tag, status, ok, error} event. The client keeps a reference to each request
// (and so to its target) until that delivery. Every failure — refused connection,
// timeout, a status other than 200, a body over the size cap, a malformed URL, a
// scheme other than http or https, a request beyond the waiting bound — is delivered
// as a response with succeeded = false and the reason in `error`. Only the first few
// KiB of an answer are kept (bodyBytes tells its whole length); no proxy is used
// unless the options name one; at most maxInFlight transfers run at once, the next
// ones wait their turn, and one beyond maxWaiting is dropped with a log line.
//
// shutdown() (also run by the destructor) abandons the requests in flight: they get
// no callback, and the worker is joined before it returns. Requests sent after it
// are logged and dropped. send() and shutdown() are for the main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/net/CurlWorker.h"
#include "engine/net/Http.h"

namespace engine {

class CurlHttp : public Http {
public:
    using Options =
        CurlLimits;  // connect 10 s, total 30 s, 4 at once, 4 KiB kept unless told otherwise

    CurlHttp();
    explicit CurlHttp(Options options);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void send(const Ref<HttpRequest>& request) override;
    void shutdown() override;

    // Requests sent and not yet delivered.
    size_t inFlight() const;
    // The most transfers that ran at once (for tests).
    size_t peakTransfers() const { return worker_->peakInFlight(); }

private:
    struct Pending;
    std::shared_ptr<Pending> pending_;
    CurlLimits limits_;
    std::unique_ptr<CurlWorker> worker_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
