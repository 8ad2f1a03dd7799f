// AssetFiles.h — the one way the engine reads an asset file, and names one beside another.
//
// Assets come from the asset folders or from a zip archive (engine::Paths says
// which); everything above the base module reads them here and never knows which.
// A name is looked up as a path relative to the pack: "." and ".." steps are
// resolved by name, and a relative name that would climb out of the pack is refused
// with one log line (a page name "../../etc/passwd" in a font or an atlas). Every
// read is bounded: an asset larger than the caller's bound is refused before it is
// read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AssetStatus {
    Read,        // the bytes are there
    Missing,     // no folder or archive entry holds the name
    Refused,     // the name leads out of the pack (logged here, once per name)
    TooLarge,    // above the caller's bound; nothing was read
    Unreadable,  // there but cannot be read (an I/O error, a damaged archive entry)
};

struct AssetRead {
    AssetStatus status = AssetStatus::Missing;
    std::string where;  // the file read, or "ARCHIVE:ENTRY", for log lines
    std::string why;    // what went wrong, for TooLarge and Unreadable
    bool ok() const { return status == AssetStatus::Read; }
};

// What a text asset (skeleton JSON, atlas, font, plist) or a sound may weigh.
constexpr size_t kMaxAssetBytes = size_t(64) << 20;

AssetRead readAsset(const std::string& name, std::vector<uint8_t>& bytes,
                    size_t maxBytes = kMaxAssetBytes);
AssetRead readAssetText(const std::string& name, std::string& text,
                        size_t maxBytes = kMaxAssetBytes);
bool assetExists(const std::string& name);

// A file by its own path, outside any pack (what the tools are given).
AssetRead readLocalFile(const std::string& path, std::vector<uint8_t>& bytes,
                        size_t maxBytes = kMaxAssetBytes);
AssetRead readLocalText(const std::string& path, std::string& text,
                        size_t maxBytes = kMaxAssetBytes);

// "skeletons/a" for "skeletons/a/b.atlas", "" for a name without a folder.
std::string assetFolderOf(const std::string& name);
// `name` (a page or picture named inside `file`) as a name of the pack: relative to
// `file`'s folder. Empty, with one log line naming both, when `name` is absolute or
// climbs out of the pack; empty without a line when `name` is.
std::string assetBeside(const std::string& file, const std::string& name);
// `name` with "." and ".." steps and doubled slashes resolved; false when a relative
// name climbs above its start.
bool normalAssetName(const std::string& name, std::string& normal);

}  // namespace engine
