// SkeletonNode.cpp — the scene-graph face of the skeleton runtime.
//
// The pose is advanced and applied in the node's per-frame timer, not in draw(), so
// queued animations hand over on time even while the node is hidden. Calls that
// change the tracks mark the pose stale; draw() and boundingBox() bring it up to
// date first, so a box asked for right after setAnimation() matches what is drawn.
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonClipper.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDrawWalk.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

namespace engine {

namespace {
// Poses a skeleton, measures it and draws it as textured triangles. Each frame advance() moves
// physics and tracks on, applies them to the pose and then hands the fired events to the
// listeners. Changes made between frames set a stale flag, and whoever reads the pose calls
// refresh() first. draw() and boundingBox() run the same slot walk with the same clipper, which is
// how the box agrees with the picture. They also share scratch buffers, so one must not run inside
// the other's walk.
BlendMode blendFor(SlotBlend blend, bool premultiplied) {
    switch (blend) {
        case SlotBlend::Normal: return premultiplied ? BlendMode::PremultipliedNormal : BlendMode::Normal;
        case SlotBlend::Additive: return premultiplied ? BlendMode::PremultipliedAdditive : BlendMode::Additive;
        // Multiply and Screen have a single form, used for premultiplied and straight pictures
        // alike.
        case SlotBlend::Multiply: return BlendMode::Multiply;
        case SlotBlend::Screen: return BlendMode::Screen;
    }
    return BlendMode::Normal;
}
// Clamping first keeps the conversion within a byte; adding 0.5 rounds to nearest, so 0.5 becomes
// 128.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

struct SkeletonNode::Impl {
    // Declared before pose and state, which are built from it, so it is destroyed after them.
    std::shared_ptr<const SkeletonData> data;  // shared with every node showing it
    // pose and state are set exactly when data is, so hasData() is the one test needed before
    // using either.
    std::unique_ptr<SkeletonPose> pose;
    std::unique_ptr<AnimationState> state;
    std::string file;
    // Starts true so that a draw or a box asked for before the first advance() still poses the
    // skeleton.
    bool stale = true;
    std::vector<float> world;        // scratch: one attachment's positions
    std::vector<Vertex> vertices;    // scratch: one attachment's vertices
    std::vector<std::pair<int, EventListener>> listeners;
    SkeletonClipper clipper;
    SkeletonDrawWalk walk;
    std::vector<Vertex> clipped;     // scratch: the parts inside the clip polygon
    std::vector<int> clippedIndices;
    // Keyed by the source picture's address; the Ref held here keeps each inverse alive for later
    // frames.
    std::unordered_map<const Texture*, Ref<Texture>> inverses;   // for two-colour tint

    void drawSlot(Renderer& renderer, const AffineTransform& nodeToWorld, int slot,
                  const SkeletonAttachment& a, const SkeletonColor& node);
    Texture* inversePicture(Texture* picture, bool premultiplied);

    void dispatchEvents() {
        // Taken out of the state before any listener runs, so a listener that changes tracks
        // cannot disturb this loop.
        const std::vector<SkeletonEvent> fired = state->takeEvents();
        // Copied: a listener may add another listener.
        const auto listening = listeners;
        // Events go out in the order they were taken, and each one reaches its track's listeners
        // in the order they were added.
        for (const SkeletonEvent& e : fired)
            for (const auto& [track, listener] : listening)
                if (track == e.track) listener(e);
    }

    // The log names the file: a scene shows several skeletons.
    bool hasAnimation(const std::string& name, const char* consequence = "") const {
        if (data->findAnimation(name)) return true;
        log("Skeleton: %s: no animation named '%s'%s", file.c_str(), name.c_str(), consequence);
        return false;
    }

