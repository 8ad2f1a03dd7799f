// Module skeleton (engine/skeleton; in the README's module table).
// Skeletons read from their JSON exports and text atlases, posed, animated and drawn.
// May use: render, actions, core and base; nlohmann/json.
//
// SkeletonNode.h — a node that shows and animates a skeleton read from Spine JSON.
//
// The load is three steps the game can interleave with its own work:
//   1. SkeletonAtlas::load(atlasFile)            → atlas or null (logged)
//   2. readSkeletonData(jsonFile, atlas, scale)   → data or an error text
//   3. SkeletonNode::createWithData(data)         → node (usable or not)
// Skeleton data is never changed by play: every node showing the same file at the
// same load scale shares one SkeletonData (step 2 reads the file once while any node
// still holds it); each node has its own pose and tracks.
// A node without data exists, draws nothing and has a zero-size box. Its bounding box
// is the axis-aligned box of what the current pose draws: the attachments' vertices,
// cut by the clipping attachments as the drawing is.
//
// The node's position is the skeleton's origin (the anchor plays no part; the
// content size stays 0). Drawing: slots in draw order, colour = slot × attachment ×
// node tint × node opacity, each slot with its blend (premultiplied pages with the
// premultiplied forms), a slot's dark colour as a second pass, clipping attachments
// cutting the slots after them up to their end slot. One skeleton draws at most
// 65,536 triangles a frame: a slot past the bound is left out (logged once).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

class SkeletonAtlas;
class SkeletonData;
class SkeletonPose;

// Loads an atlas and its page pictures (through the texture cache); null on failure.
std::shared_ptr<SkeletonAtlas> loadSkeletonAtlas(const std::string& atlasFile);

struct SkeletonReadResult {
    std::shared_ptr<const SkeletonData> data;  // null on failure
    std::string error;                         // the reader's text on failure
};
// Reads skeleton JSON at a load scale (every length and position multiplied). A
// file already read at that scale with the same atlas file, and still shown by a
// node (or held by a caller), is not read again: the same data is handed out.
SkeletonReadResult readSkeletonData(const std::string& jsonFile,
                                    std::shared_ptr<SkeletonAtlas> atlas, float scale);

class SkeletonNode : public Node {
public:
    // Shares `data` (may be null: the node then draws nothing).
    static Ref<SkeletonNode> createWithData(std::shared_ptr<const SkeletonData> data,
                                            const std::string& file = "");
    // The three steps in one, for callers that need no record of the load.
    static Ref<SkeletonNode> create(const std::string& jsonFile,
                                    const std::string& atlasFile, float scale);
    ~SkeletonNode() override;
    const char* className() const override { return "SkeletonNode"; }
    std::string shownFile() const override;
    bool hasData() const;

    // Unknown animation names log one line and change nothing.
    void setAnimation(int track, const std::string& name, bool loop);
    // Queued after the track's current entry; delay 0 starts it when the current
    // one finishes its loop.
    void addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTracks();
    void setTimeScale(float scale);
    float timeScale() const;
    // Name of the animation playing on `track`, empty for none.
    std::string currentAnimation(int track) const;

    // Shows a skin (with its skin-only bones and constraints); slots go back to their
    // setup attachments. An unknown name logs one line and changes nothing.
    bool setSkin(const std::string& name);
    // Several skins worn together; where two have the same key the later one wins.
    bool setSkins(const std::vector<std::string>& names);

    // Called with every user event the animation on `track` fires (name, int, float,
    // string payloads and the key's time), once per pass over its key. Listeners run
    // after the frame's pose is complete, in firing order; they may change tracks.
    using EventListener = std::function<void(const SkeletonEvent&)>;
    void addEventListener(int track, EventListener listener);
    // Crossfade time when `to` replaces `from` on a track; other pairs use the
    // default (0 unless set: the new animation takes over at once).
    void setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds);
    // Weight (0..1) of what the track poses over the tracks below it.
    void setTrackAlpha(int track, float alpha);

    // Advances the animation by dt × time scale, physics by dt (in its fixed steps:
    // one long call is one jump, so step in frames to see springs swing), and poses
    // the skeleton; the node calls it every frame while on stage (public for tests,
    // tools and benchmarks).
    void advance(float dt);
    void onEnter() override;

    Rect boundingBox() const override;   // see the header comment
    // The current pose (brought up to date first), for tools; null without data.
    const SkeletonPose* pose() const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
