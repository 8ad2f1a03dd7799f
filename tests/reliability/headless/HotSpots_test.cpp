// The monkey's hot-spot file against the screens' own content tables: a button or a
// letter that moves in the game must move in tools/monkey/hotspots.json too, or the
// monkey's taps would quietly miss it.
#include <gtest/gtest.h>

#include "game/LevelScreenContent.h"
#include "game/MainScreenContent.h"
#include "game/PlayAreaContent.h"
#include "tools/monkey/HotSpots.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pellowin::reliability {
namespace {

using monkey::HotSpots;
using monkey::ReferenceSpot;

// Works for any point type with x and y. The comparison is exact, with no tolerance, so even a
// small shift in one of the two places fails.
template <typename P>
void expectAt(ReferenceSpot spot, P point, const std::string& what) {
    EXPECT_EQ(spot.x, point.x) << what;
    EXPECT_EQ(spot.y, point.y) << what;
}

// Looks for an exact match on both coordinates, wherever it stands in the list.
bool contains(const std::vector<ReferenceSpot>& spots, float x, float y) {
    for (const ReferenceSpot& s : spots)
        if (s.x == x && s.y == y) return true;
    return false;
}

// Checks one direction only: each of the five buttons must be among the hot spots, in any order,
// while further spots in the list are accepted.
TEST(MonkeyHotSpots, MainScreenButtonsAreTheContentTablesOnes) {
    const HotSpots spots;
    namespace ms = pellowin::mainscreen;
    for (ms::ReferencePoint p : {ms::kPlayTo, ms::kMusicTo, ms::kEffectsTo, ms::kShareTo, ms::kTitleTo})
        EXPECT_TRUE(contains(spots.mainScreen(), p.x, p.y)) << p.x << ", " << p.y;
}

TEST(MonkeyHotSpots, MapLettersAreTheMapTablesAtEveryScroll) {
    const HotSpots spots;
    for (int letter = 1; letter <= HotSpots::kLetters; ++letter) {
        // Letters count from 1 and the table from 0. With at(), a table that is too short throws
        // and fails the test instead of reading past its end.
        const engine::Vec2 p = pellowin::levelmap::kLetterPoints.at(static_cast<size_t>(letter - 1));
        // Scrolling shifts y alone. A letter at y 1500 in the table must come back at 1500 - 1150
        // = 350 for the middle scroll, with x unchanged.
        for (float scroll : {0.0f, -1150.0f, -2300.0f}) {
            const ReferenceSpot s = spots.mapLetter(letter, scroll);
            EXPECT_EQ(s.x, p.x) << "letter " << letter;
            EXPECT_EQ(s.y, p.y + scroll) << "letter " << letter;
        }
    }
}

// Letters and word pictures are looked up by number, so each must match its own table entry. The
// strip slots are only searched for in the playArea list, so their order there does not matter.
TEST(MonkeyHotSpots, PlayAreaPointsAreTheContentTablesOnes) {
    const HotSpots spots;
    namespace pa = pellowin::playarea;
    for (int letter = 1; letter <= HotSpots::kLetters; ++letter) {
        const std::string name = "letter " + std::to_string(letter);
        expectAt(spots.letterCharacter(letter), pa::letterPlacement(letter).rest, name);
        for (int word = 1; word <= HotSpots::kWordsPerLetter; ++word)
            expectAt(spots.wordPicture(letter, word), pa::wordPoints(letter, word),
                     name + " word " + std::to_string(word));
    }
    for (int slot = 1; slot <= pa::kLettersPerGroup; ++slot) {
        const engine::Vec2 p = pa::letterSlotPoints(slot);
        EXPECT_TRUE(contains(spots.playArea(), p.x, p.y)) << "strip slot " << slot;
    }
}

TEST(MonkeyHotSpots, AnUnreadableFileIsAClearError) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pellowin-hotspots";
    std::filesystem::create_directories(dir);
    // Each file is wrong in its own way: JSON cut off in the middle, a letter list with one entry
    // instead of 26, and an entry with one number instead of two. The expected text is a part of
    // the message, so the wording around it may change.
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } cases[] = {
        {"broken.json", "{ \"mainScreen\": [", "is not a JSON object"},
        {"short.json", "{\"mainScreen\": [[1, 2]], \"playArea\": [[1, 2]], \"mapFixed\": [[1, 2]],"
                       " \"mapLetters\": [[1, 2]]}", "\"mapLetters\" needs 26 entries"},
        {"pair.json", "{\"mainScreen\": [[1]]}", "mainScreen[0] is not an [x, y] pair"},
    };
    for (const auto& c : cases) {
        const std::string path = (dir / c.name).string();
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before HotSpots reads it.
        std::ofstream(path) << c.text;
        try {
            HotSpots spots(path);
            // Reached only if the constructor did not throw. An exception that is not a
            // std::runtime_error is not caught here and fails the test as well.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // The message must also name the file, so that whoever reads it knows which one to
            // mend.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // For a file that does not exist only the exception type is checked, not its wording.
    EXPECT_THROW(HotSpots((dir / "missing.json").string()), std::runtime_error);
}

}  // namespace
}  // namespace pellowin::reliability
