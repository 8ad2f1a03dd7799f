// Script.cpp — line parser for the runner's script language (see Script.h).
//
// Numbers are read locale-free (charconv, engine/platform/FloatText.h), so a script
// reads the same under any locale.
#include "desktop/Script.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/platform/FloatText.h"

namespace pellowin::desktop {
namespace {

struct OpWord {
    const char* word;
    ScriptOp op;
};

// Read in both directions: opFromWord finds the operation for a word, scriptOpName the word for an
// operation. A new operation needs a row here and a case in parseArguments. Words match exactly,
// including case.
constexpr OpWord kOpWords[] = {
    {"tap", ScriptOp::Tap},         {"down", ScriptOp::Down},
    {"move", ScriptOp::Move},       {"up", ScriptOp::Up},
    {"back", ScriptOp::Back},       {"pause", ScriptOp::Pause},
    {"resume", ScriptOp::Resume},   {"surface", ScriptOp::Surface},
    {"scale", ScriptOp::Scale},     {"share-done", ScriptOp::ShareDone},
    {"store", ScriptOp::Store},     {"screenshot", ScriptOp::Screenshot},
    {"dump", ScriptOp::Dump},
};

// '\n' is absent because parseScript has already split there. '\r' counts as space, so a file with
// CRLF line ends parses the same as one with plain newlines.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, not a copy, so that text must outlive it. All-space input
// gives an empty view.
std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    return s.substr(i);
}

std::string_view trimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && isSpace(s[n - 1])) --n;
    return s.substr(0, n);
}

// Splits off the first whitespace-delimited word; `rest` keeps what follows it.
std::string_view nextWord(std::string_view& rest) {
    // From " 567 598" this returns "567" and leaves " 598", whose leading space goes at the next
    // call. When nothing is left the word is empty, which callers use to detect a missing
    // argument.
    rest = trimLeft(rest);
    size_t n = 0;
    while (n < rest.size() && !isSpace(rest[n])) ++n;
    std::string_view word = rest.substr(0, n);
    rest = rest.substr(n);
    return word;
}

