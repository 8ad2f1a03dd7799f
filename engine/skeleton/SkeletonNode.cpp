// SkeletonNode.cpp — the scene-graph face of the skeleton runtime.
//
// The pose is advanced and applied in the node's per-frame timer, not in draw(), so
// queued animations hand over on time even while the node is hidden. Calls that
// change the tracks mark the pose stale; draw() and boundingBox() bring it up to
// date first, so a box asked for right after setAnimation() matches what is drawn.
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

namespace engine {

namespace {
bool isDrawn(const SkeletonAttachment& a) {
    return a.kind == SkeletonAttachment::Kind::Region || a.kind == SkeletonAttachment::Kind::Mesh;
}
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

struct SkeletonNode::Impl {
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<SkeletonPose> pose;
    std::unique_ptr<AnimationState> state;
    std::string file;
    bool stale = true;
    std::vector<float> world;        // scratch: one attachment's positions
    std::vector<Vertex> vertices;    // scratch: one attachment's vertices
    std::vector<std::pair<int, EventListener>> listeners;

    void dispatchEvents() {
        const std::vector<SkeletonEvent> fired = state->takeEvents();
        // Copied: a listener may add another listener.
        const auto listening = listeners;
        for (const SkeletonEvent& e : fired)
            for (const auto& [track, listener] : listening)
                if (track == e.track) listener(e);
    }

    void refresh() {
        if (!stale) return;
        state->apply(*pose);
        pose->updateWorldTransform();
        stale = false;
    }
};

Ref<SkeletonNode> SkeletonNode::createWithData(std::unique_ptr<SkeletonData> data,
                                               const std::string& file) {
    Ref<SkeletonNode> node = makeRef<SkeletonNode>();
    node->impl_ = std::make_unique<Impl>();
    node->impl_->file = file;
    if (data) {
        node->impl_->data = std::move(data);
        node->impl_->pose = std::make_unique<SkeletonPose>(*node->impl_->data);
        node->impl_->state = std::make_unique<AnimationState>(*node->impl_->data);
    }
    return node;
}

Ref<SkeletonNode> SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile,
                                       float scale) {
    auto atlas = loadSkeletonAtlas(atlasFile);
    ENGINE_ASSERT(atlas, "Error reading atlas file.");
    SkeletonReadResult result = readSkeletonData(jsonFile, std::move(atlas), scale);
    if (!result.data) {
        const std::string message = result.error.empty() ? "Error reading skeleton data file." : result.error;
        ENGINE_ASSERT(false, message.c_str());
    }
    return createWithData(std::move(result.data), jsonFile);
}

SkeletonNode::~SkeletonNode() = default;

std::string SkeletonNode::shownFile() const { return impl_ ? impl_->file : std::string(); }

bool SkeletonNode::hasData() const { return impl_ && impl_->data; }

void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (!hasData()) return;  // the failed load was already reported
    if (impl_->state->setAnimation(track, name, loop)) impl_->stale = true;
}

void SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!hasData()) return;
    if (impl_->state->addAnimation(track, name, loop, delay)) impl_->stale = true;
}

void SkeletonNode::clearTracks() {
    if (hasData()) impl_->state->clearTracks();
}

void SkeletonNode::setTimeScale(float scale) {
    if (hasData()) impl_->state->setTimeScale(scale);
}

float SkeletonNode::timeScale() const { return hasData() ? impl_->state->timeScale() : 1.0f; }

std::string SkeletonNode::currentAnimation(int track) const {
    if (!hasData()) return {};
    const TrackEntry* entry = impl_->state->current(track);
    return entry ? entry->animation->name() : std::string();
}

bool SkeletonNode::setSkin(const std::string& name) { return setSkins({name}); }

bool SkeletonNode::setSkins(const std::vector<std::string>& names) {
    if (!hasData()) return false;
    if (!impl_->pose->setSkins(names)) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "'" : ", '") + n + "'";
        log("Skeleton: %s: no skin named %s", impl_->file.c_str(), list.c_str());
        return false;
    }
    impl_->stale = true;
    return true;
}

void SkeletonNode::addEventListener(int track, EventListener listener) {
    if (impl_ && listener) impl_->listeners.emplace_back(track, std::move(listener));
}

void SkeletonNode::setMix(const std::string& from, const std::string& to, float seconds) {
    if (hasData()) impl_->state->setMix(from, to, seconds);
}

void SkeletonNode::setDefaultMix(float seconds) {
    if (hasData()) impl_->state->setDefaultMix(std::max(0.0f, seconds));
}

void SkeletonNode::setTrackAlpha(int track, float alpha) {
    if (hasData() && impl_->state->setTrackAlpha(track, alpha)) impl_->stale = true;
}

void SkeletonNode::advance(float dt) {
    if (!hasData()) return;
    Ref<SkeletonNode> keepAlive(this);   // a listener may take the node off the stage
    impl_->state->update(dt);
    impl_->stale = true;
    impl_->refresh();
    impl_->dispatchEvents();
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    if (hasData()) scheduleUpdate([this](float dt) { advance(dt); }, "skeleton");
}

Rect SkeletonNode::boundingBox() const {
    if (!hasData()) return Rect();
    impl_->refresh();
    const AffineTransform toParent = nodeToParentTransform();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    const SkeletonPose& pose = *impl_->pose;
    for (size_t slot = 0; slot < pose.slots().size(); ++slot) {
        const SkeletonAttachment* a = pose.slots()[slot].attachment;
        if (!a || !isDrawn(*a) || !pose.slotVisible(int(slot))) continue;
        const int n = computeWorldVertices(pose, int(slot), *a, impl_->world);
        for (int i = 0; i < n; ++i) {
            const Vec2 p = toParent.apply({impl_->world[i * 2], impl_->world[i * 2 + 1]});
            minX = any ? std::min(minX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxX = any ? std::max(maxX, p.x) : p.x;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}


void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!hasData()) return;
    impl_->refresh();
    const SkeletonPose& pose = *impl_->pose;
    const Color3B tint = color();
    const SkeletonColor node{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, opacity() / 255.0f};
    for (int slot : pose.drawOrder()) {
        const SkeletonAttachment* a = pose.slots()[size_t(slot)].attachment;
        if (!a || !isDrawn(*a) || !pose.slotVisible(slot) || !a->texture || a->texture->empty()) continue;
        const int n = computeWorldVertices(pose, slot, *a, impl_->world);
        const SkeletonColor c = pose.slots()[size_t(slot)].color * a->color * node;
        const float* uvs = a->kind == SkeletonAttachment::Kind::Region ? a->cornerUVs.data() : a->uvs.data();
        impl_->vertices.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const Vec2 p = nodeToWorld.apply({impl_->world[i * 2], impl_->world[i * 2 + 1]});
            impl_->vertices[size_t(i)] = Vertex{p.x, p.y, toByte(c.r), toByte(c.g), toByte(c.b),
                                                toByte(c.a), uvs[i * 2], uvs[i * 2 + 1]};
        }
        const bool region = a->kind == SkeletonAttachment::Kind::Region;
        const int* indices = region ? SkeletonAttachment::quadTriangles().data() : a->triangles.data();
        const int indexCount = region ? 6 : int(a->triangles.size());
        const BlendMode blend = pose.data().slots[size_t(slot)].blend == SlotBlend::Additive ? BlendMode::Additive : BlendMode::Normal;
        renderer.drawTriangles(a->texture, blend, impl_->vertices.data(), n, indices, indexCount);
    }
}

}  // namespace engine
