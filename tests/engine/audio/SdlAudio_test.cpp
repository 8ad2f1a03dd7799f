// SdlAudio_test.cpp — the SDL2_mixer backend on the dummy audio driver, with a tiny
// mp3 made at test time (skipped when sox or lame is missing).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "AudioCalls.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;

// Plays real mp3 files through the mixer backend without needing a sound card. The files are
// generated once per suite, while the asset directory and the trace capture are set up for each
// test. Effects decode in the background, so a test calls waitForDecoding before it looks at
// channels or at the log lines decoding may produce. Results are read from the mixer's state and
// from the captured trace.
class SdlAudioTest : public ::testing::Test {
protected:
    // SdlAudioBadFile inherits this, so it runs once for that suite too and builds the directory
    // again after the other suite has removed it.
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("pellowin-audio-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        std::string wav = (dir_ / "tone.wav").string();
        std::string mp3 = (dir_ / "tone.mp3").string();
        std::string make = "sox -q -n -r 22050 -c 1 '" + wav + "' synth 0.3 sine 440 2>/dev/null && lame --quiet '" +
                           wav + "' '" + mp3 + "' 2>/dev/null";
        // A missing tool only clears the flag here; SetUp then skips each test that needs the
        // files.
        haveMp3_ = std::system(make.c_str()) == 0 && fs::exists(mp3);
        // 40 s of tone at 8 kbit/s: 40 KB of file, some 7 MB once decoded.
        std::string longWav = (dir_ / "long.wav").string();
        std::string longMp3 = (dir_ / "long.mp3").string();
        std::string makeLong = "sox -q -n -r 8000 -c 1 '" + longWav +
                               "' synth 40 sine 440 2>/dev/null && lame --quiet -b 8 '" + longWav +
                               "' '" + longMp3 + "' 2>/dev/null";
        haveMp3_ = haveMp3_ && std::system(makeLong.c_str()) == 0 && fs::exists(longMp3);
        std::ofstream(dir_ / "noise.mp3") << "this text is not an mp3 stream at all";
        // 9 << 20 is 9437184 bytes, just over the 8388608 an effect may hold. The content is no
        // real wav, which does not matter to a check made on size alone.
        std::ofstream(dir_ / "huge.wav") << std::string(9u << 20, 'w');
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
        if (!haveMp3_) GTEST_SKIP() << "sox or lame missing: no mp3 fixture";
        engine::Paths::instance().setAssetDirs({dir_.string()});
        engine::setLogToStderr(false);
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override {
        engine::Trace::instance().setCapture(false);
        engine::setLogToStderr(true);
    }

    // Keeps only the text of log events, in the order logged; the audio events captured beside
    // them are left out.
    static std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const auto& e : engine::Trace::instance().captured()) {
            if (e.value("ev", "") == "log") lines.push_back(e.value("text", ""));
        }
        return lines;
    }

    static inline fs::path dir_;
    static inline bool haveMp3_ = false;
};

TEST_F(SdlAudioTest, PlaysMusicAndEffectsFromAnMp3) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic("tone.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.5f);
    // The mixer's full volume is 128, so 0.5 becomes 64.
    EXPECT_EQ(audio.musicMixVolume(), 64);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.playEffect("tone.mp3", true, 0.5f);
    audio.playEffect("tone.mp3", true, 1.0f);
    audio.waitForDecoding();
    EXPECT_EQ(audio.playingEffectCount(), 2);
    audio.pauseAllEffects();
    // Paused effects are not counted as playing, yet they keep their place: the count returns to 2
    // on resume.
    EXPECT_EQ(audio.playingEffectCount(), 0);
    audio.resumeAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 2);
    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 0);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SdlAudioTest, TheEffectsVolumeScalesEveryChannelAndZeroSilences) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playEffect("tone.mp3", true, 0.5f);
    audio.playEffect("tone.mp3", true, 1.0f);
    audio.waitForDecoding();
    // The first two effects are expected on channels 0 and 1, in the order they were played.
    auto volumes = [&] { return std::vector<int>{audio.channelMixVolume(0), audio.channelMixVolume(1)}; };
    EXPECT_EQ(volumes(), (std::vector<int>{64, 128}));
    audio.setEffectsVolume(0.5f);
    // The two volumes multiply: 0.5 * 0.5 * 128 is 32 and 1.0 * 0.5 * 128 is 64. Effects already
    // playing must follow the change.
    EXPECT_EQ(volumes(), (std::vector<int>{32, 64}));
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(volumes(), (std::vector<int>{0, 0}));
    audio.playEffect("tone.mp3", true, 1.0f);
    // The tone is decoded by now, so the third effect takes channel 2 without a wait. It must
    // start silent, as the zero volume applies to later plays too.
    EXPECT_EQ(audio.channelMixVolume(2), 0);
}

