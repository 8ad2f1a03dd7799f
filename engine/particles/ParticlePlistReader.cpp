// ParticlePlistReader.cpp — pugixml DOM → key/value dict → ParticleConfig.
#include "engine/particles/ParticlePlistReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

// Turns the text of a particle plist into a ParticleConfig in three passes: pugixml builds a DOM,
// readDict flattens the top dict into a map from key to PlistValue, and fillConfig copies the
// entries into the config through the table from numberKeys. Element types are settled in
// readValue, so later steps look only at the numeric flag, the number and the text. load fetches
// the asset text and hands it to parse; both reset the config first, so a false return leaves
// defaults.
struct PlistValue {
    bool numeric = false;   // real, integer, true, false
    double number = 0;
    std::string text;       // string elements (and the raw text of bad numbers)
    std::string element;    // the element name, for log lines
};

using PlistDict = std::map<std::string, PlistValue>;

// Scope of a key: read in both modes or only in one (so a gravity file is not
// blamed for lacking the radius keys).
enum class Scope { Both, Gravity, Radius };

// One row of the table from plist key to config field. target points into objects owned by the
// caller of numberKeys, so a row must not outlive them; a null target marks an optional key that
// fillConfig reads separately.
struct NumberKey {
    const char* key;
    Scope scope;
    float* target;
};

// Accepts a text only when one number fills it, apart from blanks around it: " 12.5 " gives 12.5,
// while "12px" stops strtod at the p and fails. On failure out may hold a partial value, so
// callers go by the result.
bool parseNumberText(const std::string& text, double& out) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (*begin == '\0') {   // an empty <integer/> is seen in the wild: 0
        out = 0;
        return true;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear an older one, so without this the test
    // below could reject a good number.
    errno = 0;
    out = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    return errno == 0 && end && *end == '\0';
}

// The element name decides, not the key: true and false become 1 and 0, real and integer are
// parsed, and the rest keeps its text with numeric left false.
PlistValue readValue(const pugi::xml_node& node, const std::string& key, const std::string& name) {
    PlistValue value;
    value.element = node.name();
    if (value.element == "true" || value.element == "false") {
        value.numeric = true;
        value.number = value.element == "true" ? 1 : 0;
    } else if (value.element == "real" || value.element == "integer") {
        value.text = node.text().get();
        value.numeric = parseNumberText(value.text, value.number);
        if (!value.numeric)
            log("Particles: \"%s\": key %s has the non-numeric value \"%s\"; 0 used",
                name.c_str(), key.c_str(), value.text.c_str());
    } else {
        value.text = node.text().get();
    }
    return value;
}

// Pairs a key element with the next sibling element, stepping over text and comment nodes between
// them. A repeated key overwrites the earlier entry, so the last one wins.
PlistDict readDict(const pugi::xml_node& dict, const std::string& name) {
    PlistDict entries;
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::string(child.name()) != "key") continue;
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) break;
        const std::string key = child.text().get();
        entries[key] = readValue(value, key, name);
        child = value;
    }
    return entries;
}

