"""things.py — the objects, people and foods of the word cards, drawn with the shared pen.

Each function returns SVG for the 196 x 196 window.
"""
import math

from pen import circle, clipped, ellipse, eye, leaf_at, outline, path, rect, shine, tube
from svg import OUTLINE, shade

DARK = "#2b2140"
SKIN = "#ffd6b0"
WOOD = "#c68642"


def anchor():
    steel = "#6c7a96"
    return (tube("M 98 46 V 168", steel, 14)
            + tube("M 62 66 H 134", steel, 12)
            + tube("M 34 118 Q 38 172 98 172 Q 158 172 162 118", steel, 14)
            + path("M 20 130 L 34 98 L 50 126 Z", steel) + path("M 146 126 L 162 98 L 176 130 Z", steel)
            + f'<circle cx="98" cy="28" r="16" fill="none" stroke="{OUTLINE}" stroke-width="22"/>'
            + f'<circle cx="98" cy="28" r="16" fill="none" stroke="{steel}" stroke-width="10"/>')


def alarm_clock():
    ticks = "".join(f'<path d="M 98 48 v 10" stroke="{DARK}" stroke-width="6" stroke-linecap="round" '
                    f'transform="rotate({k * 30} 98 108)"/>' for k in range(12))
    return (tube("M 52 170 L 40 186 M 144 170 L 156 186", "#ff5a5f", 8)
            + path("M 30 54 A 30 30 0 0 1 74 22 Z", "#ffd23f") + path("M 166 54 A 30 30 0 0 0 122 22 Z", "#ffd23f")
            + path("M 98 36 V 16 M 84 14 H 112", "none", 'stroke-width="8"')
            + circle(98, 108, 72, "#ff5a5f") + circle(98, 108, 56, "#ffffff") + ticks
            + path("M 98 108 V 70 M 98 108 L 124 120", "none", 'stroke-width="7"')
            + circle(98, 108, 7, DARK) + shine(62, 64, 12, 6))


def eraser():
    pink, blue = "#ff8fab", "#3a86ff"
    thin = outline('stroke-width="3"')
    crumbs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{pink}" {thin}/>'
                     for x, y, r in [(40, 170, 6), (62, 178, 4), (150, 176, 5)])
    return (path("M 20 150 Q 60 120 100 150 T 180 146", "none", 'stroke="#9aa5b1" stroke-width="5" stroke-dasharray="14 10"')
            + path("M 40 110 L 120 40 L 176 70 L 96 140 Z", pink)
            + path("M 96 140 L 176 70 L 176 96 L 96 166 Z", shade(pink, 0.8))
            + path("M 40 110 L 96 140 L 96 166 L 40 136 Z", shade(pink, 0.9))
            + path("M 80 75 L 136 105 L 176 70 L 120 40 Z", blue, 'stroke-width="0"')
            + path("M 136 105 L 176 70 L 176 96 L 136 131 Z", shade(blue, 0.8), 'stroke-width="0"')
            + path("M 40 110 L 120 40 L 176 70 L 96 140 Z M 96 140 L 176 70 L 176 96 L 96 166 Z "
                   "M 40 110 L 96 140 L 96 166 L 40 136 Z", "none")
            + path("M 80 75 L 136 105 V 131", "none", 'stroke-width="4"')
            + crumbs)


def ink():
    blue = "#3a86ff"
    return (path("M 120 60 Q 170 30 186 10", "none", 'stroke-width="5"')
            + path("M 186 10 Q 150 12 130 40 Q 126 50 122 60 Q 150 50 186 10 Z", "#ffffff")
            + rect(72, 30, 52, 26, "#9c6644", 6)
            + path("M 64 56 H 132 Q 172 80 170 140 Q 168 180 130 180 H 66 Q 28 180 26 140 Q 24 80 64 56 Z", "#c6e2ff")
            + path("M 32 112 Q 98 100 164 112 Q 172 180 130 180 H 66 Q 24 180 32 112 Z", blue, 'stroke-width="0"')
            + path("M 64 56 H 132 Q 172 80 170 140 Q 168 180 130 180 H 66 Q 28 180 26 140 Q 24 80 64 56 Z", "none")
            + rect(58, 118, 80, 40, "#ffffff", 8, 'stroke-width="4"')
            + f'<text x="98" y="148" font-family="Andika" font-weight="bold" font-size="28" text-anchor="middle" '
              f'fill="{blue}">INK</text>'
            + shine(52, 90, 6, 18, 10))


