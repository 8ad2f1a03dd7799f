"""spine.py — writes a skeleton as Spine 3.8 JSON, its 3.x atlas and its page SVG.

A skeleton is bones, slots (draw order) and region attachments. Every region is
drawn as its own SVG group and packed onto one page in shelves; the atlas then names
each region's rectangle. Region pixel sizes are independent of the attachment's size
in skeleton units, so every page can be rendered at a crisp, fixed resolution. The
setup-pose box a skeleton records is worked out from what it writes, with the
runtime's geometry, so it is the box the game and `skeletonview --bounds` compute.
"""
import json
import math

from svg import doc


class Region:
    def __init__(self, name, w, h, body):
        self.name, self.w, self.h, self.body = name, w, h, body
        self.x = self.y = 0


class Skeleton:
    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self.slots = []
        self.attachments = {}       # slot -> {placeholder: attachment}
        self.regions = {}
        self.animations = {}

    def bone(self, name, parent="root", **setup):
        self.bones.append({"name": name, "parent": parent, **{k: round(v, 2) for k, v in setup.items()}})

    def region(self, name, w, h, body):
        self.regions[name] = Region(name, w, h, body)

    def slot(self, name, bone, attachments, setup=None):
        """`attachments`: {placeholder: (region, x, y, width, height)} in bone units."""
        first = setup or next(iter(attachments))
        self.slots.append({"name": name, "bone": bone, "attachment": first})
        self.attachments[name] = {
            key: {"x": round(x, 2), "y": round(y, 2), "width": round(w, 2), "height": round(h, 2),
                  **({"path": region} if region != key else {})}
            for key, (region, x, y, w, h) in attachments.items()}

    def animation(self, name, bones=None, slots=None):
        self.animations[name] = {k: v for k, v in (("bones", bones), ("slots", slots)) if v}

    # --- output ---------------------------------------------------------------------
    def _pack(self):
        regions = sorted(self.regions.values(), key=lambda r: (-r.h, r.name))
        area = sum((r.w + 2) * (r.h + 2) for r in regions)
        width = max(256, 1 << math.ceil(math.log2(max(max(r.w for r in regions) + 4, math.sqrt(area * 1.3)))))
        x = y = 2
        shelf = 0
        for r in regions:
            if x + r.w + 2 > width:
                x, y, shelf = 2, y + shelf + 2, 0
            r.x, r.y = x, y
            x += r.w + 2
            shelf = max(shelf, r.h)
        height = 1 << math.ceil(math.log2(y + shelf + 2))
        return width, height

    def page_svg_and_atlas(self):
        width, height = self._pack()
        page = self.name + ".png"
        body = "".join(f'<g transform="translate({r.x} {r.y})">{r.body}</g>' for r in self.regions.values())
        atlas = f"\n{page}\nsize: {width},{height}\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        for r in sorted(self.regions.values(), key=lambda r: r.name):
            atlas += (f"{r.name}\n  rotate: false\n  xy: {r.x}, {r.y}\n  size: {r.w}, {r.h}\n"
                      f"  orig: {r.w}, {r.h}\n  offset: 0, 0\n  index: -1\n")
        return doc(width, height, body), atlas

    def setup_box(self):
        """The box of what the setup pose draws, (x, y, width, height), worked out
        with the runtime's geometry from the values as written: each bone's world
        transform (translation, rotation, scale and shear, parents first), and each
        slot's setup region as a width x height rectangle centred on its x, y,
        turned by its rotation and scaled, in its bone's space."""
        world = {}
        for bone in self.bones:
            rot, sx, sy = bone.get("rotation", 0.0), bone.get("scaleX", 1.0), bone.get("scaleY", 1.0)
            shx, shy = bone.get("shearX", 0.0), bone.get("shearY", 0.0)
            la, lb = math.cos(math.radians(rot + shx)) * sx, math.cos(math.radians(rot + 90 + shy)) * sy
            lc, ld = math.sin(math.radians(rot + shx)) * sx, math.sin(math.radians(rot + 90 + shy)) * sy
            x, y = bone.get("x", 0.0), bone.get("y", 0.0)
            if "parent" in bone:
                pa, pb, pc, pd, px, py = world[bone["parent"]]
                world[bone["name"]] = (pa * la + pb * lc, pa * lb + pb * ld, pc * la + pd * lc, pc * lb + pd * ld,
                                       pa * x + pb * y + px, pc * x + pd * y + py)
            else:
                world[bone["name"]] = (la, lb, lc, ld, x, y)
        xs, ys = [], []
        for slot in self.slots:
            a = self.attachments[slot["name"]][slot["attachment"]]
            ba, bb, bc, bd, bx, by = world[slot["bone"]]
            cos, sin = math.cos(math.radians(a.get("rotation", 0.0))), math.sin(math.radians(a.get("rotation", 0.0)))
            hw, hh = a["width"] / 2 * a.get("scaleX", 1.0), a["height"] / 2 * a.get("scaleY", 1.0)
            for cx, cy in ((-hw, -hh), (-hw, hh), (hw, hh), (hw, -hh)):
                lx, ly = cx * cos - cy * sin + a["x"], cx * sin + cy * cos + a["y"]
                xs.append(ba * lx + bb * ly + bx)
                ys.append(bc * lx + bd * ly + by)
        return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)

    def json_text(self):
        x, y, w, h = self.setup_box()
        data = {
            "skeleton": {"hash": "", "spine": "3.8.99", "x": round(x, 2), "y": round(y, 2),
                         "width": round(w, 2), "height": round(h, 2), "images": "./"},
            "bones": self.bones,
            "slots": self.slots,
            "skins": [{"name": "default", "attachments": self.attachments}],
            "animations": self.animations,
        }
        return json.dumps(data, separators=(",", ":"))


def keys(times_values, field):
    """[(t, v), ...] → Spine keys with one value field; `time` omitted at 0."""
    out = []
    for t, v in times_values:
        key = {} if t == 0 else {"time": round(t, 3)}
        if isinstance(v, tuple):
            key.update({"x": round(v[0], 2), "y": round(v[1], 2)})
        else:
            key[field] = round(v, 2)
        out.append(key)
    return out


def translate(*tv):
    return {"translate": keys(tv, None)}


def scale(*tv):
    return {"scale": keys(tv, None)}


def rotate(*tv):
    return {"rotate": keys(tv, "angle")}


def merge(*timelines):
    out = {}
    for t in timelines:
        out.update(t)
    return out
