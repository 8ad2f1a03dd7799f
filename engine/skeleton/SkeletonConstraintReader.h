// SkeletonConstraintReader.h — the `ik`, `transform`, `path` and `physics` sections.
//
// Internal to engine/skeleton (used by SkeletonJson). Throws SkeletonReadError.
// 3.x files name the mixes rotateMix/translateMix/scaleMix/shearMix; 4.x files split
// them per axis (mixRotate, mixX, mixY, mixScaleX, mixScaleY, mixShearY).
#pragma once

#include "engine/skeleton/SkeletonConstraintData.h"
#include "engine/skeleton/SkeletonJsonValues.h"

namespace engine {

class SkeletonData;

class SkeletonConstraintReader {
public:
    SkeletonConstraintReader(SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    void readIk(const skeleton_json::Json& list);
    void readTransforms(const skeleton_json::Json& list);
    void readPaths(const skeleton_json::Json& list);
    void readPhysics(const skeleton_json::Json& list);

private:
    int bone(const skeleton_json::Json& json, const char* key, const std::string& where) const;
    void readBase(SkeletonConstraintBase& c, const skeleton_json::Json& json,
                  const std::string& where) const;

    SkeletonData& data_;
    float scale_;
};

}  // namespace engine
