#!/usr/bin/env python3
"""The layering check must fail on every back-edge planted in a copy of the tree.

    plant_back_edges.py SOURCE_ROOT [BUILD/layering/modules.tsv]

Copies the checked folders into a temporary directory, checks that the clean copy
passes, then plants one edge at a time (a line appended to one file), runs the check
and expects it to fail naming that file, and takes the line out again.
"""
import os
import shutil
import subprocess
import sys
import tempfile

FOLDERS = ["engine", "game", "host", "desktop", "web", "java", "tools"]

# (file, planted line): the loops the module stack broke, and a few of each kind.
PLANTED = [
    ("engine/platform/Log.cpp", '#include "engine/core/Director.h"'),
    ("engine/platform/AppHooks.cpp", '#include "engine/input/InputDispatcher.h"'),
    ("engine/core/Node.cpp", '#include "engine/actions/Actions.h"'),
    ("engine/core/Node.cpp", '#include "engine/actions/ActionManager.h"'),
    ("engine/core/Director.cpp", '#include "engine/render/Renderer.h"'),
    ("engine/core/Layer.h", '#include "engine/render/ColorLayer.h"'),
    ("engine/core/Director.cpp", '#include "engine/services/Services.h"'),
    ("engine/core/Scene.cpp", '#include "engine/audio/Audio.h"'),
    ("engine/core/Scene.cpp", '#include "engine/net/Http.h"'),
    ("engine/core/Scene.cpp", '#include "engine/store/Settings.h"'),
    ("engine/input/InputDispatcher.cpp", '#include "engine/render/Menu.h"'),
    ("engine/actions/Action.cpp", '#include "engine/render/Sprite.h"'),
    ("engine/render/Sprite.cpp", '#include "engine/skeleton/SkeletonNode.h"'),
    ("engine/render/Sprite.cpp", '#include "engine/services/Services.h"'),
    ("engine/store/StoredValue.cpp", '#include "engine/core/Node.h"'),
    ("engine/services/Services.cpp", '#include "engine/bindings/JniEngineNatives.h"'),
    ("engine/core/Director.cpp", "#include <SDL.h>"),
    # Spelt from the including file's folder, the compiler finds it beside the file.
    ("engine/core/Node.cpp", '#include "../render/Renderer.h"'),
    ("engine/skeleton/SkeletonNode.cpp", '#include "../skeleton/../platform/Log.h"'),
    ("game/MainScreen.cpp", '#include "../host/HostEntry.h"'),
    ("engine/render/DrawingState.cpp", '#include "engine/render/SdlRenderer.h"'),
    ("engine/render/Renderer.h", '#include "engine/render/SdlRenderer.h"'),
    ("engine/services/Services.cpp", '#include "engine/audio/SdlAudio.h"'),
    ("game/MainScreen.cpp", '#include "engine/store/SqliteSettings.h"'),
    ("host/LaunchSteps.cpp", '#include "engine/net/CurlHttp.h"'),
    ("engine/render/Label.cpp", '#include "game/common/Globals.h"'),
    ("game/MainScreen.cpp", '#include "host/HostEntry.h"'),
    ("game/MainScreen.cpp", '#include "engine/bindings/JniEngineNatives.h"'),
    ("game/MainScreen.cpp", "#include <curl/curl.h>"),
    ("game/MainScreen.cpp", '#include "engine/render_gles/GlesRenderer.h"'),
    ("engine/render/Renderer.h", '#include "engine/render_gles/GlesRenderer.h"'),
    ("engine/render/Sprite.cpp", "#include <GLES2/gl2.h>"),
    ("game/common/Globals.cpp", "#include <jni.h>"),
    ("host/AlphabetApp.cpp", '#include "desktop/Options.h"'),
    ("host/AlphabetApp.cpp", "#include <sqlite3.h>"),
    ("desktop/Options.cpp", '#include "game/MainScreen.h"'),
    ("desktop/Options.cpp", '#include "web/WebPage.h"'),
    ("game/MainScreen.cpp", '#include "web/WebSettings.h"'),
    ("game/MainScreen.cpp", '#include "engine/net/FetchHttp.h"'),
    ("engine/render/Sprite.cpp", "#include <emscripten.h>"),
    ("web/WebInput.cpp", "#include <curl/curl.h>"),
    ("tools/monkey/HotSpots.cpp", '#include "game/PlayAreaContent.h"'),
    ("tools/tracecheck/TraceCheck.cpp", '#include "engine/platform/Trace.h"'),
    ("tools/assetcheck/main.cpp", '#include "host/HostEntry.h"'),
    ("java/src/com/lumora/engine/EngineSettings.java", "import com.lumora.pellowin.PellowinBridge;"),
    ("java/test/com/lumora/enginetest/EngineJniTest.java", "import com.lumora.pellowintest.PellowinBridgeTest;"),
]


