// SkeletonJson.h — reads skeleton JSON (editor 3.6–3.8, 4.x where it is a small
// step) into SkeletonData.
//
// The load scale multiplies every length and position (bone x/y/length, attachment
// x/y/width/height, mesh vertices, translate keys). Region names resolve through the
// atlas; without an atlas attachments keep their geometry but have no picture.
// Bad input never throws out of read(): it returns null and error() reads
// "<file>: <what> (at <where>)", e.g. "hero.json: bone 'arm': parent 'body' not
// found (at bones[3])". What loads but looks like a mistake in the export (a
// clipping attachment ending at a slot that does not exist; a mesh of more triangles
// than one skeleton may draw, which is left out) is kept in warnings(), one
// "<file>: <what> (at <where>)" per kind, for the caller to log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SkeletonAtlas;
class SkeletonData;

// A file's parsed JSON, read-only: one parse serves the reads of that file at several
// load scales (a word and its shadow, drawn a little larger).
using SkeletonDocument = std::shared_ptr<const nlohmann::json>;

class SkeletonJson {
public:
    SkeletonJson(std::shared_ptr<SkeletonAtlas> atlas, float scale)
        : atlas_(std::move(atlas)), scale_(scale) {}

    // The document of `text`, or null with `error` set ("<file>: malformed JSON …").
    static SkeletonDocument parse(const std::string& text, const std::string& fileName,
                                  std::string& error);
    std::unique_ptr<SkeletonData> read(const std::string& text, const std::string& fileName);
    std::unique_ptr<SkeletonData> read(const SkeletonDocument& document,
                                       const std::string& fileName);
    const std::string& error() const { return error_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    static constexpr int kMaxNesting = 64;

private:
    std::shared_ptr<SkeletonAtlas> atlas_;
    float scale_;
    std::string error_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
