// HotSpots.h — where a child's finger is worth putting, per screen.
//
// The points come from a data file (tools/monkey/hotspots.json, the build's default)
// rather than from the game's headers: the monkey is a tool and sees no game code.
// A reliability test checks the file against the screens' own content tables, so a
// screen that moves a button fails that test instead of quietly thinning the monkey's
// taps. All points are in the 1024 x 768 reference, origin bottom-left, so they
// survive any surface size.
//
// The monkey plays open-loop: it does not know which screen is showing, so it draws
// from every screen's points and lets the misses fall on empty ground.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace pellowin::monkey {

struct ReferenceSpot {
    float x, y;
};

class HotSpots {
public:
    static constexpr int kLetters = 26;
    static constexpr int kWordsPerLetter = 4;

    // Reads the build's default file; throws std::runtime_error naming the file and
    // what is wrong when it cannot be read in full.
    HotSpots();
    explicit HotSpots(const std::string& path);

    const std::vector<ReferenceSpot>& mainScreen() const { return mainScreen_; }
    const std::vector<ReferenceSpot>& playArea() const { return playArea_; }
    const std::vector<ReferenceSpot>& mapFixed() const { return mapFixed_; }
    // Letter n's place on the map when the map layer sits at `scroll` (reference
    // units, -2300 … 0); the map only ever moves vertically.
    ReferenceSpot mapLetter(int letter, float scroll) const;
    // The word picture's and the letter character's resting points of a pair.
    ReferenceSpot wordPicture(int letter, int word) const;
    ReferenceSpot letterCharacter(int letter) const;

    static std::string defaultPath();

private:
    std::vector<ReferenceSpot> mainScreen_;
    std::vector<ReferenceSpot> playArea_;
    std::vector<ReferenceSpot> mapFixed_;
    std::array<ReferenceSpot, kLetters> mapLetters_{};
    std::array<std::array<ReferenceSpot, kWordsPerLetter>, kLetters> wordPictures_{};
    std::array<ReferenceSpot, kLetters> letterCharacters_{};
};

}  // namespace pellowin::monkey
