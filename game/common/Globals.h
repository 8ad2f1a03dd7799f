// Module game (game; in the README's module table).
// The screens, their services and content tables.
// May use: particles, skeleton, services and what they use (never the bindings, never
// SDL, curl, SQLite, EGL/GL or jni.h directly).
//
// Globals.h — what one screen leaves for the next, for the life of the process.
//
// Plain variables with static storage, touched only on the main thread. Names are
// kept exactly as the rest of the product knows them, misspellings included.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

class ParticleSetup;

// The design size of the visible area; (568, 320) once launched.
extern engine::Size My_ScreenSize;

// Current letter (1..26 for A..Z) and word of that letter (1..4).
extern int32_t MainAlpbhabet;
extern int32_t SubAlphabet;

// Sound switches: 1 = on. Not stored; every process starts with both on.
extern int32_t sound_flag;      // effects
extern int32_t sound_flag_bg;   // music (keeps playing at volume 0 when off)

// Burst layers of the letter map and of the play area.
extern ParticleSetup* part_ls;
extern ParticleSetup* particleplay;

// Per strip group 1..4 (index 0 unused): its pop-in has already played.
extern int32_t ManageEffect[5];

// The completion of the last word has been handled in this process.
extern uint8_t CheckLevelComplete;

// The view scale in percent: the host's last number plus 1.
extern float ScalePixels;

namespace pellowin {
// Puts every global back to its value at program start.
void resetGlobals();
}  // namespace pellowin
