// SkeletonTestSupport.h — fixture access and small builders for the skeleton suites.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

inline std::string fixturePath(const std::string& name) {
    return std::string(PELLOWIN_FIXTURE_DIR) + "/skeleton/" + name;
}

inline std::string readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Atlas from text with no page pictures (sizes come from the text).
inline std::shared_ptr<engine::SkeletonAtlas> atlasFromText(const std::string& text,
                                                            std::string* error = nullptr) {
    std::string e;
    auto atlas = engine::SkeletonAtlas::parse(text, "test.atlas", "", nullptr, nullptr, e);
    if (error) *error = e;
    return atlas;
}

// Skeleton data without an atlas (geometry only); null with `error` set on failure.
inline std::unique_ptr<engine::SkeletonData> readJson(const std::string& text,
                                                      std::string* error = nullptr,
                                                      float scale = 1,
                                                      std::shared_ptr<engine::SkeletonAtlas> atlas = nullptr) {
    engine::SkeletonJson reader(std::move(atlas), scale);
    auto data = reader.read(text, "test.json");
    if (error) *error = reader.error();
    return data;
}

// As readJson, failing the current test (with the reader's text) when it cannot read.
inline std::unique_ptr<engine::SkeletonData> load(const std::string& text) {
    std::string error;
    auto data = readJson(text, &error);
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace skeleton_test
