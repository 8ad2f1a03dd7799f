// PackChecker.h — checks one asset pack against the asset list with the engine's
// own readers: pictures through the texture loader (and their size against the size
// the game draws), skeletons through the atlas and skeleton readers (and their
// required animations), particle plists through the plist reader plus their
// texture, the bitmap font through the font loader, sounds through the game's mixer
// (decodable, not silent).
//
// An override folder (an artist's replacements) is searched before the pack, as the
// build lays it over the pack: every file in it must be a name the pack has, and a
// replaced picture is compared with the generated one (kept in PACK/.generated/ once
// the build has laid the override, or the pack's own file before).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/assetcheck/AssetList.h"
#include "tools/assetcheck/SoundProbe.h"

namespace tools {

struct Finding {
    bool fatal;            // false: a warning (e.g. a picture a little off its size)
    std::string name;      // the asset it concerns
    std::string problem;   // "missing", "unreadable: ...", "lacks animation \"tap\""
};

class PackChecker {
public:
    // Pictures this much larger or smaller in a side than the game draws them get a
    // warning; past kFarFactor they are an error: the screen would not hold together.
    static constexpr double kWarnFactor = 1.25;
    static constexpr double kFarFactor = 2.0;
    // A sound whose loudest sample stays below this (of full scale) is taken as silent.
    static constexpr double kSilentPeak = 0.01;

    // `pack` is the generated (or an artist's whole) pack; `overrides` may be empty.
    PackChecker(std::string pack, std::string overrides = "");
    std::vector<Finding> check(const AssetList& list) const;

private:
    void checkOverrideNames(const AssetList& list, std::vector<Finding>& out) const;
    void checkPicture(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkSound(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkSkeleton(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkParticle(const AssetEntry& e, std::vector<Finding>& out) const;
    void checkFont(const AssetEntry& e, std::vector<Finding>& out) const;
    bool present(const std::string& name, std::vector<Finding>& out) const;
    // The generated picture `name` replaces, when it is replaced; empty otherwise.
    std::string generatedCopy(const std::string& name) const;

    std::string pack_, overrides_;
    std::unique_ptr<SoundProbe> sounds_;
};

}  // namespace tools
