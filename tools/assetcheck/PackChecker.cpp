// PackChecker.cpp — one check per asset kind (see PackChecker.h).
#include "tools/assetcheck/PackChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/audio/Mp3Length.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticlePlistReader.h"
#include "engine/platform/Paths.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// Checks the files named by an asset list and collects what is wrong as findings, so one bad file
// does not end the run. The constructor sets the folders of the process-wide `Paths` instance,
// through which the checks then resolve names. `check` first compares the names in the override
// folder, if there is one, with the list and the pack, then sends each entry to the check for its
// kind. Those checks begin with `present`, which reports a missing file and lets them stop early.
// A finding's leading flag is true for missing, unreadable or far-off files and false for milder
// remarks.
std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// How far apart two sizes are: the larger ratio of the two sides, at least 1.
double sizeFactor(int w, int h, int refW, int refH) {
    // Divides the larger by the smaller, so half size and double size both give 2. Sides below 1
    // are raised to 1 first, which keeps zero out of the division. For 300x100 against 100x200 the
    // ratios are 3 and 2, and the result is 3.
    const auto ratio = [](double a, double b) { return a > b ? a / b : b / a; };
    return std::max(ratio(std::max(w, 1), std::max(refW, 1)), ratio(std::max(h, 1), std::max(refH, 1)));
}

// A file that cannot be opened gives an empty vector, just as an empty file does, so the caller
// has to judge by what the bytes decode to.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

PackChecker::PackChecker(std::string pack, std::string overrides)
    : pack_(std::move(pack)), overrides_(std::move(overrides)), sounds_(std::make_unique<SoundProbe>()) {
    // Uses the members, since the parameters have been moved from by now. The override folder is
    // listed ahead of the pack; when there is none it is left out rather than passed as an empty
    // path.
    if (overrides_.empty()) engine::Paths::instance().setAssetDirs({pack_});
    else engine::Paths::instance().setAssetDirs({overrides_, pack_});
}

// Findings come in a fixed order: override names first, then the entries as listed. A kind that
// matches no check is itself a finding, so a misspelt kind in the list does not pass unnoticed.
std::vector<Finding> PackChecker::check(const AssetList& list) const {
    std::vector<Finding> out;
    if (!overrides_.empty()) checkOverrideNames(list, out);
    for (const auto& e : list.entries()) {
        if (e.kind == "picture") checkPicture(e, out);
        else if (e.kind == "sound") checkSound(e, out);
        else if (e.kind == "skeleton") checkSkeleton(e, out);
        else if (e.kind == "particle") checkParticle(e, out);
        else if (e.kind == "font") checkFont(e, out);
        else out.push_back({true, e.name, "unknown kind \"" + e.kind + "\" in the asset list"});
    }
    return out;
}

void PackChecker::checkOverrideNames(const AssetList& list, std::vector<Finding>& out) const {
    std::set<std::string> known;
    for (const auto& e : list.entries()) {
        // A skeleton is listed by its base name and stands for two files: "fish" allows fish.json
        // and fish.atlas.
        if (e.kind == "skeleton") known.insert({e.name + ".json", e.name + ".atlas"});
        else known.insert(e.name);
    }
    // Every call takes an error code: a file that cannot even be looked at (a loop of
    // links, a name the system refuses) is one finding, and the check goes on.
    std::error_code ec;
    fs::directory_iterator it(overrides_, ec);
    // Stepping with `increment(ec)` avoids the throwing ++ of a range-based for. `ec` holds a
    // failure to open or to step through the folder; either ends the loop and is reported after
    // it. Errors on single entries go to `fileError`, so they do not end the loop.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code fileError;
        const bool regular = it->is_regular_file(fileError);
        if (fileError) {
            out.push_back({true, name, "cannot be read (override folder): " + fileError.message()});
            continue;
        }
        if (!regular) continue;
        // Atlas pages, font pages and particle textures are files of the pack, named by other files.
        std::error_code packError;
        // An error while looking in the pack counts as "not there", so the name is reported.
        if (!known.count(name) && !fs::is_regular_file(fs::path(pack_) / name, packError))
            out.push_back({true, name, "not a file of the pack (override folder): check the name"});
    }
    if (ec)
        out.push_back({true, overrides_, "the override folder cannot be read: " + ec.message()});
}

// Finds the generated file that a replacement should be measured against, or returns "" when there
// is none. A copy kept in .generated/ comes first. Otherwise the pack's own file serves, but only
// if the name resolves to some other file: with fish.png in both folders and the override in use,
// the pack's fish.png is returned.
std::string PackChecker::generatedCopy(const std::string& name) const {
    std::error_code ec;
    const fs::path kept = fs::path(pack_) / ".generated" / name;
    if (fs::is_regular_file(kept, ec)) return kept.string();
    const std::string used = engine::Paths::instance().resolve(name);
    const fs::path own = fs::path(pack_) / name;
    // `equivalent` stops a picture from being compared with itself. It also returns false on
    // failure, which would read as "different files", so `ec` has to be tested after it.
    if (!overrides_.empty() && fs::is_regular_file(own, ec) && !fs::equivalent(used, own, ec) &&
        !ec)
        return own.string();
    return "";
}

bool PackChecker::present(const std::string& name, std::vector<Finding>& out) const {
    if (!engine::Paths::instance().resolve(name).empty()) return true;
    out.push_back({true, name, "missing"});
    return false;
}

