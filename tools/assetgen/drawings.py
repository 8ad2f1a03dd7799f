"""drawings.py — simple pictures of common words, shown on the word cards.

Each drawing is SVG for a 196 x 196 square (the card's white window): a few bold,
outlined shapes in bright colours that a small child knows at a glance. The animals
are in animals.py, the objects, people and foods in things.py. `drawing(word)`
returns the SVG, or None for a word nobody has drawn (its card then shows the big
initial instead).
"""
import math

import animals
import things

from pen import SW, circle, clipped, ellipse, eye, leaf_at, outline, path, rect, shine
from svg import OUTLINE, flower, shade, star_points



def sun():
    rays = "".join(f'<path d="M 98 98 m 0 -62 l 12 -24 l -24 0 Z" fill="#ff9f1c" {outline()} '
                   f'transform="rotate({k * 45} 98 98)"/>' for k in range(8))
    return (rays + circle(98, 98, 54, "#ffd23f") + eye(80, 90) + eye(116, 90)
            + path("M 78 112 Q 98 130 118 112", extra='stroke-width="5"'))


def ball():
    return (circle(98, 98, 78, "#ff5a5f")
            + path("M 98 20 Q 50 98 98 176", "none") + path("M 98 20 Q 146 98 98 176", "none")
            + path("M 20 98 Q 98 70 176 98", "none")
            + path("M 98 20 A 78 78 0 0 1 176 98 Q 140 88 122 60 Q 110 36 98 20 Z", "#ffd23f")
            + path("M 20 98 A 78 78 0 0 0 98 176 Q 70 150 64 120 Q 40 100 20 98 Z", "#3a86ff")
            + shine(66, 56, 16, 9))


def _round_fruit(fill, leaf=True, dimples=False):
    out = circle(98, 108, 70, fill)
    if dimples:
        out += "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{shade(fill, 0.75)}"/>'
                       for x, y in [(70, 90), (120, 80), (130, 130), (80, 140), (100, 110), (60, 120), (140, 105)])
    out += shine(70, 80, 16, 10)
    if leaf:
        out += path("M 98 40 Q 96 28 102 18", "none") + leaf_at(100, 30, -20, 1.0)
    return out


def orange():
    return _round_fruit("#ff9f1c", dimples=True)


def lemon():
    return (path("M 24 100 Q 30 52 98 44 Q 166 52 172 100 Q 166 148 98 156 Q 30 148 24 100 Z", "#ffe14d")
            + path("M 24 100 l -10 0", "none") + path("M 172 100 l 10 0", "none")
            + shine(70, 76, 22, 9, -15) + leaf_at(100, 46, -30, 0.9))


def mango():
    return (path("M 60 40 Q 150 20 170 100 Q 180 170 100 176 Q 30 172 36 110 Q 40 70 60 40 Z", "#ffb703")
            + path("M 60 40 Q 150 20 170 100 Q 150 70 100 60 Q 72 56 60 40 Z", "#ff5a5f", 'stroke-width="0"')
            + path("M 60 40 Q 150 20 170 100 Q 180 170 100 176 Q 30 172 36 110 Q 40 70 60 40 Z", "none")
            + shine(72, 100, 14, 24, 20) + leaf_at(66, 38, -140, 1.0))


def watermelon():
    return (path("M 14 70 A 84 84 0 0 0 182 70 Z", "#0ead69")
            + path("M 28 70 A 70 70 0 0 0 168 70 Z", "#ff5a5f", 'stroke-width="0"')
            + path("M 14 70 A 84 84 0 0 0 182 70 Z", "none")
            + "".join(f'<ellipse cx="{x}" cy="{y}" rx="4" ry="7" fill="#2b2140" transform="rotate({a} {x} {y})"/>'
                      for x, y, a in [(60, 96, -30), (98, 112, 0), (136, 96, 30), (80, 84, -15), (116, 84, 15)]))


def grapes():
    berries = [(70, 70), (98, 70), (126, 70), (84, 96), (112, 96), (98, 122), (60, 96), (136, 96), (84, 146)]
    return (path("M 98 56 Q 100 36 114 24", "none") + leaf_at(104, 36, -10, 1.1)
            + "".join(circle(x, y, 18, "#8338ec") + shine(x - 6, y - 6, 5, 3) for x, y in berries[:8]))


