// RenderFixture.h — shared ground for the drawing suites.
//
// Every test gets a fresh director, a capturing trace, a scratch directory used
// both as the only asset directory and as the writable directory, and helpers to
// write small pictures into it. Pictures are made from pixels at test time, so
// the fixtures show exactly what a test needs and nothing is fetched.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"

namespace rendertest {

constexpr double kStep = 1.0 / 60.0;

struct Rgba {
    uint8_t r, g, b, a;
};

// A picture of w x h filled by `paint(x, y)` (y down, as stored).
template <class Paint>
std::vector<uint8_t> pixels(int w, int h, Paint paint) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = paint(x, y);
            uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return out;
}

// 16 x 8, left half red, right half green, a blue 4 x 4 block at the top-left:
// tells left from right and top from bottom once drawn.
inline std::vector<uint8_t> markerPixels() {
    return pixels(16, 8, [](int x, int y) {
        if (x < 4 && y < 4) return Rgba{0, 0, 255, 255};
        return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    });
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::instance().reset();
        engine::installActionManager();  // what the launch does
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / "pellowin-render" / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Paths::instance().setAssetDirs({dir_.string()});
        engine::Paths::instance().setWritableDir(dir_.string());
        engine::TextureCache::instance().removeAllTextures();
        engine::BitmapFont::clearCache();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::TextureCache::instance().removeAllTextures();
        engine::BitmapFont::clearCache();
        engine::Trace::instance().setCapture(false);
        engine::Trace::instance().clearCaptured();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void writePicture(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        ASSERT_TRUE(engine::PngWriter::write(path(name), w, h, rgba, true)) << name;
    }
    void writeText(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(path(name), std::ios::binary) << text;
    }

    static std::vector<std::string> logLines() {
        std::vector<std::string> out;
        for (const auto& e : engine::Trace::instance().captured())
            if (e["ev"] == "log") out.push_back(e["text"].get<std::string>());
        return out;
    }
    static int logLinesMentioning(const std::string& word) {
        int n = 0;
        for (const auto& line : logLines()) n += line.find(word) != std::string::npos;
        return n;
    }
    static std::vector<engine::TraceFields> events(const std::string& kind) {
        std::vector<engine::TraceFields> out;
        for (const auto& e : engine::Trace::instance().captured())
            if (e["ev"] == kind) out.push_back(e);
        return out;
    }

    std::filesystem::path dir_;
};

}  // namespace rendertest
