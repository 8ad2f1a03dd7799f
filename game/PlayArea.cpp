// PlayArea.cpp — the play scene's factories and its build, in the order it runs.
//
// Depends on the engine's nodes, actions, texture cache and random source, the
// skeleton load record (every skeleton goes through it), the analytics sender, the
// burst layer and the content tables. Every random draw is its own statement, so a
// seed gives the same scene on every compiler.
#include "game/PlayArea.h"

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
using content::format;
using pellowin::designPoint;
using pellowin::halfSum;
using pellowin::setDesignScalePair;

namespace {
// Wait, then an elastic move: the characters spring into place.
engine::ActionRef glideTo(engine::Vec2 reference) {
    // The point comes in reference units and is converted here, so callers pass table values as
    // they are. The move is absolute: nodes that start at different places but get the same point
    // end together on it.
    return engine::Sequence({
        engine::Delay(content::kGlideDelay),
        engine::EaseElasticOut(engine::MoveTo(content::kGlideSeconds, designPoint(reference)),
                               content::kGlidePeriod),
    });
}

// A shadow is a second copy of the same skeleton, darkened and made translucent here, so it needs
// no picture of its own.
void shade(engine::Node* node) {
    node->setColor(content::kShadowTint);
    node->setOpacity(content::kShadowOpacity);
}
}  // namespace

// Null only when init returns false, which happens only when the base layer fails; a later build
// step has no way to report failure.
engine::Ref<PlayArea> PlayArea::create() {
    engine::Ref<PlayArea> layer(new PlayArea());
    return layer->init() ? layer : nullptr;
}

// Never passes a failed layer on: the scene is then returned empty. The letter and word are read
// from the globals during this call, so they must be set before it.
engine::Ref<engine::Scene> PlayArea::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<PlayArea> layer = create()) scene->addChild(layer, 0);
    return scene;
}

// The argument is evaluated first, so the new scene is completely built, texture purge included,
// before the director is asked to swap.
void PlayArea::ReplaceScene() { engine::Director::instance().replaceScene(scene()); }

PlayArea::~PlayArea() = default;

