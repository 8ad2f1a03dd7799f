#!/usr/bin/env python3
"""Prints a deb-src list made from the machine's Debian archive entries.

Reads /etc/apt/sources.list and /etc/apt/sources.list.d/ (both the one-line and the
deb822 forms) and keeps the entries signed by Debian's archive key, or, for one-line
entries without a key, those whose suite is a Debian release. Other repositories the
machine may list (a vendor's, a disabled one) are left out. Only reads.
"""
import glob
import os
import sys

KEYRING = "debian-archive-keyring"
APT = "/etc/apt"


def deb822_stanzas(text):
    stanza = {}
    for line in text.splitlines() + [""]:
        if not line.strip():
            if stanza:
                yield stanza
            stanza = {}
            continue
        if line.startswith("#") or ":" not in line or line[0].isspace():
            continue
        key, value = line.split(":", 1)
        stanza[key.strip().lower()] = value.strip()


def from_deb822(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for s in deb822_stanzas(f.read()):
            if "deb" not in s.get("types", "").split() or s.get("enabled", "yes") == "no":
                continue
            if KEYRING not in s.get("signed-by", ""):
                continue
            out.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: %s\n"
                       % (s["uris"], s["suites"], s.get("components", "main"), s["signed-by"]))
    return out


def from_one_line(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if not words or words[0] != "deb":
                continue
            options = " ".join(w for w in words[1:] if w.startswith("[") or w.endswith("]"))
            rest = [w for w in words[1:] if not (w.startswith("[") or w.endswith("]") or "=" in w)]
            if len(rest) < 3:
                continue
            uri, suite, components = rest[0], rest[1], rest[2:]
            keyed = KEYRING in options
            if not keyed and ("signed-by" in options or not suite.split("-")[0] in
                              ("bookworm", "trixie", "bullseye", "stable", "oldstable")):
                continue
            entry = "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n" % (
                uri, suite, " ".join(components))
            entry += "Signed-By: /usr/share/keyrings/%s.gpg\n" % KEYRING
            out.append(entry)
    return out


def main():
    entries = []
    if os.path.exists(os.path.join(APT, "sources.list")):
        entries += from_one_line(os.path.join(APT, "sources.list"))
    for path in sorted(glob.glob(os.path.join(APT, "sources.list.d", "*.list"))):
        entries += from_one_line(path)
    for path in sorted(glob.glob(os.path.join(APT, "sources.list.d", "*.sources"))):
        entries += from_deb822(path)
    sys.stdout.write("\n".join(entries))


if __name__ == "__main__":
    main()
