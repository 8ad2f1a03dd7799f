#!/usr/bin/env python3
"""Fails when a file reaches a folder or a library its layer may not use.

    scripts/check-layers.py [--against BUILD/layering/modules.tsv] [ROOT]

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
    # The page plays scripts with the desktop runner's script player and sink.
    "web": ["desktop", "host"] + ENGINE,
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
BACKEND_USERS = ["desktop", "web", "host/jni", "engine/bindings", "engine/render_gles",
                 "tools/skeletonview"]
BACKENDS = {
    "engine/render/SdlRenderer.h": ["engine/render/SdlRenderer.cpp",
                                    "engine/render/RenderTexture.cpp"],  # targets draw in software
    "engine/audio/SdlAudio.h": ["engine/audio/SdlAudio.cpp"],
    "engine/net/CurlHttp.h": ["engine/net/CurlHttp.cpp"],
    "engine/net/FetchHttp.h": ["engine/net/FetchHttp.cpp"],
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
    (r"zip\.h$", "libzip"),
    (r"libdeflate\.h", "libdeflate"),
    (r"jni\.h", "jni"),
    (r"nlohmann/", "json"),
    (r"gtest/|gmock/", "gtest"),
    (r"benchmark/", "benchmark"),
    (r"EGL/|GLES\d?/", "gles"),
    (r"emscripten[/.]", "emscripten"),
]

LIBRARIES = {
    "engine/platform": ["jni", "json", "libzip"],
    "engine/core": ["json"],
    "engine/input": ["json"],
    "engine/actions": ["json"],
    "engine/render": ["json", "SDL", "zlib", "libdeflate"],
    "engine/render_gles": ["json", "gles", "emscripten"],   # WebGlContext: the page's canvas
    "engine/particles": ["json", "pugixml", "zlib", "libdeflate"],
    "engine/skeleton": ["json"],
    "engine/audio": ["json", "SDL"],
    "engine/net": ["json", "curl", "emscripten"],   # FetchHttp: the browser's fetch
    "engine/store": ["json", "sqlite"],
    "engine/services": ["json"],
    "engine/bindings": ["json", "jni"],
    "game": ["json"],
    "host": ["json"],
    "host/jni": ["json", "jni"],
    "desktop": ["json", "SDL"],
    "web": ["json", "emscripten"],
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
                if target is None and "/" in header and header.split("/")[0] in ("engine", "game", "host", "desktop", "web", "java", "tools"):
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


# ---- the table against its three other statements ----------------------------------
# The table above is the one statement of the layers. The CMake links (written by the
# configure step to <build>/layering/modules.tsv), the README's module table and each
# module's main-header "May use" line state it again; `--against MODULES_TSV` checks
# all three.

# CMake's names of the third-party libraries -> the table's.
LINKED_LIBRARIES = {
    "PkgConfig::SDL2": "SDL", "PkgConfig::SDL2_IMAGE": "SDL", "PkgConfig::SDL2_MIXER": "SDL",
    "PkgConfig::PUGIXML": "pugixml", "ZLIB::ZLIB": "zlib", "PkgConfig::LIBDEFLATE": "libdeflate",
    "CURL::libcurl": "curl", "SQLite::SQLite3": "sqlite", "PkgConfig::GLESV2": "gles",
    "PkgConfig::EGL": "gles", "nlohmann_json::nlohmann_json": "json",
    "PkgConfig::LIBZIP": "libzip",
}
NOT_LIBRARIES = {"Threads::Threads", "dl"}   # system pieces the table does not list
MODULE_WORDS = re.compile(r"\b(base|core|input|actions|render_gles|render|particles|skeleton|"
                          r"audio|net|store|services|bindings|game|host)\b")


def short_name(target):
    return target[len("engine_"):] if target.startswith("engine_") else target


def read_modules(path):
    """target -> (folders, module links, library links) from the configure step's file."""
    modules = {}
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    names = {row[0] for row in rows}
    for target, folders, links in rows:
        links = [l for l in links.split(";") if l]
        modules[target] = (folders.split(";"), [l for l in links if l in names],
                           [l for l in links if l not in names])
    return modules


def reachable(modules, target):
    seen, todo = set(), list(modules[target][1])
    while todo:
        t = todo.pop()
        if t not in seen:
            seen.add(t)
            todo.extend(modules[t][1])
    return seen