std::optional<double> parseDouble(std::string_view s) {
    const std::optional<double> v = engine::parseDouble(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Takes the whole text or nothing: "5.0" stops at the point and is refused. The wide result lets
// callers check their own limits, so 3000000000 parses here but is then refused as a 32-bit store
// value.
std::optional<long long> parseInteger(std::string_view s) {
    long long v = 0;
    // from_chars does not accept a leading plus sign, so it is dropped first and "+5" reads as 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<ScriptOp> opFromWord(std::string_view word) {
    for (const auto& entry : kOpWords)
        if (word == entry.word) return entry.op;
    return std::nullopt;
}

std::optional<StoreType> storeTypeFromWord(std::string_view word) {
    if (word == "bool") return StoreType::Bool;
    if (word == "int") return StoreType::Int;
    if (word == "float") return StoreType::Float;
    if (word == "string") return StoreType::String;
    return std::nullopt;
}

// Checks only that the text suits the type; the command keeps the value as written. The size of a
// float is left to floatInRange, so that it gets its own message.
bool storeValueFits(StoreType type, std::string_view value) {
    switch (type) {
        case StoreType::Bool:
            return value == "true" || value == "false" || value == "1" || value == "0";
        case StoreType::Int: {
            auto v = parseInteger(value);
            return v && *v >= INT32_MIN && *v <= INT32_MAX;
        }
        case StoreType::Float: return parseDouble(value).has_value();
        case StoreType::String: return true;
    }
    // Reached only for a value outside the enumerators, as each case returns.
    return false;
}

// A stored float is a 32-bit float: a number it cannot hold (1e300, or 1e-50, which
// would round to 0) is refused rather than stored as something else.
bool floatInRange(std::string_view value) {
    const std::optional<double> v = parseDouble(value);
    if (!v) return false;
    const double size = std::fabs(*v);
    // Zero needs its own test because it lies below FLT_MIN, the smallest normal float. Values
    // between the two, such as 1e-40, are refused as well.
    return size == 0 || (size >= FLT_MIN && size <= FLT_MAX);
}

// Parses the arguments after the command word; returns the reason on failure.
std::string parseArguments(ScriptCommand& cmd, std::string_view rest) {
    // Cases that end in `break` go on to the check for leftover text at the bottom. Those that
    // take the rest of the line as their argument must return instead.
    switch (cmd.op) {
        case ScriptOp::Tap: case ScriptOp::Down: case ScriptOp::Move: case ScriptOp::Up: {
            // Each nextWord call consumes part of `rest`, so X and Y need separate statements: as
            // arguments of a single call their order would be unspecified.
            auto x = parseDouble(nextWord(rest));
            auto y = parseDouble(nextWord(rest));
            if (!x || !y) return std::string(scriptOpName(cmd.op)) + " needs X Y (numbers)";
            // Only the number format is checked; negative coordinates and points beyond the
            // surface are accepted.
            cmd.x = static_cast<float>(*x);
            cmd.y = static_cast<float>(*y);
            break;
        }
        case ScriptOp::Surface: {
            auto w = parseInteger(nextWord(rest));
            auto h = parseInteger(nextWord(rest));
            // The empty tests come first because the later ones dereference the values. The upper
            // limit is checked before the casts below, so both numbers fit an int.
            if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384)
                return "surface needs W H (whole pixels, 1..16384)";
            cmd.width = static_cast<int>(*w);
            cmd.height = static_cast<int>(*h);
            break;
        }
        case ScriptOp::Scale:
            // The host sends any text; the callback itself decides what it means.
            cmd.text = std::string(trimLeft(rest));
            if (cmd.text.empty()) return "scale needs a TEXT";
            // `rest` still holds the text at this point, so a `break` would have it reported as
            // unexpected.
            return {};
        case ScriptOp::Screenshot: case ScriptOp::Dump:
            // A file name is a single word: "screenshot my file.png" takes "my" and is refused
            // over the remaining "file.png".
            cmd.text = std::string(nextWord(rest));
            if (cmd.text.empty()) return std::string(scriptOpName(cmd.op)) + " needs a FILE";
            break;
        case ScriptOp::Store: {
            auto type = storeTypeFromWord(nextWord(rest));
            if (!type) return "store needs TYPE bool, int, float or string";
            cmd.storeType = *type;
            cmd.key = std::string(nextWord(rest));
            // Inner spaces survive: "store string name two words" gives the key "name" and the
            // value "two words".
            cmd.value = std::string(trimLeft(rest));
            if (cmd.key.empty() || cmd.value.empty()) return "store needs TYPE KEY VALUE";
            if (!storeValueFits(cmd.storeType, cmd.value))
                return "store value '" + cmd.value + "' is not of its TYPE";
            // Must follow the type check: "abc" is reported as not of its TYPE, while 1e300 is a
            // valid number and gets the range message.
            if (cmd.storeType == StoreType::Float && !floatInRange(cmd.value))
                return "store float value '" + cmd.value +
                       "' is out of range (0, or a size from 1.2e-38 to 3.4e38)";
            return {};
        }
        case ScriptOp::Back: case ScriptOp::Pause: case ScriptOp::Resume:
        case ScriptOp::ShareDone:
            break;
    }
    // Also covers commands without arguments, so "back 3" fails instead of silently dropping the
    // 3.
    if (!trimLeft(rest).empty())
        return std::string("unexpected text after ") + scriptOpName(cmd.op) + ": '" +
               std::string(trimLeft(rest)) + "'";
    return {};
}

// Empty reason: the line parsed (or was blank). `cmd.op` unset for blank lines.
std::string parseLine(std::string_view line, std::optional<ScriptCommand>& out, int number) {
    // Cuts at the first '#' wherever it stands. There is no quoting or escape, so no text, key,
    // value or file name can contain one.
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    // Trailing space goes here once, so the commands that take the rest of the line need only trim
    // its start.
    std::string_view rest = trimRight(line);
    if (trimLeft(rest).empty()) return {};

    std::string_view timeWord = nextWord(rest);
    auto time = parseDouble(timeWord);
    // Zero is a valid time. Times are not compared between lines, so a later line may name an
    // earlier time.
    if (!time || *time < 0) return "'" + std::string(timeWord) + "' is not a time in seconds";
    std::string_view opWord = nextWord(rest);
    if (opWord.empty()) return "missing command after the time";
    auto op = opFromWord(opWord);
    if (!op) return "unknown command '" + std::string(opWord) + "'";

    ScriptCommand cmd;
    cmd.time = *time;
    cmd.op = *op;
    cmd.line = number;
    std::string reason = parseArguments(cmd, rest);
    // `out` is filled only on success, so the caller never gets both a reason and a command.
    if (reason.empty()) out = std::move(cmd);
    return reason;
}

}  // namespace