void PackChecker::checkPicture(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    const auto texture = engine::Texture::fromAsset(e.name);
    if (texture->empty()) {
        out.push_back({true, e.name, "unreadable picture"});
        return;
    }
    int refW = 0, refH = 0;
    std::string against;
    // A size fixed in the list takes precedence over the generated copy. With neither there is
    // nothing to measure against, and being readable is enough.
    if (e.size) {
        refW = e.size->first, refH = e.size->second, against = "the game draws it ";
    } else if (const std::string generated = generatedCopy(e.name); !generated.empty()) {
        const auto original = engine::Texture::fromEncoded(readBytes(generated), generated);
        // An unreadable reference is not a fault of the file in use, so the comparison is dropped
        // without a finding.
        if (original->empty()) return;
        refW = original->width(), refH = original->height(), against = "the generated one is ";
    } else {
        return;
    }
    const double factor = sizeFactor(texture->width(), texture->height(), refW, refH);
    const std::string facts = "is " + sizeText(texture->width(), texture->height()) + ", " + against +
                              sizeText(refW, refH);
    // The two limits share one else chain, so a picture gets at most one size finding, the graver
    // one if both limits are passed.
    if (factor > kFarFactor) out.push_back({true, e.name, facts + ": far off (a picture is drawn at its own size)"});
    else if (factor > kWarnFactor) out.push_back({false, e.name, facts});
}

void PackChecker::checkSound(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    const std::string path = engine::Paths::instance().resolve(e.name);
    // The game decodes an effect whole before it plays, and refuses one this long.
    const std::optional<double> seconds =
        engine::mp3FileSeconds(path.c_str(), engine::kMaxEffectSeconds);
    // Music is exempt because it is streamed. A file whose length could not be told goes on to the
    // probe below, while one that is too long returns here and is not decoded.
    if (!e.music && seconds && *seconds > engine::kMaxEffectSeconds) {
        out.push_back({false, e.name,
                       "lasts more than the " +
                           std::to_string(static_cast<int>(engine::kMaxEffectSeconds)) +
                           " s an effect may: the game will not play it"});
        return;
    }
    const SoundFacts facts = sounds_->probe(path);
    // Decoding is judged first, because a peak means something only for a sound that was decoded.
    if (!facts.decoded) out.push_back({true, e.name, "unreadable: not a decodable sound (" + facts.error + ")"});
    else if (facts.peak < kSilentPeak) out.push_back({true, e.name, "silent"});
}

void PackChecker::checkSkeleton(const AssetEntry& e, std::vector<Finding>& out) const {
    const std::string atlasFile = e.name + ".atlas", jsonFile = e.name + ".json";
    // Both calls are made before either result is tested, so a skeleton that lacks both files gets
    // two findings in one run.
    const bool haveAtlas = present(atlasFile, out), haveJson = present(jsonFile, out);
    if (!haveAtlas || !haveJson) return;
    const auto atlas = engine::loadSkeletonAtlas(atlasFile);
    if (!atlas) {
        out.push_back({true, atlasFile, "unreadable atlas"});
        return;
    }
    // Page faults do not return: the skeleton is still read, so bad pages and missing animations
    // are reported together.
    for (const auto& page : atlas->pages()) {
        if (!page.texture || page.texture->empty())
            out.push_back({true, atlasFile, "page picture \"" + page.name + "\" missing or unreadable"});
        // Regions are cut from the page in the atlas's pixels: a redrawn page must keep them.
        else if (page.texture->width() != page.width || page.texture->height() != page.height)
            out.push_back({true, atlasFile, "page picture \"" + page.name + "\" is " +
                                                sizeText(page.texture->width(), page.texture->height()) +
                                                ", the atlas says " + sizeText(page.width, page.height)});
    }
    auto result = engine::readSkeletonData(jsonFile, atlas, 1.0f);
    if (!result.data) {
        out.push_back({true, jsonFile, "unreadable skeleton: " + result.error});
        return;
    }
    for (const auto& name : e.animations)
        if (!result.data->findAnimation(name))
            out.push_back({true, jsonFile, "lacks animation \"" + name + "\""});
}

void PackChecker::checkParticle(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    engine::ParticleConfig config;
    if (!engine::ParticlePlistReader::load(e.name, config)) {
        out.push_back({true, e.name, "unreadable particle plist"});
        return;
    }
    // The emitter itself falls back to a plain dot, so its texture is checked here.
    const bool fromFile = !config.textureFileName.empty() &&
                          !engine::Paths::instance().resolve(config.textureFileName).empty() &&
                          !engine::Texture::fromAsset(config.textureFileName)->empty();
    std::vector<uint8_t> image;
    std::string error;
    // Embedded data is tried only when the named file gave no usable picture. The order within the
    // chain matters: `decode` fills `image` before `fromEncoded` reads it. One working source is
    // enough for the entry to pass.
    const bool embedded = !fromFile && !config.textureImageData.empty() &&
                          engine::EmbeddedImage::decode(config.textureImageData, image, error) &&
                          !engine::Texture::fromEncoded(image, e.name)->empty();
    if (!fromFile && !embedded)
        out.push_back({true, e.name, "particle texture \"" + config.textureFileName + "\" missing or unreadable"});
}

void PackChecker::checkFont(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    const auto font = engine::BitmapFont::load(e.name);
    if (!font) {
        out.push_back({true, e.name, "unreadable bitmap font"});
        return;
    }
    // Laying out a sample shows whether the font can draw letters, and only the pages those glyphs
    // use are looked at.
    const auto layout = font->layout("Aa for Zz");
    // Starts from whether there are any quads at all; with a plain true, a font without these
    // glyphs would skip the loop and pass.
    bool drawable = !layout.quads.empty();
    for (const auto& q : layout.quads) drawable = drawable && q.page && !q.page->empty();
    if (!drawable) out.push_back({true, e.name, "font page picture missing or unreadable"});
}

}  // namespace tools
