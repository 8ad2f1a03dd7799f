// TextureCache.h — textures by asset name, loaded once.
//
// Dropping a texture from the cache does not free it while a node still holds it:
// nodes keep theirs alive through their reference.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();
    // The cached texture of `name`, loading it on first use (empty when missing;
    // a missing name is logged once, not on every call).
    Ref<Texture> add(const std::string& name);
    // Registers a texture made elsewhere (e.g. decoded from embedded bytes) under
    // `name`, replacing what the name held.
    void insert(const std::string& name, const Ref<Texture>& texture);
    void removeUnusedTextures();   // drops the textures no node holds
    void removeAllTextures();      // drops every entry
    int count() const;
    bool contains(const std::string& name) const;
};

}  // namespace engine