    // The tracks must be applied before the world transforms are computed, since those are worked
    // out from the pose the tracks leave. Does nothing while the pose is current, so several
    // readers in one frame pay for one update.
    void refresh() {
        if (!stale) return;
        state->apply(*pose);
        pose->updateWorldTransform();
        stale = false;
    }
};

Ref<SkeletonNode> SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data,
                                               const std::string& file) {
    Ref<SkeletonNode> node = makeRef<SkeletonNode>();
    node->impl_ = std::make_unique<Impl>();
    node->impl_->file = file;
    node->impl_->walk = SkeletonDrawWalk(file);
    // Null data leaves the node with an Impl but no pose or state; the public calls test for that
    // through hasData().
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
    ENGINE_REPORT_UNLESS(atlas, "Error reading atlas file.");
    SkeletonReadResult result = readSkeletonData(jsonFile, std::move(atlas), scale);
    if (!result.data) {
        const std::string message = result.error.empty() ? "Error reading skeleton data file." : result.error;
        ENGINE_REPORT_UNLESS(false, message.c_str());
    }
    // Null data is accepted here and gives a node that draws nothing.
    return createWithData(std::move(result.data), jsonFile);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
SkeletonNode::~SkeletonNode() = default;

std::string SkeletonNode::shownFile() const { return impl_ ? impl_->file : std::string(); }

// Tests impl_ too, as it is filled in by createWithData() and not by the constructor.
bool SkeletonNode::hasData() const { return impl_ && impl_->data; }

void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (!hasData() || !impl_->hasAnimation(name)) return;  // a failed load was already reported
    // The pose goes stale only when the state reports that the call took effect.
    if (impl_->state->setAnimation(track, name, loop)) impl_->stale = true;
}

void SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!hasData() || !impl_->hasAnimation(name)) return;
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
    // The names go to the pose as one list, and a refusal returns before the pose is marked stale.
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
    // An empty std::function is dropped here, because calling one in dispatchEvents() would throw.
    if (impl_ && listener) impl_->listeners.emplace_back(track, std::move(listener));
}

void SkeletonNode::setMix(const std::string& from, const std::string& to, float seconds) {
    // Both names must exist. The test stops at the first unknown one, so a call logs one line at
    // most.
    if (!hasData() || !impl_->hasAnimation(from, "; mix time not set") ||
        !impl_->hasAnimation(to, "; mix time not set"))
        return;
    impl_->state->setMix(from, to, seconds);
}

void SkeletonNode::setDefaultMix(float seconds) {
    // A negative time counts as 0.
    if (hasData()) impl_->state->setDefaultMix(std::max(0.0f, seconds));
}

void SkeletonNode::setTrackAlpha(int track, float alpha) {
    if (hasData() && impl_->state->setTrackAlpha(track, alpha)) impl_->stale = true;
}

void SkeletonNode::advance(float dt) {
    if (!hasData()) return;
    // A listener may take the node off the stage (its last owner).
    Ref<SkeletonNode> keepAlive(refCount() > 0 ? this : nullptr);
    impl_->pose->advancePhysics(dt);  // real time: the track time scale is the animation's
    impl_->state->update(dt);
    // Set unconditionally, since time has moved on even if no track was changed by a call.
    impl_->stale = true;
    impl_->refresh();
    // Comes last so that a listener asking for pose() or boundingBox() sees this frame's result.
    // If it starts another animation the pose goes stale again, and the next reader refreshes it.
    impl_->dispatchEvents();
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // A node without data gets no per-frame callback at all.
    if (hasData()) scheduleUpdate([this](float dt) { advance(dt); }, "skeleton");
}

const SkeletonPose* SkeletonNode::pose() const {
    if (!hasData()) return nullptr;
    // Allowed in a const method because constness stops at the impl_ pointer. The pointer returned
    // belongs to the node and must not outlive it.
    impl_->refresh();
    return impl_->pose.get();
}

