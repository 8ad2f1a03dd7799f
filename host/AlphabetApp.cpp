/*
 * Runs the launch steps in a fixed order up to the first scene, and later pauses and resumes the
 * director, music and effects together.
 */
#include "host/AlphabetApp.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "game/SplashScreen.h"
#include "game/common/Globals.h"
#include "game/common/demoClass.h"
#include "host/LaunchSteps.h"

AlphabetApp::AlphabetApp() = default;
AlphabetApp::~AlphabetApp() = default;

bool AlphabetApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    engine::installActionManager();
    director.setView(pellowin::launch::theView());
    // Must come before any scene is built, since positions are computed from My_ScreenSize.
    pellowin::launch::fixDesignArea();
    demoClass::My_LanguageCodeIs(13);
    // Must come before writeLaunchSettings(), which sets "SpineResetData" back to 1000: the walk
    // uses the old value as its bound and would otherwise end after the first entry.
    pellowin::launch::resetSkeletonFlags();
    pellowin::launch::writeLaunchSettings();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    pellowin::launch::installSceneReplacement();
    director.runWithScene(SplashScreen::scene());
    return true;
}

void AlphabetApp::applicationDidEnterBackground() {
    engine::Director::instance().pause();
    engine::audio().pauseMusic();
    engine::audio().pauseAllEffects();
}

void AlphabetApp::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    engine::audio().resumeMusic();
    engine::audio().resumeAllEffects();
}
