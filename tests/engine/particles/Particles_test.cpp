// Particles_test.cpp — plist reading, burst timing, radius mode, embedded pictures.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePlistReader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Trace.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::ParticleConfig;

// Sixty updates of this step make one simulated second, so the frame counts below turn into times
// by dividing by 60: 15 frames are 0.25 s.
constexpr float kStep = 1.0f / 60.0f;

// The entries go into the root dict as they are, with no escaping, so callers must pass
// well-formed key and value elements.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
           "</dict></plist>";
}
// std::to_string writes six decimals, so 770 becomes "770.000000". Whole-number settings such as
// maxParticles and the blend factors therefore reach the reader as reals.
std::string real(const char* key, double v) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>";
}

// Counts captured events, not occurrences: a line holding the word twice adds one. The count runs
// from the last clearCaptured(), and the kind of event is tested first because "text" is only
// asked of log events.
int logLinesMentioning(const std::string& word) {
    int n = 0;
    for (const auto& e : engine::Trace::instance().captured())
        if (e["ev"] == "log" && e["text"].get<std::string>().find(word) != std::string::npos) ++n;
    return n;
}

// The trace, the asset paths and the texture cache are process-wide singletons, so each test
// starts by putting them into a known state and gets a folder of its own.
class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
        // The process id keeps test programs running side by side apart. Tests within one process
        // reuse the same path, which TearDown empties between them.
        dir_ = std::filesystem::temp_directory_path() /
               ("pellowin-particles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Plists written into dir_ can now be opened by bare name, as in create("embedded.plist").
        engine::Paths::instance().setAssetDirs({dir_.string()});
        // A texture left by an earlier test under the same name would otherwise hide whether this
        // one loaded its own.
        engine::TextureCache::instance().removeAllTextures();
    }
    void TearDown() override {
        engine::TextureCache::instance().removeAllTextures();
        engine::Trace::instance().setCapture(false);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// 100 particles of 1 s life over a 0.5 s burst: 100 per second while it lasts.
std::string burst() {
    // Capacity over life gives the rate, 100 / 1 = 100 per second, so half a second bears about 50
    // particles and the capacity is never reached. No variance is given, so a test that needs
    // scatter has to add it to the parsed config.
    return plist(real("maxParticles", 100) + real("duration", 0.5) + real("particleLifespan", 1) +
                 real("speed", 60) + real("angle", 90) + real("startParticleSize", 8) +
                 real("finishParticleSize", -1) + real("startColorAlpha", 1) +
                 real("finishColorAlpha", 1) + real("blendFuncSource", 770) +
                 real("blendFuncDestination", 1));
}

TEST_F(ParticlesTest, ReaderTakesNumbersWrittenEitherWayAndBlendNumbers) {
    ParticleConfig c;
    const std::string text = plist(
        "<key>maxParticles</key><real>120.7</real><key>emitterType</key><integer>1</integer>"
        "<key>rotationIsDir</key><true/><key>minRadius</key><real>-1</real>"
        "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
        "<key>textureFileName</key><string>spark.png</string><key>duration</key><integer/>");
    ASSERT_TRUE(engine::ParticlePlistReader::parse(text, "t.plist", c));
    // A real in a whole-number field is cut, not rounded: 120.7 gives 120, where rounding would
    // give 121.
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_EQ(c.mode, engine::EmitterMode::Radius);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_EQ(c.minRadius, -1);
    // The pair 770 and 1 selects additive blending. Here both are written as integers, while
    // burst() writes the same pair as reals.
    EXPECT_EQ(c.blend, engine::BlendMode::Additive);
    EXPECT_EQ(c.textureFileName, "spark.png");
    // The key is present but its element is empty, which reads as zero and does not fail the
    // parse.
    EXPECT_EQ(c.duration, 0);
}

TEST_F(ParticlesTest, BadInputLogsNamesTheFileAndFallsBack) {
    // Only malformed XML makes parse() return false. The other cases succeed with fallback values,
    // so the log line is the one sign that something was wrong with them.
    struct Case { const char* what; std::string text; const char* mentions; bool parses; };
    const Case cases[] = {
        {"not xml", "<plist><dict><key>a", "bad.plist", false},
        {"missing keys", plist(real("maxParticles", 10)), "missing keys", true},
        {"non-numeric", plist("<key>speed</key><real>fast</real>"), "non-numeric", true},
        {"unknown blend", plist(real("blendFuncSource", 5) + real("blendFuncDestination", 9)), "unknown blend", true},
    };
    for (const auto& k : cases) {
        // Without this, a line logged for an earlier case could satisfy a later one.
        engine::Trace::instance().clearCaptured();
        ParticleConfig c;
        EXPECT_EQ(engine::ParticlePlistReader::parse(k.text, "bad.plist", c), k.parses) << k.what;
        EXPECT_GE(logLinesMentioning(k.mentions), 1) << k.what;
        // Normal is expected both when the blend keys are absent and when their numbers form no
        // known pair, such as 5 and 9, and also after a failed parse.
        EXPECT_EQ(c.blend, engine::BlendMode::Normal) << k.what;
    }
}

TEST_F(ParticlesTest, HalfSecondBurstRisesStopsAndDrainsToFinished) {
    ParticleConfig c;
    ASSERT_TRUE(engine::ParticlePlistReader::parse(burst(), "burst", c));
    engine::ParticleEmitter e(c, 7);
    // The ranges leave room for a birth or a death falling just before or after the sampled frame,
    // since times are summed in floats.
    struct Sample { int frames; int low, high; bool active; };
    // Births: 100/s from 0 to 0.5 s; each lives 1 s.
    const Sample samples[] = {{15, 23, 26, true}, {29, 47, 50, true}, {45, 49, 51, false},
                              {75, 23, 27, false}, {95, 0, 0, false}};
    // Carried over from sample to sample, so the frame numbers are totals: the second sample runs
    // only 14 more updates after the first 15.
    int done = 0;
    // At frame 15 (0.25 s) about 25 are born, and at 29 (0.483 s) about 48. At 45 (0.75 s) births
    // have stopped and all 50 still live. At 75 (1.25 s) those born before 0.25 s are gone,
    // leaving 25, and by 95 (1.58 s) the last, born near 0.5 s, has died.
    for (const auto& s : samples) {
        for (; done < s.frames; ++done) e.update(kStep);
        EXPECT_GE(e.count(), s.low) << "frame " << s.frames;
        EXPECT_LE(e.count(), s.high) << "frame " << s.frames;
        EXPECT_EQ(e.isActive(), s.active) << "frame " << s.frames;
    }
    EXPECT_TRUE(e.isFinished());
    // A finished emitter can be started again. One step at 100 per second is worth 1.67 births, so
    // the first update must already show a particle.
    e.reset();
    e.update(kStep);
    EXPECT_TRUE(e.isActive());
    EXPECT_GE(e.count(), 1);
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
    ParticleConfig c;
    engine::ParticlePlistReader::parse(burst() , "burst", c);
    // The burst has no variance of its own. Without these two spreads the seed would have nothing
    // to change, and the third emitter would match the first.
    c.angleVariance = 180;
    c.speedVariance = 30;
    engine::ParticleEmitter a(c, 42), b(c, 42), other(c, 43);
    // Twenty frames are a third of a second, inside the burst, so about 33 particles are alive to
    // compare.
    for (int i = 0; i < 20; ++i) a.update(kStep), b.update(kStep), other.update(kStep);
    // Fatal on mismatch, because the loop below indexes both lists with the count of the first.
    ASSERT_EQ(a.count(), b.count());
    bool differs = false;
    for (int i = 0; i < a.count(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        // One differing position is enough: some particles of another seed may happen to agree.
        differs |= !(a.particles()[i].position == other.particles()[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticlesTest, RadiusModeCirclesTheOriginAtTheGivenRadius) {
    ParticleConfig c;
    c.mode = engine::EmitterMode::Radius;
    c.maxParticles = 1;
    // Ten seconds outlast the one second simulated, so the single particle is not replaced halfway
    // through its turn.
    c.lifespan = 10;
    c.emissionRate = 120;        // born in the first frame
    c.duration = -1;
    c.angle = 90;
    c.maxRadius = 50;
    c.minRadius = -1;            // keeps its radius
    c.rotatePerSecond = 90;      // a quarter turn per second
    engine::ParticleEmitter e(c, 1);
    e.update(kStep);
    ASSERT_EQ(e.count(), 1);
    // Born at 90° and turned by one step: below the origin (the minus signs).
    const float theta = (90 + 90 * kStep) * 3.14159265f / 180;
    // Theta is 91.5°, so x is about +1.31 and y about -49.98. The small positive x shows that the
    // first update already turns the newborn particle.
    EXPECT_NEAR(e.particles()[0].position.x, -std::cos(theta) * 50, 1e-3);
    EXPECT_NEAR(e.particles()[0].position.y, -std::sin(theta) * 50, 1e-3);
    for (int i = 0; i < 59; ++i) e.update(kStep);   // one second: at 180° → (+50, 0)
    const auto p = e.particles()[0].position;
    // Radius and angle are checked apart, with wider tolerances than after the first frame because
    // sixty steps of float rounding have added up.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 50, 1e-2);
    EXPECT_NEAR(p.x, 50, 0.1);
    EXPECT_NEAR(p.y, 0, 0.1);
}

std::vector<uint8_t> gzipped(const std::vector<uint8_t>& data) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&s, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Deflate is called just once, so the whole result must fit here. The extra 1024 bytes cover
    // the header and data that do not shrink.
    std::vector<uint8_t> out(data.size() + 1024);
    // The cast is needed because next_in may be declared without const; deflate only reads through
    // it.
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes make 24 bits and so four letters: 1F 8B 01 becomes "H4sB". A last group of two
    // bytes ends in one '=', and a last group of one byte in two.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                     (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += abc[n >> 18 & 63];
        out += abc[n >> 12 & 63];
        out += i + 1 < bytes.size() ? abc[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? abc[n & 63] : '=';
        // The index moves in threes, so this holds at every 19th group, giving lines of 76
        // letters. The decoder has to skip these breaks.
        if (i % 57 == 54) out += '\n';   // exporters wrap their lines
    }
    return out;
}

TEST_F(ParticlesTest, EmbeddedPictureIsDecodedFromGzipOrRawAndRegistered) {
    std::vector<uint8_t> rgba(3 * 2 * 4, 0);
    // Full alpha makes straight and premultiplied pixels the same bytes, so the exact comparison
    // below does not depend on which form the texture keeps.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200, rgba[i + 3] = 255;
    const std::string png = (dir_ / "tmp.png").string();
    ASSERT_TRUE(engine::PngWriter::write(png, 3, 2, rgba, true));
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(png);

    const std::vector<uint8_t> blobs[] = {gzipped(file), file};
    for (const auto& blob : blobs) {
        // The second blob uses the same texture name, so without clearing it could be answered by
        // the picture decoded from the first.
        engine::TextureCache::instance().removeAllTextures();
        // The stream is a temporary that closes at the end of this statement, so the plist is
        // complete on disk before create() opens it.
        std::ofstream(dir_ / "embedded.plist")
            << plist(real("maxParticles", 5) + "<key>textureFileName</key><string>inline.png</string>"
                     "<key>textureImageData</key><string>" + base64(blob) + "</string>");
        auto system = engine::ParticleSystem::create("embedded.plist");
        ASSERT_TRUE(system->texture());
        EXPECT_EQ(system->texture()->width(), 3);
        EXPECT_EQ(system->texture()->pixels(), rgba);
        // No inline.png exists in the folder; the name is only the key under which the decoded
        // picture is registered.
        EXPECT_TRUE(engine::TextureCache::instance().contains("inline.png"));
    }
}

TEST_F(ParticlesTest, BrokenBlobLogsAndFallsBackToTheDefaultDot) {
    // '!' lies outside the base64 alphabet, and nope.png is not in the folder either, so neither
    // source can supply a picture.
    std::ofstream(dir_ / "broken.plist")
        << plist(real("maxParticles", 5) + "<key>textureFileName</key><string>nope.png</string>"
                 "<key>textureImageData</key><string>H4sI!!!not base64</string>");
    auto system = engine::ParticleSystem::create("broken.plist");
    ASSERT_TRUE(system->texture());
    EXPECT_FALSE(system->texture()->empty());
    EXPECT_EQ(logLinesMentioning("textureImageData"), 1);
    std::vector<uint8_t> out;
    std::string error;
    // This text is valid base64 ("H4sBAgM="), so the failure comes one stage later: the bytes open
    // like gzip, but the method byte is 1 where deflate needs 8.
    EXPECT_FALSE(engine::EmbeddedImage::decode(base64({0x1F, 0x8B, 1, 2, 3}), out, error));
}

TEST_F(ParticlesTest, MissingPlistGivesAnEmitterThatEmitsNothing) {
    auto system = engine::ParticleSystem::create("absent.plist");
    // Creation still returns an object for an absent file, so callers get something they can step
    // that stays empty.
    ASSERT_TRUE(system);
    system->step(kStep);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(logLinesMentioning("absent.plist"), 1);
}

}  // namespace

namespace {

TEST_F(ParticlesTest, EmitterAdvancesOnlyWhileOnStage) {
    std::ofstream(dir_ / "burst.plist") << burst();
    auto& director = engine::Director::instance();
    // The director is shared by the whole process, so a scene left running by another test must
    // not take part here.
    director.reset();
    auto scene = engine::Scene::create();
    auto system = engine::ParticleSystem::create("burst.plist");
    // Ten frames would bear about 16 particles if the system were being driven, so zero shows that
    // nothing advances it off stage.
    for (int i = 0; i < 10; ++i) director.mainLoop(kStep);
    EXPECT_EQ(system->particleCount(), 0);   // not on stage yet
    scene->addChild(system);
    director.runWithScene(scene);
    // Twelve frames are 0.2 s, well within the half-second burst, so particles must be alive if
    // the burst only began on stage.
    for (int i = 0; i < 12; ++i) director.mainLoop(kStep);
    EXPECT_GT(system->particleCount(), 0);
    director.reset();
}

}  // namespace
