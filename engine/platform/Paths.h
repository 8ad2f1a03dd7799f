// Paths.h — where assets are read from and where the game may write.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    static Paths& instance();
    void setAssetDirs(std::vector<std::string> dirs);   // searched in order
    const std::vector<std::string>& assetDirs() const;
    // Full path of an asset name, or empty when no directory holds it.
    std::string resolve(const std::string& name) const;
    // True the first time `name` is reported missing since the asset directories were
    // set: a missing asset is logged once per run, not at every scene that asks.
    bool firstMiss(const std::string& name) const;
    void setWritableDir(const std::string& dir);        // created when missing
    const std::string& writableDir() const;             // ends without a slash
};

}  // namespace engine