// Built anew for each config because the rows hold addresses of its fields. The four loose floats
// take values that fillConfig must convert to an int or an enum.
std::vector<NumberKey> numberKeys(ParticleConfig& c, float& emitterType, float& maxParticles,
                                  float& blendSrc, float& blendDst) {
    return {
        {"emitterType", Scope::Both, &emitterType},
        {"maxParticles", Scope::Both, &maxParticles},
        {"duration", Scope::Both, &c.duration},
        {"particleLifespan", Scope::Both, &c.lifespan},
        {"particleLifespanVariance", Scope::Both, &c.lifespanVariance},
        {"angle", Scope::Both, &c.angle},
        {"angleVariance", Scope::Both, &c.angleVariance},
        {"sourcePositionx", Scope::Both, &c.sourcePosition.x},
        {"sourcePositiony", Scope::Both, &c.sourcePosition.y},
        {"sourcePositionVariancex", Scope::Gravity, &c.sourcePositionVariance.x},
        {"sourcePositionVariancey", Scope::Gravity, &c.sourcePositionVariance.y},
        {"speed", Scope::Gravity, &c.speed},
        {"speedVariance", Scope::Gravity, &c.speedVariance},
        {"gravityx", Scope::Gravity, &c.gravity.x},
        {"gravityy", Scope::Gravity, &c.gravity.y},
        {"radialAcceleration", Scope::Gravity, &c.radialAccel},
        {"radialAccelVariance", Scope::Gravity, &c.radialAccelVariance},
        {"tangentialAcceleration", Scope::Gravity, &c.tangentialAccel},
        {"tangentialAccelVariance", Scope::Gravity, &c.tangentialAccelVariance},
        {"maxRadius", Scope::Radius, &c.maxRadius},
        {"maxRadiusVariance", Scope::Radius, &c.maxRadiusVariance},
        {"minRadius", Scope::Radius, &c.minRadius},
        {"rotatePerSecond", Scope::Radius, &c.rotatePerSecond},
        {"rotatePerSecondVariance", Scope::Radius, &c.rotatePerSecondVariance},
        {"startParticleSize", Scope::Both, &c.startSize},
        {"startParticleSizeVariance", Scope::Both, &c.startSizeVariance},
        {"finishParticleSize", Scope::Both, &c.finishSize},
        {"finishParticleSizeVariance", Scope::Both, &c.finishSizeVariance},
        {"rotationStart", Scope::Both, &c.rotationStart},
        {"rotationStartVariance", Scope::Both, &c.rotationStartVariance},
        {"rotationEnd", Scope::Both, &c.rotationEnd},
        {"rotationEndVariance", Scope::Both, &c.rotationEndVariance},
        {"startColorRed", Scope::Both, &c.startColor[0]},
        {"startColorGreen", Scope::Both, &c.startColor[1]},
        {"startColorBlue", Scope::Both, &c.startColor[2]},
        {"startColorAlpha", Scope::Both, &c.startColor[3]},
        {"startColorVarianceRed", Scope::Both, &c.startColorVariance[0]},
        {"startColorVarianceGreen", Scope::Both, &c.startColorVariance[1]},
        {"startColorVarianceBlue", Scope::Both, &c.startColorVariance[2]},
        {"startColorVarianceAlpha", Scope::Both, &c.startColorVariance[3]},
        {"finishColorRed", Scope::Both, &c.finishColor[0]},
        {"finishColorGreen", Scope::Both, &c.finishColor[1]},
        {"finishColorBlue", Scope::Both, &c.finishColor[2]},
        {"finishColorAlpha", Scope::Both, &c.finishColor[3]},
        {"finishColorVarianceRed", Scope::Both, &c.finishColorVariance[0]},
        {"finishColorVarianceGreen", Scope::Both, &c.finishColorVariance[1]},
        {"finishColorVarianceBlue", Scope::Both, &c.finishColorVariance[2]},
        {"finishColorVarianceAlpha", Scope::Both, &c.finishColorVariance[3]},
        {"blendFuncSource", Scope::Both, &blendSrc},
        {"blendFuncDestination", Scope::Both, &blendDst},
        // Optional keys: absent in most files, never reported missing.
        {"minRadiusVariance", Scope::Radius, nullptr},
        {"rotationIsDir", Scope::Gravity, nullptr},
        {"emissionRate", Scope::Both, nullptr},
        {"yCoordFlipped", Scope::Both, nullptr},
    };
}

// For a key of one mode the two comparisons must agree: Radius scope in radius mode is false ==
// false, so in scope; Gravity scope in radius mode is true == false, so not.
bool inScope(Scope scope, EmitterMode mode) {
    return scope == Scope::Both || (scope == Scope::Gravity) == (mode == EmitterMode::Gravity);
}

// Gives the fallback for an absent key and also for a value that is no number; the table loop in
// fillConfig differs, storing 0 for the latter.
float numberOr(const PlistDict& d, const char* key, float fallback) {
    auto found = d.find(key);
    return found != d.end() && found->second.numeric ? static_cast<float>(found->second.number)
                                                     : fallback;
}

// Once both numbers are known, the destination alone picks the mode: 770/1 gives additive, 770/771
// gives normal. 776 is accepted as a source only.
BlendMode blendFrom(int source, int destination, const std::string& name) {
    const bool knownSource = source == 0 || source == 1 || (source >= 768 && source <= 776);
    const bool knownDestination =
        destination == 0 || destination == 1 || (destination >= 768 && destination <= 775);
    if (!knownSource || !knownDestination) {
        log("Particles: \"%s\": unknown blend numbers %d/%d; normal blending used", name.c_str(),
            source, destination);
        return BlendMode::Normal;
    }
    return destination == 1 ? BlendMode::Additive : BlendMode::Normal;
}

