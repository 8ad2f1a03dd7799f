// monkey — writes a seeded random-play script for `pellowin --headless`.
//
//   monkey --seed 7 --engine-seconds 1800 --surface 114x64 --out monkey.txt
//
// Prints the --seconds the run needs (engine time plus the time spent paused) on
// standard output, so a shell can chain the two:
//   s=$(monkey --seed 7 --out m.txt) && pellowin --headless --seconds "$s" --script m.txt …
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "tools/monkey/MonkeyScript.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: monkey [--seed N] [--engine-seconds S] [--surface WxH] "
                 "[--no-surface-changes] --out FILE\n");
    return 2;
}

bool parseSurface(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    pellowin::monkey::MonkeyOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--engine-seconds" && hasValue) options.engineSeconds = std::atof(argv[++i]);
        else if (arg == "--surface" && hasValue) {
            if (!parseSurface(argv[++i], options.surfaceWidth, options.surfaceHeight)) return usage();
        } else if (arg == "--no-surface-changes") options.recreateSurfaces = false;
        else if (arg == "--out" && hasValue) out = argv[++i];
        else return usage();
    }
    if (out.empty() || options.engineSeconds <= 0) return usage();

    pellowin::monkey::MonkeyScript script;
    try {
        script = pellowin::monkey::generateMonkeyScript(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::ofstream file(out, std::ios::trunc);
    if (!file || !(file << script.text)) {
        std::fprintf(stderr, "monkey: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%.3f\n", script.runnerSeconds);
    return 0;
}