// The order of the steps matters. Background, decorations, arrows, panels and strip letters are
// added without a z of their own, so the order of adding decides what covers what, and the
// background must come first among them. BgAnimation needs the decorations to exist, and the
// strip's pop-in and rocking need its letters.
bool PlayArea::init() {
    if (!engine::Layer::init()) return false;
    addAnalytics();
    // Every play scene loads its pictures afresh: nothing of an earlier scene is kept.
    purgeTextures();
    addHomeButton();
    addBurstLayer();
    addWordPicture();
    // Input stays closed through the entrance.
    setTouchEnabled(false);
    // By the header's timeline the glides end at 1.0 s, the strip pop-in at 1.1 s and the captions
    // at 1.5 s, so the 2.0 s lock outlasts them all.
    armEnableTouch(content::kIntroSeconds);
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

// Analytics is optional: when the sender can't be created, the scene is built without it.
void PlayArea::addAnalytics() {
    engine::Ref<GoogleAnalytics> analytics = GoogleAnalytics::create();
    if (!analytics) return;
    addChild(analytics);
    analytics->call_google_analytics(content::kScreenName);
}

// Must run before the build creates its first picture; run later, it would empty the cache of what
// this scene has just loaded.
void PlayArea::purgeTextures() {
    engine::TextureCache::instance().removeUnusedTextures();
    engine::TextureCache::instance().removeAllTextures();
}

// One-shots already pending keep their first deadline (the engine's rule).
// The newest lock wins: a touch-on left pending by an earlier path (a tap on the word
// picture arms one 3.0 s later without turning touch off) would otherwise open input
// in the middle of a word change or shorten the paging lock, and let a second press
// through.
void PlayArea::armEnableTouch(double after) {
    // Without this line a touch-on due in 0.2 s would stand, and a new 2.0 s lock would end after
    // 0.2 s. A shorter new lock replaces a longer pending one in the same way.
    unschedule(content::kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, after, content::kEnableTouchKey);
}

// Restarting also resets the count: a touch on the word picture at 4 s, which arms 7.0 s, moves
// the next idle animation from 5 s to 11 s.
void PlayArea::armIdleAnimation(double every) {
    unschedule(content::kIdleAnimationKey);
    schedule([this](float) { idle_animation(); }, every, content::kIdleAnimationKey);
}

// The height is measured down from the real top edge, so the button keeps its scaled distance from
// that edge whatever the screen's height.
void PlayArea::addHomeButton() {
    engine::Ref<engine::Sprite> button = engine::Sprite::create(content::kHomeButtonPicture);
    button->setPosition(DesignScaleX(content::kHomeButtonX),
                        My_ScreenSize.height - DesignScaleY(content::kHomeButtonBelowTop));
    // The width's factor on both axes keeps the button round.
    button->setScale(content::kHomeButtonScale * DesignScaleX(1),
                     content::kHomeButtonScale * DesignScaleX(1));
    addChild(button, content::kHomeButtonZ);
    homeButton = button.get();
}

void PlayArea::addBurstLayer() {
    engine::Ref<ParticleSetup> bursts = ParticleSetup::create();
    // Assigned before the null check on purpose of order: a failed creation leaves null here
    // instead of a pointer to an earlier scene's layer.
    particleplay = bursts.get();
    if (bursts) addChild(bursts, content::kBurstLayerZ);
}

// Builds the word's skeleton twice, shadow first. Both copies get the same start, rest point,
// glide and time scale, so they move and animate in step.
void PlayArea::addWordPicture() {
    const int letter = MainAlpbhabet;
    const int word = SubAlphabet;
    const std::string name = content::wordNames(letter, word);
    const float loadScale = content::wordScale(letter, word) * halfSum();
    const engine::Vec2 rest = content::wordPoints(letter, word);
    const float timeScale = content::wordTimeScale(letter, word);

    // The shadow's extra size goes into the load scale, not the node scale, which leaves the node
    // scale free for the mirroring below.
    engine::Ref<engine::SkeletonNode> shadow = pellowin::createRecordedSkeleton(
        name + content::kSkeletonSuffix, name + content::kAtlasSuffix,
        loadScale * content::kWordShadowGrowth);
    shadow->setAnimation(content::kAnimationTrack, content::kWordIdle, true);
    shadow->setTimeScale(content::kSkeletonTimeScale);
    shadow->setPosition(designPoint(content::kWordStart));
    addChild(shadow, content::kSkeletonZ);
    shade(shadow.get());
    // Replaces the general time scale set above with the word's own, the same value the picture
    // gets; with different values the two idle loops would drift apart.
    shadow->setTimeScale(timeScale);
    shadow->runAction(glideTo(rest));
    wordShadow = shadow.get();

    engine::Ref<engine::SkeletonNode> picture =
        pellowin::createRecordedSkeleton(name + content::kSkeletonSuffix,
                                         name + content::kAtlasSuffix, loadScale);
    picture->setAnimation(content::kAnimationTrack, content::kWordIdle, true);
    picture->setPosition(designPoint(content::kWordStart));
    addChild(picture, content::kSkeletonZ);   // after the shadow, so drawn above it
    picture->setTimeScale(timeScale);
    picture->runAction(glideTo(rest));
    wordSkeleton = picture.get();

    // Only the words in the mirror table get a node scale here; null means the word stays as
    // loaded. Both nodes take the same values, and the shadow stays larger because its growth was
    // applied at load. The glide already running changes position only, so it does not undo this.
    if (const content::MirroredWord* mirrored = content::mirroredWord(letter, word)) {
        for (engine::SkeletonNode* node : {wordSkeleton, wordShadow}) {
            node->setScaleX(mirrored->scaleX);
            node->setScaleY(mirrored->scaleY);
        }
    }
}

// Same scheme as the word picture, except that shadow and character have separate start points and
// meet at one rest point. The shadow is added first at the same z, so the character is drawn over
// it.
void PlayArea::addLetterCharacter() {
    const int letter = MainAlpbhabet;
    const std::string json = format(content::kLetterSkeletonPattern, letter);
    const std::string atlas = format(content::kLetterAtlasPattern, letter);
    const content::LetterPlacement& place = content::letterPlacement(letter);

    engine::Ref<engine::SkeletonNode> shadow =
        pellowin::createRecordedSkeleton(json, atlas, halfSum() * content::kLetterShadowLoadScale);
    shadow->setAnimation(content::kAnimationTrack, content::kLetterIdle, true);
    shadow->setTimeScale(content::kSkeletonTimeScale);
    shadow->setPosition(designPoint(place.shadowStart));
    addChild(shadow, content::kSkeletonZ);
    shade(shadow.get());
    letterShadow = shadow.get();

    engine::Ref<engine::SkeletonNode> character =
        pellowin::createRecordedSkeleton(json, atlas, halfSum() * content::kLetterLoadScale);
    character->setAnimation(content::kAnimationTrack, content::kLetterIdle, true);
    character->setTimeScale(content::kSkeletonTimeScale);
    character->setPosition(designPoint(place.characterStart));
    addChild(character, content::kSkeletonZ);
    letterSkeleton = character.get();

    for (engine::SkeletonNode* node : {letterSkeleton, letterShadow}) {
        // This factor multiplies the load scale already in the skeleton. An entry of exactly 1.0
        // leaves the node as it was created.
        if (place.nodeScale != 1.0f) node->setScale(place.nodeScale, place.nodeScale);
        // glideTo is called once per node, so each runs its own action; the delay and duration are
        // equal and both arrive together.
        node->runAction(glideTo(place.rest));
    }
}

// Placed in screen units, at half of each side, and given no design scale, unlike the sprites
// added after it.
void PlayArea::addBackground() {
    engine::Ref<engine::Sprite> sprite =
        engine::Sprite::create(format(content::kBackgroundPattern, MainAlpbhabet, SubAlphabet));
    sprite->setPosition(My_ScreenSize.width * 0.5f, My_ScreenSize.height * 0.5f);
    addChild(sprite);
    background = sprite.get();
}

// Right of the screen until a recipe moves them; all ten show the same picture.
void PlayArea::addDecorations() {
    // The array has 11 slots and index 0 stays unused, so this count must not exceed 10.
    animCount = content::kDecorationCount;
    const std::string file = format(content::kDecorationPattern, MainAlpbhabet, SubAlphabet);
    engine::Random& random = engine::Random::instance();
    for (int k = 1; k <= animCount; ++k) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create(file);
        // Each decoration takes two draws, x before y: the third one uses the fifth and sixth
        // draws of this loop. Swapping or merging them changes the scene a seed gives.
        const float u = random.fraction();
        const float v = random.fraction();
        sprite->setPosition(designPoint(content::kDecorationBase.x + content::kDecorationSpread.x * u,
                                        content::kDecorationBase.y + content::kDecorationSpread.y * v));
        setDesignScalePair(*sprite);
        addChild(sprite);
        animSprites[k] = sprite.get();
    }
}

