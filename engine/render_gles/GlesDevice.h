// GlesDevice.h — the GL objects of one context, shared by every renderer drawing in it,
// and the one owner of the context's state as the renderers see it.
//
// The screen's GlesRenderer owns the device; its render targets share it, so a
// picture uploaded once draws on the screen and into a target alike. Textures are
// uploaded from Texture::pixels() before the first frame that could draw them: the
// pictures made while a scene is built (in a frame's update) go up at the start of
// that frame's drawing, not in the frames they first come into view. A picture the
// screen shows whole and unturned at full opacity also gets a copy scaled once to
// the output size (drawn by GL itself, so it looks exactly the same), which later
// frames copy texel for texel instead of magnifying the picture again.
//
// Batches are not drawn at once: a frame's vertices and indices go into one arena,
// sent to GL in one upload per buffer when the framebuffer changes or the frame ends
// (submit()), and then drawn in order. Every GL binding the drawing relies on —
// framebuffer and viewport, program and its uniforms, texture, blending, buffers
// and attributes — is set through the cache here and nowhere else, and is set only
// when it changes. The cache is trusted across frames (the host does not draw into
// our context between them); Debug builds check it against GL (validate()).
//
// A lost context took every object with it: rebuild() forgets the ids (deleting
// them only when the context they were made in is still the current one), recompiles
// the programs, uploads every live texture again, re-creates every target's
// framebuffer and sets the state afresh. Nothing outside the device holds a GL id
// across frames, so nothing else needs to hear of the loss.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/BatchingRenderer.h"
#include "engine/render/SurfaceCap.h"
#include "engine/render_gles/GlesShaders.h"

namespace engine {

class Texture;

// A render target's framebuffer and its colour texture, owned by the device.
struct GlesTarget {
    int width = 0, height = 0;
    GLuint framebuffer = 0, colour = 0;
};

// Where a batch lands: the framebuffer's pixels, and the drawing area that fills them.
struct GlesOutput {
    int width = 0, height = 0;  // pixels
    Size design;                // drawing coordinates spanning them
};

class GlesDevice {
public:
    // Builds in the context current on this thread.
    GlesDevice();
    ~GlesDevice();
    GlesDevice(const GlesDevice&) = delete;
    GlesDevice& operator=(const GlesDevice&) = delete;

    // False when the programs could not be built (no context, or a driver refusing).
    bool ready() const { return ready_; }
    // The largest output this context draws (viewport and renderbuffer limits).
    SurfaceLimits limits() const { return limits_; }

    // The context was (or may have been) lost; see above.
    void rebuild();

    // Binds `framebuffer` with a viewport of width x height, drawing what is pending
    // for the framebuffer bound before. `forget`: the binding may have been changed
    // behind the cache (the host binds the screen's framebuffer), so set it anyway.
    void bindFramebuffer(GLuint framebuffer, int width, int height, bool forget = false);
    // The framebuffer and viewport bound now, as the cache knows them.
    bool framebufferKnown() const { return framebufferKnown_; }
    GLuint boundFramebuffer() const { return framebuffer_; }
    void boundViewport(int& width, int& height) const;

    // Uploads the pictures made since the last look (see above).
    void uploadNewTextures();

    // The bound framebuffer was just cleared to `colour` (the frame begins).
    void cleared(Color4B colour);
    // Queues one batch for the bound framebuffer.
    void draw(const Batch& batch, const GlesOutput& output);
    // Draws everything queued.
    void submit();

    int textureCount() const { return static_cast<int>(textures_.size()); }
    // On by default; off draws backgrounds magnified every frame (to compare the two).
    void setBackgroundCopies(bool on) { backgroundCopies_ = on; }
    // How many scaled copies were made (each once per picture and output size).
    int scaledCopiesMade() const { return scaledCopiesMade_; }

    // Render targets: made (null, logged, when the framebuffer is incomplete) and
    // dropped here; rebuild() re-creates their objects.
    GlesTarget* makeTarget(int width, int height);
    void dropTarget(GlesTarget* target);

    // Whether the ids the device holds belong to the context current now (after a
    // loss they name nothing, or another context's objects, until rebuild()).
    bool objectsLiveHere() const;

