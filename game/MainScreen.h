// MainScreen.h — the title screen: a meadow with drifting clouds and birds, swaying
// trees, five letter characters, a bobbing bee, the title, and the buttons that fly
// in (play, music, effects, share).
//
// Building the layer starts every animation at once; what happens later comes from
// actions, the one-shot timers below and input. Touches and the back key stay off
// for the first 3.0 s (the intro), then:
//   share    captures the screen (no buttons, scale 1.0) to "Image_Save.png" in the
//            writable directory and hands it to the host; input off for 2.0 s
//   title    flips once per 3.5 s
//   effects  switches sound effects (sound_flag) and the effects volume
//   play     bursts, squashes and leaves for the letter map 0.5 s later (iris 1.0 s)
//   music    switches the music volume (sound_flag_bg); the music keeps playing
//   back     asks the host's instance accessor; touches off for 0.5 s
// The share button and the play button answer only when idle: their endless pulse
// is the one action left on them. The sound switches outlive the screen (globals).
//
// Files: MainScreen.cpp (build order), MainScreenScenery.cpp (meadow and
// characters), MainScreenButtons.cpp (title and buttons), MainScreenInput.cpp
// (touches, back key, timers), MainScreenShare.cpp (screenshot), and the positions
// and names in MainScreenContent.h.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
class ParticleSystem;
class SkeletonNode;
class Sprite;
}  // namespace engine

class MainScreen : public engine::Layer {
public:
    static engine::Ref<MainScreen> create();
    static engine::Ref<engine::Scene> scene();
    ~MainScreen() override;
    const char* className() const override { return "MainScreen"; }
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // --- timer callbacks ------------------------------------------------------------
    void ShowPopUp();        // home-screen popup on (0.3 s)
    void entrySound();       // "PELLOWIN.mp3" (1.0 s)
    void showMoreButton();   // cross-promotion button (1.5 s)
    void EnableTouch();      // back key and touches on (3.0 s; 0.5 s after back)
    void Touch_enable();     // back key and touches on (2.0 s after a share)
    void titlereset();       // the title may flip again (3.5 s after a flip)
    void GoToLevel();        // silence effects, iris 1.0 s to the letter map

    // --- what a test may look at -----------------------------------------------------
    engine::Sprite* shareSprite() const { return shareButton; }
    engine::Sprite* effectsSprite() const { return effectsButton; }
    engine::Sprite* playSprite() const { return playButton; }
    engine::Sprite* musicSprite() const { return musicButton; }
    engine::Sprite* title() const { return titleSprite; }
    bool isTitleBusy() const { return titleBusy; }
    engine::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    // Build steps, in the order init runs them.
    void startHostCallsAndMusic();
    void addBackground();
    void addClouds();
    void addBirds();
    void addTrees();
    void addCharacters();
    void addCharacterShadows();
    void addBee();
    void addSideButtons();
    void startSideButtonPulses();
    void addTitle();
    void addPlayButton();
    void addMusicButton();
    void startPlayButtonPulse();
    void applyMusicSwitch();

    // Touch handling: each answers true when it took the touch.
    void storeTouchPoint(const std::vector<engine::Touch*>& touches);
    bool tryShare();
    bool tryTitle();
    bool tryEffects();
    bool tryPlay();
    bool tryMusic();
    void captureScreen();
    void setInputEnabled(bool on);
    // Exactly one action running: the endless one, once the fly-in is over.
    static bool isIdle(engine::Node* button);

    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, 6> cloudSprites{};
    std::array<engine::Sprite*, 3> birdSprites{};
    std::array<engine::Sprite*, 7> treeSprites{};   // index 1 to 6
    std::array<engine::SkeletonNode*, 5> characterSkeletons{};
    std::array<engine::Sprite*, 5> characterShadows{};
    engine::Sprite* beeSprite = nullptr;
    engine::Sprite* effectsButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* playShadow = nullptr;
    engine::Sprite* musicButton = nullptr;
    engine::Sprite* musicShadow = nullptr;
    engine::Vec2 touchPoint;
    bool titleBusy = false;
    engine::ParticleSystem* playBurst = nullptr;
};
