// SkeletonAnimationReader.h — the `animations` section of a skeleton document.
//
// Internal to engine/skeleton (used by SkeletonJson). Throws SkeletonReadError.
// Plays bone rotate/translate/scale/shear (and the 4.x single-value forms), slot
// attachment, colour and two-colour tint, draw order, events, deform, sequence
// frames and the constraint values (physics: the spring settings but not the
// mass, and resets). Anything unknown is read only for its key times, which still count
// towards the animation's duration.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonJsonValues.h"
#include "engine/skeleton/SkeletonKeyframes.h"

namespace engine {

class SkeletonAnimation;
class SkeletonData;
struct SkeletonAttachment;

class SkeletonAnimationReader {
public:
    // `version4`: keys use 4.x names and curves, rotations are not wrapped.
    SkeletonAnimationReader(const SkeletonData& data, float scale, bool version4)
        : data_(data), scale_(scale), version4_(version4) {}

    std::unique_ptr<SkeletonAnimation> read(const std::string& name,
                                            const skeleton_json::Json& json);

private:
    // Writes a key's channel values into out[channels].
    using ValueReader = void (*)(const skeleton_json::Json& key, float* out, float scale,
                                 const std::string& where);

    void readBoneTimelines(SkeletonAnimation& animation, const skeleton_json::Json& bones,
                           const std::string& where);
    void readInherit(SkeletonAnimation& animation, int bone, const skeleton_json::Json& keys,
                     const std::string& where);
    void readSlotTimelines(SkeletonAnimation& animation, const skeleton_json::Json& slots,
                           const std::string& where);
    void readDrawOrder(SkeletonAnimation& animation, const skeleton_json::Json& keys,
                       const std::string& where);
    void readEvents(SkeletonAnimation& animation, const skeleton_json::Json& keys,
                    const std::string& where);
    // 3.x/4.0 `deform` (nested = false) or 4.1+ `attachments` (deform and sequence).
    void readAttachmentTimelines(SkeletonAnimation& animation, const skeleton_json::Json& skins,
                                 const std::string& where, bool nested);
    void readDeform(SkeletonAnimation& animation, int slot, const SkeletonAttachment& attachment,
                    const skeleton_json::Json& keys, const std::string& where);
    void readSequence(SkeletonAnimation& animation, int slot, const SkeletonAttachment& attachment,
                      const skeleton_json::Json& keys, const std::string& where);
    void readIkTimelines(SkeletonAnimation& animation, const skeleton_json::Json& json,
                         const std::string& where);
    void readTransformTimelines(SkeletonAnimation& animation, const skeleton_json::Json& json,
                                const std::string& where);
    void readPathTimelines(SkeletonAnimation& animation, const skeleton_json::Json& json,
                           const std::string& where);
    // 4.2 `physics`: keyed spring settings of one constraint, or of all of them under
    // the empty name.
    void readPhysicsTimelines(SkeletonAnimation& animation, const skeleton_json::Json& json,
                              const std::string& where);
    SkeletonKeyframes readKeys(const skeleton_json::Json& keys, int channels, ValueReader values,
                               float scale, const std::string& where) const;
    SkeletonCurve curve3x(const skeleton_json::Json& key, const std::string& where) const;
    void curves4x(SkeletonKeyframes& frames, int key, const skeleton_json::Json& curve,
                  const std::string& where) const;
    float keyTime(const skeleton_json::Json& key, float previous, const std::string& where) const;
    void extendByKeyTimes(SkeletonAnimation& animation, const skeleton_json::Json& json,
                          int depth) const;

    const SkeletonData& data_;
    float scale_;
    bool version4_;
};

}  // namespace engine
