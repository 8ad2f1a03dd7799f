// LevelScreen.h — the letter map: the child scrolls a tall meadow and picks a letter.
//
// One layer, the only child of its scene. The map (mapLayer) holds two stacked
// backgrounds, 15 swaying trees, the 26 letters from A at the bottom to Z at the top
// and 6 drifting clouds; it pans from its top down to its bottom over the first 7 s.
// The home button sits on the screen itself above the map, so it does not scroll.
//
// Timeline from the moment the screen starts running (the start of the transition
// that brings it in):
//   1.5 s  showMoreButton, then Load_Full_Ad (same frame, in that order)
//   2.0 s  Set_Keypad_On: the back key works
//   7.0 s  the opening pan ends with mapLayer at (0, 0)
//   7.5 s  SettouchOn: drags and letter touches work
// The home button is a menu with its own touch switch, so it answers from the end of
// the incoming transition on, during the pan: a parent can always leave at once.
//
// Input (LevelScreenInput.cpp): a finger that comes down on a letter chooses it at
// once (burst at the finger, MainAlpbhabet = n, input off, play area 0.5 s later
// through a 1.0 s iris); a drag moves the map vertically without bounds and the
// per-frame checkLayerPos puts it back within [DesignScaleY(-2300), DesignScaleY(0)];
// for 0.5 s after a drag (isMoved) a touch chooses nothing. The back key leaves for
// the main screen through a 0.5 s iris and cancels no timer; the home button cancels
// every timer, clicks and leaves through a 1.0 s iris. Whichever way the map leaves
// (back key, home button, a chosen letter), it takes no further input.
//
// Fields are public and named as the rest of the product knows them, so tests and
// tools can read the map's state; the scene graph owns every node they point to.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
class ColorLayer;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

class LevelScreen : public engine::Layer {
public:
    static engine::Ref<LevelScreen> create();
    static engine::Ref<engine::Scene> scene();
    const char* className() const override { return "LevelScreen"; }
    bool init() override;

    // --- input (LevelScreenInput.cpp) ----------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Keeps mapLayer's y within the scroll range; every frame.
    void checkLayerPos();
    // Ends the drag window: letters may be chosen again.
    void checkMove();
    void Set_Keypad_On();
    void SettouchOn();
    void showMoreButton();
    void Load_Full_Ad();
    // Leaves for the play area, which reads MainAlpbhabet while it builds.
    void navigate_To_Level();
    // The home button's handler; the sender is ignored.
    void back_Clicked(engine::MenuItemImage* sender);

    // --- state, in declaration order ---------------------------------------------
    engine::Vec2 touchPoint;        // last touch, in this layer's coordinates
    engine::Vec2 mapTouchPoint;     // last touch, in mapLayer's coordinates
    engine::ColorLayer* mapLayer = nullptr;
    engine::Sprite* bgTop = nullptr;
    engine::Sprite* bgBottom = nullptr;
    engine::Sprite* letterSprites[30] = {};   // letter n at index n, 1..26
    engine::Vec2 letterPoints[30];
    engine::Sprite* treeSprites[20] = {};     // tree i at index i, 1..15
    engine::Vec2 treePoints[20];              // authored points, screen units
    engine::MenuItemImage* homeItem = nullptr;
    engine::Menu* homeMenu = nullptr;
    engine::Sprite* cloudSprites[10] = {};    // cloud j at index j, 1..6
    engine::Vec2 cloudPoints[10];
    bool isMoved = false;
    // Set by the back key, the home button or a chosen letter: from then on the map
    // takes no input at all.
    bool isLeaving = false;

private:
    // Build steps (LevelScreen.cpp), in the order init runs them.
    void addAnalytics();
    void addBurstLayer();
    void startTimers();
    void startMusic();
    void addMapLayer();
    void addBackgrounds();
    void addTrees();
    void addLetters();
    void addHomeButton();
    void pulseHomeButton();
    void addClouds();

    // Fills touchPoint and mapTouchPoint from the first touch of the set.
    engine::Touch* mapTouch(const std::vector<engine::Touch*>& touches);
    void chooseLetter(int n);
    // Marks the map as leaving and switches its input off, the home menu's included.
    void closeInput();
};
