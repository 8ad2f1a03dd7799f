// SkeletonAtlas.cpp — line reader for the packer's atlas text, both syntaxes.
//
// The reader is a small state machine over lines: a blank line ends a page block,
// a line without ':' names a page (first in a block) or a region, `key: values`
// lines fill the page or region being read. Texture coordinates are computed once
// every region of a page is known and the page's size is settled.
#include "engine/skeleton/SkeletonAtlas.h"

#include <charconv>
#include <sstream>

namespace engine {

namespace {

// Carriage returns are stripped too, so files with CRLF line ends read the same. A string of
// nothing but blanks becomes empty, which is how line() recognises the end of a page block.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Empty input gives an empty list, while an empty item between two commas is kept as an empty
// string. "2, 4" gives {"2", "4"}.
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(trim(item));
    return out;
}

struct AtlasError {
    std::string what;
};

// The whole string must be consumed, so "12px", "1.5" and an empty value throw instead of yielding
// a partial number. A leading minus is accepted, a leading plus is not.
int toInt(const std::string& s) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        throw AtlasError{"'" + s + "' is not a whole number"};
    // This bound also keeps the sums in computeUVs, such as x plus width, at 2,000,000 or less,
    // well inside int.
    if (value < -1000000 || value > 1000000)
        throw AtlasError{"'" + s + "' is out of range"};
    return value;
}

// Only too few values is an error; extra ones are ignored. Callers must run this before indexing
// into `values`.
void needCount(const std::vector<std::string>& values, size_t n, const std::string& key) {
    if (values.size() < n)
        throw AtlasError{"'" + key + "' needs " + std::to_string(n) + " values"};
}

bool isTrue(const std::string& s) { return s == "true" || s == "TRUE" || s == "True"; }

}  // namespace

// Feed every line in file order through line(), then call finishPage() once more, since the last
// page may have no blank line after it. An AtlasError leaves the atlas partly filled, so the
// caller has to discard it.
class SkeletonAtlasReader {
public:
    SkeletonAtlasReader(SkeletonAtlas& atlas, const std::string& dir,
                        const SkeletonAtlas::PageLoader& loader,
                        const SkeletonAtlas::PageSize& pageSize)
        : atlas_(atlas), dir_(dir), loader_(loader), pageSize_(pageSize) {}

    void line(const std::string& raw) {
        const std::string text = trim(raw);
        // Several blank lines in a row do no harm: after the first, inPage_ is false and
        // finishPage() returns at once.
        if (text.empty()) {
            finishPage();
            inPage_ = false;
            return;
        }
        // Only the first colon separates key from values; later ones stay in the value text.
        const auto colon = text.find(':');
        if (colon == std::string::npos) {
            if (!inPage_) startPage(text);
            else startRegion(text);
            return;
        }
        const std::string key = trim(text.substr(0, colon));
        const auto values = splitValues(text.substr(colon + 1));
        if (!inPage_) throw AtlasError{"'" + key + "' before any page name"};
        // The same key can mean different things in the two states: `size` is the picture's size
        // before the first region name and the packed size after it.
        if (inRegion_) regionKey(key, values);
        else pageKey(key, values);
    }

    void finishPage() {
        if (!inPage_) return;
        inRegion_ = false;
        SkeletonAtlasPage& page = atlas_.pages_.back();
        if (loader_) page.texture = loader_(page.name);
        // A size given in the file wins. The picture is asked only when a dimension is missing or
        // not positive, and without a picture the size stays unusable.
        if ((page.width <= 0 || page.height <= 0) && page.texture && pageSize_)
            pageSize_(*page.texture, page.width, page.height);
        // Regions are appended in file order, so those of the page being closed are exactly the
        // tail starting at firstRegionOfPage_.
        for (size_t i = firstRegionOfPage_; i < atlas_.regions_.size(); ++i)
            computeUVs(atlas_.regions_[i], page);
    }

private:
    void startPage(const std::string& name) {
        SkeletonAtlasPage page;
        page.name = dir_.empty() ? name : dir_ + "/" + name;
        atlas_.pages_.push_back(std::move(page));
        firstRegionOfPage_ = atlas_.regions_.size();
        inPage_ = true;
        inRegion_ = false;
    }

    void startRegion(const std::string& name) {
        SkeletonAtlasRegion region;
        region.name = name;
        region.page = int(atlas_.pages_.size()) - 1;
        // -1 marks the original size as not given. computeUVs() later replaces it with the packed
        // size, which is unknown at this point.
        region.originalWidth = region.originalHeight = -1;
        atlas_.regions_.push_back(std::move(region));
        inRegion_ = true;
    }

    void pageKey(const std::string& key, const std::vector<std::string>& values) {
        // back() is valid because line() calls this only while inPage_ is set, after startPage()
        // has pushed a page.
        SkeletonAtlasPage& page = atlas_.pages_.back();
        if (key == "size") {
            needCount(values, 2, key);
            page.width = toInt(values[0]);
            page.height = toInt(values[1]);
        } else if (key == "pma") {
            needCount(values, 1, key);
            page.premultipliedAlpha = isTrue(values[0]);
        }
        // format, filter, repeat and scale change nothing in how we draw.
    }

