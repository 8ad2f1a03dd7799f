// InputDispatcher.cpp — platform input queued from any thread, routed on the main
// thread in frame step 1.
//
// Routing:
// - The layers of the running scene are collected front-most first: the reverse
//   of the drawing order (later siblings and higher z first, children before
//   their parent, negative-z children last).
// - touch-began: the front-most touch-enabled layer whose claimsTouch() accepts the
//   touch (a menu with an item under it) takes it alone; otherwise every
//   touch-enabled layer gets it, front-most first. Each touch remembers the layers
//   that saw its began; moved/ended/cancelled go only to those (still enabled, still
//   in the scene), each layer receiving its touches of the event as one set.
// - back: every key-enabled layer, front-most first.
// - While a transition runs everything is dropped; a touch that ends meanwhile
//   is forgotten.
// Each event is traced as `input` when it is delivered (or dropped), so its frame
// is deterministic whatever thread queued it.
//
// Readiness: at every delivery the screen's own layer (the running scene's first
// layer child) is looked at, and whenever what it would accept changes an
// `input-state` event is traced: {"layer": class or "", "touch": bool, "key": bool,
// "menu": bool} — its own two switches, and whether one of its menus (a direct child)
// takes touches; all false while a transition runs or no scene exists. Checkers read from it how
// long the game stayed deaf to a child's fingers, without knowing any screen.
#include "engine/input/InputDispatcher.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {

namespace {

enum class Kind { Began, Moved, Ended, Cancelled, Back };

struct Point {
    int id;
    Vec2 location;
};

struct Event {
    Kind kind;
    std::vector<Point> points;
};

struct TouchRecord {
    Touch touch;
    std::vector<const Layer*> sawBegan;
};

const char* traceKind(Kind kind) {
    switch (kind) {
        case Kind::Began: return "touch-began";
        case Kind::Moved: return "touch-moved";
        case Kind::Ended: return "touch-ended";
        case Kind::Cancelled: return "touch-cancelled";
        case Kind::Back: return "back";
    }
    return "?";
}

void traceEvent(const Event& e) {
    if (e.points.empty()) {
        TraceFields f = TraceFields::object();
        f["kind"] = traceKind(e.kind);
        Trace::instance().emit("input", std::move(f));
        return;
    }
    for (const Point& p : e.points) {
        TraceFields f = TraceFields::object();
        f["kind"] = traceKind(e.kind);
        f["x"] = p.location.x;
        f["y"] = p.location.y;
        Trace::instance().emit("input", std::move(f));
    }
}

void collectFrontToBack(Node* node, std::vector<Ref<Layer>>& out) {
    const auto& kids = node->children();
    size_t firstNonNegative = 0;
    while (firstNonNegative < kids.size() && kids[firstNonNegative]->localZOrder() < 0) ++firstNonNegative;
    for (size_t i = kids.size(); i-- > firstNonNegative;) collectFrontToBack(kids[i].get(), out);
    if (auto* layer = dynamic_cast<Layer*>(node)) out.emplace_back(layer);
    for (size_t i = firstNonNegative; i-- > 0;) collectFrontToBack(kids[i].get(), out);
}

struct Readiness {
    std::string layer;
    bool touch = false;
    bool key = false;
    bool menu = false;
    bool operator==(const Readiness&) const = default;
};

Readiness readinessOf(Scene* scene, bool inputBlocked) {
    Readiness r;
    if (!scene) return r;
    for (const auto& child : scene->children()) {
        auto* layer = dynamic_cast<Layer*>(child.get());
        if (!layer) continue;
        r.layer = layer->className();
        r.touch = !inputBlocked && layer->isTouchEnabled();
        r.key = !inputBlocked && layer->isKeyEnabled();
        for (const auto& grandchild : layer->children()) {
            auto* menu = dynamic_cast<Layer*>(grandchild.get());
            if (menu && menu->isLiveMenu()) r.menu = !inputBlocked;
        }
        break;
    }
    return r;
}

void traceReadiness(const Readiness& r) {
    TraceFields f = TraceFields::object();
    f["layer"] = r.layer;
    f["touch"] = r.touch;
    f["key"] = r.key;
    f["menu"] = r.menu;
    Trace::instance().emit("input-state", std::move(f));
}

std::vector<Point> zipPoints(const std::vector<int>& ids, const std::vector<float>& xs,
                             const std::vector<float>& ys) {
    std::vector<Point> points;
    const size_t n = std::min({ids.size(), xs.size(), ys.size(), InputDispatcher::kMaxTouchPoints});
    for (size_t i = 0; i < n; ++i) points.push_back({ids[i], Vec2(xs[i], ys[i])});
    return points;
}

}  // namespace