std::string stringOf(const PlistDict& d, const char* key) {
    auto found = d.find(key);
    return found == d.end() ? std::string() : found->second.text;
}

// The mode is settled first because the list of missing keys depends on it; then the loop fills
// the floats, and the conversions at the end read what it stored in the locals.
void fillConfig(const PlistDict& d, const std::string& name, ParticleConfig& c) {
    float emitterType = 0, maxParticles = 0, blendSrc = 770, blendDst = 771;
    auto keys = numberKeys(c, emitterType, maxParticles, blendSrc, blendDst);
    emitterType = numberOr(d, "emitterType", 0);
    // Truncated before comparing, so 1.0 and 1.9 both select radius mode; a missing type counts as
    // 0 and selects gravity mode.
    c.mode = static_cast<int>(emitterType) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;

    std::string missing;
    for (const NumberKey& k : keys) {
        auto found = d.find(k.key);
        if (found != d.end()) {
            // Keys of the other mode are stored too when present; scope only limits what is
            // reported missing.
            if (k.target) *k.target = found->second.numeric ? static_cast<float>(found->second.number) : 0;
        } else if (k.target && inScope(k.scope, c.mode)) {
            missing += missing.empty() ? k.key : std::string(", ") + k.key;
        }
    }
    if (!d.count("textureFileName") && !d.count("textureImageData"))
        missing += missing.empty() ? "textureFileName" : ", textureFileName";
    if (!missing.empty())
        log("Particles: \"%s\": missing keys, defaults used: %s", name.c_str(), missing.c_str());

    // Bounded while still a float, because converting a float beyond the int range is undefined:
    // 250000 becomes 100000, and a negative count becomes 0.
    c.maxParticles = maxParticles > 0 ? static_cast<int>(std::min(maxParticles, 100000.0f)) : 0;
    c.minRadiusVariance = numberOr(d, "minRadiusVariance", 0);
    c.rotationIsDir = numberOr(d, "rotationIsDir", 0) != 0;
    c.emissionRate = numberOr(d, "emissionRate", 0);
    // Reduced to a sign: -1 gives -1, while 0, 1 or an absent key gives 1.
    c.yCoordFlipped = numberOr(d, "yCoordFlipped", 1) < 0 ? -1.0f : 1.0f;
    c.blendSource = static_cast<int>(blendSrc);
    c.blendDestination = static_cast<int>(blendDst);
    c.blend = blendFrom(c.blendSource, c.blendDestination, name);
    c.textureFileName = stringOf(d, "textureFileName");
    c.textureImageData = stringOf(d, "textureImageData");
}

}  // namespace

bool ParticlePlistReader::parse(const std::string& text, const std::string& name,
                                ParticleConfig& out) {
    // Clears what a reused config held, since fillConfig leaves the number fields of absent keys
    // untouched.
    out = ParticleConfig();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        log("Particles: \"%s\" is not readable XML: %s at byte %td", name.c_str(),
            parsed.description(), static_cast<std::ptrdiff_t>(parsed.offset));
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    // A bare dict at the top is accepted as well. In pugixml the child of an absent node is an
    // empty node, so the chained lookup above needs no check.
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        log("Particles: \"%s\" holds no <plist><dict>", name.c_str());
        return false;
    }
    fillConfig(readDict(dict, name), name, out);
    return true;
}

bool ParticlePlistReader::load(const std::string& plistFile, ParticleConfig& out) {
    // Needed besides the reset in parse, because failed reads return before parse is called.
    out = ParticleConfig();
    std::string text;
    const AssetRead read = readAssetText(plistFile, text);
    if (read.status == AssetStatus::Missing) {
        if (Paths::instance().firstMiss(plistFile))
            log("Particles: \"%s\" not found in the asset directories", plistFile.c_str());
        return false;
    }
    if (!read.ok()) {
        // packName does its own logging for a refused name, so no second line is written here.
        if (read.status != AssetStatus::Refused)
            log("Particles: \"%s\" cannot be read (%s): %s", plistFile.c_str(), read.where.c_str(),
                read.why.c_str());
        return false;
    }
    return parse(text, plistFile, out);
}

}  // namespace engine
