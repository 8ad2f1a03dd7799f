// SkeletonAtlas.h — the text atlas that packs a skeleton's images onto pages.
//
// Reads both key syntaxes of the packer: 3.x (`xy`, `size`, `orig`, `offset`) and
// 4.x (`bounds`, `offsets`, indented page keys, `pma`). Page pictures come in through
// a loader so the reader can run without the renderer (tests, fuzzing); the engine's
// loadSkeletonAtlas() (SkeletonNode.h) plugs in the texture cache.
//
// Region geometry is kept in the packer's terms: the packed rectangle (x, y, w, h) in
// page pixels with y down, w × h in the image's unrotated orientation; the original
// size before trimming (ow, oh) and the trimmed pixels' offset (ox, oy) from the
// original's bottom-left. u, v, u2, v2 are page texture coordinates of the packed
// rectangle (v down).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

struct SkeletonAtlasPage {
    std::string name;          // page picture, as resolved against the atlas folder
    int width = 0, height = 0; // from `size`, else the picture's own size
    bool premultipliedAlpha = false;
    Ref<Texture> texture;      // null when no loader or the picture is missing
};

struct SkeletonAtlasRegion {
    std::string name;
    int page = 0;              // index into pages()
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    bool rotated = false;      // stored 90° counter-clockwise on the page
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class SkeletonAtlas {
public:
    // Gives the page picture for a page name; its width/height serve pages whose
    // `size` is missing. May return null.
    using PageLoader = std::function<Ref<Texture>(const std::string& pagePath)>;
    // Size of a loaded page picture (kept apart so the reader needs no Texture code).
    using PageSize = std::function<void(const Texture&, int& width, int& height)>;

    // Parses atlas text. `dir` (may be empty) is prefixed to page names. On failure
    // returns null and sets `error` to "<file>: <what> (line N)".
    static std::shared_ptr<SkeletonAtlas> parse(const std::string& text,
                                                const std::string& fileName,
                                                const std::string& dir,
                                                const PageLoader& loader,
                                                const PageSize& pageSize,
                                                std::string& error);

    const std::string& fileName() const { return fileName_; }
    const std::vector<SkeletonAtlasPage>& pages() const { return pages_; }
    const std::vector<SkeletonAtlasRegion>& regions() const { return regions_; }
    // First region of that name, null when absent.
    const SkeletonAtlasRegion* findRegion(const std::string& name) const;
    // The region of that name carrying that frame `index`, null when absent.
    const SkeletonAtlasRegion* findRegion(const std::string& name, int index) const;
    const SkeletonAtlasPage& pageOf(const SkeletonAtlasRegion& region) const {
        return pages_[region.page];
    }

private:
    friend class SkeletonAtlasReader;
    std::string fileName_;
    std::vector<SkeletonAtlasPage> pages_;
    std::vector<SkeletonAtlasRegion> regions_;
    // Name → regions in file order; complete once parse() returns, so lookups on an
    // atlas shared between skeletons only read it.
    mutable std::unordered_map<std::string, std::vector<int>> byName_;
    mutable size_t indexed_ = 0;
    const std::vector<int>* regionsNamed(const std::string& name) const;
};

}  // namespace engine
