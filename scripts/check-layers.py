#!/usr/bin/env python3
"""Fails when a file reaches a folder or a library its layer may not use.

    scripts/check-layers.py [ROOT]

Every C++ include of a project header ("engine/core/Node.h") and every Java import of
a project package (com.lumora.engine.X) is an edge from the file's folder to the
folder it names. An edge is allowed when the table below lists it; a folder may
always use itself. Includes of third-party libraries (<SDL.h>, <curl/curl.h> …) are
allowed only where LIBRARIES lists them; the standard library is free everywhere.

A backend's header (SdlRenderer.h, SdlAudio.h, CurlHttp.h, SqliteSettings.h) is
for the frontends that install it: the engine's interfaces and the game reach the
backend only through them.

The engine part of the table is the module stack (README, layout): the compiler
enforces the same edges (each module's include folder holds only the modules it
links); this check also covers what the compiler cannot see, such as a new module
whose CMake target links too much, and the folders that are no engine module.
"""
import os
import re
import sys

# folder -> the folders it may use (besides itself). Longest folder prefix wins.
BASE = ["engine/platform"]
CORE = BASE + ["engine/core", "engine/input"]
ACTIONS = CORE + ["engine/actions"]
RENDER = ACTIONS + ["engine/render"]
SERVICES = CORE + ["engine/audio", "engine/net", "engine/store", "engine/services"]
ENGINE_FOR_GAME = RENDER + ["engine/particles", "engine/skeleton"] + SERVICES
# The GLES backend stands beside the services: only the frontends that make or are
# handed a GL context use it.
ENGINE = ENGINE_FOR_GAME + ["engine/render_gles", "engine/bindings"]

ALLOWED = {
    "engine/platform": [],
    "engine/core": CORE,
    "engine/input": CORE,
    "engine/actions": ACTIONS,
    "engine/render": RENDER,
    "engine/render_gles": RENDER,
    "engine/particles": RENDER,
    "engine/skeleton": RENDER,
    "engine/audio": BASE,
    "engine/net": CORE,
    "engine/store": BASE,
    "engine/services": SERVICES,
    "engine/bindings": SERVICES,
    "game": ENGINE_FOR_GAME,
    "host": ["game"] + ENGINE_FOR_GAME,
    "host/jni": ["host", "game"] + ENGINE,
    "desktop": ["host"] + ENGINE,
    "java/src": [],
    "java/test": ["java/src"],
    "java/host": ["java/src"],
    "tools/assetcheck": ENGINE_FOR_GAME,
    "tools/skeletonview": ENGINE_FOR_GAME,
    "tools/monkey": [],
    "tools/tracecheck": [],
}

# The backends behind the engine's interfaces: only the frontends that install them
# (the program, the Java host, the engine's own Java natives, the skeleton viewer
# drawing pictures) and the files listed with each include their headers, so the
# interfaces and the game never reach a backend.
# The GLES module's headless surface falls back to the software renderer itself.
BACKEND_USERS = ["desktop", "host/jni", "engine/bindings", "engine/render_gles",
                 "tools/skeletonview"]
BACKENDS = {
    "engine/render/SdlRenderer.h": ["engine/render/SdlRenderer.cpp",
                                    "engine/render/RenderTexture.cpp"],  # targets draw in software
    "engine/audio/SdlAudio.h": ["engine/audio/SdlAudio.cpp"],
    "engine/net/CurlHttp.h": ["engine/net/CurlHttp.cpp"],
    "engine/store/SqliteSettings.h": ["engine/store/SqliteSettings.cpp"],
}

# The target of a quoted include that climbs out of its own folder ("../x/Y.h"): never
# allowed, whatever the folders; spell the include from the source root instead.
RELATIVE = "(a path relative to the including file)"

# Folders nothing above may include (tests, benchmarks and fuzz targets may use all).
UNCHECKED = ["tests", "bench", "fuzz"]

# Java packages and the folder each lives in.
PACKAGES = {
    "com.lumora.engine": "java/src",
    "com.lumora.enginetest": "java/test",
    "com.lumora.pellowin": "java/host",
    "com.lumora.pellowintest": "java/host",
}

# Third-party headers: a pattern on the include's name -> the library.
LIBRARY_HEADERS = [
    (r"SDL2?/|SDL[_.]", "SDL"),
    (r"curl/", "curl"),
    (r"sqlite3\.h", "sqlite"),
    (r"pugixml\.hpp", "pugixml"),
    (r"zlib\.h", "zlib"),
    (r"libdeflate\.h", "libdeflate"),
    (r"jni\.h", "jni"),
    (r"nlohmann/", "json"),
    (r"gtest/|gmock/", "gtest"),
    (r"benchmark/", "benchmark"),
    (r"EGL/|GLES\d?/", "gles"),
]

