// Geometry.cpp — affine transform composition, inversion and box mapping.
//
// Inversion is done in double precision; a determinant this close to zero means a
// scale of 0 somewhere on the way, and such a transform maps no point back.
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kSingularDeterminant = 1e-12;
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

std::optional<AffineTransform> AffineTransform::inverse() const {
    double det = double(a) * d - double(b) * c;
    if (!std::isfinite(det) || std::fabs(det) < kSingularDeterminant) return std::nullopt;
    double inv = 1.0 / det;
    AffineTransform r;
    r.a = float(d * inv);
    r.b = float(-b * inv);
    r.c = float(-c * inv);
    r.d = float(a * inv);
    r.tx = float((double(c) * ty - double(d) * tx) * inv);
    r.ty = float((double(b) * tx - double(a) * ty) * inv);
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    Vec2 corners[4] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                       apply({rect.minX(), rect.maxY()}), apply({rect.maxX(), rect.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
