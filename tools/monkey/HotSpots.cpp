// HotSpots.cpp — see HotSpots.h.
#include "tools/monkey/HotSpots.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace pellowin::monkey {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error("monkey: hot spots " + path + ": " + what);
}

ReferenceSpot spotAt(const json& value, const std::string& path, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        fail(path, where + " is not an [x, y] pair");
    return {value[0].get<float>(), value[1].get<float>()};
}

// The returned reference points into doc, so doc must outlive it. The key is tested before
// doc[key], because a const json object must not be indexed with an absent key.
const json& member(const json& doc, const char* key, const std::string& path) {
    if (!doc.contains(key) || !doc[key].is_array()) fail(path, std::string("no list \"") + key + "\"");
    const json& list = doc[key];
    // The script writer draws an index from some of these lists, and pick(0, -1) would take a
    // remainder by zero.
    if (list.empty()) fail(path, std::string("\"") + key + "\" is empty");
    return list;
}

std::vector<ReferenceSpot> spotList(const json& doc, const char* key, const std::string& path) {
    std::vector<ReferenceSpot> spots;
    const json& list = member(doc, key, path);
    for (size_t i = 0; i < list.size(); ++i)
        spots.push_back(spotAt(list[i], path, std::string(key) + "[" + std::to_string(i) + "]"));
    return spots;
}

// Demands exactly N points, so a short list cannot leave zeroed spots at the end and a long one is
// not silently cut.
template <size_t N>
std::array<ReferenceSpot, N> spotArray(const json& list, const std::string& path, const std::string& key) {
    if (list.size() != N) fail(path, "\"" + key + "\" needs " + std::to_string(N) + " entries");
    std::array<ReferenceSpot, N> spots{};
    for (size_t i = 0; i < N; ++i) spots[i] = spotAt(list[i], path, key + "[" + std::to_string(i) + "]");
    return spots;
}

// Turns a one-based number into an array index, pulling strays to the nearest end: with count 26,
// 0 and 1 give 0, while 26 and 30 give 25.
int clampIndex(int oneBased, int count) {
    if (oneBased < 1) return 0;
    return (oneBased > count ? count : oneBased) - 1;
}

}  // namespace

std::string HotSpots::defaultPath() { return PELLOWIN_MONKEY_HOTSPOTS; }

HotSpots::HotSpots() : HotSpots(defaultPath()) {}

HotSpots::HotSpots(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot be opened");
    // With exceptions switched off, malformed text yields a discarded value, so the error raised
    // below can name the file.
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) fail(path, "is not a JSON object");

    mainScreen_ = spotList(doc, "mainScreen", path);
    playArea_ = spotList(doc, "playArea", path);
    mapFixed_ = spotList(doc, "mapFixed", path);
    mapLetters_ = spotArray<kLetters>(member(doc, "mapLetters", path), path, "mapLetters");
    letterCharacters_ = spotArray<kLetters>(member(doc, "letterCharacters", path), path, "letterCharacters");
    const json& words = member(doc, "wordPictures", path);
    // The outer list holds lists rather than points, so its length is checked here and spotArray
    // checks each inner one. Labels in errors are zero-based: letter 3 is reported as
    // wordPictures[2].
    if (words.size() != kLetters) fail(path, "\"wordPictures\" needs 26 entries");
    for (size_t letter = 0; letter < kLetters; ++letter)
        wordPictures_[letter] = spotArray<kWordsPerLetter>(words[letter], path,
                                                           "wordPictures[" + std::to_string(letter) + "]");
}

// Scroll shifts only y: a letter stored at y 2400 lands at 100 when scroll is -2300. The result
// may lie off screen, so the caller has to filter it.
ReferenceSpot HotSpots::mapLetter(int letter, float scroll) const {
    const ReferenceSpot p = mapLetters_[clampIndex(letter, kLetters)];
    return {p.x, p.y + scroll};
}

ReferenceSpot HotSpots::wordPicture(int letter, int word) const {
    return wordPictures_[clampIndex(letter, kLetters)][clampIndex(word, kWordsPerLetter)];
}

ReferenceSpot HotSpots::letterCharacter(int letter) const {
    return letterCharacters_[clampIndex(letter, kLetters)];
}

}  // namespace pellowin::monkey