    void regionKey(const std::string& key, const std::vector<std::string>& values) {
        SkeletonAtlasRegion& r = atlas_.regions_.back();
        if (key == "xy") {
            needCount(values, 2, key);
            r.x = toInt(values[0]);
            r.y = toInt(values[1]);
        } else if (key == "size") {
            needCount(values, 2, key);
            r.width = toInt(values[0]);
            r.height = toInt(values[1]);
        } else if (key == "bounds") {
            needCount(values, 4, key);
            r.x = toInt(values[0]);
            r.y = toInt(values[1]);
            r.width = toInt(values[2]);
            r.height = toInt(values[3]);
        } else if (key == "orig") {
            needCount(values, 2, key);
            r.originalWidth = toInt(values[0]);
            r.originalHeight = toInt(values[1]);
        } else if (key == "offset") {
            needCount(values, 2, key);
            r.offsetX = toInt(values[0]);
            r.offsetY = toInt(values[1]);
        } else if (key == "offsets") {
            needCount(values, 4, key);
            r.offsetX = toInt(values[0]);
            r.offsetY = toInt(values[1]);
            r.originalWidth = toInt(values[2]);
            r.originalHeight = toInt(values[3]);
        } else if (key == "rotate") {
            needCount(values, 1, key);
            const std::string& v = values[0];
            // Both the boolean and the degree spelling are accepted. Other angles, such as 180,
            // throw because `rotated` can only express a quarter turn.
            if (v == "false" || v == "0") r.rotated = false;
            else if (isTrue(v) || v == "90") r.rotated = true;
            else throw AtlasError{"unsupported rotation '" + v + "'"};
        } else if (key == "index") {
            needCount(values, 1, key);
            r.index = toInt(values[0]);
        }
        // split, pad and custom keys are not needed for skeleton drawing.
    }

    // A rotated region swaps its sides on the page. On a 100 × 200 page, a rotated 30 × 40 region
    // at (10, 20) covers 40 × 30 pixels, giving u = 0.1, v = 0.1, u2 = 0.5, v2 = 0.25.
    static void computeUVs(SkeletonAtlasRegion& r, const SkeletonAtlasPage& page) {
        if (r.originalWidth < 0) r.originalWidth = r.width;
        if (r.originalHeight < 0) r.originalHeight = r.height;
        // The original size is settled before this exit, so it is usable even when the page size
        // is unknown; the texture coordinates then stay 0.
        if (page.width <= 0 || page.height <= 0) return;  // nothing to map onto
        const float pw = float(page.width), ph = float(page.height);
        const int onPageW = r.rotated ? r.height : r.width;
        const int onPageH = r.rotated ? r.width : r.height;
        r.u = float(r.x) / pw;
        r.v = float(r.y) / ph;
        r.u2 = float(r.x + onPageW) / pw;
        r.v2 = float(r.y + onPageH) / ph;
    }

    SkeletonAtlas& atlas_;
    std::string dir_;
    // Held by reference, like the atlas and pageSize_, so the arguments must outlive the reader.
    // parse() meets this by keeping the reader local to the call.
    const SkeletonAtlas::PageLoader& loader_;
    const SkeletonAtlas::PageSize& pageSize_;
    bool inPage_ = false;
    bool inRegion_ = false;
    size_t firstRegionOfPage_ = 0;
};

std::shared_ptr<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text,
                                                    const std::string& fileName,
                                                    const std::string& dir,
                                                    const PageLoader& loader,
                                                    const PageSize& pageSize,
                                                    std::string& error) {
    auto atlas = std::make_shared<SkeletonAtlas>();
    SkeletonAtlasReader reader(*atlas, dir, loader, pageSize);
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNumber;
            reader.line(line);
        }
        // Kept inside the try block so that the last page goes through the same error handling as
        // the earlier ones.
        reader.finishPage();
    } catch (const AtlasError& e) {
        error = fileName + ": " + e.what + " (line " + std::to_string(lineNumber) + ")";
        return nullptr;
    }
    // Reached when the text is empty or holds only blank lines; a key with no page before it has
    // already thrown.
    if (atlas->pages_.empty()) {
        error = fileName + ": no page in the atlas";
        return nullptr;
    }
    atlas->fileName_ = fileName;
    atlas->regionsNamed("");  // indexes every region
    return atlas;
}

// indexed_ counts the regions already entered in byName_, so each is added once and a later call
// resumes from there. A list is created only by adding to it, so a non-null result has at least
// one entry.
const std::vector<int>* SkeletonAtlas::regionsNamed(const std::string& name) const {
    for (; indexed_ < regions_.size(); ++indexed_) byName_[regions_[indexed_].name].push_back(int(indexed_));
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const SkeletonAtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
    const std::vector<int>* found = regionsNamed(name);
    return found ? &regions_[size_t(found->front())] : nullptr;
}

// Regions without an `index` key carry -1 and match only that value. If name and index both
// repeat, the earliest in the file wins.
const SkeletonAtlasRegion* SkeletonAtlas::findRegion(const std::string& name, int index) const {
    if (const std::vector<int>* found = regionsNamed(name))
        for (int i : *found)
            if (regions_[size_t(i)].index == index) return &regions_[size_t(i)];
    return nullptr;
}

}  // namespace engine
