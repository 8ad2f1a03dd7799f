// ViewOptions.cpp — argument parsing for skeletonview.
#include "ViewOptions.h"

#include <cmath>
#include <cstdlib>

namespace skeletonview {

// Turns the command line into a ViewOptions in one pass from left to right, then checks the rules
// that span several options. The first error ends the parse and leaves `options` partly filled, so
// a caller should use it only after a true result. The caller prints this short usage after an
// error and the long help text on request.
const char* usage() {
    return "usage: skeletonview --atlas FILE --json FILE [--skin NAME]... [--animation NAME] "
           "[--time SECONDS] [--bounds] [--bones FILE] [--png FILE]";
}

// The exit statuses named here are the ones main returns, so the two must change together.
const char* helpText() {
    return "usage: skeletonview --atlas FILE --json FILE [--skin NAME]... [--animation NAME]\n"
           "                    [--time SECONDS] [--bounds] [--bones FILE] [--png FILE]\n"
           "Shows a skeleton export the way the game plays it: the setup pose, or an animation\n"
           "at a time, with its skins and constraints applied.\n"
           "  --atlas FILE      the text atlas (its page pictures beside it)\n"
           "  --json FILE       the skeleton JSON\n"
           "  --skin NAME       a skin to wear; give it again to wear several together\n"
           "  --animation NAME  the animation to pose (its first track)\n"
           "  --time SECONDS    how far into the animation (held at its end past it)\n"
           "  --bounds          print 'bounds X Y W H': the box of what is drawn (clipping\n"
           "                    attachments cut it as they cut the drawing), skeleton units, y up\n"
           "  --bones FILE      write each bone's world transform as JSON\n"
           "  --png FILE        draw the pose into a picture, longer side 512 pixels\n"
           "  --help            print this and exit\n"
           "Exit status: 0 done; 2 a bad command line or files that cannot be read (the\n"
           "reader's text on stderr); 1 an output that cannot be written.\n";
}

// A repeated --skin adds to the list, while for the other options that take a value the last one
// wins.
bool parseOptions(int argc, char** argv, ViewOptions& options, std::string& error) {
    bool timeGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. It captures by reference because it changes `i` and `error`.
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        // Returns before the checks at the end, so --help works without --atlas and --json. A bad
        // option to its left is still an error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        } else if (arg == "--atlas") {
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
            // The number must reach the end of the text, so "1.5s" is refused. Empty text needs
            // its own test: strtod stops at its terminator and would pass it as 0. The finite test
            // keeps out "nan" and "inf".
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
    // The flag is needed because 0 is both the default and a valid time; "--time 0" without an
    // animation is refused too.
    if (timeGiven && options.animation.empty()) {
        error = "--time needs --animation";
        return false;
    }
    return true;
}

}  // namespace skeletonview
