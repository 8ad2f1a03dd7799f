// CurlWorker.cpp — one thread driving a curl multi handle.
#include "engine/net/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

// Runs HTTP GETs on one background thread and reports their outcomes through a callback made on
// that thread. enqueue() puts a job in a queue under the mutex and wakes the thread; run() then
// moves jobs into curl handles, drives them all together and turns finished ones into results. The
// queue, the accepted count and the stop flag are shared under the mutex, while the list of active
// transfers belongs to run() alone. stop() must come before the multi handle is freed, which the
// destructor sees to.
struct CurlWorker::Transfer {
    uint64_t id = 0;
    std::string url;
    CURL* easy = nullptr;
    std::vector<char> body;
    size_t bodyBytes = 0;
    size_t maxBodyBytes = 0;
    size_t keptBodyBytes = 0;
    bool bodyTooLarge = false;
    // curl writes here for as long as the easy handle lives, so a Transfer stays at one heap
    // address until its handle is cleaned up.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// With 4096 bytes to keep, 4000 already held and a chunk of 1000, room is 96: 96 bytes are stored,
// but bodyBytes grows by 1000 and 1000 is returned. Returning anything other than the chunk's size
// makes curl fail the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlWorker::Transfer*>(user);
    size_t bytes = size * count;
    if (t->bodyBytes + bytes > t->maxBodyBytes) {
        t->bodyTooLarge = true;
        return 0;   // aborts the transfer
    }
    t->bodyBytes += bytes;
    // The min() keeps the unsigned subtraction from wrapping.
    const size_t room = t->keptBodyBytes - std::min(t->keptBodyBytes, t->body.size());
    t->body.insert(t->body.end(), data, data + std::min(room, bytes));
    return bytes;
}

CURLM* asMulti(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

CurlWorker::CurlWorker(CurlLimits limits, Deliver deliver) : limits_(limits), deliver_(std::move(deliver)) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) {
        log("HTTP: cannot create the transfer handle; requests will not be sent");
        // No thread exists in this case, so the flag makes enqueue() answer Stopped before it
        // reaches the null handle.
        stopping_ = true;
        return;
    }
    // Started last, because run() uses the multi handle straight away.
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    stop();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

CurlWorker::Queued CurlWorker::enqueue(uint64_t id, std::string url) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With the default limits, 4 + 64 = 68 requests can be accepted at a time and the 69th
        // gets Full.
        if (stopping_) return Queued::Stopped;
        // Counted with the ones running, so the bound does not depend on how soon
        // the worker thread took the earlier ones.
        if (accepted_ >= limits_.maxInFlight + limits_.maxWaiting) return Queued::Full;
        ++accepted_;
        queue_.push_back({id, std::move(url)});
    }
    curl_multi_wakeup(asMulti(multi_));
    return Queued::Yes;
}

// Can be called repeatedly: joinable() is false after the first join. It must not be called from
// the deliver function, since the worker would then be joining itself.
void CurlWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(asMulti(multi_));
    if (thread_.joinable()) thread_.join();
}

void CurlWorker::run() {
    std::vector<Transfer*> active;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
        }
        startTransfers(active);
        int running = 0;
        // The wakeup from enqueue() or stop() cuts the poll below short; without one it returns
        // after at most a second.
        curl_multi_perform(asMulti(multi_), &running);
        // A finished transfer frees a turn: the next waiting one starts at once.
        if (!finishDone(active)) curl_multi_poll(asMulti(multi_), nullptr, 0, 1000, nullptr);
    }
    // Abandoned: the client was shut down while these were in flight.
    for (Transfer* t : active) {
        curl_multi_remove_handle(asMulti(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        delete t;
    }
}

void CurlWorker::startTransfers(std::vector<Transfer*>& active) {
    std::deque<Job> jobs;
    {
        // The lock covers only the move out of the queue, so enqueue() never waits for the curl
        // setup below.
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t room = limits_.maxInFlight - std::min(limits_.maxInFlight, active.size());
        const size_t n = std::min(room, queue_.size());
        jobs.assign(std::make_move_iterator(queue_.begin()),
                    std::make_move_iterator(queue_.begin() + n));
        queue_.erase(queue_.begin(), queue_.begin() + n);
    }
    for (Job& job : jobs) {
        auto* t = new Transfer;
        t->id = job.id;
        t->url = std::move(job.url);
        t->maxBodyBytes = limits_.maxBodyBytes;
        t->keptBodyBytes = limits_.keptBodyBytes;
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for timeouts, which do not suit a process with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        // Plain HTTP and HTTPS only, also after a redirect (file:, ftp:, gopher: ... fail).
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // An empty proxy turns the environment's proxy variables off.
        curl_easy_setopt(e, CURLOPT_PROXY, limits_.proxy.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // finishDone() gets the Transfer back from the handle through this pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t);
        curl_multi_add_handle(asMulti(multi_), e);
        active.push_back(t);
    }
    // Only the worker thread writes the peak, so a separate load and store are enough.
    if (active.size() > peakInFlight_.load()) peakInFlight_.store(active.size());
}

bool CurlWorker::finishDone(std::vector<Transfer*>& active) {
    bool finished = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied now because msg is no longer valid once the handle is removed from the multi
        // handle.
        CURLcode code = msg->data.result;
        HttpResult result;
        result.id = t->id;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.status);
        // Tested first: the abort from appendBody() also arrives as a curl error, whose text would
        // hide the real reason.
        if (t->bodyTooLarge) {
            result.error = "response body larger than " + std::to_string(t->maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            result.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        } else if (result.status != 200) {
            result.error = "HTTP status " + std::to_string(result.status);
        } else {
            result.succeeded = true;
        }
        result.body = std::move(t->body);
        result.bodyBytes = t->bodyBytes;
        curl_multi_remove_handle(asMulti(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        active.erase(std::find(active.begin(), active.end(), t));
        delete t;
        {
            // The place is given back before delivery and the lock released, so enqueue() can
            // already accept another request when deliver_ runs.
            std::lock_guard<std::mutex> lock(mutex_);
            --accepted_;
        }
        deliver_(std::move(result));
        finished = true;
    }
    return finished;
}

}  // namespace engine
