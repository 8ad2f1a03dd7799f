// PicturesOfScene.cpp — see PicturesOfScene.h.
#include "PicturesOfScene.h"

#include <fstream>
#include <map>
#include <vector>

namespace pellowin::soak {
namespace {

// The size test comes first because the subtraction is unsigned and would wrap round for a text
// shorter than the tail.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Cuts at the last dot, so "a.b.json" gives "a.b"; a name without a dot comes back whole.
std::string stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

// Atlas pages are the lines that name a picture; region lines never end in ".png".
std::vector<std::string> atlasPages(const std::string& path) {
    std::vector<std::string> pages;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // getline leaves the carriage return of a Windows line ending in place, and with it the
        // ".png" test below would fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (endsWith(line, ".png")) pages.push_back(line);
    }
    return pages;
}

// `page id=0 file="font_0.png"`
std::vector<std::string> fontPages(const std::string& path) {
    std::vector<std::string> pages;
    std::ifstream in(path);
    const std::string key = "file=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("page ", 0) != 0) continue;
        const size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const size_t from = at + key.size();
        // The second argument is a length, not an end position. In the example above the key
        // starts at 10, the name at 16 and the closing quote is at 26, which gives 10 characters:
        // font_0.png.
        pages.push_back(line.substr(from, line.find('"', from) - from));
    }
    return pages;
}

class PictureCollector {
public:
    explicit PictureCollector(const std::string& assetDir) : assetDir_(assetDir) {}

    // Walks the tree depth first. A node without "file" yields an empty name, which add ignores,
    // and a node without "children" ends the branch.
    void visit(const nlohmann::ordered_json& node) {
        add(node.value("file", ""));
        if (auto children = node.find("children"); children != node.end())
            for (const auto& child : *children) visit(child);
    }
    std::set<std::string> result() const { return pictures_; }

private:
    // A picture counts as itself. A .json name leads to the .atlas beside it, so "bear.json" adds
    // the pages listed in "bear.atlas", and a .fnt lists its own pages. Other endings add nothing.
    void add(const std::string& file) {
        if (file.empty()) return;
        if (endsWith(file, ".png")) pictures_.insert(file);
        else if (endsWith(file, ".json")) insertAll(pagesOf(stem(file) + ".atlas", atlasPages));
        else if (endsWith(file, ".fnt")) insertAll(pagesOf(file, fontPages));
    }
    // Reads each file once, however many nodes name it; an empty list is remembered as well. The
    // returned reference stays valid because a std::map does not move its entries when others are
    // added.
    template <typename Reader>
    const std::vector<std::string>& pagesOf(const std::string& file, Reader read) {
        auto found = pagesByFile_.find(file);
        if (found == pagesByFile_.end()) found = pagesByFile_.emplace(file, read(assetDir_ + "/" + file)).first;
        return found->second;
    }
    void insertAll(const std::vector<std::string>& names) { pictures_.insert(names.begin(), names.end()); }

    std::string assetDir_;
    std::map<std::string, std::vector<std::string>> pagesByFile_;
    std::set<std::string> pictures_;
};

}  // namespace

// The collector, and with it the remembered page lists, lasts for one call, so a later call reads
// the files afresh.
std::set<std::string> picturesOfScene(const nlohmann::ordered_json& tree, const std::string& assetDir) {
    PictureCollector collector(assetDir);
    collector.visit(tree);
    return collector.result();
}

}  // namespace pellowin::soak
