// PackChecker.h — checks one asset pack against the asset list with the engine's
// own readers: pictures through the texture loader, skeletons through the atlas and
// skeleton readers (and their required animations), particle plists through the
// plist reader plus their texture, the bitmap font through the font loader. Sounds
// are checked for presence and an mp3 header only: decoding them needs an audio
// device, which a checker run (CI, headless) does not open.
#pragma once

#include <string>
#include <vector>

#include "tools/assetcheck/AssetList.h"

namespace tools {

struct Finding {
    bool fatal;            // false: a warning (e.g. an unexpected picture size)
    std::string name;      // the asset it concerns
    std::string problem;   // "missing", "unreadable: ...", "lacks animation \"tap\""
};

class PackChecker {
public:
    // `dir` becomes the engine's only asset directory for the check.
    explicit PackChecker(std::string dir);
    std::vector<Finding> check(const AssetList& list) const;

private:
    void checkPicture(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkSound(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkSkeleton(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkParticle(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkFont(const AssetEntry& e, std::vector<Finding>& out) const;
    bool present(const std::string& name, std::vector<Finding>& out) const;

    std::string dir_;
};

}  // namespace tools
