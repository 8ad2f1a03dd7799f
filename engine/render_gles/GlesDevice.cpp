// GlesDevice.cpp — programs, the frame's arena, texture uploads and the state cache.
#include "engine/render_gles/GlesDevice.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Indices fit 16 bits (all GLES 2.0 guarantees) up to this many vertices.
constexpr size_t kShortIndexLimit = 65536;

void* currentEglContext() { return eglGetCurrentContext(); }

void setEdgeParameters(GLenum filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A batch that is one unturned quad over at least half the drawing area, every corner
// at full opacity and untinted: `key` then says where it lies and which part of its
// picture it shows.
bool bigUnturnedQuad(const Batch& batch, Size design, GlesDevice::QuadKey& key) {
    if (batch.vertices.size() != 4 || batch.indices.size() != 6) return false;
    float x0 = batch.vertices[0].x, x1 = x0, y0 = batch.vertices[0].y, y1 = y0;
    for (const Vertex& v : batch.vertices) {
        if (v.r != 255 || v.g != 255 || v.b != 255 || v.a != 255) return false;
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y),
        y1 = std::max(y1, v.y);
    }
    const float shown = std::max(0.0f, std::min(x1, design.width) - std::max(x0, 0.0f)) *
                        std::max(0.0f, std::min(y1, design.height) - std::max(y0, 0.0f));
    if (!(shown * 2 >= design.width * design.height)) return false;
    const Vertex* lowLeft = nullptr;
    const Vertex* highRight = nullptr;
    for (const Vertex& v : batch.vertices) {
        if ((v.x != x0 && v.x != x1) || (v.y != y0 && v.y != y1)) return false;  // turned
        if (v.x == x0 && v.y == y0) lowLeft = &v;
        if (v.x == x1 && v.y == y1) highRight = &v;
    }
    if (!lowLeft || !highRight) return false;
    // Unturned in the picture too: u follows x alone and v follows y alone.
    for (const Vertex& v : batch.vertices)
        if (v.u != (v.x == x0 ? lowLeft : highRight)->u ||
            v.v != (v.y == y0 ? lowLeft : highRight)->v)
            return false;
    // The two triangles must cover the quad: all four corners used.
    bool seen[4] = {false, false, false, false};
    for (int index : batch.indices) {
        if (index < 0 || index > 3) return false;
        seen[index] = true;
    }
    if (!(seen[0] && seen[1] && seen[2] && seen[3])) return false;
    key = {x0, y0, x1, y1, lowLeft->u, lowLeft->v, highRight->u, highRight->v};
    return true;
}

}  // namespace

GlesDevice::GlesDevice() {
    build();
    Texture::addDestroyListener(this, [this](Texture* t) { forgetTexture(t); });
}

GlesDevice::~GlesDevice() {
    Texture::removeDestroyListener(this);
    if (objectsLiveHere()) deleteObjects();
}

// Under EGL the ids die with the context they were made in; elsewhere (a window's
// GLX context, which is never lost) they are assumed live. A new context may reuse
// the old one's handle, so the program must also still be known to it.
bool GlesDevice::objectsLiveHere() const {
    if (context_ != currentEglContext()) return false;
    return context_ == nullptr ||
           (textured_.program.id != 0 && glIsProgram(textured_.program.id) == GL_TRUE);
}