def banana():
    return (path("M 30 60 Q 40 160 150 150 Q 176 146 172 132 Q 90 136 58 56 Z", "#ffd23f")
            + path("M 30 60 l -6 -16 l 14 -4 l 6 16", "#9c6644")
            + path("M 150 150 l 14 4", "none"))


def fish(fill="#ff9f1c"):
    return (path("M 150 98 L 186 62 L 186 134 Z", fill)
            + ellipse(90, 98, 70, 48, fill)
            + path("M 64 60 Q 90 76 70 98", "none") + path("M 90 62 Q 110 40 130 64", shade(fill, 1.3))
            + eye(50, 88, 9) + path("M 24 110 Q 32 116 40 110", extra='stroke-width="4"'))


def car(fill="#ff5a5f", van=False):
    roof = ("M 30 110 L 30 46 L 140 46 L 166 84 L 176 110 Z" if van else
            "M 20 120 L 40 80 Q 50 60 80 60 L 120 60 Q 140 60 150 80 L 176 92 Q 184 100 184 120 Z")
    windows = ('<path d="M 44 56 H 98 V 86 H 44 Z M 108 56 H 136 L 154 86 H 108 Z" fill="#a0e7ff" '
               + outline('stroke-width="4"') + '/>' if van else
               '<path d="M 52 84 L 60 70 Q 64 66 76 66 L 94 66 V 88 Z M 104 66 L 118 66 Q 132 66 140 86 L 104 88 Z" '
               'fill="#a0e7ff" ' + outline('stroke-width="4"') + '/>')
    body = ("M 16 110 H 182 V 140 Q 182 148 174 148 H 24 Q 16 148 16 140 Z")
    return (path(roof, fill) + windows + path(body, fill) + circle(56, 148, 20, "#2b2140")
            + circle(56, 148, 8, "#cccccc") + circle(144, 148, 20, "#2b2140") + circle(144, 148, 8, "#cccccc")
            + '<rect x="168" y="116" width="12" height="10" rx="3" fill="#ffd23f"/>')


def cup():
    return (path("M 140 84 Q 186 84 180 118 Q 174 146 134 140", "none", 'stroke-width="16"')
            + path("M 140 84 Q 186 84 180 118 Q 174 146 134 140", "none", f'stroke="#3a86ff" stroke-width="6"')
            + path("M 30 60 H 150 L 138 160 Q 136 172 122 172 H 58 Q 44 172 42 160 Z", "#3a86ff")
            + ellipse(90, 60, 60, 12, "#9c6644")
            + path("M 70 40 Q 62 28 72 16 M 100 40 Q 92 28 102 16", "none", 'stroke="#c9d6ea" stroke-width="5"')
            + shine(60, 110, 6, 26, 0))


def egg():
    """An egg standing in an egg cup: on its own an oval is any oval."""
    shell = "M 98 14 Q 150 18 152 96 Q 152 130 98 134 Q 44 130 44 96 Q 46 18 98 14 Z"
    speckles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#d9a066" opacity="0.7"/>'
                       for x, y, r in [(74, 52, 3), (120, 44, 2.5), (132, 82, 3), (66, 92, 2.5), (104, 70, 2)])
    cup = ("M 52 118 Q 56 150 84 156 L 80 170 Q 58 172 56 184 H 140 Q 138 172 116 170 L 112 156 "
           "Q 140 150 144 118 Z")
    return (path(shell, "#ffe8c2") + speckles + shine(76, 50, 10, 20, 20)
            + path(cup, "#ff5a5f") + path("M 60 132 Q 98 142 136 132", "none", 'stroke="#ffffff" stroke-width="5"')
            + shine(70, 140, 5, 8, 0))


def yolk():
    return (path("M 40 60 Q 70 20 120 36 Q 176 40 170 100 Q 180 150 130 164 Q 80 184 46 150 "
                  "Q 10 110 40 60 Z", "#ffffff")
            + circle(104, 100, 40, "#ffb703") + shine(92, 86, 10, 6))


def flower_picture():
    return (path("M 98 120 Q 94 160 98 190", "none", 'stroke="#0ead69" stroke-width="10"')
            + leaf_at(98, 164, -150, 1.1) + leaf_at(98, 156, -20, 1.1)
            + flower(98, 84, 76, "#ff70a6", sw=SW))


