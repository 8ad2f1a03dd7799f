// CurlHttp.cpp — request bookkeeping and delivery on the main thread.
#include "engine/net/CurlHttp.h"

#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {

// Main-thread state, shared with the delivery tasks queued on the director: a task
// that runs after shutdown (or after the client is gone) finds `closed` and drops
// its result, so no callback ever outlives the client.
struct CurlHttp::Pending {
    bool closed = false;
    std::unordered_map<uint64_t, Ref<HttpRequest>> requests;

    void deliver(HttpResult& result) {
        if (closed) return;
        auto it = requests.find(result.id);
        if (it == requests.end()) return;
        Ref<HttpRequest> request = std::move(it->second);
        requests.erase(it);
        HttpResponse response;
        response.request = request.get();
        response.succeeded = result.succeeded;
        response.status = result.status;
        response.error = std::move(result.error);
        response.body = std::move(result.body);
        response.bodyBytes = result.bodyBytes;
        Trace::instance().emit("http-done", {{"tag", request->tag},
                                             {"status", response.status},
                                             {"ok", response.succeeded},
                                             {"error", response.error}});
        if (request->onComplete) request->onComplete(request.get(), &response);
    }
};

CurlHttp::CurlHttp() : CurlHttp(Options{}) {}

CurlHttp::CurlHttp(Options options) : pending_(std::make_shared<Pending>()), limits_(options) {
    std::weak_ptr<Pending> target = pending_;
    worker_ = std::make_unique<CurlWorker>(options, [target](HttpResult&& result) {
        // On the worker thread: only move the result across; the main thread decides.
        Director::instance().postToMainThread([target, r = std::move(result)]() mutable {
            if (auto pending = target.lock()) pending->deliver(r);
        });
    });
}

CurlHttp::~CurlHttp() { shutdown(); }

void CurlHttp::send(const Ref<HttpRequest>& request) {
    if (!request) {
        log("HTTP: send() without a request ignored");
        return;
    }
    Trace::instance().emit("http", {{"url", request->url}, {"tag", request->tag}});
    if (pending_->closed) {
        log("HTTP: client is shut down; request '%s' dropped", request->tag.c_str());
        return;
    }
    uint64_t id = nextId_++;
    pending_->requests.emplace(id, request);
    switch (worker_->enqueue(id, request->url)) {
        case CurlWorker::Queued::Yes: break;
        case CurlWorker::Queued::Stopped:
            pending_->requests.erase(id);
            log("HTTP: worker unavailable; request '%s' dropped", request->tag.c_str());
            break;
        case CurlWorker::Queued::Full: {
            // Like every failure it is answered on the main thread, so its target is let go.
            log("HTTP: %zu requests wait for a connection already; request '%s' dropped",
                limits_.maxWaiting, request->tag.c_str());
            HttpResult dropped;
            dropped.id = id;
            dropped.error =
                "dropped: " + std::to_string(limits_.maxWaiting) + " requests were waiting";
            std::weak_ptr<Pending> target = pending_;
            Director::instance().postToMainThread([target, r = std::move(dropped)]() mutable {
                if (auto pending = target.lock()) pending->deliver(r);
            });
            break;
        }
    }
}

void CurlHttp::shutdown() {
    if (pending_->closed) return;
    pending_->closed = true;
    worker_->stop();
    pending_->requests.clear();
}

size_t CurlHttp::inFlight() const { return pending_->requests.size(); }

}  // namespace engine
