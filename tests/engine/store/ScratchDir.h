// ScratchDir.h — a fresh directory per test, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// Gives a test an empty directory of its own under the system's temp path, and deletes it with its
// content on destruction.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info ? info->name() : "scratch") + "-" + std::to_string(::getpid());
        for (char& c : name) {
            // Parameterised tests have a slash in their name: TenThousandKeys/sqlite would
            // otherwise become two nested directories.
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / "pellowin-store" / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload reports failure without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