LIBRARIES = {
    "engine/platform": ["jni", "json"],
    "engine/core": ["json"],
    "engine/input": ["json"],
    "engine/actions": ["json"],
    "engine/render": ["json", "SDL", "zlib", "libdeflate"],
    "engine/render_gles": ["json", "gles"],
    "engine/particles": ["json", "pugixml", "zlib", "libdeflate"],
    "engine/skeleton": ["json"],
    "engine/audio": ["json", "SDL"],
    "engine/net": ["json", "curl"],
    "engine/store": ["json", "sqlite"],
    "engine/services": ["json"],
    "engine/bindings": ["json", "jni"],
    "game": ["json"],
    "host": ["json"],
    "host/jni": ["json", "jni"],
    "desktop": ["json", "SDL"],
    "java/src": [], "java/test": [], "java/host": [],
    "tools/assetcheck": ["json", "pugixml", "SDL"],
    "tools/skeletonview": ["json"],
    "tools/monkey": ["json"],
    "tools/tracecheck": ["json", "sqlite"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
IMPORT = re.compile(r"^\s*import\s+(?:static\s+)?([\w.]+)\s*;")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".java")


def folder_of(path, folders):
    """The longest folder in `folders` that `path` lies in, or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def library_of(header):
    for pattern, library in LIBRARY_HEADERS:
        if re.match(pattern, header):
            return library
    return None


def package_folder(name):
    best = None
    for package, folder in PACKAGES.items():
        if name == package or name.startswith(package + "."):
            if best is None or len(package) > len(best[0]):
                best = (package, folder)
    return best[1] if best else None


def relative_target(root, relpath, header, known):
    """The folder a quoted include reaches when it names a path from the including
    file's own folder ("../render/Renderer.h"), or None when it is spelt from the root.
    The compiler looks beside the including file first, so such an include would
    bypass the module include folders; it is an edge like any other, and one that
    leaves the file's folder is refused outright (RELATIVE)."""
    here = os.path.dirname(relpath)
    if not header.startswith(("./", "../")) and "/../" not in header:
        beside = os.path.normpath(os.path.join(here, header))
        if os.path.dirname(beside) != here or not os.path.isfile(os.path.join(root, beside)):
            return None
    beside = os.path.normpath(os.path.join(here, header))
    if beside.startswith(".."):
        return RELATIVE
    if os.path.dirname(beside) == here:
        return folder_of(here, known) or here
    return RELATIVE


def edges(root, relpath):
    """(line number, what the line names, target folder or None, library or None)."""
    known = list(ALLOWED) + UNCHECKED
    with open(os.path.join(root, relpath), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                header = m.group(2)
                if m.group(1) == '"':
                    beside = relative_target(root, relpath, header, known)
                    if beside is not None:
                        yield number, header, beside, None
                        continue
                target = folder_of(os.path.dirname(header) or header, known)
                if target is None and "/" in header and header.split("/")[0] in ("engine", "game", "host", "desktop", "java", "tools"):
                    target = header.split("/")[0]  # a folder the table does not know
                yield number, header, target, None if target else library_of(header)
                continue
            m = IMPORT.match(line)
            if m and relpath.endswith(".java"):
                target = package_folder(m.group(1))
                if target:
                    yield number, m.group(1), target, None


def unknown_folders(root):
    """Folders of engine/ and tools/ holding sources but no row of the table."""
    problems = []
    for top in ("engine", "tools"):
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for name in sorted(os.listdir(base)):
            folder = f"{top}/{name}"
            path = os.path.join(base, name)
            if not os.path.isdir(path) or folder in ALLOWED:
                continue
            for directory, _, files in os.walk(path):
                if any(f.endswith(SOURCE_SUFFIXES) for f in files):
                    problems.append(f"{folder}/ has sources but no row in the table: "
                                    "place it in the stack (ALLOWED, LIBRARIES)")
                    break
    return problems


def check(root):
    problems = unknown_folders(root)
    for folder in sorted(ALLOWED):
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for directory, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                relpath = os.path.relpath(os.path.join(directory, name), root)
                owner = folder_of(relpath, ALLOWED)
                if owner != folder:
                    continue  # a sub-folder with a row of its own
                for number, named, target, library in edges(root, relpath):
                    where = f"{relpath}:{number}"
                    if target == RELATIVE:
                        problems.append(f"{where} uses {named}: an include that leaves its folder "
                                        "must be spelt from the source root (engine/…), where the "
                                        "module include folders apply")
                    elif target and target != owner and target not in ALLOWED[owner]:
                        problems.append(f"{where} uses {named}: {owner}/ may not use {target}/")
                    elif named in BACKENDS and relpath not in BACKENDS[named] \
                            and folder_of(relpath, BACKEND_USERS) is None:
                        problems.append(f"{where} uses {named}: only a frontend installs a backend")
                    elif library and library not in LIBRARIES.get(owner, []):
                        problems.append(f"{where} includes <{named}>: {owner}/ may not use {library}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    problems = check(root)
    for p in problems:
        print("layering: " + p)
    if problems:
        print(f"layering: {len(problems)} edge(s) against the table in scripts/check-layers.py")
        return 1
    print("layering: every edge is in the table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
