// Paths.h — where assets are read from and where the game may write.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ZipArchive;

// Where assets come from: folders searched in order, or one zip archive whose entries
// are named prefix + name. Replaced whole, never changed once made.
struct AssetSource {
    std::vector<std::string> dirs;
    std::shared_ptr<const ZipArchive> archive;
    std::string prefix;
    // Full path of an asset name in the folders, or empty when none holds it (an
    // absolute name that exists is taken as it is, from an archive too).
    std::string resolve(const std::string& name) const;
};

class Paths {
public:
    static Paths& instance();
    // Assets come from folders or from one zip archive, whichever was set last
    // (engine/platform/AssetFiles.h reads them).
    // Any thread may read assets while the main thread names where they come from:
    // a read finishes with the folders or the archive it started with.
    void setAssetDirs(std::vector<std::string> dirs);   // searched in order
    std::vector<std::string> assetDirs() const;
    // Assets from the archive's entries named `prefix` + name ("assets/" in an app's
    // package). False, with one log line, when the archive cannot be opened or holds
    // no file under the prefix; where assets come from is then unchanged.
    bool setAssetArchive(const std::string& archivePath, const std::string& prefix);
    void useAssetArchive(std::shared_ptr<const ZipArchive> archive, const std::string& prefix);
    // The archive and its prefix, one consistent pair; null while assets come from folders.
    std::shared_ptr<const ZipArchive> assetArchive(std::string* prefix = nullptr) const;
    // The source as it is now; a read that holds it is not disturbed by a change.
    std::shared_ptr<const AssetSource> assetSource() const;
    // Full path of an asset name in the asset folders, or empty when no folder holds
    // it (while assets come from an archive, only an absolute name has a path).
    std::string resolve(const std::string& name) const;
    // True the first time `name` is reported missing since the asset directories were
    // set: a missing asset is logged once per run, not at every scene that asks.
    bool firstMiss(const std::string& name) const;
    void setWritableDir(const std::string& dir);        // created when missing
    const std::string& writableDir() const;             // ends without a slash
};

}  // namespace engine
