// SkeletonData.cpp — lookups by name.
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonAtlas.h"

namespace engine {

namespace {
// Finds parts of a skeleton by name. Bones, slots and skins go through a lazily grown hash index
// that catches up with its list on each lookup, while events, constraints and animations are
// searched front to back. Once indexNames has caught the indexes up and the lists stay as they
// are, lookups write nothing.
const std::string& nameOf(const SkeletonBoneData& b) { return b.name; }
const std::string& nameOf(const SkeletonSlotData& s) { return s.name; }
const std::string& nameOf(const std::unique_ptr<SkeletonSkin>& s) { return s->name(); }

// The first item of a name wins, as a front-to-back search would give.
template <class Items, class Index>
int indexByName(const Items& items, Index& index, const std::string& name) {
    // A list shorter than its index means entries were removed, so the stored positions can't be
    // relied on and the index is rebuilt from the start.
    if (index.indexed > items.size()) {
        index.byName.clear();
        index.indexed = 0;
    }
    // Only items added since the last lookup are visited. emplace leaves an existing key alone,
    // which keeps the first of two equal names.
    for (; index.indexed < items.size(); ++index.indexed)
        index.byName.emplace(nameOf(items[index.indexed]), int(index.indexed));
    const auto it = index.byName.find(name);
    return it == index.byName.end() ? -1 : it->second;
}
}  // namespace

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, boneNames_, name); }
int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, slotNames_, name); }

void SkeletonData::indexNames() const {
    // The results are ignored; each call is made for its side effect of indexing the whole list.
    findBone("");
    findSlot("");
    findSkin("");
}

const SkeletonSkin* SkeletonData::findSkin(const std::string& name) const {
    const int index = indexByName(skins, skinNames_, name);
    return index < 0 ? nullptr : skins[size_t(index)].get();
}

const SkeletonEventData* SkeletonData::findEvent(const std::string& name) const {
    for (const auto& e : events)
        if (e.name == name) return &e;
    return nullptr;
}

namespace {
template <class Items>
int linearFind(const Items& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    return -1;
}
}  // namespace

int SkeletonData::findIk(const std::string& name) const { return linearFind(ik, name); }
int SkeletonData::findTransform(const std::string& name) const { return linearFind(transforms, name); }
int SkeletonData::findPath(const std::string& name) const { return linearFind(paths, name); }

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a->name() == name) return a.get();
    return nullptr;
}

}  // namespace engine
