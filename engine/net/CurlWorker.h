// CurlWorker.h — the HTTP client's worker thread: libcurl transfers, nothing else.
//
// Internal to CurlHttp. The worker never touches a request object (their reference
// counts belong to the main thread): it gets an id and a URL, and hands back an
// HttpResult through the `deliver` function, called on the worker thread. All
// transfers run side by side on one curl multi handle; stop() wakes the thread at
// once, abandons what is in flight (nothing is delivered for it) and joins.
#pragma once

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
    std::vector<char> body;
};

struct CurlLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxBodyBytes = 64u << 20;   // a longer answer fails instead of eating memory
};

class CurlWorker {
public:
    using Deliver = std::function<void(HttpResult&&)>;

    CurlWorker(CurlLimits limits, Deliver deliver);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // False when the worker could not start or has stopped (nothing will be delivered).
    bool enqueue(uint64_t id, std::string url);
    void stop();

    struct Transfer;   // one transfer in flight, owned by the worker thread

private:
    struct Job {
        uint64_t id;
        std::string url;
    };

    void run();
    void startTransfers(std::vector<Transfer*>& active);
    void finishDone(std::vector<Transfer*>& active);

    CurlLimits limits_;
    Deliver deliver_;
    void* multi_ = nullptr;   // CURLM*, kept out of this header
    std::mutex mutex_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