def jacket():
    red = "#ff5a5f"
    return (path("M 64 24 L 30 40 L 10 130 L 36 136 L 48 80 L 48 180 H 148 V 80 L 160 136 L 186 130 L 166 40 "
                 "L 132 24 Q 98 50 64 24 Z", red)
            + path("M 64 24 L 90 70 L 98 50 L 106 70 L 132 24", "#ffd23f", 'stroke-width="5"')
            + path("M 98 50 V 180", "none", 'stroke-width="5"')
            + "".join(circle(86, y, 4, DARK) for y in (92, 122, 152))
            + rect(56, 130, 28, 20, shade(red, 0.8), 4, 'stroke-width="4"')
            + rect(112, 130, 28, 20, shade(red, 0.8), 4, 'stroke-width="4"')
            + rect(48, 172, 100, 10, shade(red, 0.7), 4, 'stroke-width="4"'))


def jug():
    blue = "#48cae4"
    return (tube("M 140 64 Q 188 70 180 112 Q 172 144 140 140", blue, 12)
            + path("M 56 30 H 140 L 130 60 Q 162 110 146 160 Q 140 182 118 182 H 78 Q 56 182 50 160 "
                   "Q 34 110 66 60 L 44 36 Q 44 30 56 30 Z", blue)
            + path("M 52 100 Q 98 90 144 100", "none", 'stroke="#ffffff" stroke-width="8"')
            + path("M 48 128 Q 98 118 148 128", "none", 'stroke="#ffffff" stroke-width="8"')
            + shine(78, 76, 6, 16, 20))


def _crown(y, h, gems=True):
    pts = f"50,{y + h} 50,{y} 72,{y + h * 0.45} 98,{y - h * 0.1} 124,{y + h * 0.45} 146,{y} 146,{y + h}"
    out = f'<polygon points="{pts}" fill="#ffd23f" {outline()}/>'
    if gems:
        out += "".join(circle(x, y + h * 0.7, 6, c) for x, c in [(72, "#ff5a5f"), (98, "#3a86ff"), (124, "#0ead69")])
    return out


def king():
    beard = "M 52 118 Q 56 184 98 186 Q 140 184 144 118 Q 128 146 98 146 Q 68 146 52 118 Z"
    return (circle(98, 110, 50, SKIN)
            + path(beard, "#8c5a3c")
            + path("M 76 136 Q 98 126 120 136 Q 98 144 76 136 Z", "#8c5a3c")
            + eye(80, 104, 7) + eye(116, 104, 7)
            + path("M 90 150 Q 98 156 106 150", "none", 'stroke-width="4"')
            + _crown(26, 46))


def queen():
    hair = "M 40 120 Q 30 50 98 48 Q 166 50 156 120 L 168 180 Q 130 190 120 160 H 76 Q 66 190 28 180 Z"
    return (path(hair, "#ffb703")
            + circle(98, 110, 48, SKIN)
            + path("M 52 96 Q 70 60 98 66 Q 126 60 144 96 Q 120 76 98 80 Q 76 76 52 96 Z", "#ffb703")
            + eye(80, 108, 7) + eye(116, 108, 7)
            + ellipse(72, 126, 8, 5, "#ff9aa2", 'stroke-width="0"') + ellipse(124, 126, 8, 5, "#ff9aa2", 'stroke-width="0"')
            + path("M 86 132 Q 98 144 110 132", "#ff5a5f", 'stroke-width="4"')
            + _crown(14, 38))


