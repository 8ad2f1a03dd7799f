// SkeletonDataCache.h — skeleton data by file, atlas file and load scale, read once.
//
// Nodes showing the same file at the same load scale share one SkeletonData rather
// than parse it again. The cache holds its entries weakly, so data lives exactly as
// long as a node (or a caller) holds it; a file loaded again after its last node is
// gone is read again. An entry belongs to the asset source it was read from: once
// the folders or the archive are replaced, the same name is read anew. Lookups and
// stores may come from any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace engine {

class SkeletonData;
struct AssetSource;

class SkeletonDataCache {
public:
    static SkeletonDataCache& instance();

    std::shared_ptr<const SkeletonData> find(const std::string& file, const std::string& atlasFile,
                                             float scale,
                                             const std::shared_ptr<const AssetSource>& source);
    void keep(const std::string& file, const std::string& atlasFile, float scale,
              const std::shared_ptr<const AssetSource>& source,
              const std::shared_ptr<const SkeletonData>& data);
    // Entries whose data is still held (for tests).
    int liveCount();

private:
    using Key = std::tuple<std::string, std::string, float>;
    struct Entry {
        std::weak_ptr<const SkeletonData> data;
        std::weak_ptr<const AssetSource> source;
    };
    std::mutex mutex_;
    std::map<Key, Entry> entries_;
};

}  // namespace engine
