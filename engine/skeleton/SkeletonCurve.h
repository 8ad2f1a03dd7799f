// SkeletonCurve.h — the shape of one keyframe segment: linear, stepped or bezier.
//
// A curve maps the time fraction p of a segment (0..1) to the value fraction q.
// Bezier curves are evaluated the way the skeleton editor's runtimes do it, not by
// solving X(s) = p: nine points of the cubic (s = 0.1 … 0.9) are sampled once and q
// is interpolated linearly between the two samples around p. Matching that keeps
// poses identical to what the artist saw in the editor.
#pragma once

#include <array>

namespace engine {

class SkeletonCurve {
public:
    static SkeletonCurve linear() { return SkeletonCurve(); }
    static SkeletonCurve stepped();
    // Control points (cx1, cy1), (cx2, cy2) in (time fraction, value fraction)
    // space; the end points are (0, 0) and (1, 1).
    static SkeletonCurve bezier(float cx1, float cy1, float cx2, float cy2);

    // Value fraction for the time fraction p (clamped to 0..1).
    float apply(float p) const;
    bool isStepped() const { return kind_ == Kind::Stepped; }

private:
    enum class Kind { Linear, Stepped, Bezier };
    static constexpr int kSamples = 9;
    Kind kind_ = Kind::Linear;
    std::array<float, kSamples * 2> samples_{};   // x0, y0, x1, y1, …
};

}  // namespace engine
