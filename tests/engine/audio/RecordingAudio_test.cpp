// RecordingAudio_test.cpp — the device-free backend: trace and remembered state.
#include <gtest/gtest.h>

#include "AudioCalls.h"
#include "engine/audio/RecordingAudio.h"

namespace {

// Drives the backend that needs no sound device, and checks both sides of it: the events it traces
// and the state it reports afterwards. Capture is switched on and emptied before each test, so
// events from an earlier test cannot enter the comparison. Each test gets its own audio object
// with the default volumes.
class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override { engine::Trace::instance().setCapture(false); }
    engine::RecordingAudio audio;
};

TEST_F(RecordingAudioTest, EveryCallIsOneTraceEvent) {
    auto script = audioScript("Bg_Music.mp3", "Other button.mp3");
    std::vector<engine::TraceFields> expected;
    for (const auto& step : script) {
        step.call(audio);
        expected.push_back(step.event);
    }
    EXPECT_EQ(capturedAudioEvents(), expected);
}

TEST_F(RecordingAudioTest, RemembersWhatIsPlaying) {
    EXPECT_EQ(audio.musicFile(), "");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    audio.playMusic("Bg_Music.mp3", true);
    audio.playEffect("vocal_3_2.mp3");
    audio.playEffect("Other button.mp3", true, 0.25f);
    // Below the range on purpose: the volume is expected to be held at 0, not stored as -1.
    audio.setMusicVolume(-1.0f);
    audio.setEffectsVolume(0.5f);
    audio.pauseMusic();
    audio.pauseAllEffects();

    EXPECT_EQ(audio.musicFile(), "Bg_Music.mp3");
    EXPECT_TRUE(audio.musicLoops());
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_TRUE(audio.areEffectsPaused());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    ASSERT_EQ(audio.effects().size(), 2u);
    EXPECT_EQ(audio.effects()[0].file, "vocal_3_2.mp3");
    EXPECT_FALSE(audio.effects()[0].loop);
    EXPECT_FLOAT_EQ(audio.effects()[0].volume, 1.0f);
    EXPECT_TRUE(audio.effects()[1].loop);
    // The effect keeps the volume it was played with; the overall effects volume of 0.5 is not
    // multiplied in, which would give 0.125.
    EXPECT_FLOAT_EQ(audio.effects()[1].volume, 0.25f);

    audio.stopAllEffects();
    audio.resumeMusic();
    EXPECT_TRUE(audio.effects().empty());
    // Counts the one stopAllEffects call, not the two effects it removed.
    EXPECT_EQ(audio.stopCount(), 1);
    EXPECT_FALSE(audio.isMusicPaused());
}

}  // namespace