def check_cmake(modules):
    problems = []
    for target, (folders, _, libraries) in sorted(modules.items()):
        below = {f for t in reachable(modules, target) for f in modules[t][0]}
        for folder in folders:
            if folder not in ALLOWED:
                problems.append(f"CMake: {target} builds {folder}/, which has no row in the table")
                continue
            table = set(ALLOWED[folder]) - set(folders)
            for extra in sorted(below - table):
                problems.append(f"CMake: {target} links {extra}/ but the table does not let "
                                f"{folder}/ use it")
            for missing in sorted(f for f in table - below if f.startswith("engine/")):
                problems.append(f"CMake: the table lets {folder}/ use {missing}/ but {target} "
                                "does not link it")
            for library in libraries:
                if library in NOT_LIBRARIES:
                    continue
                name = LINKED_LIBRARIES.get(library)
                if name is None:
                    problems.append(f"CMake: {target} links {library}, a library the check "
                                    "does not know (add it to LINKED_LIBRARIES and LIBRARIES)")
                elif name not in LIBRARIES.get(folder, []):
                    problems.append(f"CMake: {target} links {library} but the table does not "
                                    f"let {folder}/ use {name}")
    return problems


def modules_named(text):
    """The module names a "May use" text or a README cell gives, asides in brackets left out."""
    text = re.sub(r"\([^)]*\)", "", text).split(";")[0]
    return set(MODULE_WORDS.findall(text))


def check_readme(root, modules):
    problems = []
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        rows = [line for line in f if line.startswith("| `")]
    described = set()
    for row in rows:
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        if len(cells) != 5:
            continue
        targets = [t for t in re.findall(r"`([\w]+)`", cells[0]) if t in modules]
        for target in targets:
            described.add(target)
            direct = {short_name(t) for t in modules[target][1]}
            named = modules_named(cells[3])
            if named != direct:
                problems.append(f"README: the row of {target} says it links "
                                f"{', '.join(sorted(named)) or 'nothing'}; CMake links "
                                f"{', '.join(sorted(direct)) or 'nothing'}")
    for target in sorted(t for t in modules if t.startswith("engine_") or t in ("game", "host")):
        if target not in described:
            problems.append(f"README: the module table has no row for {target}")
    return problems


def check_banners(root, modules):
    problems = []
    for target, (folders, links, _) in sorted(modules.items()):
        if not (target.startswith("engine_") or target in ("game", "host")):
            continue
        banner = None
        for folder in folders:
            for directory, _, files in os.walk(os.path.join(root, folder)):
                for name in sorted(files):
                    if not name.endswith(".h"):
                        continue
                    with open(os.path.join(directory, name), encoding="utf-8") as f:
                        head = f.read(1500)
                    m = re.search(r"^// May use: (.*(?:\n// (?!\n).*)*)", head, re.M)
                    if m and head.startswith("// Module "):
                        banner = (os.path.relpath(os.path.join(directory, name), root),
                                  " ".join(l.lstrip("/ ") for l in m.group(1).split("\n")))
        if banner is None:
            problems.append(f"banner: no main header of {target} opens with "
                            "'// Module …' and a '// May use:' line")
            continue
        where, text = banner
        named = modules_named(text)
        direct = {short_name(t) for t in links}
        below = {short_name(t) for t in reachable(modules, target)}
        if "core" in below:
            below.add("input")
        for missing in sorted(direct - named):
            problems.append(f"banner: {where} does not name {missing}, which {target} links")
        for extra in sorted(named - below):
            problems.append(f"banner: {where} names {extra}, which {target} may not use")
    return problems


def main():
    args = sys.argv[1:]
    against = None
    if "--against" in args:
        at = args.index("--against")
        against = args[at + 1]
        del args[at:at + 2]
    root = args[0] if args else "."
    problems = check(root)
    if against:
        modules = read_modules(against)
        problems += check_cmake(modules) + check_readme(root, modules) + check_banners(root, modules)
    for p in problems:
        print("layering: " + p)
    if problems:
        print(f"layering: {len(problems)} edge(s) against the table in scripts/check-layers.py")
        return 1
    print("layering: every edge is in the table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