struct InputDispatcher::State {
    mutable std::mutex mutex;
    std::deque<Event> queue;
    std::vector<int> open;     // the latest touches whose began was queued, end not yet
    size_t dropped = 0;        // events (or their touches) dropped since the last delivery
    std::map<int, TouchRecord> touches;
    std::optional<Readiness> lastReadiness;

    void push(Event e) {
        std::lock_guard<std::mutex> lock(mutex);
        if (admit(e)) queue.push_back(std::move(e));
    }
    bool admit(Event& e);
    void route(Scene* scene, const Event& e);
    void began(const std::vector<Ref<Layer>>& layers, const Point& p);
    void follow(const std::vector<Ref<Layer>>& layers, const Event& e);
    void back(const std::vector<Ref<Layer>>& layers);
};

// Called with the lock held. Normal input never reaches a bound, so what is
// admitted then is exactly what came.
bool InputDispatcher::State::admit(Event& e) {
    const bool full = queue.size() >= kMaxQueuedEvents;
    auto isOpen = [this](int id) { return std::find(open.begin(), open.end(), id) != open.end(); };
    if (e.kind == Kind::Began) {
        if (full) {
            ++dropped;
            return false;
        }
        const int id = e.points.front().id;
        if (!isOpen(id)) {
            // A host that never ends its touches must not block new ones: the oldest
            // is forgotten (its end, if it comes, is then an ordinary event).
            if (open.size() >= kMaxOpenTouches) open.erase(open.begin());
            open.push_back(id);
        }
        return true;
    }
    if (e.kind == Kind::Ended || e.kind == Kind::Cancelled) {
        if (full) {   // only the ends of touches still down get through
            const size_t before = e.points.size();
            e.points.erase(std::remove_if(e.points.begin(), e.points.end(),
                                          [&](const Point& p) { return !isOpen(p.id); }),
                           e.points.end());
            dropped += before - e.points.size();
            if (e.points.empty()) return false;
        }
        for (const Point& p : e.points) open.erase(std::remove(open.begin(), open.end(), p.id), open.end());
        return true;
    }
    if (full) ++dropped;
    return !full;
}

InputDispatcher::InputDispatcher() : s_(std::make_unique<State>()) {}
InputDispatcher::~InputDispatcher() = default;

void InputDispatcher::touchBegan(int id, float x, float y) {
    s_->push({Kind::Began, {{id, Vec2(x, y)}}});
}

void InputDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                                   const std::vector<float>& ys) {
    s_->push({Kind::Moved, zipPoints(ids, xs, ys)});
}

void InputDispatcher::touchEnded(int id, float x, float y) {
    s_->push({Kind::Ended, {{id, Vec2(x, y)}}});
}

void InputDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                                       const std::vector<float>& ys) {
    s_->push({Kind::Cancelled, zipPoints(ids, xs, ys)});
}

void InputDispatcher::backKey() { s_->push({Kind::Back, {}}); }

