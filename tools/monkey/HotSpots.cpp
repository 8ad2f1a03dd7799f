// HotSpots.cpp — see HotSpots.h.
#include "tools/monkey/HotSpots.h"

#include "game/LevelScreenContent.h"
#include "game/MainScreenContent.h"
#include "game/PlayAreaContent.h"

namespace pellowin::monkey {

namespace {
template <typename P>
ReferenceSpot spot(P p) {
    return {p.x, p.y};
}
}  // namespace

HotSpots::HotSpots() {
    namespace ms = pellowin::mainscreen;
    // The play button three times: it is the only way on, and it must be idle.
    mainScreen_ = {spot(ms::kPlayTo),  spot(ms::kPlayTo),    spot(ms::kPlayTo),
                   spot(ms::kMusicTo), spot(ms::kEffectsTo), spot(ms::kShareTo),
                   spot(ms::kTitleTo)};

    // game/LevelScreen.cpp places the home menu at (70, 710).
    mapFixed_ = {{70, 710}};

    namespace pa = pellowin::playarea;
    // game/PlayArea.cpp: next word (991, 173) twice — the way through the alphabet —
    // previous word (31, 173), group arrows (34, 66) and (989, 66), home button
    // (60, 768 - 65), caption (512, 710), word label (295, 180).
    playArea_ = {{991, 173}, {991, 173}, {31, 173}, {34, 66}, {989, 66},
                 {60, 703},  {512, 710}, {295, 180}};
    for (int letter = 1; letter <= pa::kLettersPerGroup; ++letter)
        playArea_.push_back(spot(pa::letterSlotPoints(letter)));
}

ReferenceSpot HotSpots::mapLetter(int letter, float scroll) const {
    const engine::Vec2 p = pellowin::levelmap::kLetterPoints.at(static_cast<size_t>(letter - 1));
    return {p.x, p.y + scroll};
}

ReferenceSpot HotSpots::wordPicture(int letter, int word) const {
    return spot(pellowin::playarea::wordPoints(letter, word));
}

ReferenceSpot HotSpots::letterCharacter(int letter) const {
    return spot(pellowin::playarea::letterPlacement(letter).rest);
}

}  // namespace pellowin::monkey
