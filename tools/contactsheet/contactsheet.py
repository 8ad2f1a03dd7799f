#!/usr/bin/env python3
"""contactsheet.py — one picture of all 104 word cards, cut from a built asset pack.

Usage: contactsheet.py --pack DIR --out FILE.png [--list tools/assetlist.json]
                       [--columns 8] [--scale 0.5]

Each card is the "card" region of the word's skeleton page, as its atlas names it,
so the sheet shows exactly what the pack ships (an artist's replacement included).
The cards the game mirrors are stored mirrored and are flipped back here, so every
card reads as it does on screen. Cards are laid out in word order, a letter's four
words side by side. Exit status 1 when a card cannot be read (named on stderr).
"""
import argparse
import base64
import json
import os
import subprocess
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)
CARD_W, CARD_H = 240, 300
GAP = 12


def card_region(atlas_path):
    """(page file, page w, page h, x, y, w, h) of the atlas region named "card"."""
    page, page_size, region, fields = None, None, None, {}
    with open(atlas_path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip():
                continue
            if ":" not in line:
                name = line.strip()
                if page is None:
                    page = name
                region = name
                continue
            if region == page and line.startswith("size:"):
                page_size = [int(v) for v in line.split(":", 1)[1].split(",")]
            key, value = (part.strip() for part in line.split(":", 1))
            if region == "card" and key in ("xy", "size"):
                fields[key] = [int(v) for v in value.split(",")]
    if page_size is None or "xy" not in fields or "size" not in fields:
        raise ValueError("no card region")
    return (page, *page_size, *fields["xy"], *fields["size"])


def card_svg(pack, word, x, y, mirrored):
    page, pw, ph, rx, ry, rw, rh = card_region(os.path.join(pack, word + ".atlas"))
    with open(os.path.join(pack, page), "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    flip = f' transform="translate({2 * x + CARD_W} 0) scale(-1 1)"' if mirrored else ""
    return (f'<g{flip}><svg x="{x}" y="{y}" width="{CARD_W}" height="{CARD_H}" viewBox="{rx} {ry} {rw} {rh}">'
            f'<image width="{pw}" height="{ph}" '
            f'href={quoteattr("data:image/png;base64," + data)}/></svg></g>')


def sheet(pack, words, mirrored, columns, scale):
    flat = [w for row in words for w in row]
    rows = (len(flat) + columns - 1) // columns
    width = columns * (CARD_W + GAP) + GAP
    height = rows * (CARD_H + GAP) + GAP
    body, missing = "", []
    for i, word in enumerate(flat):
        x = GAP + (i % columns) * (CARD_W + GAP)
        y = GAP + (i // columns) * (CARD_H + GAP)
        try:
            body += card_svg(pack, word, x, y, word in mirrored)
        except (OSError, ValueError) as e:
            missing.append(f"{word}: {e}")
            body += (f'<rect x="{x}" y="{y}" width="{CARD_W}" height="{CARD_H}" fill="#ff5a5f"/>'
                     f'<text x="{x + CARD_W / 2}" y="{y + CARD_H / 2}" font-size="28" text-anchor="middle">missing</text>')
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * scale:.0f}" height="{height * scale:.0f}" '
           f'viewBox="0 0 {width} {height}"><rect width="{width}" height="{height}" fill="#e9e4f5"/>{body}</svg>')
    return doc, missing


def main(argv=None):
    ap = argparse.ArgumentParser(description="Contact sheet of the word cards of an asset pack.")
    ap.add_argument("--pack", required=True, help="asset pack directory")
    ap.add_argument("--out", required=True, help="PNG to write")
    ap.add_argument("--list", default=os.path.join(TOOLS, "assetlist.json"), help="asset list (the words)")
    ap.add_argument("--content", default=os.path.join(TOOLS, "assetgen", "content.json"),
                    help="play facts (which cards are mirrored)")
    ap.add_argument("--columns", type=int, default=8)
    ap.add_argument("--scale", type=float, default=0.5)
    args = ap.parse_args(argv)
    with open(args.list, encoding="utf-8") as f:
        words = json.load(f)["words"]
    with open(args.content, encoding="utf-8") as f:
        mirrored = set(json.load(f).get("mirrored", []))
    doc, missing = sheet(args.pack, words, mirrored, max(1, args.columns), args.scale)
    result = subprocess.run(["rsvg-convert", "--format=png", "-o", args.out], input=doc.encode("utf-8"),
                            capture_output=True)
    if result.returncode != 0:
        print("contactsheet: rsvg-convert failed: " + result.stderr.decode(errors="replace")[:200], file=sys.stderr)
        return 1
    for m in missing:
        print("contactsheet: unreadable card " + m, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