Rect SkeletonNode::boundingBox() const {
    if (!hasData()) return Rect();
    impl_->refresh();
    // The box is in the parent's space. Every vertex is transformed before it is measured, so a
    // rotated node gets a box around its real outline, not around a rotated box.
    const AffineTransform toParent = nodeToParentTransform();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    const auto add = [&](float x, float y) {
        const Vec2 p = toParent.apply({x, y});
        // The first point sets all four bounds. Starting from the zeros instead would pull in the
        // origin: vertices from x = 10 to 30 would measure as 0 to 30.
        minX = any ? std::min(minX, p.x) : p.x;
        minY = any ? std::min(minY, p.y) : p.y;
        maxX = any ? std::max(maxX, p.x) : p.x;
        maxY = any ? std::max(maxY, p.y) : p.y;
        any = true;
    };
    Impl& impl = *impl_;
    const SkeletonPose& pose = *impl.pose;
    impl.walk.run(pose, impl.clipper, impl.world, [&](int slot, const SkeletonAttachment& a) {
        // n counts vertices; world holds two floats for each, x then y.
        const int n = computeWorldVertices(pose, slot, a, impl.world);
        if (!impl.clipper.active()) {
            for (int i = 0; i < n; ++i)
                add(impl.world[size_t(i) * 2], impl.world[size_t(i) * 2 + 1]);
            return;
        }
        // What the mask leaves of the attachment, as drawing cuts it.
        impl.vertices.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            impl.vertices[size_t(i)] =
                Vertex{impl.world[size_t(i) * 2], impl.world[size_t(i) * 2 + 1]};
        // A region is a quad with a fixed set of six indices, and other kinds bring their own
        // triangle list.
        const bool region = a.kind == SkeletonAttachment::Kind::Region;
        const int* indices =
            region ? SkeletonAttachment::quadTriangles().data() : a.triangles.data();
        const int indexCount = region ? 6 : int(a.triangles.size());
        impl.clipper.clip(impl.vertices.data(), indices, indexCount, impl.clipped,
                          impl.clippedIndices);
        // An attachment that is masked away entirely leaves no vertices and so doesn't widen the
        // box.
        for (const Vertex& v : impl.clipped) add(v.x, v.y);
    });
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!hasData()) return;
    impl_->refresh();
    const Color3B tint = color();
    // Byte colour and opacity are brought to 0..1 so that they multiply directly with the slot and
    // attachment colours.
    const SkeletonColor node{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, opacity() / 255.0f};
    impl_->walk.run(*impl_->pose, impl_->clipper, impl_->world,
                    [&](int slot, const SkeletonAttachment& a) {
                        impl_->drawSlot(renderer, nodeToWorld, slot, a, node);
                    });
}

