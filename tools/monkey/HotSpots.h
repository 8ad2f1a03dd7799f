// HotSpots.h — where a child's finger is worth putting, per screen.
//
// The points are read from the screens' own content tables (MainScreenContent.h,
// LevelScreenContent.h, PlayAreaContent.h) wherever those name them; the few places a
// screen writes inline (the play area's arrows and labels, the map's home button)
// are listed here with the screen file they come from. All points are in the
// 1024 x 768 reference, origin bottom-left, so they survive any surface size.
//
// The monkey plays open-loop: it does not know which screen is showing, so it draws
// from every screen's points and lets the misses fall on empty ground.
#pragma once

#include <vector>

namespace pellowin::monkey {

struct ReferenceSpot {
    float x, y;
};

class HotSpots {
public:
    HotSpots();

    const std::vector<ReferenceSpot>& mainScreen() const { return mainScreen_; }
    const std::vector<ReferenceSpot>& playArea() const { return playArea_; }
    const std::vector<ReferenceSpot>& mapFixed() const { return mapFixed_; }
    // Letter n's place on the map when the map layer sits at `scroll` (reference
    // units, -2300 … 0); the map only ever moves vertically.
    ReferenceSpot mapLetter(int letter, float scroll) const;
    // The word picture's and the letter character's resting points of a pair.
    ReferenceSpot wordPicture(int letter, int word) const;
    ReferenceSpot letterCharacter(int letter) const;

private:
    std::vector<ReferenceSpot> mainScreen_;
    std::vector<ReferenceSpot> playArea_;
    std::vector<ReferenceSpot> mapFixed_;
};

}  // namespace pellowin::monkey
