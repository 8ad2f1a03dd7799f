// AssetList.h — the asset names the game loads, expanded from tools/assetlist.json.
//
// The list file is shared with the generator (tools/assetgen/packlist.py applies the
// same expansion rules): each entry names a kind and a pattern with fields {L}
// (letter 1..26), {W} (word 1..4), {word} (the word as written), {c} (a value from
// "values", or the capital letter for "each") and {i} (from "range").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools {

struct AssetEntry {
    std::string kind;                     // picture, sound, skeleton, particle, font
    std::string name;                     // file name; for a skeleton the base name
    std::optional<std::pair<int, int>> size;   // expected pixel size, when fixed
    std::vector<std::string> animations;  // skeletons: names that must be present
    bool music = false;                   // sounds: streamed as music, not an effect
};

class AssetList {
public:
    // Reads and expands the list; on failure returns nothing and sets `error`.
    static std::optional<AssetList> load(const std::string& path, std::string& error);
    const std::vector<AssetEntry>& entries() const { return entries_; }

private:
    std::vector<AssetEntry> entries_;
};

}  // namespace tools
