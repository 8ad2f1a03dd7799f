// TextureCache.cpp — the asset-name → texture table shared by every sprite.
//
// A missing picture is cached as its empty texture, so it is loaded (and logged)
// once rather than on every sprite that names it.
#include "engine/render/TextureCache.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, Ref<Texture>>& entries() {
    static std::map<std::string, Ref<Texture>> table;
    return table;
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::add(const std::string& name) {
    auto& table = entries();
    auto found = table.find(name);
    if (found != table.end()) return found->second;
    Ref<Texture> texture = Texture::fromAsset(name);
    table.emplace(name, texture);
    return texture;
}

void TextureCache::insert(const std::string& name, const Ref<Texture>& texture) {
    if (texture) entries()[name] = texture;
}

void TextureCache::removeUnusedTextures() {
    auto& table = entries();
    for (auto it = table.begin(); it != table.end();) {
        if (it->second->refCount() == 1)
            it = table.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { entries().clear(); }

int TextureCache::count() const { return static_cast<int>(entries().size()); }

bool TextureCache::contains(const std::string& name) const {
    return entries().count(name) != 0;
}

}  // namespace engine
