// Script.h — the headless runner's script language: timed input and probes.
//
// One command per line: `TIME COMMAND ARGS…`, TIME in seconds from launch (a
// non-negative decimal), `#` starts a comment, blank lines are ignored.
//
//   tap X Y          touch id 0 down now, up one frame later (surface pixels,
//   down X Y         origin top-left)
//   move X Y
//   up X Y
//   back             the back key
//   pause | resume   the application goes to the background / comes back
//   surface W H      the drawing surface is re-created at W x H pixels
//   scale TEXT       the host's view-scale callback with TEXT (rest of the line)
//   share-done       the host's share callback
//   store TYPE KEY VALUE   the host writes the shared store; TYPE is bool, int,
//                          float or string (VALUE: rest of the line)
//   screenshot FILE  save the current frame as PNG
//   dump FILE        write the running scene's node tree as JSON
//
// Parsing is all-or-nothing: the first malformed line yields its number and the
// reason, and no command at all, so a broken script never half-runs. Commands keep
// their file order; the player fires each in the first frame whose engine time
// reaches its TIME.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellowin::desktop {

enum class ScriptOp {
    Tap, Down, Move, Up, Back, Pause, Resume, Surface, Scale, ShareDone, Store,
    Screenshot, Dump,
};

// The script word of an operation ("share-done" for ShareDone).
const char* scriptOpName(ScriptOp op);

enum class StoreType { Bool, Int, Float, String };

struct ScriptCommand {
    double time = 0;          // seconds from launch
    ScriptOp op = ScriptOp::Back;
    int line = 0;             // 1-based line in the script
    float x = 0, y = 0;       // tap/down/move/up: surface pixels
    int width = 0, height = 0;  // surface
    std::string text;         // scale: the text; screenshot/dump: the file
    StoreType storeType = StoreType::String;
    std::string key;          // store
    std::string value;        // store: as written
};

struct ScriptParseResult {
    bool ok = true;
    int errorLine = 0;        // 1-based; 0 when ok or the file could not be read
    std::string error;        // "line N: reason", ready to print
    std::vector<ScriptCommand> commands;
};

ScriptParseResult parseScript(std::string_view text);
// Reads and parses a script file; an unreadable file or a directory is an error at
// line 0.
ScriptParseResult loadScript(const std::string& path);
// The language for `pellowin --help-script`, with the trace and the environment.
const char* scriptHelpText();

}  // namespace pellowin::desktop
