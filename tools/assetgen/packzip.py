#!/usr/bin/env python3
"""Puts the asset pack into one zip archive, ready to go into an app's package.

    packzip.py --pack DIR --out FILE.zip [--prefix assets/]

Every file of DIR becomes the entry PREFIX + its path in DIR (hidden files, such as
the generator's manifest, stay out). The archive is the same bytes for the same
pack: entries sorted, one fixed date, fixed permissions; pictures and sounds are
stored (they are compressed already, and an app's packager keeps them stored too),
text is deflated. An archive that would not change is not rewritten, so the build
does nothing when the pack did not change.
"""
import argparse
import io
import os
import sys
import zipfile

STORED_ENDINGS = (".png", ".jpg", ".jpeg", ".gif", ".mp3", ".ogg", ".wav")
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def pack_files(pack):
    """Paths of the pack's files relative to it, '/'-separated and sorted."""
    found = []
    for root, dirs, files in os.walk(pack):
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        for name in files:
            if name.startswith("."):
                continue
            full = os.path.join(root, name)
            found.append(os.path.relpath(full, pack).replace(os.sep, "/"))
    return sorted(found)


def archive_bytes(pack, prefix):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name in pack_files(pack):
            info = zipfile.ZipInfo(prefix + name, date_time=FIXED_DATE)
            info.external_attr = 0o100644 << 16
            stored = name.lower().endswith(STORED_ENDINGS)
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            with open(os.path.join(pack, name), "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pack", required=True, help="the asset pack folder")
    parser.add_argument("--out", required=True, help="the zip archive to write")
    parser.add_argument("--prefix", default="assets/", help="folder of the entries in the archive")
    args = parser.parse_args()
    prefix = args.prefix.strip("/")
    prefix = prefix + "/" if prefix else ""
    if not os.path.isdir(args.pack):
        print(f"packzip: no asset pack at {args.pack}", file=sys.stderr)
        return 1
    data = archive_bytes(args.pack, prefix)
    try:
        with open(args.out, "rb") as f:
            if f.read() == data:
                return 0
    except OSError:
        pass
    temporary = args.out + ".partial"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, args.out)
    print(f"packzip: wrote {args.out} ({len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