def nose():
    """A face whose nose is the thing: a long, bulbed nose in the middle, its shading
    and small nostrils seen from the front (two big holes make a pig's snout)."""
    return (circle(98, 104, 84, SKIN)
            + path("M 26 70 Q 30 20 98 20 Q 166 20 170 70 Q 130 40 98 44 Q 66 40 26 70 Z", "#8c5a3c")
            + path("M 44 64 Q 60 56 76 64 M 120 64 Q 136 56 152 64", "none", 'stroke-width="5"')
            + eye(60, 80, 8) + eye(136, 80, 8)
            + ellipse(52, 128, 12, 7, "#ff9aa2", 'stroke-width="0"') + ellipse(144, 128, 12, 7, "#ff9aa2", 'stroke-width="0"')
            + path("M 88 62 Q 84 98 74 120 Q 62 140 78 148 Q 88 152 98 146 Q 108 152 118 148 "
                   "Q 134 140 122 120 Q 112 98 108 62", "#ffb58a")
            + path("M 84 140 Q 88 134 94 138 M 102 138 Q 108 134 112 140", "none", 'stroke-width="4"')
            + shine(104, 112, 5, 16, -10)
            + path("M 72 168 Q 98 182 124 168", "none", 'stroke-width="5"'))

def nut():
    return (path("M 46 84 Q 40 160 98 182 Q 156 160 150 84 Z", "#c68642")
            + path("M 30 86 Q 30 40 98 38 Q 166 40 166 86 Q 98 102 30 86 Z", "#7f5539")
            + path("M 46 66 L 60 78 M 70 56 L 84 70 M 98 52 V 70 M 126 56 L 112 70 M 150 66 L 136 78", "none",
                   'stroke="#5c3a21" stroke-width="4"')
            + tube("M 98 38 Q 100 20 112 12", "#7f5539", 6)
            + shine(70, 124, 8, 20, 10))


def popcorn():
    puffs = "".join(circle(x, y, r, "#fff6e0") for x, y, r in
                    [(50, 58, 20), (76, 42, 22), (106, 40, 22), (136, 50, 22), (150, 72, 18), (64, 74, 18),
                     (98, 64, 20), (128, 76, 18), (44, 82, 16)])
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#ffd23f"/>' for x, y in [(70, 40), (110, 36), (140, 48), (96, 62)])
    box = "M 36 80 H 160 L 144 184 H 52 Z"
    stripes = "".join(f'<path d="M {x} 80 L {x + (98 - x) * 0.12:.0f} 184" stroke="#ffffff" stroke-width="12"/>'
                      for x in (58, 98, 138))
    return (puffs + dots + path(box, "#ff5a5f") + stripes + path(box, "none")
            + rect(30, 78, 136, 14, "#ff5a5f", 4))


def quill():
    feather = "M 40 176 Q 60 80 170 14 Q 168 90 66 160 Z"
    return (path("M 28 150 H 118 L 112 186 H 34 Z", "#3a4a8a")
            + ellipse(73, 150, 45, 8, "#1b1b3a")
            + path(feather, "#ffffff")
            + path("M 62 150 Q 100 80 164 22", "none", 'stroke-width="4"')
            + path("M 80 110 L 60 104 M 100 84 L 84 76 M 124 60 L 110 50 M 90 110 L 110 118 M 112 86 L 132 92 "
                   "M 134 62 L 152 66", "none", 'stroke="#c9d6ea" stroke-width="4"')
            + path("M 62 150 L 54 168", "none", 'stroke="#3a86ff" stroke-width="6"'))


def rope():
    """A climbing rope hanging from its ring: the strands twist round it as slanted
    bands, a knot near the end, the end frayed (a closed coil reads as a ring)."""
    tan, dark = "#d9a066", "#9c6644"
    band = '<rect x="84" y="34" width="28" height="132" rx="6"/>'
    twist = "".join(f'<path d="M 70 {y} L 126 {y - 22}" stroke="{dark}" stroke-width="7"/>' for y in range(30, 200, 16))
    frays = "".join(path(f"M {x} 176 l {dx} 16", "none", f'stroke="{dark}" stroke-width="5"')
                    for x, dx in [(88, -8), (94, -3), (100, 2), (106, 6), (110, 10)])
    return (path("M 30 22 H 166", "none", 'stroke="#7f5539" stroke-width="14"')
            + circle(98, 26, 14, "none")
            + f'<rect x="84" y="34" width="28" height="132" rx="6" fill="{tan}"/>'
            + clipped("rope-strands", band, twist)
            + f'<rect x="84" y="34" width="28" height="132" rx="6" fill="none" {outline()}/>'
            + frays + ellipse(98, 150, 22, 16, tan) + clipped("rope-knot", '<ellipse cx="98" cy="150" rx="22" ry="16"/>',
                                                            twist)
            + ellipse(98, 150, 22, 16, "none"))

