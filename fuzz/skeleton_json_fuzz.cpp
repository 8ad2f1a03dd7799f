// Fuzz target: skeleton JSON of any shape must give data or an error, never a crash;
// data that was read must pose and give vertices for every animation without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

namespace {

// A fixed atlas so region lookups succeed for the usual names.
std::shared_ptr<engine::SkeletonAtlas> fuzzAtlas() {
    static std::shared_ptr<engine::SkeletonAtlas> atlas = [] {
        std::string error;
        return engine::SkeletonAtlas::parse(
            "p.png\nsize: 64,64\na\n  rotate: true\n  xy: 0, 0\n  size: 8, 16\n  orig: 10, 20\n  offset: 1, 2\n"
            "b\n  xy: 16, 16\n  size: 8, 8\n",
            "fuzz.atlas", "", nullptr, nullptr, error);
    }();
    return atlas;
}

void exercise(const engine::SkeletonData& data) {
    engine::SkeletonPose pose(data);
    std::vector<float> world;
    for (const auto& animation : data.animations) {
        for (float t : {-1.0f, 0.0f, 0.37f, animation->duration(), animation->duration() + 1}) {
            animation->apply(pose, t);
            pose.updateWorldTransform();
            for (size_t s = 0; s < pose.slots().size(); ++s)
                if (const auto* a = pose.slots()[s].attachment)
                    engine::computeWorldVertices(pose, int(s), *a, world);
        }
        animation->resetToSetup(pose);
    }
    for (const auto& skin : data.skins) pose.setSkin(skin->name());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    for (auto atlas : {std::shared_ptr<engine::SkeletonAtlas>(), fuzzAtlas()}) {
        engine::SkeletonJson reader(atlas, 0.5f);
        if (auto data = reader.read(text, "fuzz.json")) exercise(*data);
    }
    return 0;
}
