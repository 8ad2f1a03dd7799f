// PlayArea.cpp — the play scene's factories and its build, in the order it runs.
//
// Depends on the engine's nodes, actions, texture cache and random source, the
// skeleton load record (every skeleton goes through it), the analytics sender, the
// burst layer and the content tables. Every random draw is its own statement, so a
// seed gives the same scene on every compiler.
#include "game/PlayArea.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/GoogleAnalytics.h"
#include "game/ParticleSetup.h"
#include "game/PlayAreaContent.h"
#include "game/SkeletonLoadRecord.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

namespace content = pellowin::playarea;
using pellowin::designPoint;
using pellowin::halfSum;

namespace {
constexpr const char* kScreenName = "Pellowin_Play Area";
constexpr int kSkeletonZ = 15;
constexpr int kCaptionZ = 1;
constexpr int kBurstLayerZ = 1000;
constexpr int kHomeButtonZ = 10000;
constexpr int kIdleTrack = 1;
constexpr engine::Color3B kShadowTint{111, 116, 128};
constexpr uint8_t kShadowOpacity = 150;
constexpr float kWordShadowGrowth = 1.02f;
const engine::Vec2 kWordStart{1500, 384};   // right of the screen

std::string format(const char* pattern, int a, int b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Wait 0.5 s, then an elastic 0.5 s move: the characters spring into place.
engine::ActionRef glideTo(engine::Vec2 reference) {
    return engine::Sequence({
        engine::Delay(0.5),
        engine::EaseElasticOut(engine::MoveTo(0.5, designPoint(reference.x, reference.y)), 0.3f),
    });
}

void scaleToScreen(engine::Node* node) { node->setScale(DesignScaleX(1), DesignScaleY(1)); }

void shade(engine::Node* node) {
    node->setColor(kShadowTint);
    node->setOpacity(kShadowOpacity);
}
}  // namespace

engine::Ref<PlayArea> PlayArea::create() {
    engine::Ref<PlayArea> layer(new PlayArea());
    return layer->init() ? layer : nullptr;
}

engine::Ref<engine::Scene> PlayArea::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<PlayArea> layer = create()) scene->addChild(layer, 0);
    return scene;
}

void PlayArea::ReplaceScene() { engine::Director::instance().replaceScene(scene()); }

PlayArea::~PlayArea() = default;

bool PlayArea::init() {
    if (!engine::Layer::init()) return false;
    addAnalytics();
    emptyTextureCache();
    addHomeButton();
    addBurstLayer();
    addWordPicture();
    // Input stays closed through the entrance.
    setTouchEnabled(false);
    scheduleOnce([this](float) { EnableTouch(); }, 2.0, "EnableTouch");
    addLetterCharacter();
    addBackground();
    addDecorations();
    BgAnimation();
    addWordArrows();
    addStripPanels();
    addStripLetters();
    popInStripGroup();
    rockCurrentLetter();
    addCaptions();
    startTimers();
    return true;
}

void PlayArea::addAnalytics() {
    engine::Ref<GoogleAnalytics> analytics = GoogleAnalytics::create();
    if (!analytics) return;
    addChild(analytics);
    analytics->call_google_analytics(kScreenName);
}

// Every play scene loads its pictures afresh: nothing of an earlier scene is kept.
void PlayArea::emptyTextureCache() {
    engine::TextureCache::instance().removeUnusedTextures();
    engine::TextureCache::instance().removeAllTextures();
}

void PlayArea::addHomeButton() {
    engine::Ref<engine::Sprite> button = engine::Sprite::create("Setting_2_1.png");
    button->setPosition(DesignScaleX(60), My_ScreenSize.height - DesignScaleY(65));
    // The width's factor on both axes keeps the button round.
    button->setScale(0.8f * DesignScaleX(1), 0.8f * DesignScaleX(1));
    addChild(button, kHomeButtonZ);
    homeButton = button.get();
}

void PlayArea::addBurstLayer() {
    engine::Ref<ParticleSetup> bursts = ParticleSetup::create();
    particleplay = bursts.get();
    if (bursts) addChild(bursts, kBurstLayerZ);
}

void PlayArea::addWordPicture() {
    const int letter = MainAlpbhabet;
    const int word = SubAlphabet;
    const std::string name = content::wordNames(letter, word);
    const float loadScale = content::wordScale(letter, word) * halfSum();
    const engine::Vec2 rest = content::wordPoints(letter, word);
    const float timeScale = content::wordTimeScale(letter, word);

    engine::Ref<engine::SkeletonNode> shadow = pellowin::createRecordedSkeleton(
        name + ".json", name + ".atlas", loadScale * kWordShadowGrowth);
    shadow->setAnimation(kIdleTrack, "idle", true);
    shadow->setTimeScale(content::kSkeletonTimeScale);
    shadow->setPosition(designPoint(kWordStart.x, kWordStart.y));
    addChild(shadow, kSkeletonZ);
    shade(shadow.get());
    shadow->setTimeScale(timeScale);
    shadow->runAction(glideTo(rest));
    wordShadow = shadow.get();

    engine::Ref<engine::SkeletonNode> picture =
        pellowin::createRecordedSkeleton(name + ".json", name + ".atlas", loadScale);
    picture->setAnimation(kIdleTrack, "idle", true);
    picture->setPosition(designPoint(kWordStart.x, kWordStart.y));
    addChild(picture, kSkeletonZ);   // after the shadow, so drawn above it
    picture->setTimeScale(timeScale);
    picture->runAction(glideTo(rest));
    wordSkeleton = picture.get();

    if (const content::MirroredWord* mirrored = content::mirroredWord(letter, word)) {
        for (engine::SkeletonNode* node : {wordSkeleton, wordShadow}) {
            node->setScaleX(mirrored->scaleX);
            node->setScaleY(mirrored->scaleY);
        }
    }
}

