// Options.cpp — command-line parsing for `pellowin` (see Options.h).
#include "desktop/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "engine/platform/FloatText.h"

namespace pellowin::desktop {
namespace {

// Leaves `out` untouched on failure. The finite test matters to --seconds: a NaN would pass both
// of its range comparisons, since each is false for NaN.
bool parseNumber(const std::string& s, double& out) {
    const std::optional<double> value = engine::parseDouble(s);
    if (!value || !std::isfinite(*value)) return false;
    out = *value;
    return true;
}

// The numbers are parsed straight into the caller's fields, so a refused text may already have
// changed them ("800x0" stores 800 and 0, then fails). Look at the error before using the options.
bool parseSurface(const std::string& s, int& width, int& height) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto w = std::from_chars(s.data(), s.data() + x, width);
    auto h = std::from_chars(s.data() + x + 1, s.data() + s.size(), height);
    // Each number must fill its part exactly: "1136x640px" stops at the p and fails, and
    // "800x600x2" is split at the first x, so the height stops at the second. An empty part or an
    // overflow shows in `ec`.
    return w.ec == std::errc() && w.ptr == s.data() + x && h.ec == std::errc() &&
           h.ptr == s.data() + s.size() && width > 0 && height > 0 && width <= 16384 &&
           height <= 16384;
}

using Setter = std::function<std::string(Options&, const std::string&)>;

// Far beyond any useful run (about eleven days of engine time), and small enough that
// the frame count stays exact.
constexpr double kMaxSeconds = 1e6;

// Maps each option that takes a value to the code that stores it. A setter returns an empty string
// for success or the whole error message. The table is built on the first call and shared
// afterwards; options without a value are handled in parseOptions instead.
const std::map<std::string, Setter>& valueOptions() {
    static const std::map<std::string, Setter> table = {
        {"--seconds", [](Options& o, const std::string& v) -> std::string {
             if (!parseNumber(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds)
                 return "--seconds needs a number from 0 to 1000000, not '" + v + "'";
             return {};
         }},
        {"--surface", [](Options& o, const std::string& v) -> std::string {
             if (!parseSurface(v, o.surfaceWidth, o.surfaceHeight))
                 return "--surface needs WxH in pixels (e.g. 1136x640), not '" + v + "'";
             return {};
         }},
        {"--seed", [](Options& o, const std::string& v) -> std::string {
             // from_chars accepts no minus sign for an unsigned type, so "-1" is refused rather
             // than wrapped to a huge seed. The local keeps `o.seed` unset until the whole text
             // has proved good.
             uint64_t seed = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
             if (ec != std::errc() || end != v.data() + v.size() || v.empty())
                 return "--seed needs a whole number, not '" + v + "'";
             o.seed = seed;
             return {};
         }},
        {"--script", [](Options& o, const std::string& v) { o.scriptFile = v; return std::string(); }},
        {"--trace", [](Options& o, const std::string& v) { o.traceFile = v; return std::string(); }},
        {"--data", [](Options& o, const std::string& v) { o.dataDir = v; return std::string(); }},
        {"--assets", [](Options& o, const std::string& v) { o.assetDir = v; return std::string(); }},
        {"--renderer", [](Options& o, const std::string& v) -> std::string {
             if (v == "gles") o.renderer = RendererChoice::Gles;
             else if (v == "software") o.renderer = RendererChoice::Software;
             else return "--renderer needs gles or software, not '" + v + "'";
             return {};
         }},
        {"--analytics-endpoint",
         [](Options& o, const std::string& v) { o.analyticsEndpoint = v; return std::string(); }},
    };
    return table;
}

}  // namespace

// Works from left to right and stops at the first error, with the options read so far still in the
// result. A repeated option overwrites its earlier value.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Options& o = result.options;
    bool sawSeconds = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=', so "--data=a=b" gives the value "a=b". "--seed=" gives an empty
        // value, not a missing one, and so does not consume the next argument.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // With a value attached, as in "--headless=1", a flag falls through to the table, which
        // has no such name, and ends as an unknown option.
        if ((name == "--headless" || name == "--help" || name == "-h") && !value) {
            (name == "--headless" ? o.headless : o.help) = true;
            continue;
        }
        if (name == "--help-script" && !value) {
            o.helpScript = true;
            continue;
        }
        auto it = valueOptions().find(name);
        if (it == valueOptions().end()) {
            // Quotes the whole argument, because `name` may have lost its "=value" part by now.
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // The next argument is taken whatever it looks like, even with leading dashes;
            // advancing `i` keeps the loop from reading it again as an option.
            value = args[++i];
        }
        result.error = it->second(o, *value);
        if (!result.error.empty()) return result;
        // Tells a given "--seconds 0" from the default of 0, which `o.seconds` alone cannot.
        sawSeconds = sawSeconds || name == "--seconds";
    }
    // Checked after the loop so that --seconds may stand before or after --headless. Either help
    // option waives it.
    if (o.headless && !sawSeconds && !o.help && !o.helpScript) result.error = "--headless needs --seconds N";
    return result;
}

// The range of seconds is spelled out here and in the --seconds message, so a new kMaxSeconds
// means changing both texts.
const char* usageText() {
    return "usage: pellowin [--data DIR] [--assets DIR|ZIP] [--seed N] [--analytics-endpoint URL]\n"
           "       pellowin --headless --seconds N [--surface WxH] [--script FILE]\n"
           "                [--trace FILE] [--data DIR] [--assets DIR|ZIP] [--seed N]\n"
           "                [--analytics-endpoint URL] [--renderer gles|software]\n"
           "       pellowin --help-script\n"
           "Window: mouse = touch, Escape/Backspace = back, minimise = pause.\n"
           "Headless: no window, no audio device, fixed 1/60 s steps for N seconds\n"
           "(0 to 1000000); exit 0 on a clean run, 1 when set-up, a script probe or the\n"
           "trace fails, 2 for a bad command line or script.\n"
           "Drawing: OpenGL ES (EGL headless) unless --renderer software or none is found.\n"
           "--assets: a folder, or a zip archive (its assets/ folder when it has one).\n"
           "--help-script: the script language, the trace and PELLOWIN_ANALYTICS_ENDPOINT.\n";
}

// A variable that is set but empty counts as unset; otherwise the result would be "/pellowin" at
// the file system's root. The last fallback is relative to the working directory. Nothing is
// created here.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/pellowin";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/pellowin";
    return "pellowin-data";
}

}  // namespace pellowin::desktop
