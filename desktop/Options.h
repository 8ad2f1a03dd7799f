// Options.h — the `pellowin` command line.
//
//   pellowin [--data DIR] [--assets DIR|ZIP] [--seed N] [--analytics-endpoint URL]
//   pellowin --headless --seconds N [--surface WxH] [--script FILE] [--trace FILE]
//            [--data DIR] [--assets DIR|ZIP] [--seed N] [--analytics-endpoint URL]
//            [--renderer gles|software]
//   pellowin --help | --help-script
//
// Every option takes its value as the next argument or after '=' (--seconds=3).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellowin::desktop {

// What draws the frames: OpenGL ES 2.0 (a headless EGL context, or the window's GL
// context) unless the software renderer is asked for or no GL context can be had.
enum class RendererChoice { Gles, Software };

struct Options {
    bool headless = false;
    bool help = false;
    bool helpScript = false;     // --help-script: print the script language
    double seconds = 0;          // headless: engine time to run
    int surfaceWidth = 1136;     // headless drawing surface, pixels
    int surfaceHeight = 640;
    std::string scriptFile;
    std::string traceFile;
    std::string dataDir;         // empty: defaultDataDir()
    std::string assetDir;        // empty: the build tree's pack
    std::optional<uint64_t> seed;
    std::string analyticsEndpoint;
    RendererChoice renderer = RendererChoice::Gles;
};

struct OptionsResult {
    Options options;
    std::string error;           // empty when the command line is good
};

OptionsResult parseOptions(const std::vector<std::string>& args);   // without argv[0]
const char* usageText();
// $XDG_DATA_HOME/pellowin, else $HOME/.local/share/pellowin, else ./pellowin-data.
std::string defaultDataDir();

}  // namespace pellowin::desktop
