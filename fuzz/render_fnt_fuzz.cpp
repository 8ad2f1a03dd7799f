// render_fnt_fuzz.cpp — libFuzzer target for the .fnt text reader.
//
// Build with clang:  clang++ -std=c++20 -g -fsanitize=fuzzer,address -I. \
//   fuzz/render_fnt_fuzz.cpp engine/render/FntParser.cpp -o /tmp/fnt_fuzz
// Run bounded:       /tmp/fnt_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/FntParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::FntData font;
    std::string error;
    engine::FntParser::parse(std::string(reinterpret_cast<const char*>(data), size), font, error);
    return 0;
}
