// ParticlePlistReader.h — reads a particle plist (XML property list) into a config.
//
// Every key of the format is read; numbers may be written as real or integer (and
// true/false where 1/0 is meant) and are converted where an integer is meant. Keys
// the file lacks take their defaults and are named in one log line; a non-numeric
// value reads as 0 and is logged; unknown blend numbers fall back to normal
// blending. Parsing a text never touches files, so the fuzzer drives it directly.
#pragma once

#include <string>

#include "engine/particles/ParticleConfig.h"

namespace engine {

class ParticlePlistReader {
public:
    // `name` appears in log lines. False (logged, `out` left at defaults) when the
    // text is not a property list holding a dict.
    static bool parse(const std::string& text, const std::string& name, ParticleConfig& out);
    // Reads the asset `plistFile` through the search path.
    static bool load(const std::string& plistFile, ParticleConfig& out);
};

}  // namespace engine
