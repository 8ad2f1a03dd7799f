// RenderTexture.cpp — an offscreen target of the target's size on the screen's
// device (a software surface when nothing draws the screen).
//
// The target's drawing coordinates are its own pixels (design size = surface size),
// and the tree is visited from an identity parent transform: the root's own
// position, scale and rotation apply, nothing above it does.
#include "engine/render/RenderTexture.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QuadEmitter.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

RenderTexture::RenderTexture() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
RenderTexture::~RenderTexture() = default;

Ref<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: cannot make a %d x %d target", width, height);
        return nullptr;
    }
    Ref<RenderTexture> target = makeRef<RenderTexture>();
    RenderBackend* screen = RenderBackend::current();
    target->target_ = screen ? screen->makeOffscreen(width, height) : nullptr;
    if (!target->target_) target->target_ = SdlRenderer::offscreen(width, height);
    if (!target->target_) {
        log("RenderTexture: no %d x %d target on any device", width, height);
        return nullptr;
    }
    target->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return target;
}

void RenderTexture::begin() {
    target_->beginFrame();
    drawing_ = true;
}

void RenderTexture::drawTree(Node* root) {
    if (!root) return;
    if (!drawing_) begin();
    root->visit(*target_, AffineTransform::identity());
}

void RenderTexture::end() {
    if (!drawing_) return;
    target_->endFrame();
    drawing_ = false;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = target_->readPixels(&w, &h);
    picture_ = Texture::fromPixels(w, h, std::move(rgba), "RenderTexture");
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
    if (drawing_) end();
    if (!picture_) {
        begin();   // never drawn: an empty (transparent) picture
        end();
    }
    const std::string path = Paths::instance().writableDir() + "/" + fileName;
    if (!PngWriter::write(path, picture_->width(), picture_->height(), picture_->pixels(),
                          withAlpha))
        return false;
    Trace::instance().emit("file", TraceFields{{"path", path}});
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!picture_ || picture_->empty()) return;
    const Size size = contentSize();
    emitQuad(renderer, picture_.get(), BlendMode::Normal, nodeToWorld,
             Rect(0, 0, size.width, size.height), UvRect{}, tintOf(color(), opacity()));
}

}  // namespace engine