void GlesDevice::build() {
    context_ = currentEglContext();
    ready_ = glGetString(GL_VERSION) != nullptr &&
             gles::buildPrograms(textured_.program, coloured_.program);
    if (!ready_) {
        if (!glGetString(GL_VERSION)) log("GlesRenderer: no GL context is current; frames are not drawn");
        return;
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    GLint viewport[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    limits_.maxWidth = std::max(1, std::min(viewport[0], renderbuffer));
    limits_.maxHeight = std::max(1, std::min(viewport[1], renderbuffer));
    setInitialState();
}

// The settings the drawing relies on, set once per context; the cache then knows
// them all (bindings it cannot know are marked unknown and set at first use).
void GlesDevice::setInitialState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(gles::kPosition);
    glEnableVertexAttribArray(gles::kColor);
    for (ProgramState* state : {&textured_, &coloured_}) {
        glUseProgram(state->program.id);
        glUniform2f(state->program.offset, -1.0f, -1.0f);
        if (state->program.texture >= 0) glUniform1i(state->program.texture, 0);
        state->sx = state->sy = 0;
        glUniform2f(state->program.scale, 0.0f, 0.0f);
    }
    program_ = coloured_.program.id;
    texture_ = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    blending_ = Blending::Unknown;
    blendMode_.reset();
    uvEnabled_.reset();
    attributesAt_.reset();
    framebufferKnown_ = false;
}

void GlesDevice::forgetObjects() {
    for (auto& target : targets_) deleteTargetObjects(*target, false);
    textured_ = coloured_ = ProgramState{};
    vertexBuffer_ = indexBuffer_ = 0;
    textures_.clear();
    vertices_.clear();
    indices_.clear();
    pending_.clear();
    segment_ = 0;
    framebufferKnown_ = false;
    ready_ = false;
}

void GlesDevice::deleteObjects() {
    for (auto& target : targets_) deleteTargetObjects(*target, true);
    for (auto& [texture, copy] : textures_) {
        glDeleteTextures(1, &copy.id);
        if (copy.scaled) glDeleteTextures(1, &copy.scaled);
    }
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (textured_.program.id) glDeleteProgram(textured_.program.id);
    if (coloured_.program.id) glDeleteProgram(coloured_.program.id);
    forgetObjects();
}

void GlesDevice::rebuild() {
    if (objectsLiveHere())
        deleteObjects();
    else
        forgetObjects();
    build();
    ++rebuilds_;
    if (!ready_) return;
    for (auto& target : targets_) createTargetObjects(*target);
    newestSeen_ = Texture::newestSerial();
    for (Texture* texture : Texture::liveTextures()) upload(texture);
}

// --- framebuffers and targets ---------------------------------------------------------

void GlesDevice::bindFramebuffer(GLuint framebuffer, int width, int height, bool forget) {
    if (!forget && framebufferKnown_ && framebuffer_ == framebuffer && viewportWidth_ == width &&
        viewportHeight_ == height)
        return;
    submit();
    untouched_ = false;  // whatever this framebuffer holds, it was not just cleared here
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    framebuffer_ = framebuffer;
    viewportWidth_ = width;
    viewportHeight_ = height;
    framebufferKnown_ = true;
}

GLuint GlesDevice::framebufferBoundInGl() const {
    if (framebufferKnown_) return framebuffer_;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

void GlesDevice::boundViewport(int& width, int& height) const {
    width = viewportWidth_;
    height = viewportHeight_;
}

GlesTarget* GlesDevice::makeTarget(int width, int height) {
    if (!ready_) return nullptr;
    auto target = std::make_unique<GlesTarget>();
    target->width = width;
    target->height = height;
    createTargetObjects(*target);
    if (!target->framebuffer) return nullptr;
    targets_.push_back(std::move(target));
    return targets_.back().get();
}

void GlesDevice::dropTarget(GlesTarget* target) {
    auto found = std::find_if(targets_.begin(), targets_.end(),
                              [target](const auto& t) { return t.get() == target; });
    if (found == targets_.end()) return;
    if (framebufferKnown_ && framebuffer_ == target->framebuffer) {
        submit();
        framebufferKnown_ = false;
    }
    deleteTargetObjects(*target, objectsLiveHere());
    targets_.erase(found);
}

void GlesDevice::createTargetObjects(GlesTarget& target) {
    submit();
    glGenTextures(1, &target.colour);
    bindTexture(target.colour);
    setEdgeParameters(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // Whatever is bound stays bound (unknown to the cache, it may be the host's).
    const GLuint was = framebufferBoundInGl();
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, was);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GlesRenderer: no %d x %d render target (framebuffer status 0x%x)", target.width,
            target.height, status);
        deleteTargetObjects(target, true);
    }
}

