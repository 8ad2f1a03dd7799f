// PlayArea.h — the play scene: one letter (MainAlpbhabet) and one of its words
// (SubAlphabet), spoken, touchable and animated.
//
// The layer is built once for one pair and never edited into another: every word or
// letter change replaces the whole scene with a fresh PlayArea 0.5 s later
// (ReplaceScene). What carries over lives in globals: the letter, the word and the
// strip's ManageEffect flags.
//
// Timeline of a freshly built scene (seconds from the build):
//   0.05..1.1  the strip letters of the group pop in (not when ManageEffect[g] is set)
//   0.5..1.0   word picture, letter character and both shadows glide in
//   1.0        StartVocal; both captions bounce in over 0.5 s
//   2.0        EnableTouch: back key, then touches on
//   every 5.0  idle_animation (every 7.0 after a touch on the word picture) and
//              LevelComplete (Z word 4 only: burst at about 11 s, once per process)
//
// Touches (PlayAreaTouch.cpp), tested in this order on touch-began: home button,
// caption, word label, strip letters (the current letter ends the handler), next
// word, previous word, word picture, letter character. Labels and characters react
// only with no running action; a reaction leaves an invisible busy action (labels
// 3.0 s, word picture 5.0 s, letter character 2.0 s). Arrows react only at opacity
// 255 (CheckOpacity dims them every frame). Group paging runs on touch-ended.
// Ways out: home button (iris 1.0 s) and back key (fade 0.5 s) to the letter map,
// both cancelling this layer's timers and input first; arrows and strip to a new
// play scene after 0.5 s.
//
// Files: PlayArea.cpp (build, in order), PlayAreaStrip.cpp (strip pop-in, paging,
// arrow dimming), PlayAreaTouch.cpp (input and word changes), PlayAreaTimers.cpp
// (vocal, idle, completion), PlayAreaBackground*.cpp (BgAnimation's recipes), and
// PlayAreaContent.h: the content tables and every picture, sound, place, timing and
// timer key the scene uses.
//
// Fields are public and named as the rest of the product knows them, so tests and
// tools can read the scene's state; the scene graph owns every node they point to.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
class Label;
class SkeletonNode;
class Sprite;
}  // namespace engine

class PlayArea : public engine::Layer {
public:
    static engine::Ref<PlayArea> create();
    static engine::Ref<engine::Scene> scene();
    // Replaces the running scene with a new play scene at once, no transition.
    static void ReplaceScene();

    ~PlayArea() override;
    const char* className() const override { return "PlayArea"; }
    bool init() override;

    // --- input (PlayAreaTouch.cpp) ---------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // --- scheduled operations ----------------------------------------------------------
    void EnableTouch();      // back key on, then touches on
    void StartVocal();       // "fullvocal_%d_%d.mp3" of the pair
    void CheckOpacity();     // dims the arrows that lead nowhere (every frame)
    void BgAnimation();      // starts the decorations' recipe (once, from the build)
    void idle_animation();   // one of "Animation1".."Animation5" on the word picture
    void LevelComplete();    // arms OpensettingCmplt once on Z word 4
    void OpensettingCmplt(); // asks particleplay for the phase burst

    // --- state, in declaration order ---------------------------------------------------
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::Vec2 touchPoint;                   // last touch, in this layer's coordinates
    int animCount = 0;
    engine::Sprite* animSprites[11] = {};      // decoration k at index k, 1..10
    int letterGroup = 0;                       // group the strip shows, 1..4
    int columnX = 0;                           // recipe 11's working values
    int columnTopY = 0;
    engine::SkeletonNode* wordSkeleton = nullptr;
    engine::SkeletonNode* wordShadow = nullptr;
    engine::SkeletonNode* letterSkeleton = nullptr;
    engine::SkeletonNode* letterShadow = nullptr;
    engine::Label* captionLabel = nullptr;
    engine::Label* wordLabel = nullptr;
    engine::Sprite* nextWordArrow = nullptr;   // "back.png": the names run against the roles
    engine::Sprite* prevWordArrow = nullptr;   // "next.png"
    engine::Sprite* groupPrevArrow = nullptr;  // "panelNext.png"
    engine::Sprite* groupNextArrow = nullptr;  // "panelprev.png"
    engine::Sprite* mainPanel = nullptr;
    engine::Sprite* subPanel = nullptr;
    engine::Sprite* letterSprites[27] = {};    // strip letter n at index n, 1..26

private:
    // Build steps (PlayArea.cpp), in the order init runs them.
    void addAnalytics();
    void addHomeButton();
    void addBurstLayer();
    void addWordPicture();
    void addLetterCharacter();
    void addBackground();
    void addDecorations();
    void addWordArrows();
    void addStripPanels();
    void addStripLetters();
    void popInStripGroup();       // PlayAreaStrip.cpp
    void rockCurrentLetter();     // PlayAreaStrip.cpp
    void addCaptions();
    void startTimers();

    // Shared by the build and the handlers (PlayArea.cpp).
    void purgeTextures();                  // unused textures, then all of them
    void armEnableTouch(double after);     // replaces a pending touch-on
    void armIdleAnimation(double every);   // (re)starts the repeating idle_animation

    // Strip paging (PlayAreaStrip.cpp).
    void pageGroups(int fromGroup, int toGroup);
    void scaleStripLetter(int letter, float delay, float scale);

    // Touch handling steps (PlayAreaTouch.cpp).
    void updateTouchPoint(const std::vector<engine::Touch*>& touches);
    void leaveForLetterMap();
    bool touchLabel(engine::Label* label, const char* vocalFormat);
    // False when the touch hit the current letter: the handler ends there.
    bool touchStripLetters();
    void chooseStripLetter(int letter);
    void nextWord();
    void previousWord();
    void armWordChange(double enableTouchAfter);
    void touchWordPicture();
    void touchLetterCharacter();
    void pageOnTouchEnd();
    bool hits(engine::Node* node) const;

    // BgAnimation's recipes (PlayAreaBackground*.cpp).
    void fallingRecipe(int recipe);
    void driftLeft();
    void driftLeftFive();
    void danglingColumns();
    void popAndGrow(int recipe);
    void twinkle();
    void turningCentre(float degreesPerSecond);
    void pulseFromCentre();
};
