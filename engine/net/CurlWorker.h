// CurlWorker.h — the HTTP client's worker thread: libcurl transfers, nothing else.
//
// Internal to CurlHttp. The worker never touches a request object (their reference
// counts belong to the main thread): it gets an id and a URL, and hands back an
// HttpResult through the `deliver` function, called on the worker thread. All
// transfers run side by side on one curl multi handle, at most maxInFlight at once,
// over HTTP or HTTPS only; stop() wakes the thread at once, abandons what is in
// flight (nothing is delivered for it) and joins.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResult {
    uint64_t id = 0;
    bool succeeded = false;   // the transfer completed with status 200
    long status = 0;          // 0 when no answer came
    std::string error;        // the transport's text, or the status when not 200
    std::vector<char> body;   // the answer's first keptBodyBytes
    size_t bodyBytes = 0;     // the answer's whole length
};

struct CurlLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxBodyBytes = 64u << 20;  // a longer answer fails
    // What is kept of an answer: the game reads only its status and logs its start;
    // the rest is read and counted, never held, so a huge answer costs no memory.
    size_t keptBodyBytes = 4096;
    // Transfers at once against a server that hangs; the next wait their turn.
    size_t maxInFlight = 4;
    // Requests waiting for a turn; one more is refused (delivered as a failure).
    size_t maxWaiting = 64;
    // A proxy only when one is named here ("http://host:port"); the environment's
    // http_proxy and friends are never used.
    std::string proxy;
};

class CurlWorker {
public:
    using Deliver = std::function<void(HttpResult&&)>;

    CurlWorker(CurlLimits limits, Deliver deliver);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    enum class Queued { Yes, Full, Stopped };
    // Stopped: the worker could not start or has stopped; Full: maxInFlight run and
    // maxWaiting wait already. Either way nothing will be delivered for it.
    Queued enqueue(uint64_t id, std::string url);
    void stop();
    // The most transfers that ran at once so far (a diagnostic for tests).
    size_t peakInFlight() const { return peakInFlight_.load(); }

    struct Transfer;   // one transfer in flight, owned by the worker thread

private:
    struct Job {
        uint64_t id;
        std::string url;
    };

    void run();
    void startTransfers(std::vector<Transfer*>& active);
    // True when a transfer finished.
    bool finishDone(std::vector<Transfer*>& active);

    CurlLimits limits_;
    Deliver deliver_;
    void* multi_ = nullptr;   // CURLM*, kept out of this header
    std::mutex mutex_;
    std::deque<Job> queue_;
    size_t accepted_ = 0;  // queued or running, not yet finished
    bool stopping_ = false;
    std::atomic<size_t> peakInFlight_{0};
    std::thread thread_;
};

}  // namespace engine
