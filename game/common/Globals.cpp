/*
 * Holds the shared variables and their start values, which resetGlobals() repeats by hand; a start
 * value changed in one list must change in the other, or a relaunch begins differently from a
 * fresh process.
 */
#include "game/common/Globals.h"

engine::Size My_ScreenSize{0, 0};
int32_t MainAlpbhabet = 1;
int32_t SubAlphabet = 1;
int32_t sound_flag = 1;
int32_t sound_flag_bg = 1;
ParticleSetup* part_ls = nullptr;
ParticleSetup* particleplay = nullptr;
int32_t ManageEffect[5] = {0, 0, 0, 0, 0};
uint8_t CheckLevelComplete = 0;
float ScalePixels = 100.0f;

namespace pellowin {

void resetGlobals() {
    My_ScreenSize = {0, 0};
    MainAlpbhabet = 1;
    SubAlphabet = 1;
    sound_flag = 1;
    sound_flag_bg = 1;
    // Only the pointer is cleared; the layer it pointed to is not deleted here.
    part_ls = nullptr;
    particleplay = nullptr;
    for (int32_t& entry : ManageEffect) entry = 0;
    CheckLevelComplete = 0;
    ScalePixels = 100.0f;
}

}  // namespace pellowin
