// SkeletonDataCache.cpp — a map of weak references, pruned as it grows.
#include "engine/skeleton/SkeletonDataCache.h"

namespace engine {

// Shares loaded skeletons and recently parsed documents across the process, with one mutex
// guarding both stores. Callers look up first and store after loading themselves; nothing here
// reads a file. A hit needs the same asset source as well as the same key.
SkeletonDataCache& SkeletonDataCache::instance() {
    static SkeletonDataCache cache;
    return cache;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::find(
    const std::string& file, const std::string& atlasFile, float scale,
    const std::shared_ptr<const AssetSource>& source) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(Key{file, atlasFile, scale});
    // The null test matters: an entry whose source is gone also locks to null and would otherwise
    // equal a null source.
    if (it == entries_.end() || !source || it->second.source.lock() != source) return nullptr;
    return it->second.data.lock();
}

void SkeletonDataCache::keep(const std::string& file, const std::string& atlasFile, float scale,
                             const std::shared_ptr<const AssetSource>& source,
                             const std::shared_ptr<const SkeletonData>& data) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Dead entries are swept on every store, so the map doesn't grow with files no longer in use.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.data.expired() ? entries_.erase(it) : std::next(it);
    // Replaces an entry of the same key, such as one from an earlier source.
    entries_[Key{file, atlasFile, scale}] = Entry{data, source};
}

SkeletonDocument SkeletonDataCache::findDocument(const std::string& file,
                                                 const std::shared_ptr<const AssetSource>& source) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Recent& r : recent_)
        if (r.file == file && source && r.source.lock() == source) return r.document;
    return nullptr;
}

void SkeletonDataCache::keepDocument(const std::string& file,
                                     const std::shared_ptr<const AssetSource>& source,
                                     SkeletonDocument document) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Drops the older copy first, so a file and source pair takes one place.
    for (auto it = recent_.begin(); it != recent_.end();)
        it = it->file == file && it->source.lock() == source ? recent_.erase(it) : std::next(it);
    recent_.push_front(Recent{file, source, std::move(document)});
    // The oldest stored goes first; lookups don't renew a document's place.
    if (recent_.size() > kRecentDocuments) recent_.pop_back();
}

int SkeletonDataCache::liveCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    int live = 0;
    for (const auto& [key, entry] : entries_) live += entry.data.expired() ? 0 : 1;
    return live;
}

}  // namespace engine
