#!/usr/bin/env python3
"""The layering check must fail on every back-edge planted in a copy of the tree.

    plant_back_edges.py SOURCE_ROOT

Copies the checked folders into a temporary directory, checks that the clean copy
passes, then plants one edge at a time (a line appended to one file), runs the check
and expects it to fail naming that file, and takes the line out again.
"""
import os
import shutil
import subprocess
import sys
import tempfile

FOLDERS = ["engine", "game", "host", "desktop", "java", "tools"]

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
    ("tools/monkey/HotSpots.cpp", '#include "game/PlayAreaContent.h"'),
    ("tools/tracecheck/TraceCheck.cpp", '#include "engine/platform/Trace.h"'),
    ("tools/assetcheck/main.cpp", '#include "host/HostEntry.h"'),
    ("java/src/com/lumora/engine/EngineSettings.java", "import com.lumora.pellowin.PellowinBridge;"),
    ("java/test/com/lumora/enginetest/EngineJniTest.java", "import com.lumora.pellowintest.PellowinBridgeTest;"),
]


# New folders with sources must get a row before anything in them is allowed.
NEW_FOLDERS = ["engine/gles/GlesRenderer.cpp", "tools/newtool/main.cpp"]


def run_check(root, copy):
    return subprocess.run([sys.executable, os.path.join(root, "scripts", "check-layers.py"), copy],
                          capture_output=True, text=True)


def main():
    root = os.path.abspath(sys.argv[1])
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
    total = len(PLANTED) + len(NEW_FOLDERS)
    print(f"planted {total} back-edges and rowless folders, {total - failures} caught")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
