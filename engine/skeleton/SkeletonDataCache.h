// SkeletonDataCache.h — skeleton data by file, atlas file and load scale, read once.
//
// A word and its shadow show the same file: they share one SkeletonData rather than
// parse it twice. The cache holds its entries weakly, so data lives exactly as long
// as a node (or a caller) holds it; a file loaded again after its last node is gone
// is read again. Lookups and stores may come from any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace engine {

class SkeletonData;

class SkeletonDataCache {
public:
    static SkeletonDataCache& instance();

    // `file` names the skeleton as found on the search path (so the same name in
    // another asset folder is another entry); `atlasFile` the atlas it was read with.
    std::shared_ptr<const SkeletonData> find(const std::string& file, const std::string& atlasFile,
                                             float scale);
    void keep(const std::string& file, const std::string& atlasFile, float scale,
              const std::shared_ptr<const SkeletonData>& data);
    // Entries whose data is still held (for tests).
    int liveCount();

private:
    using Key = std::tuple<std::string, std::string, float>;
    std::mutex mutex_;
    std::map<Key, std::weak_ptr<const SkeletonData>> entries_;
};

}  // namespace engine