void PlayArea::addLetterCharacter() {
    const int letter = MainAlpbhabet;
    const std::string json = format("%d_Animation.json", letter);
    const std::string atlas = format("%d_Animation.atlas", letter);
    const content::LetterPlacement& place = content::letterPlacement(letter);

    engine::Ref<engine::SkeletonNode> shadow =
        pellowin::createRecordedSkeleton(json, atlas, halfSum() * content::kLetterShadowLoadScale);
    shadow->setAnimation(kIdleTrack, "Idle", true);
    shadow->setTimeScale(content::kSkeletonTimeScale);
    shadow->setPosition(designPoint(place.shadowStart.x, place.shadowStart.y));
    addChild(shadow, kSkeletonZ);
    shade(shadow.get());
    letterShadow = shadow.get();

    engine::Ref<engine::SkeletonNode> character =
        pellowin::createRecordedSkeleton(json, atlas, halfSum() * content::kLetterLoadScale);
    character->setAnimation(kIdleTrack, "Idle", true);
    character->setTimeScale(content::kSkeletonTimeScale);
    character->setPosition(designPoint(place.characterStart.x, place.characterStart.y));
    addChild(character, kSkeletonZ);
    letterSkeleton = character.get();

    for (engine::SkeletonNode* node : {letterSkeleton, letterShadow}) {
        if (place.nodeScale != 1.0f) node->setScale(place.nodeScale, place.nodeScale);
        node->runAction(glideTo(place.rest));
    }
}

void PlayArea::addBackground() {
    engine::Ref<engine::Sprite> sprite =
        engine::Sprite::create(format("iphnbackground_%d_%d.png", MainAlpbhabet, SubAlphabet));
    sprite->setPosition(My_ScreenSize.width * 0.5f, My_ScreenSize.height * 0.5f);
    addChild(sprite);
    background = sprite.get();
}

// Right of the screen until a recipe moves them; all ten show the same picture.
void PlayArea::addDecorations() {
    animCount = content::kDecorationCount;
    const std::string file = format("anim_%d_%d.png", MainAlpbhabet, SubAlphabet);
    engine::Random& random = engine::Random::instance();
    for (int k = 1; k <= animCount; ++k) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create(file);
        const float u = random.fraction();
        const float v = random.fraction();
        sprite->setPosition(designPoint(1200 + 600 * u, 100 + 680 * v));
        scaleToScreen(sprite.get());
        addChild(sprite);
        animSprites[k] = sprite.get();
    }
}

void PlayArea::addWordArrows() {
    engine::Ref<engine::Sprite> next = engine::Sprite::create("back.png");
    next->setPosition(designPoint(991, 173));
    scaleToScreen(next.get());
    addChild(next);
    nextWordArrow = next.get();

    engine::Ref<engine::Sprite> prev = engine::Sprite::create("next.png");
    prev->setPosition(designPoint(31, 173));
    scaleToScreen(prev.get());
    addChild(prev);
    prevWordArrow = prev.get();
}

void PlayArea::addStripPanels() {
    auto add = [this](const char* file, float x, float y) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create(file);
        sprite->setPosition(designPoint(x, y));
        scaleToScreen(sprite.get());
        addChild(sprite);
        return sprite.get();
    };
    mainPanel = add("main_panel.png", 512, 68);
    mainPanel->setScaleX(1.2f * DesignScaleX(1));   // the backing reaches past both arrows
    subPanel = add("sub_panel.png", 512, 68);
    groupPrevArrow = add("panelNext.png", 34, 66);
    groupNextArrow = add("panelprev.png", 989, 66);
}

// Every letter exists from the start; only the shown group's get a size.
void PlayArea::addStripLetters() {
    for (int letter = 1; letter <= content::kLetterCount; ++letter) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create(format("letter_%d.png", letter));
        sprite->setScale(0);
        addChild(sprite);
        letterSprites[letter] = sprite.get();
    }
}

void PlayArea::addCaptions() {
    const int letter = MainAlpbhabet;
    const int word = SubAlphabet;
    auto add = [this](const char* text, float x, float y) {
        engine::Ref<engine::Label> label = engine::Label::createWithBMFont("font.fnt", text);
        label->setPosition(designPoint(x, y));
        label->setScale(0);
        addChild(label, kCaptionZ);
        label->runAction(engine::Sequence({
            engine::Delay(1.0),
            engine::EaseBounceOut(engine::ScaleTo(0.5, 1.2f * halfSum())),
        }));
        return label.get();
    };
    captionLabel = add(content::captionTexts(letter, word), 512, 710);
    wordLabel = add(content::wordNames(letter, word), 295, 180);
}

void PlayArea::startTimers() {
    scheduleOnce([this](float) { StartVocal(); }, 1.0, "StartVocal");
    schedule([this](float) { idle_animation(); }, 5.0, "idle_animation");
    CheckOpacity();
    scheduleUpdate([this](float) { CheckOpacity(); }, "CheckOpacity");
    schedule([this](float) { LevelComplete(); }, 5.0, "LevelComplete");
}
