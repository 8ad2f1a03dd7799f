/*
 * Forwards requests to static Java methods of the host and squeezes the running scene vertically
 * beside the banner. The forwarders use no result. ScaleMyView_Global() gets its factor from
 * ViewScaleFactor(), and both read the banner's edge from the settings store, so that key must be
 * current before the scale is applied.
 */
#include "game/common/demoClass.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/platform/Log.h"
#include "game/common/Globals.h"
#include "game/common/SettingsKeys.h"

using namespace pellowin::host;

void demoClass::QELPromotion_ShowMoreButton() {
    engine::host().callStaticObject(kMainClass, "showMore", kInstanceSignature);
}

void demoClass::QELPromotion_HideMoreButton() {
    engine::host().callStaticObject(kMainClass, "hideMore", kInstanceSignature);
}

void demoClass::QELPromotion_ShowHomeScreenPopup(bool on) {
    engine::host().callStaticObject(kMainClass, on ? "mainScreenTrue" : "mainScreenFalse",
                                    kInstanceSignature);
}

void demoClass::My_LanguageCodeIs(int /*code*/) {
    engine::host().callStaticVoidString(kMainClass, "call_multilang", kStringSignature, "13");
}

void demoClass::Open_Share_Sheet() {
    engine::host().callStaticVoidString(kBridgeClass, "SaveImageAndroidJNI", kStringSignature,
                                        kShareFile);
}

void demoClass::ShowFullScreenAd() {
    engine::host().callStaticVoid(kActivityClass, "showInterstitialAd", "()V");
}

void demoClass::GetHostInstance() {
    engine::host().callStaticObject(kMainClass, "getInstance", kInstanceSignature);
}

// With the banner at the top the quotient is single precision and the subtraction
// double, as the host's numbers were tuned against.
float demoClass::ViewScaleFactor(float pixels) {
    const bool bottom = engine::settings().getBool(pellowin::keys::kAdGravityBottom, false);
    if (bottom) return pixels / 100.0f;
    const float quotient = pixels / 100.0f;
    // The 0.01 cancels the 1 that was added to the host's number n: 0.01 - (n + 1) / 100 = -n /
    // 100, so n = -90 gives 0.9.
    return static_cast<float>(0.01 - static_cast<double>(quotient));
}

void demoClass::ScaleMyView_Global() {
    const bool bottom = engine::settings().getBool(pellowin::keys::kAdGravityBottom, false);
    const float s = ViewScaleFactor(ScalePixels);
    engine::Scene* scene = engine::Director::instance().runningScene();
    // The anchor lies on the edge away from the banner, so that edge stays put and the squeeze
    // frees room on the banner's side.
    if (scene) scene->setAnchorPoint(bottom ? engine::Vec2(0.5f, 1.0f) : engine::Vec2(0.5f, 0.0f));
    engine::log("Scale : %f", s);
    // A report before the first scene runs has nothing to squeeze.
    if (!scene || s == scene->scaleY()) return;
    // ScaleTo starts from the current scale, so every change plays from full height, even between
    // two squeezed values.
    scene->setScaleY(1.0f);
    scene->runAction(engine::ScaleTo(0.5, 1.0f, s));
    // Stored before the animation ends, so a scene that replaces this one meanwhile already takes
    // the new factor.
    engine::settings().setFloat(pellowin::keys::kScaleRatio, s);
    engine::settings().flush();
}
