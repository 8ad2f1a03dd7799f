// SkeletonData.cpp — lookups by name.
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonAtlas.h"

namespace engine {

namespace {
template <class Items>
int indexByName(const Items& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    return -1;
}
}  // namespace

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, name); }

const SkeletonSkin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : skins)
        if (s->name() == name) return s.get();
    return nullptr;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a->name() == name) return a.get();
    return nullptr;
}

}  // namespace engine