def earth():
    land = ('<g fill="#0ead69" stroke="none"><path d="M 50 60 Q 80 40 100 62 Q 96 84 70 90 Q 54 110 40 96 Q 36 74 50 60 Z"/>'
            '<path d="M 110 110 Q 140 96 160 116 Q 150 150 120 160 Q 100 140 110 110 Z"/>'
            '<path d="M 120 40 Q 140 44 150 60 Q 136 66 120 56 Z"/></g>')
    return (f'<clipPath id="globe"><circle cx="98" cy="98" r="78"/></clipPath>'
            + circle(98, 98, 78, "#3a86ff") + f'<g clip-path="url(#globe)">{land}</g>'
            + '<circle cx="98" cy="98" r="78" fill="none" ' + outline() + '/>' + shine(66, 60, 16, 9))


def zero():
    return (ellipse(98, 98, 58, 80, "#8338ec")
            + ellipse(98, 98, 26, 48, "#ffffff"))


def kite():
    return (path("M 110 186 Q 90 170 110 156 Q 130 142 110 128 Q 92 116 104 100", "none", 'stroke-width="4"')
            + path("M 110 14 L 170 70 L 110 130 L 50 70 Z", "#ff5a5f")
            + path("M 110 14 L 110 130 M 50 70 H 170", "none", 'stroke-width="4"')
            + path("M 110 14 L 170 70 L 110 70 Z", "#ffd23f")
            + path("M 110 70 L 110 130 L 50 70 Z", "#3a86ff")
            + "".join(path(f"M {x} {y} l -10 -8 l 0 16 Z", "#3bceac", 'stroke-width="3"')
                      for x, y in [(106, 160), (112, 184)]))


def umbrella():
    return (path("M 98 60 V 160 Q 98 180 80 180 Q 66 180 66 166", "none", 'stroke-width="8"')
            + path("M 14 100 Q 20 24 98 22 Q 176 24 182 100 Q 168 88 154 100 Q 140 88 126 100 "
                    "Q 112 88 98 100 Q 84 88 70 100 Q 56 88 42 100 Q 28 88 14 100 Z", "#8338ec")
            + path("M 98 22 Q 70 50 70 100 M 98 22 Q 126 50 126 100", "none", 'stroke-width="4"'))


def leaf():
    return (path("M 30 170 Q 20 40 170 26 Q 176 170 30 170 Z", "#0ead69")
            + path("M 30 170 L 140 58 M 80 120 L 70 80 M 80 120 L 120 124 M 110 90 L 104 60 M 110 90 L 140 92",
                    "none", 'stroke="#0a7a48" stroke-width="5"'))


def key():
    return (circle(60, 98, 40, "#ffd23f") + circle(60, 98, 14, "#ffffff")
            + path("M 98 88 H 180 V 108 H 98 Z", "#ffd23f")
            + path("M 150 108 V 130 H 166 V 108 M 124 108 V 124 H 138 V 108", "#ffd23f"))


def drum():
    return (path("M 30 70 V 140 Q 98 180 166 140 V 70", "#ff5a5f")
            + ellipse(98, 70, 68, 22, "#fff6e0")
            + path("M 40 86 L 64 150 L 90 92 L 116 156 L 140 90 L 156 146", "none", 'stroke="#ffd23f" stroke-width="6"')
            + path("M 120 40 L 176 8 M 76 40 L 20 8", "none", 'stroke="#9c6644" stroke-width="8"')
            + circle(176, 8, 8, "#ffd23f") + circle(20, 8, 8, "#ffd23f"))


def hat():
    return (ellipse(98, 146, 88, 22, "#3b2a78")
            + path("M 48 146 V 50 Q 48 36 62 36 H 134 Q 148 36 148 50 V 146 Z", "#3b2a78")
            + '<rect x="48" y="112" width="100" height="22" fill="#ff5a5f"/>'
            + shine(70, 70, 6, 20, 0))


def ice_cream():
    return (path("M 60 96 L 98 186 L 136 96 Z", "#f4a261")
            + path("M 72 110 L 120 150 M 124 110 L 80 150", "none", 'stroke-width="3"')
            + circle(98, 70, 40, "#ff70a6") + circle(70, 92, 22, "#ff70a6") + circle(126, 92, 22, "#ff70a6")
            + circle(98, 26, 12, "#ff5a5f") + shine(86, 56, 10, 6))


