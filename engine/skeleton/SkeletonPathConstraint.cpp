// SkeletonPathConstraint.cpp — bones laid along the cubic curves of a path attachment.
//
// A path's vertices come in threes per point: handle in, point, handle out; curve i
// runs from point i through its out handle and the next point's in handle to point
// i + 1 (a closed path also joins the last point to the first). Each curve is cut
// into short chords; with constant speed a distance along the path is found on the
// chords by arc length, otherwise by the curve parameter inside each curve. Past the
// ends of an open path the bones continue along the end tangents.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/skeleton/SkeletonConstraints.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

namespace engine {

namespace {

// More chords follow a curve more closely but store more samples: an open path of 3 curves keeps 1
// + 3 * 32 = 97 points.
constexpr int kChordsPerCurve = 32;
constexpr float kRadToDeg = 57.295779513082320876f;
constexpr float kDegToRad = 1.0f / kRadToDeg;

struct PathPoint {
    float x, y, angle;   // angle of the tangent, degrees
};

// Keeps three parallel arrays: sample i lies at (xs_[i], ys_[i]), and lengths_[i] is its distance
// from the start along the chords. Curve c starts at sample c * 32, which lets at() turn a curve
// parameter straight into an index.
class SampledPath {
public:
    SampledPath(const std::vector<float>& v, int vertexCount, bool closed, bool constantSpeed) {
        // With 12 vertices there are 4 points, so 3 curves when the path is open and 4 when it is
        // closed.
        const int points = vertexCount / 3;
        const int curves = closed ? points : points - 1;
        constantSpeed_ = constantSpeed;
        // Vertex 0 is the first point's in handle, so the path itself starts at vertex 1, held in
        // floats 2 and 3.
        xs_.push_back(v[2]);
        ys_.push_back(v[3]);
        lengths_.push_back(0);
        for (int c = 0; c < curves; ++c) {
            const auto at = [&](int i) {
                // The wrap serves the closing curve: with 12 vertices its last two indices, 12 and
                // 13, become 0 and 1, the first point's in handle and the first point.
                i %= vertexCount;
                return std::pair<float, float>{v[size_t(i * 2)], v[size_t(i * 2 + 1)]};
            };
            const auto [x0, y0] = at(c * 3 + 1);
            const auto [x1, y1] = at(c * 3 + 2);
            const auto [x2, y2] = at(c * 3 + 3);
            const auto [x3, y3] = at(c * 3 + 4);
            for (int k = 1; k <= kChordsPerCurve; ++k) {
                const float t = float(k) / kChordsPerCurve, u = 1 - t;
                const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                xs_.push_back(w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3);
                ys_.push_back(w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3);
                const size_t n = xs_.size();
                // This running sum never falls, which the binary search in at() relies on. Chords
                // without length leave equal neighbours.
                lengths_.push_back(lengths_.back() + std::hypot(xs_[n - 1] - xs_[n - 2], ys_[n - 1] - ys_[n - 2]));
            }
        }
        curves_ = curves;
        closed_ = closed;
    }

    float length() const { return lengths_.back(); }
    // Has to hold before at() is called, since that divides by the total length and takes a
    // remainder by it.
    bool usable() const { return curves_ > 0 && length() > 0; }

