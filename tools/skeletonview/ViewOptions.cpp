// ViewOptions.cpp — argument parsing for skeletonview.
#include "ViewOptions.h"

#include <cmath>
#include <cstdlib>

namespace skeletonview {

const char* usage() {
    return "usage: skeletonview --atlas FILE --json FILE [--skin NAME]... [--animation NAME] "
           "[--time SECONDS] [--bounds] [--bones FILE] [--png FILE]";
}

bool parseOptions(int argc, char** argv, ViewOptions& options, std::string& error) {
    bool timeGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--atlas") {
            if (!value(options.atlas)) return false;
        } else if (arg == "--json") {
            if (!value(options.json)) return false;
        } else if (arg == "--skin") {
            if (!value(text)) return false;
            options.skins.push_back(text);
        } else if (arg == "--animation") {
            if (!value(options.animation)) return false;
        } else if (arg == "--time") {
            if (!value(text)) return false;
            char* end = nullptr;
            const double t = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(t) || t < 0 || t > 1e6) {
                error = "--time needs seconds (a number from 0), not '" + text + "'";
                return false;
            }
            options.time = float(t);
            timeGiven = true;
        } else if (arg == "--bounds") {
            options.bounds = true;
        } else if (arg == "--bones") {
            if (!value(options.bonesFile)) return false;
        } else if (arg == "--png") {
            if (!value(options.pngFile)) return false;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (options.atlas.empty() || options.json.empty()) {
        error = "--atlas and --json are both needed";
        return false;
    }
    if (timeGiven && options.animation.empty()) {
        error = "--time needs --animation";
        return false;
    }
    return true;
}

}  // namespace skeletonview
