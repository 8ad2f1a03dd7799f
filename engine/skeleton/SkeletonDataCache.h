// SkeletonDataCache.h — skeleton data by file, atlas file and load scale, read once.
//
// Nodes showing the same file at the same load scale share one SkeletonData rather
// than parse it again. The cache holds its entries weakly, so data lives exactly as
// long as a node (or a caller) holds it; a file loaded again after its last node is
// gone is read again. An entry belongs to the asset source it was read from: once
// the folders or the archive are replaced, the same name is read anew. Lookups and
// stores may come from any thread.
//
// The parsed JSON of the last few files is kept too (strongly, kRecentDocuments of
// them), so one file read at two load scales in one scene build — a word and its
// shadow, drawn a little larger — is parsed once. Keeping only a few bounds what a
// large export can hold on to.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/skeleton/SkeletonJson.h"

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

    // The parsed document of `file` from `source` when it is among the recent ones.
    SkeletonDocument findDocument(const std::string& file,
                                  const std::shared_ptr<const AssetSource>& source);
    void keepDocument(const std::string& file, const std::shared_ptr<const AssetSource>& source,
                      SkeletonDocument document);
    static constexpr size_t kRecentDocuments = 4;

private:
    struct Recent {
        std::string file;
        std::weak_ptr<const AssetSource> source;
        SkeletonDocument document;
    };
    std::deque<Recent> recent_;
    using Key = std::tuple<std::string, std::string, float>;
    struct Entry {
        std::weak_ptr<const SkeletonData> data;
        std::weak_ptr<const AssetSource> source;
    };
    std::mutex mutex_;
    std::map<Key, Entry> entries_;
};

}  // namespace engine
