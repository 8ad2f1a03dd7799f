#!/usr/bin/env python3
"""Checks the dynamic symbol table of libpellowin.so.

It must define JNI_OnLoad and, under their JNI names, the natives that the Java kit
and the host's classes declare, and nothing else. A native declared in Java whose
JNI name appears in no C++ source of the tree is reported but not counted: it is
bound elsewhere or not built yet.

Usage: check_exports.py --nm NM --library LIB --source SOURCE_DIR
"""
import argparse
import glob
import os
import re
import subprocess
import sys

# The Java classes whose natives libpellowin implements.
NATIVE_CLASSES = [
    "java/src/com/lumora/engine/EngineRenderer.java",
    "java/src/com/lumora/engine/EngineSettings.java",
    "java/src/com/lumora/pellowin/PellowinBridge.java",
    "java/host/src/com/lumora/pellowin/PellowinDiagnostics.java",
]
NATIVE = re.compile(r"\bnative\s+[\w\[\]]+\s+(\w+)\s*\(")
PACKAGE = re.compile(r"^\s*package\s+([\w.]+)\s*;", re.M)


def jni_name(package, cls, method):
    # Our names have no underscores to escape but PellowinBridge's own (none) —
    # any underscore would need "_1" in a JNI name.
    def escape(part):
        return part.replace("_", "_1")
    return "Java_" + "_".join(escape(p) for p in package.split(".")) + "_" + escape(cls) + "_" + escape(method)


def declared_natives(source):
    names = set()
    for rel in NATIVE_CLASSES:
        text = open(os.path.join(source, rel), encoding="utf-8").read()
        package = PACKAGE.search(text).group(1)
        cls = os.path.splitext(os.path.basename(rel))[0]
        for method in NATIVE.findall(text):
            names.add(jni_name(package, cls, method))
    return names


def defined_in_tree(source, names):
    found = set()
    sources = [p for pattern in ("engine/**/*.cpp", "host/**/*.cpp")
               for p in glob.glob(os.path.join(source, pattern), recursive=True)]
    for path in sources:
        text = open(path, encoding="utf-8", errors="replace").read()
        found.update(n for n in names if n in text)
    return found


def exported(nm, library):
    out = subprocess.run([nm, "-D", "--defined-only", library], check=True,
                         capture_output=True, text=True).stdout
    return {line.split()[-1] for line in out.splitlines() if line.strip()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()

    declared = declared_natives(args.source)
    implemented = defined_in_tree(args.source, declared)
    symbols = exported(args.nm, args.library)
    failures = []
    stray = sorted(symbols - declared - {"JNI_OnLoad"})
    if stray:
        shown = ", ".join(stray[:10]) + (" ..." if len(stray) > 10 else "")
        failures.append(f"{len(stray)} symbols exported besides JNI_OnLoad and the natives: {shown}")
    if "JNI_OnLoad" not in symbols:
        failures.append("JNI_OnLoad is not exported")
    missing = sorted((implemented - symbols))
    if missing:
        failures.append("natives implemented but not exported: " + ", ".join(missing))
    if len(implemented) < 30:
        failures.append(f"only {len(implemented)} of the declared natives found in the sources")
    for name in sorted(declared - implemented):
        print(f"note: {name} is declared in Java but implemented by no C++ source here")
    print(f"exports: {len(symbols)} symbols, {len(symbols & declared)} natives")
    passed = 4 - len(failures)
    print(f"exports: {passed} passed, {len(failures)} failed")
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