const char* scriptOpName(ScriptOp op) {
    for (const auto& entry : kOpWords)
        if (entry.op == op) return entry.word;
    // Returned for an operation that has no row in the table, so callers can build a message
    // without a null test.
    return "?";
}

// Commands keep the order of their lines and are not sorted by time. Blank and comment lines add
// no command but still count, so error numbers match the file.
ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int number = 0;
    // The second condition lets empty text through once as a blank first line, giving a good
    // result with no commands. After a final newline the text is empty, so no extra line is read.
    while (!text.empty() || number == 0) {
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. `end` is then npos, and npos + 1 wraps to 0, which
        // would start the text again and loop for ever; hence the separate empty view.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::optional<ScriptCommand> cmd;
        std::string reason = parseLine(line, cmd, number);
        if (!reason.empty()) {
            result.ok = false;
            result.errorLine = number;
            result.error = "line " + std::to_string(number) + ": " + reason;
            // Drops the commands of the good lines before this one, so a caller that ignores `ok`
            // still has nothing to run.
            result.commands.clear();
            return result;
        }
        if (cmd) result.commands.push_back(std::move(*cmd));
    }
    return result;
}

namespace {
// `errorLine` stays 0, which separates a file that could not be read from a malformed line.
ScriptParseResult unreadable(const std::string& path, const std::string& why) {
    ScriptParseResult result;
    result.ok = false;
    result.error = "cannot read script '" + path + "'" + (why.empty() ? "" : ": " + why);
    return result;
}
}  // namespace

// A directory opens like a file on Linux and reads as nothing: it must not pass for
// an empty script.
ScriptParseResult loadScript(const std::string& path) {
    // The overload with an error code does not throw. A path that does not exist gives false here
    // and is then caught by the failed open.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return unreadable(path, "it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(path, "");
    std::ostringstream content;
    // An empty file inserts nothing and sets the fail bit on `content`, not on `in`, so it still
    // reaches parseScript and counts as an empty script.
    content << in.rdbuf();
    if (in.bad()) return unreadable(path, "read error");
    // The temporary string lives until parseScript returns. The commands own copies of their text,
    // so no view into it outlasts the call.
    return parseScript(content.str());
}

// Kept by hand: a new row in kOpWords or a changed store limit needs its line here too. The raw
// string ends at the first closing parenthesis followed by a double quote, so the text must not
// contain that pair.
const char* scriptHelpText() {
    return R"(pellowin --headless --seconds N --script FILE

A script is read and checked in full before the run starts: a malformed line stops
the run (exit 2) with its line number and nothing else happens.

One command per line: TIME COMMAND ARGS...
  TIME     seconds from launch (a non-negative decimal). Runner time counts frames
           of 1/60 s, also while the game is paused; a command fires in the first
           frame that reaches its TIME, commands of one TIME in file order.
  #        starts a comment; blank lines are ignored.

Commands (X Y in surface pixels, origin top-left; a 1136 x 640 surface unless
--surface WxH says otherwise):
  tap X Y                 finger down now, up one frame later
  down X Y | move X Y | up X Y
  back                    the back key
  pause | resume          the app goes to the background / comes back
  surface W H             the drawing surface is re-created at W x H pixels
  scale TEXT              the host's view-scale callback (TEXT: rest of the line)
  share-done              the host's share callback
  store TYPE KEY VALUE    the host writes the shared store; TYPE is bool, int,
                          float or string (VALUE: rest of the line); a float is
                          0 or of a size from 1.2e-38 to 3.4e38, an int 32-bit
  screenshot FILE         save the current frame as PNG
  dump FILE               write the running scene's node tree as JSON (per node:
                          class, file, text, pos, anchor, scale, rotation, opacity,
                          color, visible, z, size, box, actions, children)
A screenshot or dump that cannot be written makes the run unclean (exit 1).

Example (the play button, then letter A on the map):
  6.2 tap 567 598
  14.5 tap 434 468
  17 screenshot play.png

The trace (--trace FILE): one JSON object per line with t (engine seconds), frame
and ev: log, scene, audio, host, http, http-done, store, file, input, input-state,
notification. A trace that cannot be opened, or not written in full, makes the run
unclean (exit 1).

Environment:
  PELLOWIN_ANALYTICS_ENDPOINT  where the game sends its analytics hits (an http URL;
                               --analytics-endpoint sets it for one run). Unset, the
                               build's setting is used: development builds send to
                               the loopback http://127.0.0.1:9/collect, refused at
                               once, so nothing leaves the machine; only a release
                               configuration names the real service.
)";
}

}  // namespace pellowin::desktop
