// GlesDevice.cpp — programs, buffers, texture uploads and the batch draw call.
#include "engine/render_gles/GlesDevice.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/render_gles/GlesRenderer.h"

namespace engine {
namespace {

// Indices fit 16 bits (all GLES 2.0 guarantees) up to this many vertices.
constexpr size_t kShortIndexLimit = 65536;

void* currentEglContext() { return eglGetCurrentContext(); }

bool allOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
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
    return context_ == nullptr || (textured_.id != 0 && glIsProgram(textured_.id) == GL_TRUE);
}

void GlesDevice::build() {
    context_ = currentEglContext();
    ready_ = glGetString(GL_VERSION) != nullptr && gles::buildPrograms(textured_, coloured_);
    if (!ready_) {
        if (!glGetString(GL_VERSION)) log("GlesRenderer: no GL context is current; frames are not drawn");
        return;
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    restoreDefaults();
}

void GlesDevice::forgetObjects() {
    for (GlesRenderer* target : targets_) target->releaseTarget(false);
    textured_ = coloured_ = gles::Program{};
    vertexBuffer_ = indexBuffer_ = 0;
    textures_.clear();
    boundTarget = nullptr;
    ready_ = false;
}

void GlesDevice::deleteObjects() {
    for (GlesRenderer* target : targets_) target->releaseTarget(true);
    for (auto& [texture, copy] : textures_) glDeleteTextures(1, &copy.id);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (textured_.id) glDeleteProgram(textured_.id);
    if (coloured_.id) glDeleteProgram(coloured_.id);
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
    for (GlesRenderer* target : targets_) target->recreateTarget();
    for (Texture* texture : Texture::liveTextures()) this->texture(texture);
    restoreDefaults();
}

void GlesDevice::restoreDefaults() {
    if (!ready_) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);   // blend_ = -1 below: the next batch sets its own
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(gles::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(gles::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(gles::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(gles::kPosition);
    glEnableVertexAttribArray(gles::kColor);
    program_ = 0;
    boundTexture_ = 0;
    blend_ = -1;
    boundTarget = nullptr;
}

GLuint GlesDevice::texture(Texture* texture) {
    const DeviceTexture* copy = upload(texture);
    return copy ? copy->id : 0;
}

const GlesDevice::DeviceTexture* GlesDevice::upload(Texture* texture) {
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
    glBindTexture(GL_TEXTURE_2D, id);
    // Linear filtering: scaled pictures and the iris' edge come out smooth. Pictures
    // need not be powers of two, so no mipmaps and edges clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    boundTexture_ = id;
    return &textures_.emplace(texture, DeviceTexture{id, allOpaque(texture->pixels())}).first->second;
}

void GlesDevice::forgetTexture(Texture* texture) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    if (found->second.id && objectsLiveHere()) glDeleteTextures(1, &found->second.id);
    if (boundTexture_ == found->second.id) boundTexture_ = 0;
    textures_.erase(found);
}

void GlesDevice::addTarget(GlesRenderer* target) { targets_.push_back(target); }

void GlesDevice::removeTarget(GlesRenderer* target) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
    if (boundTarget == target) boundTarget = nullptr;
}

// Colour takes each mode's GL pair; the target's alpha follows the SDL renderer's
// modes, so both renderers leave the same alpha behind (it shows in render targets):
// the additive and multiply modes keep it, the others composite it "over".
void GlesDevice::setBlend(BlendMode mode, bool opaque) {
    // An opaque picture drawn normally at full opacity covers what is behind it
    // exactly as blending would; not blending spares the rasteriser the read-back.
    const int wanted = opaque && mode == BlendMode::Normal ? -2 : static_cast<int>(mode);
    if (blend_ == wanted) return;
    if (wanted == -2 || blend_ == -2) (wanted == -2 ? glDisable : glEnable)(GL_BLEND);
    blend_ = wanted;
    if (wanted == -2) return;
    const BlendFactors colour = blendFactors(mode);
    const bool keepsAlpha = mode == BlendMode::Additive || mode == BlendMode::Multiply;
    const bool addsAlpha = mode == BlendMode::PremultipliedAdditive;
    glBlendFuncSeparate(static_cast<GLenum>(colour.source), static_cast<GLenum>(colour.destination),
                        keepsAlpha ? GL_ZERO : GL_ONE,
                        keepsAlpha || addsAlpha ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void GlesDevice::useProgram(const gles::Program& program, float sx, float sy) {
    if (program_ != program.id) {
        glUseProgram(program.id);
        program_ = program.id;
        if (program.texture >= 0) glUniform1i(program.texture, 0);
    }
    glUniform2f(program.scale, sx, sy);
    glUniform2f(program.offset, -1.0f, -1.0f);
}

void GlesDevice::draw(const Batch& batch, float sx, float sy) {
    if (!ready_ || batch.indices.empty()) return;
    bool opaque = false;
    if (batch.texture) {
        const DeviceTexture* copy = upload(batch.texture);
        if (!copy) return;   // an empty picture draws nothing, not a white box
        if (boundTexture_ != copy->id) glBindTexture(GL_TEXTURE_2D, copy->id);
        boundTexture_ = copy->id;
        glEnableVertexAttribArray(gles::kUv);
        opaque = copy->opaque && std::all_of(batch.vertices.begin(), batch.vertices.end(),
                                             [](const Vertex& v) { return v.a == 255; });
    } else {
        glDisableVertexAttribArray(gles::kUv);
    }
    useProgram(batch.texture ? textured_ : coloured_, sx, sy);
    setBlend(batch.blend, opaque);
    drawIndexed(batch);
}

void GlesDevice::drawIndexed(const Batch& batch) {
    if (batch.vertices.size() <= kShortIndexLimit) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        shortIndices_.assign(batch.indices.begin(), batch.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shortIndices_.size() * sizeof(uint16_t)),
                     shortIndices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shortIndices_.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        return;
    }
    // More corners than 16-bit indices reach: draw the triangles' corners in order.
    expanded_.clear();
    expanded_.reserve(batch.indices.size());
    for (int index : batch.indices) expanded_.push_back(batch.vertices[static_cast<size_t>(index)]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(expanded_.size() * sizeof(Vertex)),
                 expanded_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(expanded_.size()));
}

}  // namespace engine
