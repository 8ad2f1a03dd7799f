// FetchHttp.cpp — see FetchHttp.h.
#include "engine/net/FetchHttp.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {

// Main-thread state shared with the fetches in flight: an answer that arrives after
// shutdown (or after the client is gone) finds `closed` and is dropped.
struct FetchHttp::Pending {
    bool closed = false;
    // Copied from the options, because a fetch callback can reach this state but not the client
    // itself.
    size_t maxBodyBytes = 0;
    std::unordered_map<uint64_t, Ref<HttpRequest>> requests;

    // Looks the request up by id and takes it out of the map before calling back, so the callback
    // may itself call send() or shutdown(), which change the map. An id that is no longer there is
    // ignored.
    void deliver(uint64_t id, HttpResponse response) {
        if (closed) return;
        auto it = requests.find(id);
        if (it == requests.end()) return;
        // This local reference keeps the request, and the raw pointer put in the response, valid
        // until the callback returns.
        Ref<HttpRequest> request = std::move(it->second);
        requests.erase(it);
        response.request = request.get();
        Trace::instance().emit("http-done", {{"tag", request->tag},
                                             {"status", response.status},
                                             {"ok", response.succeeded},
                                             {"error", response.error}});
        if (request->onComplete) request->onComplete(request.get(), &response);
    }
};

namespace {

// What a fetch callback needs to find its request; owned by the fetch.
struct FetchTicket {
    // Weak, so a slow fetch does not keep the state alive after the client is destroyed.
    std::weak_ptr<FetchHttp::Pending> pending;
    uint64_t id = 0;
};

// The checks run from the least to the most complete answer, and the first that matches sets the
// error. A 404 with an oversized body therefore reads "HTTP status 404", not a size error.
HttpResponse responseOf(const emscripten_fetch_t* fetch, size_t maxBodyBytes) {
    HttpResponse response;
    response.status = fetch->status;
    if (fetch->status == 0) {
        response.error =
            "the browser's fetch failed (refused, blocked, without a CORS answer or timed out)";
    } else if (fetch->status != 200) {
        response.error = "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > maxBodyBytes) {
        response.error = "response body larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else {
        response.succeeded = true;
        // Copies the bytes, since the fetch's own buffer goes away when finished() closes it.
        response.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    return response;
}

// Both outcomes end here: the answer is handed to the next frame, the fetch closed.
void finished(emscripten_fetch_t* fetch) {
    auto* ticket = static_cast<FetchTicket*>(fetch->userData);
    // If the client is gone there is nobody to answer, but the ticket and the fetch are still
    // released below.
    if (auto pending = ticket->pending.lock()) {
        HttpResponse response = responseOf(fetch, pending->maxBodyBytes);
        const uint64_t id = ticket->id;
        // The queued task holds a weak reference too, as the client may be destroyed before the
        // director runs it.
        std::weak_ptr<FetchHttp::Pending> target = pending;
        Director::instance().postToMainThread([target, id, r = std::move(response)]() mutable {
            if (auto live = target.lock()) live->deliver(id, std::move(r));
        });
    }
    delete ticket;
    emscripten_fetch_close(fetch);
}

}  // namespace

FetchHttp::FetchHttp() : FetchHttp(Options{}) {}

FetchHttp::FetchHttp(Options options) : options_(options), pending_(std::make_shared<Pending>()) {
    pending_->maxBodyBytes = options.maxBodyBytes;
}

FetchHttp::~FetchHttp() { shutdown(); }

void FetchHttp::send(const Ref<HttpRequest>& request) {
    if (!request) {
        log("HTTP: send() without a request ignored");
        return;
    }
    // Traced before the closed check, so a request dropped after shutdown still leaves an `http`
    // event.
    Trace::instance().emit("http", {{"url", request->url}, {"tag", request->tag}});
    if (pending_->closed) {
        log("HTTP: client is shut down; request '%s' dropped", request->tag.c_str());
        return;
    }
    // Ids only count up, so a late answer cannot be matched to a newer request.
    const uint64_t id = nextId_++;
    pending_->requests.emplace(id, request);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Without this flag the answer's bytes would not be in fetch->data for responseOf() to copy.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = options_.timeoutMs;
    // The ticket passes to the fetch once it starts, and finished() deletes it; if the start
    // fails, send() deletes it itself.
    attr.userData = new FetchTicket{pending_, id};
    attr.onsuccess = finished;
    attr.onerror = finished;
    if (!emscripten_fetch(&attr, request->url.c_str())) {
        delete static_cast<FetchTicket*>(attr.userData);
        pending_->requests.erase(id);
        log("HTTP: the browser would not start request '%s'", request->tag.c_str());
    }
}

// Does not abort the browser's fetches: each one still ends in finished(), which frees its ticket.
// The flag is set before the map is cleared, so a send() triggered by a request's destruction is
// refused.
void FetchHttp::shutdown() {
    if (pending_->closed) return;
    pending_->closed = true;
    pending_->requests.clear();
}

size_t FetchHttp::inFlight() const { return pending_->requests.size(); }

}  // namespace engine