    PathPoint at(float distance) const {
        const float total = length();
        if (closed_) {
            // fmod keeps the sign of the distance, so -10 on a path of 100 stays -10 and needs the
            // total added to become 90.
            distance = std::fmod(distance, total);
            if (distance < 0) distance += total;
        } else if (distance < 0 || distance > total) {
            // The first chord gives the tangent before the start, the last chord the one past the
            // end. The overshoot below keeps its sign, so a negative one runs backwards from the
            // first sample.
            const size_t i = distance < 0 ? 0 : xs_.size() - 2;
            const float angle = chordAngle(i);
            const float from = distance < 0 ? distance : distance - total;
            const float x = distance < 0 ? xs_[0] : xs_.back(), y = distance < 0 ? ys_[0] : ys_.back();
            return {x + from * std::cos(angle * kDegToRad), y + from * std::sin(angle * kDegToRad), angle};
        }
        size_t chord;
        float f;
        if (constantSpeed_) {
            // The search finds the first sample beyond the distance, and the chord starts one
            // sample earlier. At exactly the total it finds none; the clamp then picks the last
            // chord, with f = 1.
            chord = size_t(std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
            chord = std::clamp<size_t>(chord, 1, lengths_.size() - 1) - 1;
            const float span = lengths_[chord + 1] - lengths_[chord];
            f = span > 0 ? (distance - lengths_[chord]) / span : 0;
        } else {
            // Equal shares of the path per curve, the curve parameter within each.
            const float curve = std::min(distance / total * float(curves_), float(curves_) - 1e-6f);
            const float chords = curve * kChordsPerCurve;
            chord = std::min(size_t(chords), xs_.size() - 2);
            f = chords - float(chord);
        }
        return {xs_[chord] + (xs_[chord + 1] - xs_[chord]) * f, ys_[chord] + (ys_[chord + 1] - ys_[chord]) * f,
                chordAngle(chord)};
    }

private:
    float chordAngle(size_t i) const { return std::atan2(ys_[i + 1] - ys_[i], xs_[i + 1] - xs_[i]) * kRadToDeg; }

    std::vector<float> xs_, ys_, lengths_;
    int curves_ = 0;
    bool closed_ = false, constantSpeed_ = true;
};

// The column (a, c) is the bone's x axis in world space, so its length is the scale the bone's own
// length is drawn at.
float worldLength(const SkeletonPose& pose, int bone) {
    const SkeletonBonePose& b = pose.bones()[size_t(bone)];
    return pose.data().bones[size_t(bone)].length * std::hypot(b.a, b.c);
}

// Gives one distance per bone, in the order of data.bones. In Proportional mode the bones share
// spacing * total by length: spacing 0.5 on a path of 300 gives bones of 10 and 20 the spaces 50
// and 100.
std::vector<float> spacesOf(const SkeletonPose& pose, const SkeletonPathData& data, float spacing,
                            float total) {
    std::vector<float> spaces;
    float lengthSum = 0;
    for (int b : data.bones) lengthSum += worldLength(pose, b);
    for (int b : data.bones) {
        switch (data.spacingMode) {
            case PathSpacingMode::Length: spaces.push_back(spacing + worldLength(pose, b)); break;
            case PathSpacingMode::Fixed: spaces.push_back(spacing); break;
            case PathSpacingMode::Percent: spaces.push_back(spacing * total); break;
            case PathSpacingMode::Proportional:
                spaces.push_back(lengthSum > 0 ? spacing * total * worldLength(pose, b) / lengthSum : 0);
                break;
        }
    }
    return spaces;
}

}  // namespace

void applyPathConstraint(SkeletonPose& pose, int index) {
    const SkeletonPathData& data = pose.data().paths[size_t(index)];
    const SkeletonPathPose& state = pose.paths()[size_t(index)];
    const SkeletonAttachment* path = pose.slots()[size_t(data.target)].attachment;
    // Six vertices make two points, the fewest that an open path needs for one curve.
    if (!path || path->kind != SkeletonAttachment::Kind::Path || path->vertexCount < 6) return;
    if (state.mixRotate == 0 && state.mixX == 0 && state.mixY == 0) return;
    std::vector<float> vertices;
    computeWorldVertices(pose, data.target, *path, vertices);
    const SampledPath sampled(vertices, path->vertexCount, path->closed, path->constantSpeed);
    if (!sampled.usable()) return;
    const float total = sampled.length();
    // Measured before the loop, because ChainScale changes the world lengths of the bones while it
    // runs.
    const std::vector<float> spaces = spacesOf(pose, data, state.spacing, total);
    float along = data.positionMode == PathPositionMode::Percent ? state.position * total : state.position;
    const bool chain = data.rotateMode != PathRotateMode::Tangent;
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const int boneIndex = data.bones[i];
        SkeletonBonePose& b = pose.bones()[size_t(boneIndex)];
        const PathPoint p = sampled.at(along);
        const PathPoint next = sampled.at(along + spaces[i]);
        along += spaces[i];
        b.worldX += (p.x - b.worldX) * state.mixX;
        b.worldY += (p.y - b.worldY) * state.mixY;
        if (state.mixRotate == 0) continue;
        const float angle = chain ? std::atan2(next.y - p.y, next.x - p.x) * kRadToDeg : p.angle;
        if (data.rotateMode == PathRotateMode::ChainScale) {
            const float length = worldLength(pose, boneIndex);
            if (length > 0) {
                // The mix blends the factor from 1 towards an exact fit: a bone of 50 across a gap
                // of 75 at mix 0.5 is scaled by 1.25. The y axis keeps its size.
                const float f = (std::hypot(next.x - p.x, next.y - p.y) / length - 1) * state.mixRotate + 1;
                b.a *= f;
                b.c *= f;
            }
        }
        const float current = std::atan2(b.c, b.a) * kRadToDeg;
        // The offset is added before the mix, so a half mix also turns by half of the offset.
        const float turn = wrapDegrees(angle - current + data.offsetRotation) * state.mixRotate * kDegToRad;
        const float cs = std::cos(turn), sn = std::sin(turn);
        // Both axes turn by the same angle, which keeps scale, shear and handedness. The old
        // values are copied first because each result needs two of them.
        const float a = b.a, c = b.c, bb = b.b, d = b.d;
        b.a = cs * a - sn * c;
        b.c = sn * a + cs * c;
        b.b = cs * bb - sn * d;
        b.d = sn * bb + cs * d;
    }
}

}  // namespace engine