def wheel():
    spokes = "".join(f'<path d="M 98 98 L {98 + 60 * math.cos(math.radians(a)):.1f} {98 + 60 * math.sin(math.radians(a)):.1f}" '
                     f'{outline()}/>' for a in range(0, 360, 45))
    return (circle(98, 98, 80, "#2b2140") + circle(98, 98, 62, "#c9d6ea") + spokes + circle(98, 98, 16, "#ff5a5f"))


def juice():
    return (path("M 46 40 H 150 L 138 176 H 58 Z", "#ffffff")
            + path("M 52 76 H 145 L 138 176 H 58 Z", "#ff9f1c")
            + path("M 118 40 L 140 10 L 160 14", "none", 'stroke="#ff5a5f" stroke-width="9"')
            + circle(72, 74, 22, "#ffd23f") + shine(80, 120, 5, 24, 0))


def vase():
    return (path("M 70 70 Q 30 120 60 176 H 136 Q 166 120 126 70 Z", "#3a86ff")
            + path("M 80 70 L 76 50 H 120 L 116 70 Z", "#3a86ff")
            + flower(70, 30, 40, "#ff70a6", sw=4) + flower(126, 30, 40, "#ffd23f", "#ff5a5f", sw=4)
            + path("M 52 130 Q 98 150 144 130", "none", 'stroke="#ffffff" stroke-width="6"'))


def lock():
    return (path("M 60 90 V 60 Q 60 22 98 22 Q 136 22 136 60 V 90", "none", 'stroke-width="22"')
            + path("M 60 90 V 60 Q 60 22 98 22 Q 136 22 136 60 V 90", "none", 'stroke="#c9d6ea" stroke-width="10"')
            + '<rect x="34" y="86" width="128" height="96" rx="18" fill="#ffd23f" ' + outline() + '/>'
            + circle(98, 124, 12, "#2b2140") + path("M 98 124 V 154", "none", 'stroke="#2b2140" stroke-width="10"'))


def snowman():
    return (circle(98, 140, 48, "#ffffff") + circle(98, 66, 34, "#ffffff")
            + eye(86, 60, 5) + eye(110, 60, 5) + path("M 98 70 L 124 76 L 98 80 Z", "#ff9f1c", 'stroke-width="3"')
            + path("M 62 30 H 134 M 74 30 V 8 H 122 V 30", "#2b2140")
            + path("M 70 94 Q 98 104 126 94 L 128 106 Q 98 116 68 106 Z", "#ff5a5f", 'stroke-width="4"')
            + '<circle cx="98" cy="128" r="5" fill="#2b2140"/><circle cx="98" cy="152" r="5" fill="#2b2140"/>')


def robot():
    return (path("M 98 30 V 12", "none") + circle(98, 10, 8, "#ff5a5f")
            + '<rect x="46" y="30" width="104" height="76" rx="16" fill="#c9d6ea" ' + outline() + '/>'
            + circle(76, 64, 14, "#ffd23f") + circle(120, 64, 14, "#ffd23f")
            + '<circle cx="76" cy="64" r="6" fill="#2b2140"/><circle cx="120" cy="64" r="6" fill="#2b2140"/>'
            + path("M 74 90 H 122", "none")
            + '<rect x="56" y="114" width="84" height="68" rx="12" fill="#3a86ff" ' + outline() + '/>'
            + circle(98, 146, 12, "#ff5a5f"))


def quarter():
    return (circle(98, 98, 78, "#c9d6ea") + circle(98, 98, 62, "#e6ecf5")
            + f'<text x="98" y="124" font-family="Andika" font-weight="bold" font-size="76" text-anchor="middle" '
              f'fill="#8a97ad">25</text>' + shine(66, 58, 16, 8))


def boat(sail_fill="#ffffff", hull="#ff5a5f"):
    return (path("M 98 20 V 140", "none", 'stroke-width="8"')
            + path("M 104 26 L 166 124 H 104 Z", sail_fill) + path("M 92 46 L 40 124 H 92 Z", "#ffd23f")
            + path("M 16 136 H 180 L 156 172 H 40 Z", hull)
            + path("M 0 186 Q 24 176 48 186 T 96 186 T 144 186 T 196 186", "none", 'stroke="#3a86ff" stroke-width="6"'))