void GlesDevice::deleteTargetObjects(GlesTarget& target, bool live) {
    if (live && target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (live && target.colour) glDeleteTextures(1, &target.colour);
    if (texture_ == target.colour) texture_ = 0;
    target.framebuffer = target.colour = 0;
}

// --- textures ---------------------------------------------------------------------------

void GlesDevice::uploadNewTextures() {
    if (!ready_ || Texture::newestSerial() == newestSeen_) return;
    for (Texture* texture : Texture::liveTextures())
        if (texture->serial() > newestSeen_) upload(texture);
    newestSeen_ = Texture::newestSerial();
}

GlesDevice::DeviceTexture* GlesDevice::upload(Texture* texture) {
    if (!ready_ || !texture || texture->empty()) return nullptr;
    auto found = textures_.find(texture);
    if (found != textures_.end()) return found->second.id ? &found->second : nullptr;
    if (texture->width() > maxTextureSize_ || texture->height() > maxTextureSize_) {
        log("GlesRenderer: picture \"%s\" (%d x %d) is larger than the device's %d; not drawn",
            texture->name().c_str(), texture->width(), texture->height(), maxTextureSize_);
        textures_.emplace(texture, DeviceTexture{});
        return nullptr;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    bindTexture(id);
    // Linear filtering: scaled pictures and the iris' edge come out smooth. Pictures
    // need not be powers of two, so no mipmaps and edges clamped.
    setEdgeParameters(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    DeviceTexture copy;
    copy.id = id;
    copy.opaque = texture->isOpaque();
    return &textures_.emplace(texture, copy).first->second;
}

void GlesDevice::forgetTexture(Texture* texture) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    // A queued draw may still name it.
    submit();
    const bool live = objectsLiveHere();
    for (GLuint* id : {&found->second.id, &found->second.scaled}) {
        if (*id && live) glDeleteTextures(1, id);
        if (texture_ == *id) texture_ = 0;
    }
    textures_.erase(found);
}

// The frame's first draw, a big unturned opaque picture (a background), is drawn once
// onto the clear colour by the same program and filtering as every frame would (so
// its pixels are exactly those frames'), into a texture of the output's size; later
// frames copy that texel for texel over the whole output instead, which shows the
// same (what the picture leaves uncovered is the clear colour either way). Only a
// quad seen in the same place twice running gets a copy, so a moving background is
// never copied frame after frame. Null when there is no copy to draw from.
GLuint GlesDevice::scaledCopy(DeviceTexture& copy, const Batch& batch, const GlesOutput& output) {
    QuadKey key;
    if (!backgroundCopies_ || !untouched_ || !bigUnturnedQuad(batch, output.design, key)) return 0;
    key.width = output.width;
    key.height = output.height;
    key.designWidth = output.design.width;
    key.designHeight = output.design.height;
    key.clear = clear_;
    if (copy.scaled && copy.scaledKey == key) return copy.scaled;
    const bool steady = copy.lastSeen == key;
    copy.lastSeen = key;
    if (!steady || output.width > maxTextureSize_ || output.height > maxTextureSize_) return 0;
    submit();
    if (copy.scaled) {
        if (texture_ == copy.scaled) texture_ = 0;
        glDeleteTextures(1, &copy.scaled);
        copy.scaled = 0;
    }
    GLuint scaled = 0, framebuffer = 0;
    glGenTextures(1, &scaled);
    bindTexture(scaled);
    setEdgeParameters(GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, output.width, output.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    const bool wasKnown = framebufferKnown_;
    const GLuint was = framebufferBoundInGl();
    const int wasWidth = viewportWidth_, wasHeight = viewportHeight_;
    bindFramebuffer(framebuffer, output.width, output.height, true);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaled, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glClearColor(clear_.r / 255.0f, clear_.g / 255.0f, clear_.b / 255.0f, clear_.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        queue(batch, copy.id, false, output);
        submit();
        untouched_ = true;  // the frame itself has still seen nothing but its clear
    }
    if (wasKnown) {
        bindFramebuffer(was, wasWidth, wasHeight, true);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, was);
        framebufferKnown_ = false;
    }
    glDeleteFramebuffers(1, &framebuffer);
    if (!complete) {
        if (texture_ == scaled) texture_ = 0;
        glDeleteTextures(1, &scaled);
        return 0;
    }
    ++scaledCopiesMade_;
    copy.scaled = scaled;
    copy.scaledKey = key;
    return scaled;
}

// --- drawing ----------------------------------------------------------------------------

void GlesDevice::draw(const Batch& batch, const GlesOutput& output) {
    if (!ready_ || batch.indices.empty() || output.design.width <= 0 || output.design.height <= 0)
        return;
    if (!batch.texture) return queue(batch, 0, true, output);
    DeviceTexture* copy = upload(batch.texture);
    if (!copy) return;  // an empty picture draws nothing, not a white box
    // An opaque picture drawn normally at full opacity covers what is behind it
    // exactly as blending would; not blending spares the rasteriser the read-back.
    const bool opaque = copy->opaque && batch.blend == BlendMode::Normal &&
                        std::all_of(batch.vertices.begin(), batch.vertices.end(),
                                    [](const Vertex& v) { return v.a == 255; });
    if (opaque) {
        if (const GLuint scaled = scaledCopy(*copy, batch, output)) {
            const float w = output.design.width, h = output.design.height;
            Batch whole;
            whole.texture = batch.texture;
            whole.vertices = {{0, 0, 255, 255, 255, 255, 0, 0},
                              {w, 0, 255, 255, 255, 255, 1, 0},
                              {w, h, 255, 255, 255, 255, 1, 1},
                              {0, h, 255, 255, 255, 255, 0, 1}};
            whole.indices = {0, 1, 2, 0, 2, 3};
            return queue(whole, scaled, false, output);
        }
    }
    queue(batch, copy->id, !opaque, output);
}

void GlesDevice::cleared(Color4B colour) {
    clear_ = colour;
    untouched_ = true;
}

void GlesDevice::queue(const Batch& batch, GLuint texture, bool blended, const GlesOutput& output) {
    untouched_ = false;
    PendingDraw draw;
    draw.program = batch.texture ? &textured_ : &coloured_;
    draw.texture = texture;
    draw.blended = blended;
    draw.mode = batch.blend;
    draw.sx = 2.0f / output.design.width;
    draw.sy = 2.0f / output.design.height;
    if (batch.vertices.size() > kShortIndexLimit) return queueExpanded(batch, draw);
    // Indices count from the segment's first vertex and must stay within 16 bits.
    if (vertices_.size() + batch.vertices.size() - segment_ > kShortIndexLimit)
        segment_ = vertices_.size();
    const auto base = static_cast<int>(vertices_.size() - segment_);
    vertices_.insert(vertices_.end(), batch.vertices.begin(), batch.vertices.end());
    draw.segment = segment_;
    draw.firstIndex = indices_.size();
    draw.count = static_cast<GLsizei>(batch.indices.size());
    for (int index : batch.indices) indices_.push_back(static_cast<uint16_t>(base + index));
    pending_.push_back(draw);
}

// More corners than 16-bit indices reach: the triangles' corners in order, drawn
// unindexed in a segment of their own.
void GlesDevice::queueExpanded(const Batch& batch, PendingDraw draw) {
    draw.indexed = false;
    draw.segment = vertices_.size();
    draw.count = static_cast<GLsizei>(batch.indices.size());
    for (int index : batch.indices) vertices_.push_back(batch.vertices[static_cast<size_t>(index)]);
    segment_ = vertices_.size();
    pending_.push_back(draw);
}

void GlesDevice::submit() {
    if (pending_.empty()) return;
    validate();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    if (!indices_.empty())
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)), indices_.data(),
                     GL_STREAM_DRAW);
    attributesAt_.reset();  // the buffer's storage is new
    for (const PendingDraw& draw : pending_) {
        useProgram(*draw.program, draw.sx, draw.sy);
        enableUv(draw.texture != 0);
        if (draw.texture) bindTexture(draw.texture);
        setBlending(draw.blended, draw.mode);
        pointAttributesAt(draw.segment);
        if (draw.indexed)
            glDrawElements(GL_TRIANGLES, draw.count, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(draw.firstIndex * sizeof(uint16_t)));
        else
            glDrawArrays(GL_TRIANGLES, 0, draw.count);
    }
    vertices_.clear();
    indices_.clear();
    pending_.clear();
    segment_ = 0;
}

