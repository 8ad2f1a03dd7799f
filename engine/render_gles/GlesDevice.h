// GlesDevice.h — the GL objects of one context, shared by every renderer drawing in it.
//
// The screen's GlesRenderer owns the device; its render targets share it, so a
// picture uploaded once draws on the screen and into a target alike. Textures are
// uploaded lazily from Texture::pixels() on first use and kept per texture until the
// texture dies.
//
// A lost context took every object with it: rebuild() forgets the ids (deleting
// them only when the context they were made in is still the current one), recompiles
// the programs, uploads every live texture again, re-creates every target's
// framebuffer and restores the drawing settings. Nothing outside the device holds a
// GL id across frames, so nothing else needs to hear of the loss.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/BatchingRenderer.h"
#include "engine/render_gles/GlesShaders.h"

namespace engine {

class GlesRenderer;
class Texture;

class GlesDevice {
public:
    // Builds in the context current on this thread.
    GlesDevice();
    ~GlesDevice();
    GlesDevice(const GlesDevice&) = delete;
    GlesDevice& operator=(const GlesDevice&) = delete;

    // False when the programs could not be built (no context, or a driver refusing).
    bool ready() const { return ready_; }

    // The context was (or may have been) lost; see above.
    void rebuild();
    // The settings the renderers rely on, set again at each frame: the host may use
    // the context between our frames.
    void restoreDefaults();

    // Draws one batch into whatever framebuffer is bound; (sx, sy) map drawing
    // coordinates to clip space (2 / design size).
    void draw(const Batch& batch, float sx, float sy);

    // The texture's GL id, uploading it first if needed; 0 for an empty picture or
    // one the device cannot hold.
    GLuint texture(Texture* texture);
    int textureCount() const { return static_cast<int>(textures_.size()); }

    // Render targets re-create their framebuffers in rebuild().
    void addTarget(GlesRenderer* target);
    void removeTarget(GlesRenderer* target);

    // Which renderer's framebuffer is bound now (null: unknown, bind again).
    const GlesRenderer* boundTarget = nullptr;

    // Whether the ids the device holds belong to the context current now (after a
    // loss they name nothing, or another context's objects, until rebuild()).
    bool objectsLiveHere() const;

    // How many times the device was rebuilt after a loss.
    int rebuilds() const { return rebuilds_; }

private:
    struct DeviceTexture {
        GLuint id = 0;
        bool opaque = false;   // every texel's alpha is 255
    };
    void build();
    void forgetObjects();
    void deleteObjects();
    void forgetTexture(Texture* texture);
    void setBlend(BlendMode mode, bool opaque);
    const DeviceTexture* upload(Texture* texture);
    void useProgram(const gles::Program& program, float sx, float sy);
    void drawIndexed(const Batch& batch);

    bool ready_ = false;
    void* context_ = nullptr;   // the EGL context the ids belong to (null: not EGL)
    gles::Program textured_, coloured_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint maxTextureSize_ = 0;
    std::unordered_map<const Texture*, DeviceTexture> textures_;
    std::vector<GlesRenderer*> targets_;
    std::vector<uint16_t> shortIndices_;
    std::vector<Vertex> expanded_;
    GLuint program_ = 0;        // cached bindings, reset by restoreDefaults()
    GLuint boundTexture_ = 0;
    int blend_ = -1;
    int rebuilds_ = 0;
};

}  // namespace engine