def yarn():
    return (circle(98, 98, 70, "#ff70a6")
            + path("M 40 60 Q 98 90 150 50 M 30 100 Q 98 130 168 90 M 44 140 Q 98 164 156 130", "none",
                    'stroke="#c2185b" stroke-width="5"')
            + path("M 150 150 Q 170 180 192 170", "none", 'stroke="#ff70a6" stroke-width="6"'))


def tub():
    return (''.join(circle(x, y, r, "#e0f7ff") for x, y, r in [(60, 60, 18), (90, 44, 22), (124, 56, 18), (150, 40, 12)])
            + path("M 16 80 H 180 V 96 Q 174 160 120 160 H 76 Q 22 160 16 96 Z", "#ffffff")
            + path("M 50 160 L 40 184 M 146 160 L 156 184", "none", 'stroke-width="8"')
            + path("M 16 80 H 180", "none", 'stroke="#3a86ff" stroke-width="10"'))


def x_mas():
    return (path("M 98 14 L 146 80 H 124 L 166 136 H 30 L 72 80 H 50 Z", "#0ead69")
            + '<rect x="86" y="136" width="24" height="40" fill="#9c6644" ' + outline() + '/>'
            + f'<polygon points="{star_points(98, 18, 20, 9)}" fill="#ffd23f" ' + outline('stroke-width="4"') + '/>'
            + "".join(circle(x, y, 8, c) for x, y, c in [(80, 70, "#ff5a5f"), (120, 104, "#3a86ff"), (70, 120, "#ffd23f"),
                                                         (132, 124, "#ff70a6")]))


def turn():
    return path("M 50 180 V 80 Q 50 30 98 30 Q 146 30 146 80 V 120 L 120 120 L 160 176 L 196 120 L 170 120 "
                 "V 80 Q 170 6 98 6 Q 26 6 26 80 V 180 Z", "#3a86ff")


def bug(body="#ff5a5f", wings=False):
    legs = "".join(path(f"M {x} 110 L {x + dx} 160", "none", 'stroke-width="5"') for x, dx in
                   [(70, -18), (98, 0), (126, 18)])
    out = legs + ellipse(98, 108, 52, 40, body)
    if wings:
        out = (ellipse(70, 56, 30, 22, "#e0f7ff", 'opacity="0.9"') + ellipse(126, 56, 30, 22, "#e0f7ff", 'opacity="0.9"')
               + legs + ellipse(98, 108, 56, 40, "#ffd23f")
               + '<path d="M 80 72 V 146 M 112 72 V 146" stroke="#2b2140" stroke-width="12"/>'
               + ellipse(98, 108, 56, 40, "none"))
    else:
        out += path("M 98 70 V 148", "none", 'stroke-width="4"') + "".join(
            f'<circle cx="{x}" cy="{y}" r="8" fill="#2b2140"/>' for x, y in [(78, 98), (118, 98), (80, 126), (116, 126)])
    return (out + circle(154 if wings else 98, 108 if wings else 60, 22, "#2b2140")
            + eye(160 if wings else 90, 102 if wings else 56, 5) + ("" if wings else eye(106, 56, 5)))


def snail():
    """A snail crawling left: a long soft body with its head up, two eye stalks, and the
    spiral shell sitting on its back."""
    body = ("M 12 170 Q 10 150 30 146 Q 34 110 46 96 Q 64 82 76 100 Q 82 124 84 146 "
            "H 170 Q 190 150 186 172 Z")
    spiral = "M 132 102 a 6 6 0 1 1 6 -6 a 14 14 0 1 1 -14 -14 a 24 24 0 1 1 24 24 a 34 34 0 1 1 -34 -34"
    return (path("M 56 98 L 44 48 M 70 96 L 76 50", "none", 'stroke-width="5"')
            + circle(44, 46, 9, "#ffffff") + eye(44, 47, 5) + circle(76, 48, 9, "#ffffff") + eye(76, 49, 5)
            + path(body, "#a8e6a1")
            + circle(134, 100, 46, "#ff9f1c")
            + clipped("snail-shell", '<circle cx="134" cy="100" r="40"/>',
                      path(spiral, "none", 'stroke="#b5651d" stroke-width="5"'))
            + shine(112, 70, 12, 6)
            + path("M 40 124 Q 50 132 60 124", "none", 'stroke-width="4"')
            + ellipse(34, 132, 5, 3, "#ff9aa2", 'stroke-width="0"'))