// One row of the bad file table: the file to ask for and a piece of the log line it must cause.
struct BadSound {
    const char* name;
    const char* file;
    const char* logContains;
    bool loggedOncePerRun;   // a missing file is named once, not at every play
};

// GoogleTest finds this by its name and argument type, and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadSound& c, std::ostream* os) { *os << c.name; }

const BadSound kBadSounds[] = {
    {"missing", "no such vocal.mp3", "not found", true},
    {"undecodable", "noise.mp3", "cannot be decoded", false},
};

// The base fixture takes no parameter, so the parameter interface is added here and the same setup
// serves both kinds of test.
class SdlAudioBadFile : public SdlAudioTest, public ::testing::WithParamInterface<BadSound> {};

TEST_P(SdlAudioBadFile, LogsOneLineAndPlaysNothing) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // Music goes first, and the order matters: for the missing file it uses up the one line per
    // run, so the effect that follows must log nothing.
    for (bool music : {true, false}) {
        engine::Trace::instance().clearCaptured();
        if (music) audio.playMusic(GetParam().file, true);
        else audio.playEffect(GetParam().file, true);
        // An effect's decoding error may be logged only once the background work ends, so the
        // lines are read after this.
        audio.waitForDecoding();
        auto lines = logLines();
        if (!music && GetParam().loggedOncePerRun) {
            EXPECT_TRUE(lines.empty());
            // The call is still traced, even though nothing is logged and nothing plays.
            EXPECT_EQ(capturedAudioEvents().size(), 1u);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(GetParam().file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(GetParam().logContains), std::string::npos) << lines[0];
        EXPECT_EQ(capturedAudioEvents().size(), 1u);
    }
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playingEffectCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioBadFile, ::testing::ValuesIn(kBadSounds),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SdlAudioTest, TracesExactlyLikeTheRecordingBackend) {
    auto script = audioScript("tone.mp3", "tone.mp3");
    engine::SdlAudio device;
    for (const auto& step : script) step.call(device);
    auto fromDevice = capturedAudioEvents();
    // The device's events were copied out above; without this clear the second capture would hold
    // both runs.
    engine::Trace::instance().clearCaptured();
    engine::RecordingAudio recording;
    for (const auto& step : script) step.call(recording);
    EXPECT_EQ(fromDevice, capturedAudioEvents());
    EXPECT_EQ(fromDevice.size(), script.size());
}

// An effect longer than an effect may be is never decoded: one line, then nothing.
TEST_F(SdlAudioTest, AnEffectLongerThanTheBoundIsRefusedWithOneLine) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // Three requests for the same file must still give a single line, whether or not the first has
    // been refused by then.
    for (int i = 0; i < 3; ++i) audio.playEffect("long.mp3", false, 1.0f);
    audio.waitForDecoding();
    EXPECT_EQ(audio.playingEffectCount(), 0);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"Audio: effect file 'long.mp3' lasts more than the 30 s an "
                                        "effect may; not played"}));
    // A file of another format too large for an effect: refused on its size, unread.
    engine::Trace::instance().clearCaptured();
    audio.playEffect("huge.wav", false, 1.0f);
    audio.waitForDecoding();
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"Audio: effect file 'huge.wav' holds more than the 8388608 "
                                        "bytes an effect may; not played"}));
    // The same mp3 is music's to stream, whatever its length.
    audio.playMusic("long.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());
}

// Decoding happens off the main thread: a play stopped before its decoding ends never
// starts, and once decoded the effect plays at once.
TEST_F(SdlAudioTest, APlayStoppedBeforeItsDecodingEndsNeverStarts) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // The first play of this file by a new audio object, so it still has to be decoded when the
    // stop arrives.
    audio.playEffect("tone.mp3", true, 1.0f);
    audio.stopAllEffects();
    audio.waitForDecoding();
    EXPECT_EQ(audio.playingEffectCount(), 0);
    audio.playEffect("tone.mp3", true, 1.0f);  // decoded now: at once
    // No wait this time: the earlier decoding was kept even though its play was cancelled.
    EXPECT_EQ(audio.playingEffectCount(), 1);
}

}  // namespace
