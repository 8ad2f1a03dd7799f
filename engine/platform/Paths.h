// Paths.h — where assets are read from and where the game may write.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ZipArchive;

class Paths {
public:
    static Paths& instance();
    // Assets come from folders or from one zip archive, whichever was set last
    // (engine/platform/AssetFiles.h reads them).
    void setAssetDirs(std::vector<std::string> dirs);   // searched in order
    const std::vector<std::string>& assetDirs() const;
    // Assets from the archive's entries named `prefix` + name ("assets/" in an app's
    // package). False, with one log line, when the archive cannot be opened or holds
    // no file under the prefix; where assets come from is then unchanged.
    bool setAssetArchive(const std::string& archivePath, const std::string& prefix);
    void useAssetArchive(std::shared_ptr<const ZipArchive> archive, const std::string& prefix);
    const ZipArchive* assetArchive() const;   // null while assets come from folders
    const std::string& assetArchivePrefix() const;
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