def ship():
    """A ship, not a sailing boat (that is the yacht): a long hull with portholes, a
    cabin and two funnels puffing smoke, on the waves."""
    funnel = lambda x: (path(f"M {x} 78 L {x + 4} 40 H {x + 26} L {x + 30} 78 Z", "#ff5a5f")
                        + f'<path d="M {x + 3} 52 H {x + 27}" stroke="#ffffff" stroke-width="7"/>'
                        + path(f"M {x} 78 L {x + 4} 40 H {x + 26} L {x + 30} 78 Z", "none"))
    smoke = "".join(circle(x, y, r, "#e6ecf5") for x, y, r in [(92, 28, 9), (104, 16, 11), (140, 26, 9), (154, 12, 11)])
    thin = outline('stroke-width="3"')
    portholes = "".join(f'<circle cx="{x}" cy="134" r="7" fill="#a0e7ff" {thin}/>' for x in (50, 76, 102, 128, 154))
    return (smoke + funnel(78) + funnel(126)
            + rect(48, 78, 116, 30, "#ffffff", 6)
            + "".join(rect(x, 86, 14, 12, "#a0e7ff", 3, 'stroke-width="3"') for x in (60, 84, 108, 132))
            + path("M 8 108 H 190 L 170 160 H 30 Z", "#1f4e9c")
            + path("M 14 122 H 186 L 182 132 H 18 Z", "#ffffff", 'stroke-width="0"')
            + path("M 8 108 H 190 L 170 160 H 30 Z", "none") + portholes
            + path("M 0 176 Q 24 166 48 176 T 96 176 T 144 176 T 196 176", "none", 'stroke="#3a86ff" stroke-width="6"')
            + path("M 20 190 Q 44 180 68 190 T 116 190 T 164 190", "none", 'stroke="#8ecae6" stroke-width="5"'))


def octopus(fill="#ff70a6"):
    legs = "".join(path(f"M {x} 120 Q {x + dx} 160 {x + 2 * dx} 184", "none", f'stroke="{OUTLINE}" stroke-width="20"')
                   + path(f"M {x} 120 Q {x + dx} 160 {x + 2 * dx} 184", "none", f'stroke="{fill}" stroke-width="10"')
                   for x, dx in [(50, -14), (78, -6), (118, 6), (146, 14)])
    return (legs + path("M 30 120 Q 30 20 98 20 Q 166 20 166 120 Z", fill)
            + eye(76, 84, 9) + eye(120, 84, 9) + path("M 84 106 Q 98 116 112 106", extra='stroke-width="4"'))


def jelly_fish():
    tentacles = "".join(path(f"M {x} 110 q 10 20 0 40 q -10 20 0 40", "none", 'stroke="#8338ec" stroke-width="6"')
                        for x in (56, 80, 104, 128, 152))
    return (tentacles + path("M 30 112 Q 30 24 104 24 Q 178 24 178 112 Q 104 96 30 112 Z", "#c77dff")
            + eye(84, 76, 8) + eye(124, 76, 8) + shine(70, 46, 16, 8))


def pig():
    return (path("M 46 56 L 40 16 L 80 38 Z M 150 56 L 156 16 L 116 38 Z", "#ff8fab")
            + circle(98, 104, 72, "#ffb3c1") + eye(70, 84) + eye(126, 84)
            + ellipse(98, 126, 30, 22, "#ff8fab") + '<circle cx="88" cy="126" r="6" fill="#2b2140"/>'
            + '<circle cx="108" cy="126" r="6" fill="#2b2140"/>')


def frog():
    return (circle(62, 52, 28, "#7bd389") + circle(134, 52, 28, "#7bd389")
            + ellipse(98, 116, 82, 60, "#7bd389")
            + circle(62, 52, 14, "#ffffff") + circle(134, 52, 14, "#ffffff") + eye(62, 54, 7) + eye(134, 54, 7)
            + path("M 50 120 Q 98 160 146 120", "none") + ellipse(98, 150, 36, 14, "#c7f9cc", 'stroke-width="0"'))


def cat():
    return (path("M 40 80 L 40 14 L 90 50 Z M 156 80 L 156 14 L 106 50 Z", "#ffb703")
            + ellipse(98, 104, 74, 66, "#ffb703") + eye(70, 92, 9) + eye(126, 92, 9)
            + path("M 90 114 L 106 114 L 98 124 Z", "#ff70a6", 'stroke-width="3"')
            + path("M 98 124 Q 88 136 78 130 M 98 124 Q 108 136 118 130", "none", 'stroke-width="4"')
            + path("M 60 118 L 20 112 M 60 128 L 22 136 M 136 118 L 176 112 M 136 128 L 174 136", "none",
                    'stroke-width="3"'))