// --- the state cache --------------------------------------------------------------------

void GlesDevice::useProgram(ProgramState& state, float sx, float sy) {
    if (program_ != state.program.id) {
        glUseProgram(state.program.id);
        program_ = state.program.id;
    }
    if (state.sx != sx || state.sy != sy) {
        glUniform2f(state.program.scale, sx, sy);
        state.sx = sx;
        state.sy = sy;
    }
}

void GlesDevice::bindTexture(GLuint id) {
    if (texture_ == id) return;
    glBindTexture(GL_TEXTURE_2D, id);
    texture_ = id;
}

// Colour takes each mode's GL pair; the target's alpha follows the SDL renderer's
// modes, so both renderers leave the same alpha behind (it shows in render targets):
// the additive and multiply modes keep it, the others composite it "over".
void GlesDevice::setBlending(bool blended, BlendMode mode) {
    const Blending wanted = blended ? Blending::On : Blending::Off;
    if (blending_ != wanted) {
        (blended ? glEnable : glDisable)(GL_BLEND);
        blending_ = wanted;
    }
    if (!blended || blendMode_ == mode) return;
    const BlendFactors colour = blendFactors(mode);
    const bool keepsAlpha = mode == BlendMode::Additive || mode == BlendMode::Multiply;
    const bool addsAlpha = mode == BlendMode::PremultipliedAdditive;
    glBlendFuncSeparate(static_cast<GLenum>(colour.source), static_cast<GLenum>(colour.destination),
                        keepsAlpha ? GL_ZERO : GL_ONE,
                        keepsAlpha || addsAlpha ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    blendMode_ = mode;
}

void GlesDevice::enableUv(bool on) {
    if (uvEnabled_ == on) return;
    (on ? glEnableVertexAttribArray : glDisableVertexAttribArray)(gles::kUv);
    uvEnabled_ = on;
}

void GlesDevice::pointAttributesAt(size_t firstVertex) {
    if (attributesAt_ == firstVertex) return;
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const size_t base = firstVertex * sizeof(Vertex);
    glVertexAttribPointer(gles::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
    glVertexAttribPointer(gles::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, r)));
    glVertexAttribPointer(gles::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
    attributesAt_ = firstVertex;
}

void GlesDevice::validate() const {
#if ENGINE_VALIDATE_ON
    if (!ready_) return;
    GLint value = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    ENGINE_VALIDATE(static_cast<GLuint>(value) == program_, "the GL program is the cached one");
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    ENGINE_VALIDATE(static_cast<GLuint>(value) == texture_, "the GL texture is the cached one");
    if (blending_ != Blending::Unknown)
        ENGINE_VALIDATE((glIsEnabled(GL_BLEND) == GL_TRUE) == (blending_ == Blending::On),
                        "GL blending is as cached");
    if (framebufferKnown_) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &value);
        ENGINE_VALIDATE(static_cast<GLuint>(value) == framebuffer_,
                        "the GL framebuffer is the cached one");
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        ENGINE_VALIDATE(viewport[2] == viewportWidth_ && viewport[3] == viewportHeight_,
                        "the GL viewport is the cached one");
    }
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    ENGINE_VALIDATE(static_cast<GLuint>(value) == vertexBuffer_,
                    "the arena's vertex buffer is bound");
    for (const PendingDraw& draw : pending_) {
        ENGINE_VALIDATE(draw.segment <= vertices_.size(), "a draw starts inside the arena");
        if (!draw.indexed) {
            ENGINE_VALIDATE(draw.segment + static_cast<size_t>(draw.count) <= vertices_.size(),
                            "an unindexed draw stays inside the arena");
            continue;
        }
        ENGINE_VALIDATE(draw.firstIndex + static_cast<size_t>(draw.count) <= indices_.size(),
                        "a draw's indices stay inside the arena");
        for (GLsizei i = 0; i < draw.count; ++i)
            ENGINE_VALIDATE(draw.segment + indices_[draw.firstIndex + static_cast<size_t>(i)] <
                                vertices_.size(),
                            "a draw's index names an arena vertex");
    }
#endif
}

}  // namespace engine