# Drift between the table and its other statements (with the build's module graph):
# (what is changed, how) -> a text the check's complaint must hold.
DRIFTS = [
    ("modules.tsv", ("engine_render\tengine/render\tengine_actions;",
                     "engine_render\tengine/render\tengine_actions;PkgConfig::PUGIXML;"),
     "engine_render links PkgConfig::PUGIXML"),
    ("modules.tsv", ("engine_core\tengine/core;engine/input\tengine_base",
                     "engine_core\tengine/core;engine/input\tengine_base;engine_render"),
     "engine_core links engine/render/"),
    ("README.md", ("| `engine_net` | `engine/net/` |", "| `engine_net` | `engine/net/` | x | base | x |\n| `x` |"),
     "the row of engine_net"),
    ("engine/actions/Actions.h", ("// May use: core and base.", "// May use: base."),
     "does not name core"),
]

# New folders with sources must get a row before anything in them is allowed.
NEW_FOLDERS = ["engine/gles/GlesRenderer.cpp", "tools/newtool/main.cpp"]


def run_check(root, copy, extra=()):
    return subprocess.run([sys.executable, os.path.join(root, "scripts", "check-layers.py"),
                           *extra, copy], capture_output=True, text=True)


def plant_drifts(root, copy, graph):
    failures = 0
    shutil.copy(os.path.join(root, "README.md"), os.path.join(copy, "README.md"))
    shutil.copy(graph, os.path.join(copy, "modules.tsv"))
    against = ["--against", os.path.join(copy, "modules.tsv")]
    clean = run_check(root, copy, against)
    if clean.returncode != 0:
        print("the clean copy fails the table check:\n" + clean.stdout)
        return 1
    for relpath, (old, new), complaint in DRIFTS:
        path = os.path.join(copy, relpath)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        if old not in original:
            print(f"cannot plant a drift in {relpath}: '{old}' is not there")
            failures += 1
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(original.replace(old, new, 1))
        result = run_check(root, copy, against)
        with open(path, "w", encoding="utf-8") as f:
            f.write(original)
        if result.returncode == 0 or complaint not in result.stdout:
            print(f"not caught: drift in {relpath} ({complaint})\n{result.stdout}")
            failures += 1
    return failures


def main():
    root = os.path.abspath(sys.argv[1])
    graph = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    failures = 0
    with tempfile.TemporaryDirectory(prefix="pellowin-layers-") as copy:
        for folder in FOLDERS:
            shutil.copytree(os.path.join(root, folder), os.path.join(copy, folder))
        clean = run_check(root, copy)
        if clean.returncode != 0:
            print("the clean copy fails the check:\n" + clean.stdout)
            return 1
        for relpath, line in PLANTED:
            path = os.path.join(copy, relpath)
            with open(path, encoding="utf-8") as f:
                original = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(original + ("" if original.endswith("\n") else "\n") + line + "\n")
            result = run_check(root, copy)
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
            if result.returncode == 0 or relpath not in result.stdout:
                print(f"not caught: {line} in {relpath}\n{result.stdout}")
                failures += 1
        for relpath in NEW_FOLDERS:
            path = os.path.join(copy, relpath)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write('#include "engine/platform/Log.h"\n')
            result = run_check(root, copy)
            shutil.rmtree(os.path.dirname(path))
            folder = os.path.dirname(relpath)
            if result.returncode == 0 or folder + "/ has sources but no row" not in result.stdout:
                print(f"not caught: a new folder {folder}/ without a row\n{result.stdout}")
                failures += 1
        if graph:
            failures += plant_drifts(root, copy, graph)
    total = len(PLANTED) + len(NEW_FOLDERS) + (len(DRIFTS) if graph else 0)
    print(f"planted {total} back-edges and rowless folders, {total - failures} caught")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
