#!/usr/bin/env python3
"""skeleton_fixtures.py — writes the large skeletons the skeleton limits are measured on.

Usage: skeleton_fixtures.py OUT_DIR

Everything is generated, so no artist's file is needed to repeat a measurement:
  star.json / spiral.json   a 100 x 100 mesh under a 512-point star mask / a concave
                            spiral mask of 512 points (bench_skeletonlimits, --png)
  plain.json                the same mesh without a mask (what the mask adds)
  bigmesh.json              one mesh of about 1,000,000 triangles (under the vertex bound)
  skins.json                100,000 skins of one attachment each (load time)
  slots.json                400 region slots on one page (skeletonview --png)
  missingend.json           a clipping attachment whose end slot does not exist
  fixture.atlas/.png        the small page all of them draw from
  pages41.atlas, big.png    one 4096 x 4096 page listed 41 times
  dirpage.atlas             a page whose picture name is a directory
"""
import json
import math
import os
import struct
import sys
import zlib


def png(width, height, rgba):
    """A PNG of one colour (rows compress to almost nothing)."""
    row = b"\0" + bytes(rgba) * width
    raw = zlib.compress(row * height, 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def region_lines(name, x, y, w, h):
    return f"{name}\n  rotate: false\n  xy: {x}, {y}\n  size: {w}, {h}\n  orig: {w}, {h}\n  offset: 0, 0\n  index: -1\n"


def grid_mesh(n, size):
    """An n x n vertex grid `size` units wide, centred on the origin."""
    uvs, vertices, triangles = [], [], []
    for j in range(n):
        for i in range(n):
            u, v = i / (n - 1), j / (n - 1)
            uvs += [round(u, 5), round(v, 5)]
            vertices += [round((u - 0.5) * size, 3), round((v - 0.5) * size, 3)]
    for j in range(n - 1):
        for i in range(n - 1):
            a = j * n + i
            triangles += [a, a + 1, a + n, a + 1, a + n + 1, a + n]
    return {"type": "mesh", "path": "tile", "uvs": uvs, "triangles": triangles, "vertices": vertices,
            "hull": 0, "width": size, "height": size}


def star(points, outer, inner):
    out = []
    for k in range(points):
        r = outer if k % 2 == 0 else inner
        a = 2 * math.pi * k / points
        out += [round(r * math.cos(a), 3), round(r * math.sin(a), 3)]
    return out


def spiral(points, turns, width):
    """A band winding `turns` times outwards: out along the outer edge, back along the inner."""
    half = points // 2
    outer, inner = [], []
    for k in range(half):
        t = k / (half - 1)
        a = 2 * math.pi * turns * t
        r = 10 + 40 * turns * t
        outer += [(r + width) * math.cos(a), (r + width) * math.sin(a)]
        inner += [r * math.cos(a), r * math.sin(a)]
    back = []
    for k in range(half - 1, -1, -1):
        back += inner[2 * k:2 * k + 2]
    return [round(v, 3) for v in outer + back]


def clipped(mask):
    """The mesh (turning with its mask) under `mask`, or alone for an empty mask."""
    slots = [{"name": "mesh", "bone": "root", "attachment": "mesh"}]
    attachments = {"mesh": {"mesh": grid_mesh(100, 400)}}
    if mask:
        slots.insert(0, {"name": "mask", "bone": "root", "attachment": "mask"})
        attachments["mask"] = {"mask": {"type": "clipping", "end": "mesh", "vertexCount": len(mask) // 2,
                                        "vertices": mask}}
    return {
        "skeleton": {"spine": "3.8.99"},
        "bones": [{"name": "root"}],
        "slots": slots,
        "skins": [{"name": "default", "attachments": attachments}],
        "animations": {"idle": {"bones": {"root": {"rotate": [{}, {"time": 1, "angle": 90}, {"time": 2}]}}}},
    }


def write(out, name, data):
    with open(os.path.join(out, name), "w") as f:
        if isinstance(data, (bytes, bytearray)):
            f.close()
            with open(os.path.join(out, name), "wb") as b:
                b.write(data)
        elif isinstance(data, str):
            f.write(data)
        else:
            json.dump(data, f, separators=(",", ":"))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write(out, "fixture.png", png(64, 64, (200, 120, 40, 255)))
    write(out, "fixture.atlas", "\nfixture.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
          + region_lines("tile", 0, 0, 32, 32))
    write(out, "star.json", clipped(star(512, 220, 120)))
    write(out, "spiral.json", clipped(spiral(512, 4, 24)))
    write(out, "plain.json", clipped([]))

    big = grid_mesh(709, 2000)   # 502,681 vertices, 1,002,528 triangles
    write(out, "bigmesh.json", {"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
                                "slots": [{"name": "mesh", "bone": "root", "attachment": "mesh"}],
                                "skins": [{"name": "default", "attachments": {"mesh": {"mesh": big}}}]})

    skins = [{"name": "default", "attachments": {"s": {"tile": {"width": 10, "height": 10}}}}]
    skins += [{"name": f"skin{k}", "attachments": {"s": {"tile": {"width": 10 + k % 7, "height": 10}}}}
              for k in range(1, 100000)]
    write(out, "skins.json", {"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
                              "slots": [{"name": "s", "bone": "root", "attachment": "tile"}], "skins": skins})

    slots, attachments = [], {}
    for k in range(400):
        slots.append({"name": f"s{k}", "bone": "root", "attachment": "tile"})
        attachments[f"s{k}"] = {"tile": {"x": (k % 20) * 12, "y": (k // 20) * 12, "rotation": k * 9,
                                         "width": 16, "height": 16}}
    write(out, "slots.json", {"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}], "slots": slots,
                              "skins": [{"name": "default", "attachments": attachments}]})

    write(out, "missingend.json", {
        "skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
        "slots": [{"name": "mask", "bone": "root", "attachment": "mask"},
                  {"name": "body", "bone": "root", "attachment": "tile"}],
        "skins": [{"name": "default", "attachments": {
            "mask": {"mask": {"type": "clipping", "end": "nowhere", "vertexCount": 3,
                              "vertices": [0, 0, 10, 0, 0, 10]}},
            "body": {"tile": {"width": 20, "height": 20}}}}]})

    write(out, "big.png", png(4096, 4096, (90, 160, 220, 255)))
    pages = ""
    for k in range(41):
        pages += "\nbig.png\nsize: 4096,4096\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        pages += region_lines("tile" if k == 0 else f"tile{k}", (k % 8) * 64, (k // 8) * 64, 32, 32)
    write(out, "pages41.atlas", pages)
    os.makedirs(os.path.join(out, "adir.png"), exist_ok=True)
    write(out, "dirpage.atlas", "\nadir.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
          + region_lines("tile", 0, 0, 32, 32))


if __name__ == "__main__":
    main()
