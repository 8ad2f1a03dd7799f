// MainScreenShare.cpp — the share button's screenshot.
//
// The picture is the meadow as designed: the whole layer at scale 1.0 on both axes
// (whatever view scale the host asked for its banner) without the four buttons,
// drawn into a target of the design size and saved as "Image_Save.png" (PNG, no
// alpha) in the writable directory. Only a picture that was really saved is handed
// to the host: a failed capture or save is logged and nothing is shared, so the
// host never shares a missing or stale picture.
#include <array>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "game/MainScreen.h"
#include "game/MainScreenContent.h"
#include "game/common/Globals.h"
#include "game/common/demoClass.h"

namespace ms = pellowin::mainscreen;

void MainScreen::captureScreen() {
    const int width = static_cast<int>(My_ScreenSize.width);
    const int height = static_cast<int>(My_ScreenSize.height);
    engine::Ref<engine::RenderTexture> target = engine::RenderTexture::create(width, height);
    if (!target) {
        engine::log("MainScreen: no %d x %d target for the screenshot; nothing shared", width, height);
        return;
    }
    target->setPosition(width / 2.0f, height / 2.0f);

    const float keptScaleX = scaleX(), keptScaleY = scaleY();
    const std::array<engine::Sprite*, 4> buttons{shareButton, effectsButton, playButton, musicButton};
    for (engine::Sprite* button : buttons) button->setVisible(false);
    setScale(1.0f, 1.0f);

    target->begin();
    target->drawTree(this);
    target->end();

    for (engine::Sprite* button : buttons) button->setVisible(true);
    setScale(keptScaleX, keptScaleY);

    if (!target->saveToFile(ms::kScreenshot, false)) {
        engine::log("MainScreen: could not save %s; nothing shared", ms::kScreenshot);
        return;
    }
    demoClass::Open_Share_Sheet();
}