def owl():
    return (path("M 40 40 L 56 14 L 76 36 M 156 40 L 140 14 L 120 36", "#9c6644")
            + ellipse(98, 106, 70, 80, "#9c6644") + ellipse(98, 130, 44, 48, "#f4d58d", 'stroke-width="0"')
            + circle(70, 74, 24, "#ffffff") + circle(126, 74, 24, "#ffffff") + eye(70, 76, 11) + eye(126, 76, 11)
            + path("M 90 96 L 106 96 L 98 112 Z", "#ff9f1c", 'stroke-width="4"'))


def grass():
    blades = "".join(path(f"M {x} 180 Q {x + 6} 100 {x + dx} {top}", "none", 'stroke="#0a7a48" stroke-width="14"')
                     + path(f"M {x} 180 Q {x + 6} 100 {x + dx} {top}", "none", 'stroke="#0ead69" stroke-width="6"')
                     for x, dx, top in [(30, -16, 70), (60, 10, 30), (92, -8, 50), (122, 16, 20), (150, -6, 60), (176, 12, 90)])
    return blades + flower(150, 90, 30, "#ff70a6", sw=3)


def notebook():
    lines = "".join(f'<path d="M 70 {y} H 156" stroke="#a0c4ff" stroke-width="4"/>' for y in range(70, 170, 22))
    rings = "".join(circle(44, y, 8, "#ffffff") for y in (50, 98, 146))
    return ('<rect x="36" y="20" width="132" height="164" rx="10" fill="#ffffff" ' + outline() + '/>' + lines
            + '<path d="M 60 20 V 184" stroke="#ff5a5f" stroke-width="4"/>' + rings)


def airplane():
    windows = "".join(f'<circle cx="{x}" cy="92" r="7" fill="#a0e7ff" ' + outline('stroke-width="3"') + '/>'
                      for x in (70, 92, 114, 136))
    return (path("M 92 104 L 60 170 H 86 L 132 104 Z", "#3a86ff")
            + path("M 30 100 L 14 50 H 36 L 62 90 Z", "#ff5a5f")
            + path("M 20 110 Q 20 80 60 80 H 160 Q 190 84 190 100 Q 186 116 160 118 H 40 Q 20 118 20 110 Z", "#ffffff")
            + windows + path("M 162 84 Q 180 88 184 98 H 166 Z", "#a0e7ff", 'stroke-width="3"')
            + path("M 100 96 L 70 36 H 92 L 138 96 Z", "#3a86ff"))


DRAWINGS = {
    "Airplane": airplane,
    "Sun": sun, "Ball": ball, "Orange": orange, "Lemon": lemon, "Mango": mango, "Watermelon": watermelon,
    "Grapes": grapes, "Banana": banana, "Fish": fish, "Car": car, "Van": lambda: car("#3bceac", van=True),
    "Cup": cup, "Egg": egg, "Yolk": yolk, "Flower": flower_picture, "Earth": earth, "Zero": zero, "Kite": kite,
    "Umbrella": umbrella, "Leaf": leaf, "Key": key, "Drum": drum, "Hat": hat, "Ice-cream": ice_cream,
    "Wheel": wheel, "Juice": juice, "Vase": vase, "Lock": lock, "Snowman": snowman, "Robot": robot,
    "Quarter": quarter, "Ship": ship, "Yacht": lambda: boat("#8ecae6", "#ffffff"),
    "Yarn": yarn, "Tub": tub, "X-mas": x_mas, "U-Turn": turn, "Insect": lambda: bug("#ff5a5f"),
    "Bee": lambda: bug(wings=True), "Snail": snail, "Octopus": octopus,
    "Jelly fish": jelly_fish, "Pig": pig, "Frog": frog, "Cat": cat, "Owl": owl, "Grass": grass,
    "Notebook": notebook,
}


DRAWINGS.update(animals.DRAWINGS)
DRAWINGS.update(things.DRAWINGS)


def drawing(word):
    make = DRAWINGS.get(word)
    return make() if make else None
