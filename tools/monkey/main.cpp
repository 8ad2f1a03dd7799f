// monkey — writes a seeded random-play script for `pellowin --headless`.
//
//   monkey --seed 7 --engine-seconds 1800 --surface 114x64 --out monkey.txt
//
// Prints the --seconds the run needs (engine time plus the time spent paused) on
// standard output, so a shell can chain the two:
//   s=$(monkey --seed 7 --out m.txt) && pellowin --headless --seconds "$s" --script m.txt …
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "tools/monkey/MonkeyScript.h"

namespace {

// A day of play is far past any soak; the runner takes at most 1000000 s of runner
// time, pauses included, and a longer script would only fill the disk.
constexpr double kMaxEngineSeconds = 86400;
constexpr double kMaxRunnerSeconds = 1e6;
// The runner's own bound on a surface side.
constexpr int kMaxSurfaceSide = 16384;

int usage(const std::string& why = "") {
    if (!why.empty()) std::fprintf(stderr, "monkey: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: monkey [--seed N] [--engine-seconds S] [--surface WxH] "
                 "[--no-surface-changes] --out FILE\n");
    return 2;
}

// The whole text must be the number: "7x" or "1e12junk" is no number.
template <typename T>
bool parseWhole(const char* text, T& out) {
    const char* end = text + std::char_traits<char>::length(text);
    auto [stop, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && stop == end && stop != text;
}

bool parseSurface(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    return parseWhole(w.c_str(), width) && parseWhole(h.c_str(), height) && width > 0 &&
           height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
}

}  // namespace

int main(int argc, char** argv) {
    pellowin::monkey::MonkeyOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            if (!parseWhole(argv[++i], options.seed))
                return usage("--seed needs a whole number, not '" + std::string(argv[i]) + "'");
        } else if (arg == "--engine-seconds" && hasValue) {
            double& s = options.engineSeconds;
            if (!parseWhole(argv[++i], s) || !std::isfinite(s) || s <= 0 || s > kMaxEngineSeconds)
                return usage("--engine-seconds needs a number above 0 and at most 86400, not '" +
                             std::string(argv[i]) + "'");
        } else if (arg == "--surface" && hasValue) {
            if (!parseSurface(argv[++i], options.surfaceWidth, options.surfaceHeight))
                return usage("--surface needs WxH, each 1..16384, not '" + std::string(argv[i]) +
                             "'");
        } else if (arg == "--no-surface-changes")
            options.recreateSurfaces = false;
        else if (arg == "--out" && hasValue) out = argv[++i];
        else
            return usage("unknown option or missing value '" + arg + "'");
    }
    if (out.empty()) return usage("--out FILE is needed");

    pellowin::monkey::MonkeyScript script;
    try {
        script = pellowin::monkey::generateMonkeyScript(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (script.runnerSeconds > kMaxRunnerSeconds) {
        std::fprintf(stderr, "monkey: the run would need %.0f s, more than the runner's 1000000\n",
                     script.runnerSeconds);
        return 2;
    }
    std::ofstream file(out, std::ios::trunc);
    if (!file || !(file << script.text)) {
        std::fprintf(stderr, "monkey: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%.3f\n", script.runnerSeconds);
    return 0;
}