void InputDispatcher::deliver(Scene* scene, bool inputBlocked) {
    std::vector<Event> events;
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(s_->mutex);
        const size_t n = std::min(s_->queue.size(), kEventsPerFrame);
        std::move(s_->queue.begin(), s_->queue.begin() + static_cast<long>(n), std::back_inserter(events));
        s_->queue.erase(s_->queue.begin(), s_->queue.begin() + static_cast<long>(n));
        std::swap(dropped, s_->dropped);
    }
    if (dropped) log("InputDispatcher: %zu touch events dropped (more input than a frame takes)", dropped);
    const Readiness readiness = readinessOf(scene, inputBlocked);
    if (readiness != s_->lastReadiness) {
        traceReadiness(readiness);
        s_->lastReadiness = readiness;
    }
    for (const Event& e : events) {
        traceEvent(e);
        if (inputBlocked || !scene) {
            if (e.kind == Kind::Ended || e.kind == Kind::Cancelled) {
                for (const Point& p : e.points) s_->touches.erase(p.id);
            }
            continue;
        }
        s_->route(scene, e);
    }
}

size_t InputDispatcher::queuedEventCount() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->queue.size();
}

void InputDispatcher::clear() {
    std::lock_guard<std::mutex> lock(s_->mutex);
    s_->queue.clear();
    s_->open.clear();
    s_->dropped = 0;
    s_->touches.clear();
    s_->lastReadiness.reset();
}

void InputDispatcher::State::route(Scene* scene, const Event& e) {
    std::vector<Ref<Layer>> layers;
    collectFrontToBack(scene, layers);
    switch (e.kind) {
        case Kind::Began:
            for (const Point& p : e.points) began(layers, p);
            break;
        case Kind::Moved:
        case Kind::Ended:
        case Kind::Cancelled: follow(layers, e); break;
        case Kind::Back: back(layers); break;
    }
}

void InputDispatcher::State::began(const std::vector<Ref<Layer>>& layers, const Point& p) {
    TouchRecord& record = touches[p.id];
    record.touch = Touch{p.id, p.location, p.location, p.location};
    record.sawBegan.clear();

    std::vector<Layer*> receivers;
    for (const auto& layer : layers) {
        if (layer->isTouchEnabled() && layer->claimsTouch(record.touch)) {
            receivers = {layer.get()};
            break;
        }
    }
    if (receivers.empty()) {
        for (const auto& layer : layers) {
            if (layer->isTouchEnabled()) receivers.push_back(layer.get());
        }
    }
    const int id = p.id;
    for (Layer* layer : receivers) {
        // A handler may disable a layer behind it or end the touch's record.
        if (!layer->isTouchEnabled() || !layer->isRunning()) continue;
        auto found = touches.find(id);
        if (found == touches.end()) return;
        found->second.sawBegan.push_back(layer);
        std::vector<Touch*> set{&found->second.touch};
        layer->onTouchesBegan(set);
    }
}

void InputDispatcher::State::follow(const std::vector<Ref<Layer>>& layers, const Event& e) {
    std::vector<int> known;
    for (const Point& p : e.points) {
        auto found = touches.find(p.id);
        if (found == touches.end()) continue;
        found->second.touch.previousLocation = found->second.touch.location;
        found->second.touch.location = p.location;
        known.push_back(p.id);
    }
    for (const auto& layer : layers) {
        if (!layer->isTouchEnabled() || !layer->isRunning()) continue;
        std::vector<Touch*> set;
        for (int id : known) {
            auto found = touches.find(id);
            if (found == touches.end()) continue;
            const auto& saw = found->second.sawBegan;
            if (std::find(saw.begin(), saw.end(), layer.get()) != saw.end()) {
                set.push_back(&found->second.touch);
            }
        }
        if (set.empty()) continue;
        if (e.kind == Kind::Moved) layer->onTouchesMoved(set);
        else if (e.kind == Kind::Ended) layer->onTouchesEnded(set);
        else layer->onTouchesCancelled(set);
    }
    if (e.kind != Kind::Moved) {
        for (int id : known) touches.erase(id);
    }
}

void InputDispatcher::State::back(const std::vector<Ref<Layer>>& layers) {
    for (const auto& layer : layers) {
        if (layer->isKeyEnabled() && layer->isRunning()) layer->onBackKey();
    }
}

}  // namespace engine
