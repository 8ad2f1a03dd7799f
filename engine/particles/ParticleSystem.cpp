// ParticleSystem.cpp — the emitter node: loading, the stage timer, drawing.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticlePlistReader.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Joins a ParticleEmitter to the scene tree: create reads the config, seeds the emitter, places
// the node and picks a texture, in that order. While the timer set in onEnter runs, step advances
// the emitter, and draw turns the current particles into textured quads sent to the renderer in
// one call. The simulation state lives in the emitter; the node adds the texture, the tint and the
// vertex buffers.
constexpr const char* kUpdateKey = "particles";
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// A 16 x 16 white dot with a soft edge: what a particle looks like without a picture.
Ref<Texture> defaultDot() {
    // Built on the first call and shared by the emitters that fall back to it.
    static Ref<Texture> dot = [] {
        const int side = 16;
        std::vector<uint8_t> rgba(side * side * 4, 255);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float dx = x + 0.5f - side / 2.0f, dy = y + 0.5f - side / 2.0f;
                // Distance inward from the circle's rim; alpha rises to full over two pixels. At x
                // 0, y 7 the centre is about 7.52 away, edge is 0.48 and alpha is 61; in the
                // corners edge is negative and alpha 0.
                const float edge = side / 2.0f - std::sqrt(dx * dx + dy * dy);
                rgba[(y * side + x) * 4 + 3] =
                    static_cast<uint8_t>(255 * std::min(1.0f, std::max(0.0f, edge / 2)));
            }
        return Texture::fromPixels(side, side, std::move(rgba), "particle-dot");
    }();
    return dot;
}

// Clamps first so the product stays within a byte, then rounds: 0.5 with tint 255 gives 127.5 and
// becomes 128.
uint8_t channel(float unit, uint8_t tint) {
    const float v = std::min(1.0f, std::max(0.0f, unit)) * tint;
    return static_cast<uint8_t>(v + 0.5f);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Ref<ParticleSystem> system = makeRef<ParticleSystem>();
    system->file_ = plistFile;
    ParticleConfig config;
    // The result is ignored on purpose of the contract in the header: after a failed load the
    // config holds defaults, and the node is still built from them.
    ParticlePlistReader::load(plistFile, config);
    system->emitter_ = std::make_unique<ParticleEmitter>(config, Random::instance().next());
    system->setPosition(config.sourcePosition);
    // Must follow the creation of emitter_, whose config it reads.
    system->loadTexture(plistFile);
    return system;
}

void ParticleSystem::loadTexture(const std::string& plistFile) {
    const ParticleConfig& c = emitter_->config();
    const std::string name =
        c.textureFileName.empty() ? std::string() : assetBeside(plistFile, c.textureFileName);
    auto& cache = TextureCache::instance();
    // The checks keep add from being called for a picture that is neither cached nor on disk or in
    // the archive, so the embedded one gets its turn.
    if (!name.empty() && (cache.contains(name) || assetExists(name))) texture_ = cache.add(name);
    if ((!texture_ || texture_->empty()) && !c.textureImageData.empty()) {
        std::vector<uint8_t> image;
        std::string error;
        if (EmbeddedImage::decode(c.textureImageData, image, error)) {
            texture_ = Texture::fromEncoded(image, plistFile + " (textureImageData)");
            // Registered under the file name so that a later emitter naming the same picture finds
            // it through contains.
            if (!texture_->empty() && !name.empty()) cache.insert(name, texture_);
        } else {
            log("Particles: \"%s\": textureImageData unusable (%s); default dot used",
                plistFile.c_str(), error.c_str());
        }
    }
    if (!texture_ || texture_->empty()) {
        // With embedded data present this line is left out, as a failed decode has already been
        // logged above.
        if (c.textureImageData.empty() && !name.empty())
            log("Particles: \"%s\": picture \"%s\" not found; default dot used", plistFile.c_str(),
                name.c_str());
        texture_ = defaultDot();
    }
}

std::string ParticleSystem::shownFile() const { return file_; }
void ParticleSystem::resetSystem() { emitter_->reset(); }
void ParticleSystem::stopSystem() { emitter_->stop(); }
bool ParticleSystem::isActive() const { return emitter_->isActive(); }
bool ParticleSystem::isFinished() const { return emitter_->isFinished(); }
int ParticleSystem::particleCount() const { return emitter_->count(); }
void ParticleSystem::step(float dt) { emitter_->update(dt); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    // onExit leaves the timer scheduled, so entering the stage again must not add a second one,
    // which would step the emitter twice a frame.
    if (!isScheduled(kUpdateKey)) scheduleUpdate([this](float dt) { step(dt); }, kUpdateKey);
}

void ParticleSystem::onExit() { Node::onExit(); }

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const auto& particles = emitter_->particles();
    if (particles.empty() || !texture_ || texture_->empty()) return;
    vertices_.clear();
    indices_.clear();
    const Color3B tint = color();
    const uint8_t alpha = opacity();
    for (const Particle& p : particles) {
        const float half = p.size / 2;
        if (half <= 0) continue;
        // Clockwise on screen with y up: (x, y) → (x cos + y sin, -x sin + y cos).
        const float cs = std::cos(p.rotation * kRadiansPerDegree);
        const float sn = std::sin(p.rotation * kRadiansPerDegree);
        // Each row is x, y, u, v. The lower corners take v = 1 because y points up here while v
        // runs down the picture.
        const float corners[4][4] = {{-half, -half, 0, 1}, {half, -half, 1, 1},
                                     {half, half, 1, 0}, {-half, half, 0, 0}};
        // Taken from the vertex count, not the particle index, since particles without size are
        // skipped.
        const int base = static_cast<int>(vertices_.size());
        for (const auto& k : corners) {
            // At 90 degrees the upper right corner (half, half) lands at (half, -half), the lower
            // right, which is a clockwise turn.
            const Vec2 local(p.position.x + k[0] * cs + k[1] * sn,
                             p.position.y - k[0] * sn + k[1] * cs);
            const Vec2 world = nodeToWorld.apply(local);
            Vertex v;
            v.x = world.x;
            v.y = world.y;
            v.r = channel(p.color[0], tint.r);
            v.g = channel(p.color[1], tint.g);
            v.b = channel(p.color[2], tint.b);
            v.a = channel(p.color[3], alpha);
            v.u = k[2];
            v.v = k[3];
            vertices_.push_back(v);
        }
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad uses 4, 5, 6
        // and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty()) return;
    renderer.drawTriangles(texture_.get(), emitter_->config().blend, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
}

}  // namespace engine
