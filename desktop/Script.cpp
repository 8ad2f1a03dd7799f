// Script.cpp — line parser for the runner's script language (see Script.h).
//
// Numbers go through std::from_chars so a script reads the same under any locale.
#include "desktop/Script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

namespace pellowin::desktop {
namespace {

struct OpWord {
    const char* word;
    ScriptOp op;
};

constexpr OpWord kOpWords[] = {
    {"tap", ScriptOp::Tap},         {"down", ScriptOp::Down},
    {"move", ScriptOp::Move},       {"up", ScriptOp::Up},
    {"back", ScriptOp::Back},       {"pause", ScriptOp::Pause},
    {"resume", ScriptOp::Resume},   {"surface", ScriptOp::Surface},
    {"scale", ScriptOp::Scale},     {"share-done", ScriptOp::ShareDone},
    {"store", ScriptOp::Store},     {"screenshot", ScriptOp::Screenshot},
    {"dump", ScriptOp::Dump},
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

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
    rest = trimLeft(rest);
    size_t n = 0;
    while (n < rest.size() && !isSpace(rest[n])) ++n;
    std::string_view word = rest.substr(0, n);
    rest = rest.substr(n);
    return word;
}

std::optional<double> parseDouble(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> parseInteger(std::string_view s) {
    long long v = 0;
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
    return false;
}

// Parses the arguments after the command word; returns the reason on failure.
std::string parseArguments(ScriptCommand& cmd, std::string_view rest) {
    switch (cmd.op) {
        case ScriptOp::Tap: case ScriptOp::Down: case ScriptOp::Move: case ScriptOp::Up: {
            auto x = parseDouble(nextWord(rest));
            auto y = parseDouble(nextWord(rest));
            if (!x || !y) return std::string(scriptOpName(cmd.op)) + " needs X Y (numbers)";
            cmd.x = static_cast<float>(*x);
            cmd.y = static_cast<float>(*y);
            break;
        }
        case ScriptOp::Surface: {
            auto w = parseInteger(nextWord(rest));
            auto h = parseInteger(nextWord(rest));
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
            return {};
        case ScriptOp::Screenshot: case ScriptOp::Dump:
            cmd.text = std::string(nextWord(rest));
            if (cmd.text.empty()) return std::string(scriptOpName(cmd.op)) + " needs a FILE";
            break;
        case ScriptOp::Store: {
            auto type = storeTypeFromWord(nextWord(rest));
            if (!type) return "store needs TYPE bool, int, float or string";
            cmd.storeType = *type;
            cmd.key = std::string(nextWord(rest));
            cmd.value = std::string(trimLeft(rest));
            if (cmd.key.empty() || cmd.value.empty()) return "store needs TYPE KEY VALUE";
            if (!storeValueFits(cmd.storeType, cmd.value))
                return "store value '" + cmd.value + "' is not of its TYPE";
            return {};
        }
        case ScriptOp::Back: case ScriptOp::Pause: case ScriptOp::Resume:
        case ScriptOp::ShareDone:
            break;
    }
    if (!trimLeft(rest).empty())
        return std::string("unexpected text after ") + scriptOpName(cmd.op) + ": '" +
               std::string(trimLeft(rest)) + "'";
    return {};
}

// Empty reason: the line parsed (or was blank). `cmd.op` unset for blank lines.
std::string parseLine(std::string_view line, std::optional<ScriptCommand>& out, int number) {
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view rest = trimRight(line);
    if (trimLeft(rest).empty()) return {};

    std::string_view timeWord = nextWord(rest);
    auto time = parseDouble(timeWord);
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
    if (reason.empty()) out = std::move(cmd);
    return reason;
}

}  // namespace

const char* scriptOpName(ScriptOp op) {
    for (const auto& entry : kOpWords)
        if (entry.op == op) return entry.word;
    return "?";
}

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::optional<ScriptCommand> cmd;
        std::string reason = parseLine(line, cmd, number);
        if (!reason.empty()) {
            result.ok = false;
            result.errorLine = number;
            result.error = "line " + std::to_string(number) + ": " + reason;
            result.commands.clear();
            return result;
        }
        if (cmd) result.commands.push_back(std::move(*cmd));
    }
    return result;
}

ScriptParseResult loadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParseResult result;
        result.ok = false;
        result.error = "cannot read script '" + path + "'";
        return result;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parseScript(content.str());
}

}  // namespace pellowin::desktop
