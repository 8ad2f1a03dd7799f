// SdlAudioArchive_test.cpp — music and effects played from a zip archive's entries
// (the dummy audio driver; an mp3 made at test time, skipped without sox or lame).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/SdlAudio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "support/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

// Packs a generated tone into a zip, makes that zip the asset source and plays its entries through
// the SDL backend. Setup has to finish the archive before it is registered, and the audio object
// is created later, in the test body. What went wrong during playback is read from the captured
// trace, where log lines appear as events.
class SdlAudioArchive : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before a test constructs SdlAudio, since SDL reads the driver name when its
        // audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("pellowin-audio-zip-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        const std::string wav = (dir_ / "tone.wav").string(), mp3 = (dir_ / "tone.mp3").string();
        const std::string make = "sox -q -n -r 22050 -c 1 '" + wav +
                                 "' synth 0.3 sine 440 2>/dev/null && lame --quiet '" + wav +
                                 "' '" + mp3 + "' 2>/dev/null";
        if (std::system(make.c_str()) != 0 || !fs::exists(mp3))
            GTEST_SKIP() << "sox or lame missing";
        // Binary mode and stream buffer iterators copy the mp3 byte for byte; formatted reading
        // would skip whitespace bytes.
        std::ifstream in(mp3, std::ios::binary);
        const std::string tone((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        ziptest::Entry lying = ziptest::entry("assets/lying.mp3", tone);
        // Half the real size, so the entry exists and can be found but its stated size contradicts
        // its data.
        lying.statedSize = static_cast<uint32_t>(tone.size() / 2);
        ziptest::writeFile(
            (dir_ / "pack.zip").string(),
            ziptest::archiveBytes({ziptest::entry("assets/tone.mp3", tone),
                                   ziptest::entry("assets/sfx/tone.mp3", tone, true), lying}));
        // With the "assets/" prefix given here, tests ask for "tone.mp3" and reach the entry
        // "assets/tone.mp3".
        ASSERT_TRUE(
            engine::Paths::instance().setAssetArchive((dir_ / "pack.zip").string(), "assets/"));
        engine::setLogToStderr(false);
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
    }
    // Runs after a skipped setup as well, so each step must also work when no archive was
    // registered.
    void TearDown() override {
        engine::Paths::instance().setAssetDirs({});
        engine::Trace::instance().setCapture(false);
        engine::setLogToStderr(true);
        fs::remove_all(dir_);
    }
    static int logLinesMentioning(const std::string& word) {
        int n = 0;
        // Each comparison yields 0 or 1, which is added to the count. Only log events are
        // searched, so a file name inside an audio event does not count.
        for (const auto& e : engine::Trace::instance().captured())
            n += e.value("ev", "") == "log" && e.value("text", "").find(word) != std::string::npos;
        return n;
    }
    fs::path dir_;
};

TEST_F(SdlAudioArchive, MusicStreamsAndEffectsDecodeFromTheArchive) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic("tone.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    // A second piece replaces the first while the mixer may still read it.
    audio.playMusic("sfx/tone.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playEffect("sfx/tone.mp3", true, 1.0f);
    audio.playEffect("tone.mp3", true, 1.0f);
    audio.waitForDecoding();  // effects decode off the main thread
    EXPECT_EQ(audio.playingEffectCount(), 2);
    EXPECT_EQ(logLinesMentioning("Audio"), 0);
}

TEST_F(SdlAudioArchive, AnEntryThatCannotBeReadIsOneLineAndPlaysNothing) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playEffect("lying.mp3", false, 1.0f);
    // Checked without waiting for decoding: the failed read is expected to be known and logged by
    // the time playEffect returns.
    EXPECT_EQ(audio.playingEffectCount(), 0);
    EXPECT_EQ(logLinesMentioning("effect file 'lying.mp3' cannot be read"), 1);
    audio.playMusic("lying.mp3", false);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(logLinesMentioning("music file 'lying.mp3' cannot be read"), 1);
    audio.playMusic("absent.mp3", false);
    EXPECT_EQ(logLinesMentioning("music file 'absent.mp3' not found"), 1);
}

}  // namespace
