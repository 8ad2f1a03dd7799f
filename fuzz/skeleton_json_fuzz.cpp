// Fuzz target: skeleton JSON of any shape must give data or an error, never a crash;
// data that was read must pose and give vertices for every animation without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonClipper.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

namespace {

// A fixed atlas so region lookups succeed for the usual names.
std::shared_ptr<engine::SkeletonAtlas> fuzzAtlas() {
    // Parsed on the first call and kept, so later inputs share one atlas.
    static std::shared_ptr<engine::SkeletonAtlas> atlas = [] {
        std::string error;
        return engine::SkeletonAtlas::parse(
            "p.png\nsize: 64,64\na\n  rotate: true\n  xy: 0, 0\n  size: 8, 16\n  orig: 10, 20\n  offset: 1, 2\n"
            "b\n  xy: 16, 16\n  size: 8, 8\n",
            "fuzz.atlas", "", nullptr, nullptr, error);
    }();
    return atlas;
}

// Every drawn attachment cut by every clipping polygon in the pose, as drawing does.
void clipAll(const engine::SkeletonPose& pose) {
    std::vector<float> world;
    std::vector<engine::Vertex> vertices, out;
    std::vector<int> indices;
    engine::SkeletonClipper clipper;
    for (size_t c = 0; c < pose.slots().size(); ++c) {
        const auto* clip = pose.slots()[c].attachment;
        if (!clip || clip->kind != engine::SkeletonAttachment::Kind::Clipping) continue;
        // world holds the polygon for begin, then is overwritten by each mesh below.
        engine::computeWorldVertices(pose, int(c), *clip, world);
        if (!clipper.begin(world)) continue;
        for (size_t s = 0; s < pose.slots().size(); ++s) {
            const auto* a = pose.slots()[s].attachment;
            if (!a || a->kind != engine::SkeletonAttachment::Kind::Mesh) continue;
            const int n = engine::computeWorldVertices(pose, int(s), *a, world);
            vertices.assign(size_t(n), engine::Vertex{});
            // world holds x and y in turn, so n vertices take 2n floats: vertex 3 comes from
            // world[6] and world[7].
            for (int i = 0; i < n; ++i) vertices[size_t(i)].x = world[size_t(i) * 2], vertices[size_t(i)].y = world[size_t(i) * 2 + 1];
            clipper.clip(vertices.data(), a->triangles.data(), int(a->triangles.size()), out, indices);
        }
        // Reached only after a begin that returned true; a polygon it refuses skips the meshes and
        // this call alike.
        clipper.end();
    }
}

// Runs every animation on one shared pose, then switches through the skins. Because the pose is
// shared, each animation is reset before the next one starts.
void exercise(const engine::SkeletonData& data) {
    engine::SkeletonPose pose(data);
    std::vector<float> world;
    for (const auto& animation : data.animations) {
        // A 2 s animation is posed at -1, 0, 0.37, 2 and 3, so times outside its range are applied
        // as well as both ends.
        for (float t : {-1.0f, 0.0f, 0.37f, animation->duration(), animation->duration() + 1}) {
            animation->apply(pose, t);
            // Has to come between apply and the vertex calls, which would otherwise work from the
            // world transforms of the previous time.
            pose.updateWorldTransform();
            for (size_t s = 0; s < pose.slots().size(); ++s)
                if (const auto* a = pose.slots()[s].attachment)
                    engine::computeWorldVertices(pose, int(s), *a, world);
        }
        // Clipping runs once per animation, on the pose left by the last time in the list.
        clipAll(pose);
        animation->resetToSetup(pose);
    }
    for (const auto& skin : data.skins) pose.setSkin(skin->name());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    // Each input is read twice, first with no atlas and then with the fixed one.
    for (auto atlas : {std::shared_ptr<engine::SkeletonAtlas>(), fuzzAtlas()}) {
        engine::SkeletonJson reader(atlas, 0.5f);
        if (auto data = reader.read(text, "fuzz.json")) exercise(*data);
    }
    return 0;
}