def telephone():
    red = "#ff5a5f"
    holes = "".join(circle(98 + 26 * math.cos(math.radians(a)), 128 + 26 * math.sin(math.radians(a)), 6, "#ffffff")
                    for a in range(-200, 60, 36))
    return (path("M 30 80 q -14 8 -4 18 q 10 10 -4 18 q -14 8 -4 18 q 10 10 -4 18 q -10 8 4 20", "none",
                 'stroke-width="5"')
            + path("M 40 110 Q 44 92 70 92 H 126 Q 152 92 156 110 L 176 178 H 20 Z", red)
            + circle(98, 128, 38, "#fff6e0") + holes + circle(98, 128, 12, red)
            + path("M 18 66 Q 16 36 44 34 H 152 Q 180 36 178 66 Q 178 84 160 84 Q 146 84 146 70 V 60 H 50 V 70 "
                   "Q 50 84 36 84 Q 18 84 18 66 Z", red)
            + shine(60, 46, 14, 5, 0))


def unicycle():
    spokes = "".join(f'<path d="M 98 140 L {98 + 40 * math.cos(math.radians(a)):.1f} {140 + 40 * math.sin(math.radians(a)):.1f}" '
                     f'stroke="{OUTLINE}" stroke-width="3"/>' for a in range(0, 360, 30))
    return (circle(98, 140, 46, "#2b2140") + circle(98, 140, 38, "#e6ecf5") + spokes + circle(98, 140, 9, "#ff5a5f")
            + tube("M 98 140 V 44", "#9aa5b1", 8)
            + path("M 60 40 Q 60 22 98 24 Q 136 22 140 38 Q 136 50 98 48 Q 62 52 60 40 Z", "#ff5a5f")
            + tube("M 98 140 L 124 160 M 98 140 L 72 120", "#ffd23f", 6)
            + rect(118, 154, 22, 10, "#3a86ff", 3, 'stroke-width="4"') + rect(56, 114, 22, 10, "#3a86ff", 3, 'stroke-width="4"'))


def violin():
    body = ("M 98 70 Q 70 68 66 90 Q 64 106 76 114 Q 56 124 56 150 Q 58 184 98 184 Q 138 184 140 150 "
            "Q 140 124 120 114 Q 132 106 130 90 Q 126 68 98 70 Z")
    return (path("M 170 20 L 30 168", "none", 'stroke-width="10"')
            + path("M 170 20 L 30 168", "none", 'stroke="#fff6e0" stroke-width="4"')
            + path(body, "#c0642a")
            + rect(90, 14, 16, 100, "#2b2140", 5, 'stroke-width="0"')
            + circle(98, 14, 10, "#7f3b16")
            + path("M 82 128 q -6 10 0 22 M 114 128 q 6 10 0 22", "none", 'stroke-width="4"')
            + rect(80, 160, 36, 8, DARK, 3, 'stroke-width="0"')
            + path("M 94 30 V 164 M 102 30 V 164", "none", 'stroke="#e6ecf5" stroke-width="2"')
            + shine(76, 150, 6, 14, 10))