// Both arrows are created for every word, including the first and last; CheckOpacity dims the one
// that leads nowhere, so the handlers can rely on both pointers.
void PlayArea::addWordArrows() {
    engine::Ref<engine::Sprite> next = engine::Sprite::create(content::kNextWordPicture);
    next->setPosition(designPoint(content::kNextWordAt));
    setDesignScalePair(*next);
    addChild(next);
    nextWordArrow = next.get();

    engine::Ref<engine::Sprite> prev = engine::Sprite::create(content::kPrevWordPicture);
    prev->setPosition(designPoint(content::kPrevWordAt));
    setDesignScalePair(*prev);
    addChild(prev);
    prevWordArrow = prev.get();
}

void PlayArea::addStripPanels() {
    // Returning the bare pointer works because addChild has already made the layer an owner; the
    // local reference ends with the lambda.
    auto add = [this](const char* file, engine::Vec2 at) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create(file);
        sprite->setPosition(designPoint(at));
        setDesignScalePair(*sprite);
        addChild(sprite);
        return sprite.get();
    };
    mainPanel = add(content::kMainPanelPicture, content::kPanelAt);
    // Overrides only the horizontal factor that add has just set; the height keeps its design
    // scale. The sub panel shares the same position and is added later, so it lies on top.
    mainPanel->setScaleX(content::kMainPanelStretch * DesignScaleX(1));
    subPanel = add(content::kSubPanelPicture, content::kPanelAt);
    groupPrevArrow = add(content::kGroupPrevPicture, content::kGroupPrevAt);
    groupNextArrow = add(content::kGroupNextPicture, content::kGroupNextAt);
}

// Every letter exists from the start; only the shown group's get a size.
void PlayArea::addStripLetters() {
    // Letters are numbered from 1 to match the array index; with 27 slots the count can't go above
    // 26.
    for (int letter = 1; letter <= content::kLetterCount; ++letter) {
        engine::Ref<engine::Sprite> sprite =
            engine::Sprite::create(format(content::kStripLetterPattern, letter));
        sprite->setScale(0);
        addChild(sprite);
        letterSprites[letter] = sprite.get();
    }
}

// Both captions start at size zero and grow after the delay. The waiting counts as a running
// action, so the labels also ignore touches until the bounce has ended.
void PlayArea::addCaptions() {
    const int letter = MainAlpbhabet;
    const int word = SubAlphabet;
    auto add = [this](const char* text, engine::Vec2 at) {
        engine::Ref<engine::Label> label = engine::Label::createWithBMFont(content::kFont, text);
        label->setPosition(designPoint(at));
        label->setScale(0);
        addChild(label, content::kCaptionZ);
        label->runAction(engine::Sequence({
            engine::Delay(content::kCaptionDelay),
            engine::EaseBounceOut(
                engine::ScaleTo(content::kCaptionBounceSeconds, content::kCaptionScale * halfSum())),
        }));
        return label.get();
    };
    captionLabel = add(content::captionTexts(letter, word), content::kCaptionAt);
    wordLabel = add(content::wordNames(letter, word), content::kWordLabelAt);
}

// Comes last in the build because the callbacks work on nodes that the earlier steps create.
void PlayArea::startTimers() {
    scheduleOnce([this](float) { StartVocal(); }, content::kStartVocalAt, content::kStartVocalKey);
    armIdleAnimation(content::kIdleEvery);
    // Called once directly so the arrows are already dimmed correctly before the first scheduled
    // update.
    CheckOpacity();
    scheduleUpdate([this](float) { CheckOpacity(); }, content::kCheckOpacityKey);
    // Repeats for as long as the scene lives, so LevelComplete itself has to make sure the burst
    // is armed only once.
    schedule([this](float) { LevelComplete(); }, content::kLevelCompleteEvery, content::kLevelCompleteKey);
}
