// demoClass.h — the game's only way to the Java host, plus the view-scale step.
//
// Each call looks up one static Java method by class path, name and JNI signature
// through the engine's host bridge; a host without it makes the call do nothing.
// It lives beside the game's shared state rather than in host/ because the screens
// call it and the layers point one way (it needs nothing but the engine's bridge).
#pragma once

class demoClass {
public:
    static void QELPromotion_ShowMoreButton();
    static void QELPromotion_HideMoreButton();
    static void QELPromotion_ShowHomeScreenPopup(bool on);
    // Sends "13" whatever integer is passed.
    static void My_LanguageCodeIs(int code);
    // Hands "Image_Save.png" (in the writable directory) to the host's share sheet.
    static void Open_Share_Sheet();
    static void ShowFullScreenAd();
    // The host's instance accessor; the result is not used.
    static void GetHostInstance();
    // Applies ScalePixels to the running scene (banner room) and stores the factor.
    static void ScaleMyView_Global();
    // The factor `pixels` (a ScalePixels value) gives with the banner where the store
    // says; ScaleMyView_Global applies it.
    static float ViewScaleFactor(float pixels);
};

namespace pellowin::host {
inline constexpr const char* kMainClass = "com/lumora/pellowin/pellowin";
inline constexpr const char* kBridgeClass = "com/lumora/pellowin/PellowinBridge";
inline constexpr const char* kActivityClass = "com/lumora/engine/EngineActivity";
inline constexpr const char* kInstanceSignature = "()Lcom/lumora/pellowin/pellowin;";
inline constexpr const char* kStringSignature = "(Ljava/lang/String;)V";
inline constexpr const char* kShareFile = "Image_Save.png";
}  // namespace pellowin::host