    // How many times the device was rebuilt after a loss.
    int rebuilds() const { return rebuilds_; }

    // Debug builds: the cache agrees with GL and the arena with its draws.
    void validate() const;

    // Where a full-screen quad lies (drawing coordinates), the part of its picture it
    // shows, and the output it fills.
    struct QuadKey {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;
        float designWidth = 0, designHeight = 0;
        Color4B clear{0, 0, 0, 0};  // what the picture leaves uncovered shows
        bool operator==(const QuadKey& o) const {
            return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && u0 == o.u0 &&
                   v0 == o.v0 && u1 == o.u1 && v1 == o.v1 && width == o.width &&
                   height == o.height && designWidth == o.designWidth &&
                   designHeight == o.designHeight && clear.r == o.clear.r && clear.g == o.clear.g &&
                   clear.b == o.clear.b && clear.a == o.clear.a;
        }
    };

private:
    struct DeviceTexture {
        GLuint id = 0;
        bool opaque = false;   // every texel's alpha is 255
        // The copy scaled to one output, for drawing it whole and full-screen, and
        // the quad it was made for; the full-screen quad seen last.
        GLuint scaled = 0;
        QuadKey scaledKey, lastSeen;
    };
    // How a draw blends: not at all (an opaque picture at full opacity), or by a mode.
    enum class Blending { Unknown, Off, On };
    struct ProgramState {
        gles::Program program;
        float sx = 0, sy = 0;  // u_scale as last set
    };
    struct PendingDraw {
        ProgramState* program = nullptr;
        GLuint texture = 0;
        bool blended = true;
        BlendMode mode = BlendMode::Normal;
        float sx = 0, sy = 0;
        size_t segment = 0;     // first arena vertex the indices count from
        size_t firstIndex = 0;  // into indices_; unused by an unindexed draw
        GLsizei count = 0;      // indices, or corners of an unindexed draw
        bool indexed = true;
    };

    void build();
    void setInitialState();
    void forgetObjects();
    void deleteObjects();
    void forgetTexture(Texture* texture);
    DeviceTexture* upload(Texture* texture);
    GLuint framebufferBoundInGl() const;
    void createTargetObjects(GlesTarget& target);
    void deleteTargetObjects(GlesTarget& target, bool live);
    GLuint scaledCopy(DeviceTexture& copy, const Batch& batch, const GlesOutput& output);
    void queue(const Batch& batch, GLuint texture, bool blended, const GlesOutput& output);
    void queueExpanded(const Batch& batch, PendingDraw draw);

    // The cache: each sets GL only when the value differs from what it knows.
    void useProgram(ProgramState& program, float sx, float sy);
    void bindTexture(GLuint id);
    void setBlending(bool blended, BlendMode mode);
    void enableUv(bool on);
    void pointAttributesAt(size_t firstVertex);

    bool ready_ = false;
    void* context_ = nullptr;   // the EGL context the ids belong to (null: not EGL)
    SurfaceLimits limits_;
    ProgramState textured_, coloured_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint maxTextureSize_ = 0;
    std::unordered_map<const Texture*, DeviceTexture> textures_;
    uint64_t newestSeen_ = 0;  // Texture::serial() of the newest texture looked at
    std::vector<std::unique_ptr<GlesTarget>> targets_;

    // The frame's arena and what to draw from it.
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<PendingDraw> pending_;
    size_t segment_ = 0;
    bool untouched_ = false;  // nothing drawn since the bound framebuffer's clear
    Color4B clear_{0, 0, 0, 0};

    // The GL state cache.
    GLuint framebuffer_ = 0;
    bool framebufferKnown_ = false;
    int viewportWidth_ = 0, viewportHeight_ = 0;
    GLuint program_ = 0;
    GLuint texture_ = 0;
    Blending blending_ = Blending::Unknown;
    std::optional<BlendMode> blendMode_;
    std::optional<bool> uvEnabled_;
    std::optional<size_t> attributesAt_;
    int rebuilds_ = 0;
    int scaledCopiesMade_ = 0;
    bool backgroundCopies_ = true;
};

}  // namespace engine
