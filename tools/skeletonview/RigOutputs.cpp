// RigOutputs.cpp — bounds line, bones file and the drawn picture.
#include "RigOutputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace skeletonview {

namespace {
// Reports a posed rig in three forms: a line of text, a JSON file and a picture. The bounds line
// and the picture both start from the node's bounding box, while the bones file copies the pose's
// world transforms. Drawing sets the node's scale and position to fit the picture, so the node
// does not come back as it was given. Both lengths here are in pixels.
constexpr int kLongSide = 512;
constexpr int kMargin = 16;

// To a ten-thousandth of a unit: float noise of the bone math (-4e-07) reads as 0.
double tidy(float v) {
    const double r = std::round(double(v) * 1e4) / 1e4;
    // Rounding -4e-07 gives negative zero, which would print as "-0"; it compares equal to 0, so a
    // plain 0 is returned.
    return r == 0 ? 0 : r;
}
}  // namespace


std::string boundsLine(const engine::SkeletonNode& node) {
    const engine::Rect box = node.boundingBox();
    char line[160];
    std::snprintf(line, sizeof line, "bounds %.10g %.10g %.10g %.10g", tidy(box.origin.x), tidy(box.origin.y),
                  tidy(box.size.width), tidy(box.size.height));
    return line;
}

bool writeBones(const engine::SkeletonNode& node, const std::string& path, std::string& error) {
    const engine::SkeletonPose* pose = node.pose();
    nlohmann::json bones = nlohmann::json::array();
    // A node without a pose still gives a valid file holding an empty array.
    if (pose) {
        for (size_t i = 0; i < pose->bones().size(); ++i) {
            const engine::SkeletonBonePose& b = pose->bones()[i];
            bones.push_back({{"name", pose->data().bones[i].name},
                             {"a", b.a}, {"b", b.b}, {"c", b.c}, {"d", b.d},
                             {"x", b.worldX}, {"y", b.worldY}});
        }
    }
    std::ofstream out(path, std::ios::binary);
    out << bones.dump(1) << "\n";
    // A failed open also ends up here, since writing to such a stream leaves it failed.
    if (!out) {
        error = path + ": cannot write the bones file";
        return false;
    }
    return true;
}

bool writePicture(engine::SkeletonNode& node, const std::string& path, std::string& error) {
    const engine::Rect box = node.boundingBox();
    // A flat or empty box counts as 1 unit, which keeps the divisions below away from zero.
    const float w = std::max(box.size.width, 1.0f), h = std::max(box.size.height, 1.0f);
    // A 200 by 100 box gives 512 by 256 pixels and a scale of min(480/200, 224/100) = 2.24. The
    // floor of 33 pixels leaves one between the margins, so the scale stays positive for very thin
    // rigs.
    const int width = w >= h ? kLongSide : std::max(2 * kMargin + 1, int(std::lround(kLongSide * w / h)));
    const int height = h >= w ? kLongSide : std::max(2 * kMargin + 1, int(std::lround(kLongSide * h / w)));
    const float scale = std::min((width - 2.0f * kMargin) / w, (height - 2.0f * kMargin) / h);
    node.setScale(scale);
    // Centres the box, then takes off its scaled origin. In the 200 by 100 case the drawing is 448
    // wide, so its left edge lands at (512 - 448) / 2 = 32.
    node.setPosition((width - box.size.width * scale) / 2 - box.origin.x * scale,
                     (height - box.size.height * scale) / 2 - box.origin.y * scale);

    engine::SdlRenderer renderer(width, height, engine::SdlRenderer::Role::Offscreen);
    if (!renderer.isReady()) {
        error = "no drawing surface for the picture";
        return false;
    }
    renderer.setDesignSize(engine::Size(float(width), float(height)));
    renderer.setClearColor({0, 0, 0, 0});
    renderer.beginFrame();
    node.draw(renderer, node.nodeToWorldTransform());
    renderer.flush();
    // The frame is saved after the flush and before endFrame, which runs even when saving fails.
    const bool saved = renderer.saveFrame(path, true);
    renderer.endFrame();
    if (!saved) error = path + ": cannot write the picture";
    return saved;
}

}  // namespace skeletonview