// Draws one attachment in a fixed order: choose the picture, compute positions, colour, clip, move
// to world space, submit. The dark pass at the end reuses the same clipped and transformed
// vertices, so it covers exactly the same area.
void SkeletonNode::Impl::drawSlot(Renderer& renderer, const AffineTransform& nodeToWorld, int slot,
                                  const SkeletonAttachment& a, const SkeletonColor& node) {
    const SkeletonSlotPose& shown = pose->slots()[size_t(slot)];
    const bool region = a.kind == SkeletonAttachment::Kind::Region;
    Texture* texture = a.texture;
    bool premultiplied = a.premultipliedAlpha;
    const float* uvs = region ? a.cornerUVs.data() : a.uvs.data();
    // A sequence frame replaces the picture, its alpha form and its UVs together. An index that is
    // negative or past the last frame keeps the attachment's own.
    if (shown.sequenceIndex >= 0 && size_t(shown.sequenceIndex) < a.frames.size()) {
        const SkeletonSequenceFrame& frame = a.frames[size_t(shown.sequenceIndex)];
        texture = frame.texture;
        premultiplied = frame.premultipliedAlpha;
        uvs = region ? frame.cornerUVs.data() : frame.uvs.data();
    }
    // Checked before any vertex work, as there is nothing to draw without a picture.
    if (!texture || texture->empty()) return;
    const int n = computeWorldVertices(*pose, slot, a, world);
    const SkeletonColor c = shown.color * a.color * node;
    // At alpha 0.5 a full red goes out as 128 for a premultiplied picture and as 255 for a
    // straight one, where the blend applies the alpha.
    const float scale = premultiplied ? c.a : 1;   // premultiplied pictures take premultiplied colours
    vertices.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        vertices[size_t(i)] = Vertex{world[size_t(i) * 2], world[size_t(i) * 2 + 1], toByte(c.r * scale), toByte(c.g * scale),
                                     toByte(c.b * scale), toByte(c.a), uvs[i * 2], uvs[i * 2 + 1]};
    const int* indices = region ? SkeletonAttachment::quadTriangles().data() : a.triangles.data();
    int indexCount = region ? 6 : int(a.triangles.size());
    std::vector<Vertex>* drawn = &vertices;
    // Clipping builds new vertices and indices, so pointer, count and vertex list all have to
    // switch together.
    if (clipper.active()) {
        clipper.clip(vertices.data(), indices, indexCount, clipped, clippedIndices);
        drawn = &clipped;
        indices = clippedIndices.data();
        indexCount = int(clippedIndices.size());
        if (indexCount == 0) return;
    }
    // Done after clipping because the clipper works on positions in the skeleton's own space. The
    // vertices are changed in place, so this must happen once only, ahead of both passes.
    for (Vertex& v : *drawn) {
        const Vec2 p = nodeToWorld.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
    }
    const SlotBlend slotBlend = data->slots[size_t(slot)].blend;
    const BlendMode blend = blendFor(slotBlend, premultiplied);
    renderer.drawTriangles(texture, blend, drawn->data(), int(drawn->size()), indices, indexCount);

    // Two-colour tint: light × picture + dark × (1 − picture), as a second, added
    // pass of the picture's inverse tinted by the dark colour.
    const SkeletonColor& dark = shown.dark;
    const bool tintable = slotBlend == SlotBlend::Normal || slotBlend == SlotBlend::Additive;
    // A black dark colour would add nothing, so the second pass is skipped.
    if (!data->slots[size_t(slot)].hasDark || !tintable || (dark.r <= 0 && dark.g <= 0 && dark.b <= 0)) return;
    Texture* inverse = inversePicture(texture, premultiplied);
    if (!inverse) return;
    // Only red, green and blue are replaced. Position, UVs and alpha stay as the first pass left
    // them, so the slot's fade still applies.
    for (Vertex& v : *drawn) {
        v.r = toByte(dark.r * scale);
        v.g = toByte(dark.g * scale);
        v.b = toByte(dark.b * scale);
    }
    renderer.drawTriangles(inverse, premultiplied ? BlendMode::PremultipliedAdditive : BlendMode::Additive,
                           drawn->data(), int(drawn->size()), indices, indexCount);
}

// Builds the inverse on first use and keeps it, so the pixel loop runs once per picture and not
// once per frame.
Texture* SkeletonNode::Impl::inversePicture(Texture* picture, bool premultiplied) {
    auto found = inverses.find(picture);
    if (found != inverses.end()) return found->second.get();
    // A copy, so the picture that is being drawn keeps its own pixels.
    std::vector<uint8_t> pixels = picture->pixels();
    // Four bytes to a pixel; the i + 3 bound keeps the loop from reading past the end, and empty
    // pixels skip it.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Premultiplied colours reach only as high as their alpha, so the inverse is taken from
        // alpha: red 100 at alpha 128 gives 28, where a straight picture gives 155. Transparent
        // pixels thus stay black and add no light.
        const uint8_t top = premultiplied ? pixels[i + 3] : 255;
        // The min stops a channel brighter than its alpha from wrapping round to a large value; it
        // becomes 0. The alpha byte is left as it was.
        for (size_t k = 0; k < 3; ++k) pixels[i + k] = uint8_t(top - std::min(top, pixels[i + k]));
    }
    Ref<Texture> inverse =
        Texture::fromPixels(picture->width(), picture->height(), std::move(pixels), picture->name() + " (inverse)");
    return inverses.emplace(picture, std::move(inverse)).first->second.get();
}

}  // namespace engine
