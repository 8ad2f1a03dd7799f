// AssetList.cpp — expansion of the shared asset list (see AssetList.h).
#include "tools/assetcheck/AssetList.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

namespace tools {
namespace {

using Fields = std::map<std::string, std::string>;
using Words = std::vector<std::vector<std::string>>;

// Turns the JSON asset list into a flat list of entries. `load` parses the document, `fieldSets`
// gives the sets of field values a spec stands for, and `fill` puts each set into the name pattern
// to make one entry. "pair" gives 26 × 4 = 104 sets, "letter" gives 26, and a range includes both
// its ends. An exception thrown on the way becomes the error text, and no partial list is
// returned.
std::vector<Fields> fieldSets(const nlohmann::json& spec, const Words& words) {
    std::vector<Fields> out;
    const std::string each = spec.value("each", "");
    if (each == "pair") {
        // L and W count from 1, the word table from 0: L 2, W 3 takes words[1][2] and the letter
        // B. `at` throws if a letter has too few words, and `load` reports it.
        for (int L = 1; L <= 26; ++L)
            for (int W = 1; W <= 4; ++W)
                out.push_back({{"L", std::to_string(L)}, {"W", std::to_string(W)},
                               {"word", words.at(L - 1).at(W - 1)},
                               {"c", std::string(1, char('A' + L - 1))}});
    } else if (each == "letter") {
        for (int L = 1; L <= 26; ++L)
            out.push_back({{"L", std::to_string(L)}, {"c", std::string(1, char('A' + L - 1))}});
    } else if (spec.contains("range")) {
        for (int i = spec["range"][0].get<int>(); i <= spec["range"][1].get<int>(); ++i)
            out.push_back({{"i", std::to_string(i)}});
    } else if (spec.contains("values")) {
        for (const auto& v : spec["values"]) out.push_back({{"c", v.get<std::string>()}});
    } else {
        // One empty set, not none, so the loop in `load` still makes one entry, with its name as
        // written.
        out.push_back({});
    }
    return out;
}

std::string fill(std::string pattern, const Fields& fields) {
    for (const auto& [key, value] : fields) {
        const std::string token = "{" + key + "}";
        // The search goes on behind the inserted value, so a value that contains its own token
        // cannot loop for ever.
        for (size_t at = pattern.find(token); at != std::string::npos; at = pattern.find(token, at))
            pattern.replace(at, token.size(), value), at += value.size();
    }
    return pattern;
}

}  // namespace

std::optional<AssetList> AssetList::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    try {
        const auto doc = nlohmann::json::parse(in);
        const auto words = doc.at("words").get<Words>();
        if (words.size() != 26) throw std::runtime_error("\"words\" must hold 26 letters");
        AssetList list;
        for (const auto& spec : doc.at("assets")) {
            for (const auto& fields : fieldSets(spec, words)) {
                AssetEntry e;
                e.kind = spec.at("kind").get<std::string>();
                e.name = fill(spec.at("name").get<std::string>(), fields);
                // Without a size the field stays empty, and the picture check then looks for a
                // generated copy to compare with.
                if (spec.contains("size")) e.size = {spec["size"][0].get<int>(), spec["size"][1].get<int>()};
                if (spec.contains("animations")) e.animations = spec["animations"].get<std::vector<std::string>>();
                e.music = spec.value("role", "") == "music";
                list.entries_.push_back(std::move(e));
            }
        }
        return list;
    } catch (const std::exception& ex) {
        error = path + ": " + ex.what();
        return std::nullopt;
    }
}

}  // namespace tools