def vegetables():
    carrot = (path("M 30 60 L 96 150 L 66 56 Q 48 46 30 60 Z", "#ff9f1c")
              + path("M 44 62 L 52 70 M 60 86 L 70 92 M 70 112 L 80 118", "none", 'stroke-width="4"')
              + leaf_at(46, 52, -110, 0.8) + leaf_at(50, 52, -70, 0.8))
    broccoli = (path("M 128 170 L 136 110 H 156 L 162 170 Z", "#9ef01a")
                + "".join(circle(x, y, r, "#2d9c5a") for x, y, r in
                          [(124, 100, 22), (146, 82, 24), (170, 102, 20), (148, 108, 20)]))
    tomato = (circle(76, 150, 36, "#ff5a5f") + shine(62, 134, 8, 5)
              + path("M 62 118 L 76 124 L 90 118 L 80 130 L 76 140 L 72 130 Z", "#0ead69", 'stroke-width="4"'))
    return carrot + broccoli + tomato


def xylophone():
    colours = ["#ff5a5f", "#ff9f1c", "#ffd23f", "#0ead69", "#3a86ff", "#8338ec"]
    bars = "".join(rect(22 + k * 26, 40 + k * 8, 22, 130 - k * 16, c, 6) +
                   f'<circle cx="{33 + k * 26}" cy="{52 + k * 8}" r="3" fill="{DARK}"/>'
                   f'<circle cx="{33 + k * 26}" cy="{158 - k * 8}" r="3" fill="{DARK}"/>'
                   for k, c in enumerate(colours))
    return (tube("M 14 58 L 176 92 M 14 152 L 176 124", WOOD, 8) + bars
            + tube("M 140 30 L 182 8", WOOD, 5) + circle(136, 32, 10, "#ff70a6")
            + tube("M 110 184 L 170 170", WOOD, 5) + circle(104, 184, 10, "#ff70a6"))


def zucchini():
    green = "#2d9c5a"
    return (path("M 28 150 Q 20 120 60 104 L 150 50 Q 176 36 184 52 Q 190 70 166 86 L 78 150 Q 40 176 28 150 Z", green)
            + path("M 60 120 L 150 64 M 66 140 L 160 76", "none", 'stroke="#8bd96f" stroke-width="5"')
            + path("M 176 48 L 188 34 L 192 44 L 184 56 Z", "#9c6644", 'stroke-width="4"')
            + path("M 34 154 Q 22 160 20 172 Q 36 172 40 160 Z", "#ffd23f", 'stroke-width="4"')
            + shine(70, 126, 30, 5, -32))


def zither():
    """A zither lying on a table: a wooden box with a round sound hole, many strings
    running its length over two bridges, the tuning pins in a row, and a ring pick."""
    body = "M 16 72 Q 18 58 34 56 L 170 40 Q 184 40 184 54 V 140 Q 184 154 170 156 L 34 168 Q 18 168 16 154 Z"
    strings = "".join(f'<path d="M 40 {76 + k * 10} L 168 {58 + k * 9.4:.1f}" stroke="#fff6e0" stroke-width="2.5"/>'
                      for k in range(9))
    pins = "".join(f'<circle cx="174" cy="{56 + k * 9.4:.1f}" r="3.5" fill="#ffd23f" stroke="{DARK}" stroke-width="1.5"/>'
                   for k in range(9))
    return (path(body, WOOD) + path("M 28 64 L 168 48 M 28 160 L 168 148", "none",
                                       f'stroke="{shade(WOOD, 0.75)}" stroke-width="4"')
            + circle(104, 106, 22, DARK) + f'<circle cx="104" cy="106" r="28" fill="none" stroke="#ffd23f" stroke-width="4"/>'
            + strings + tube("M 44 72 V 162", "#7f5539", 5) + tube("M 158 52 V 150", "#7f5539", 5) + pins)

DRAWINGS = {
    "Anchor": anchor, "Alarm-Clock": alarm_clock, "Eraser": eraser, "Ink": ink, "Jacket": jacket, "Jug": jug,
    "King": king, "Queen": queen, "Nose": nose, "Nut": nut, "Popcorn": popcorn, "Quill": quill, "Rope": rope,
    "Telephone": telephone, "Unicycle": unicycle, "Violin": violin, "Vegetables": vegetables,
    "Xylophone": xylophone, "Zucchini": zucchini, "Zither": zither,
}
