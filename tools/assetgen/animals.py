"""animals.py — the animals and birds of the word cards, drawn with the shared pen.

Side views face right (the card's badge takes the top-left corner); faces look
straight out. Each function returns SVG for the 196 x 196 window.
"""
import math

from pen import circle, clipped, ellipse, eye, legs, outline, path, rect, shine, tube
from svg import shade

DARK = "#2b2140"
PINK = "#ffb3c1"


def _spikes(cx, cy, rx, ry, a0, a1, n, depth):
    """Points of a zigzag along an ellipse's arc from angle a0 to a1 (degrees)."""
    pts = []
    for k in range(2 * n + 1):
        a = math.radians(a0 + (a1 - a0) * k / (2 * n))
        f = 1.0 + (depth if k % 2 else 0.0)
        pts.append(f"{cx + rx * f * math.cos(a):.1f},{cy + ry * f * math.sin(a):.1f}")
    return " ".join(pts)


def ant():
    """An ant from the side: head, thorax and abdomen apart, six jointed legs that
    leave the thorax at three points, elbowed antennae."""
    red = "#c0392b"
    leg = lambda x, kx, ky, fx: path(f"M {x} 108 L {kx} {ky} L {fx} 182", "none", 'stroke-width="6"')
    legs6 = (leg(96, 122, 130, 150) + leg(104, 150, 118, 176) + leg(88, 96, 138, 96)
             + leg(92, 64, 130, 52) + leg(84, 40, 118, 22) + leg(100, 128, 146, 124))
    return (legs6 + ellipse(46, 104, 38, 30, red) + path("M 80 104 L 78 104", "none", 'stroke-width="8"')
            + ellipse(98, 100, 22, 14, red) + path("M 118 98 L 126 92", "none", 'stroke-width="8"')
            + circle(148, 80, 24, red)
            + path("M 156 58 L 164 32 L 188 22 M 142 58 L 136 30 L 154 10", "none", 'stroke-width="4"')
            + circle(188, 22, 4, DARK) + circle(154, 10, 4, DARK)
            + eye(158, 76, 7) + path("M 152 94 Q 160 100 168 94", "none", 'stroke-width="4"')
            + shine(34, 92, 12, 6))

def bird():
    return (path("M 60 178 L 70 150 M 100 178 L 100 150", "none", 'stroke="#ff9f1c" stroke-width="6"')
            + path("M 40 100 L 6 84 L 14 112 L 4 128 L 44 118 Z", "#1f6fd1")
            + circle(96, 104, 56, "#2ec4f1")
            + path("M 56 128 Q 96 176 140 124 Q 110 140 56 128 Z", "#c6f1ff", 'stroke-width="0"')
            + path("M 60 96 Q 80 140 120 112 Q 96 100 60 96 Z", "#1f6fd1")
            + path("M 148 88 L 184 102 L 148 116 Z", "#ff9f1c")
            + eye(126, 86, 9) + shine(76, 70, 14, 8))


def cow():
    body = '<ellipse cx="88" cy="108" rx="58" ry="34"/>'
    patches = (f'<g fill="{DARK}"><circle cx="64" cy="94" r="20"/><circle cx="112" cy="130" r="16"/>'
               '<circle cx="120" cy="82" r="10"/></g>')
    return (legs((48, 72, 108, 130), 118, 180, "#ffffff", hoof=DARK)
            + ellipse(92, 142, 14, 9, PINK)
            + path("M 32 100 Q 18 124 24 150", "none") + ellipse(24, 154, 7, 10, DARK, 'stroke-width="0"')
            + ellipse(88, 108, 58, 34, "#ffffff") + clipped("cowspots", body, patches)
            + ellipse(88, 108, 58, 34, "none")
            + path("M 136 44 Q 134 28 144 22 M 170 44 Q 172 28 162 22", "none", 'stroke="#f4d58d" stroke-width="9"')
            + ellipse(124, 58, 14, 8, "#ffffff") + ellipse(182, 58, 14, 8, "#ffffff")
            + ellipse(153, 74, 26, 30, "#ffffff")
            + ellipse(153, 98, 24, 16, PINK) + eye(143, 70, 6) + eye(163, 70, 6)
            + f'<ellipse cx="145" cy="98" rx="4" ry="5" fill="{DARK}"/><ellipse cx="161" cy="98" rx="4" ry="5" fill="{DARK}"/>')


def dog():
    return (tube("M 44 100 Q 26 80 30 56", "#d4a373", 12)
            + legs((56, 76, 104, 124), 112, 176, "#d4a373", 16)
            + ellipse(90, 110, 50, 28, "#d4a373")
            + ellipse(96, 122, 28, 12, "#f1d6b8", 'stroke-width="0"')
            + path("M 116 104 Q 136 118 154 100", "none", 'stroke="#ff5a5f" stroke-width="8"')
            + circle(140, 72, 30, "#d4a373")
            + ellipse(164, 86, 22, 15, "#f1d6b8")
            + circle(182, 80, 7, DARK)
            + path("M 160 100 Q 166 112 174 100", "#ff7b9c", 'stroke-width="4"')
            + path("M 118 56 Q 104 66 110 100 Q 126 104 130 70 Z", "#8c5a3c")
            + eye(148, 66, 7))


def deer():
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#ffffff"/>' for x, y in
                    [(60, 96), (78, 90), (96, 94), (70, 108), (88, 106), (108, 102)])
    antler = "M 146 42 L 138 8 M 140 22 L 126 14 M 162 42 L 172 8 M 168 22 L 182 14"
    return (legs((52, 70, 104, 120), 116, 180, "#c68642", 12, hoof=DARK)
            + path("M 40 98 Q 26 90 30 104 Q 34 112 42 108 Z", "#ffffff")
            + ellipse(84, 106, 48, 26, "#c68642") + spots
            + path("M 112 94 L 136 58 L 160 66 L 132 118 Z", "#c68642", 'stroke-width="0"')
            + path("M 112 94 L 136 58 M 160 66 L 132 118", "none")
            + tube(antler, "#9c6644", 7)
            + ellipse(132, 48, 14, 7, "#c68642", 'transform="rotate(-30 132 48)"')
            + ellipse(176, 48, 14, 7, "#c68642", 'transform="rotate(30 176 48)"')
            + ellipse(154, 60, 20, 18, "#c68642")
            + ellipse(170, 72, 14, 11, "#f1d6b8") + circle(180, 68, 5, DARK)
            + eye(152, 56, 6))


def dinosaur():
    body = '<ellipse cx="82" cy="118" rx="56" ry="34"/>'
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#0a9a5c"/>' for x, y, r in
                    [(60, 100, 8), (84, 94, 10), (108, 104, 7), (70, 122, 6)])
    return (path("M 40 112 Q 10 130 2 168 Q 30 150 50 138 Z", "#3fd17f")
            + legs((48, 72, 98, 120), 128, 180, "#3fd17f", 22)
            + path("M 108 96 Q 136 80 142 34 L 172 30 Q 168 100 130 136 Z", "#3fd17f")
            + ellipse(82, 118, 56, 34, "#3fd17f") + clipped("dinospots", body, spots)
            + ellipse(82, 118, 56, 34, "none")
            + ellipse(166, 32, 24, 17, "#3fd17f")
            + path("M 138 28 Q 160 0 188 30", "none", 'stroke-width="0"')
            + eye(168, 26, 6) + path("M 172 42 Q 180 44 186 38", "none", 'stroke-width="4"')
            + ellipse(96, 132, 28, 12, "#a8f0c6", 'stroke-width="0"'))


def eagle():
    feathers = "M 70 96 L 10 64 L 20 86 L 6 94 L 22 108 L 12 120 L 32 124 L 40 138 L 74 124 Z"
    right = "M 126 96 L 186 64 L 176 86 L 190 94 L 174 108 L 184 120 L 164 124 L 156 138 L 122 124 Z"
    return (path("M 80 150 L 98 188 L 116 150 Z", "#ffffff")
            + path(feathers, "#7f5539") + path(right, "#7f5539")
            + ellipse(98, 112, 32, 44, "#7f5539")
            + path("M 84 156 l -6 18 M 84 156 l 2 18 M 112 156 l 6 18 M 112 156 l -2 18", "none",
                   'stroke="#ffb703" stroke-width="6"')
            + circle(98, 58, 28, "#ffffff")
            + path("M 96 64 Q 118 56 124 72 Q 124 86 112 84 Q 116 74 96 76 Z", "#ffb703")
            + eye(88, 54, 6) + eye(112, 54, 6)
            + path("M 78 44 L 96 50 M 118 44 L 104 50", "none", 'stroke-width="5"'))


def flamingo():
    pink = "#ff85a2"
    return (path("M 96 112 V 186", "none", 'stroke="#ff5a8a" stroke-width="6"')
            + path("M 100 112 L 124 140 L 100 150", "none", 'stroke="#ff5a8a" stroke-width="6"')
            + tube("M 122 82 Q 150 62 132 44 Q 114 26 134 18", pink, 14)
            + path("M 44 74 Q 50 48 96 56 Q 132 62 128 88 Q 118 118 84 116 Q 50 112 44 74 Z", pink)
            + path("M 56 80 Q 80 70 106 86 Q 84 104 56 80 Z", "#ff5a8a")
            + circle(140, 20, 13, pink)
            + path("M 150 16 Q 170 20 166 42 Q 160 32 148 30 Z", "#ffffff")
            + path("M 166 42 Q 160 32 154 32 L 162 26 Q 168 32 166 42 Z", DARK, 'stroke-width="3"')
            + eye(140, 16, 4))


def goat():
    coat, horn = "#ebe5d9", "#8a7f72"
    return (legs((52, 72, 104, 124), 116, 176, coat, 14, hoof=horn)
            + path("M 38 96 L 26 80 L 40 86 Z", coat)
            + ellipse(86, 106, 50, 28, coat)
            + tube("M 150 50 Q 138 22 118 24 M 160 48 Q 156 20 138 14", horn, 7)
            + path("M 122 100 L 140 60 L 158 70 L 140 112 Z", coat, 'stroke-width="0"')
            + path("M 122 100 L 140 60 M 158 70 L 140 112", "none")
            + ellipse(130, 62, 16, 7, coat, 'transform="rotate(20 130 62)"')
            + path("M 158 80 L 164 110 L 176 82 Z", "#c9c2b4")
            + ellipse(156, 64, 22, 19, coat)
            + ellipse(172, 78, 14, 10, "#f1d6b8")
            + eye(156, 60, 6) + circle(180, 76, 3, DARK))


def grasshopper():
    green, dark = "#7bd389", "#2d9c5a"
    return (tube("M 130 112 L 126 150 M 146 112 L 150 150 M 96 116 L 84 150", dark, 5)
            + ellipse(100, 108, 60, 20, green)
            + path("M 62 94 Q 110 80 150 100 Q 110 110 62 94 Z", dark)
            + tube("M 66 52 L 40 156", dark, 7)
            + ellipse(94, 80, 40, 14, green, 'transform="rotate(38 94 80)"')
            + circle(164, 98, 22, green)
            + path("M 172 80 Q 180 30 140 10 M 162 80 Q 160 36 120 20", "none", 'stroke-width="4"')
            + circle(170, 94, 9, "#ffffff") + eye(172, 94, 6)
            + path("M 168 112 Q 176 116 184 110", "none", 'stroke-width="4"'))


def hedgehog():
    return (f'<polygon points="{_spikes(90, 118, 76, 58, 180, 360, 11, 0.28)} 166,150 14,150" fill="#7a4b2f" {outline()}/>'
            + path("M 116 150 Q 118 100 156 104 Q 186 118 190 140 Q 160 160 116 150 Z", "#f1d6b8")
            + circle(186, 138, 8, DARK)
            + eye(150, 120, 7) + ellipse(140, 140, 8, 5, "#ff9aa2", 'stroke-width="0"')
            + ellipse(60, 154, 14, 8, "#f1d6b8") + ellipse(110, 156, 14, 8, "#f1d6b8"))


def hippo():
    grey = "#a99bd6"
    return (ellipse(58, 34, 12, 10, grey) + ellipse(138, 34, 12, 10, grey)
            + ellipse(98, 74, 58, 48, grey)
            + ellipse(98, 128, 80, 50, shade(grey, 1.3))
            + circle(70, 54, 14, "#ffffff") + circle(126, 54, 14, "#ffffff")
            + eye(72, 56, 7) + eye(124, 56, 7)
            + f'<ellipse cx="72" cy="118" rx="8" ry="11" fill="{DARK}"/><ellipse cx="124" cy="118" rx="8" ry="11" fill="{DARK}"/>'
            + path("M 60 150 Q 98 170 136 150", "none")
            + rect(74, 150, 14, 16, "#ffffff", 3, 'stroke-width="4"') + rect(108, 150, 14, 16, "#ffffff", 3, 'stroke-width="4"'))


def _equine(coat, mane, tail, hoof, stripes=False, horn=False):
    """A horse standing to the right; the zebra and the unicorn are horses too."""
    body = '<ellipse cx="84" cy="104" rx="52" ry="30"/>'
    neck = "M 110 92 L 132 40 L 160 48 L 140 112 Z"
    head = '<ellipse cx="162" cy="56" rx="34" ry="17" transform="rotate(35 162 56)"/>'
    bars = "".join(f'<path d="M {x} 0 l 24 200" stroke="{DARK}" stroke-width="7" fill="none"/>' for x in range(20, 200, 20))
    over = lambda cid, shape: clipped(cid, shape, bars) if stripes else ""
    leg_bars = "".join(f'<path d="M 0 {y} H 196" stroke="{DARK}" stroke-width="5"/>' for y in range(128, 170, 14))
    out = (tube("M 36 96 Q 14 118 22 156", tail, 14)
           + legs((50, 70, 104, 122), 116, 182, coat, 14, hoof=hoof))
    if stripes:
        out += clipped("zebralegs", "".join(f'<rect x="{x - 7}" y="116" width="14" height="54"/>' for x in (50, 70, 104, 122)),
                       leg_bars)
    out += (ellipse(84, 104, 52, 30, coat) + over("zebrabody", body) + ellipse(84, 104, 52, 30, "none")
            + path(neck, coat, 'stroke-width="0"') + over("zebraneck", f'<path d="{neck}"/>')
            + path("M 110 92 L 132 40 M 160 48 L 140 112", "none")
            + path("M 128 38 Q 116 60 110 92 L 100 84 Q 106 50 128 30 Z", mane)
            + path("M 138 32 L 140 12 L 152 30 Z", coat)
            + ellipse(162, 56, 34, 17, coat, 'transform="rotate(35 162 56)"') + over("zebrahead", head)
            + ellipse(162, 56, 34, 17, "none", 'transform="rotate(35 162 56)"'))
    if stripes:
        out += ellipse(182, 74, 12, 10, DARK, 'transform="rotate(35 182 74)"')
    if horn:
        out += path("M 146 32 L 186 2 L 160 42 Z", "#ffd23f") + path("M 154 30 L 164 28 M 162 22 L 172 20", "none",
                                                                      'stroke-width="3"')
    return out + circle(180, 72, 4, "#ffffff" if stripes else DARK) + eye(150, 44, 6)


def horse():
    return _equine("#b5651d", "#5c3317", "#5c3317", DARK)


def zebra():
    return _equine("#ffffff", DARK, DARK, DARK, stripes=True)


def unicorn():
    return _equine("#ffffff", "#c77dff", "#ff70a6", "#ffd23f", horn=True)


def tiger():
    orange, white = "#ff9f1c", "#fff6e0"
    stripes = ("M 98 40 L 98 62 M 78 42 L 84 60 M 118 42 L 112 60 M 26 92 L 50 98 M 28 112 L 52 110 "
               "M 170 92 L 146 98 M 168 112 L 144 110")
    return (circle(44, 50, 22, orange) + circle(44, 50, 11, white)
            + circle(152, 50, 22, orange) + circle(152, 50, 11, white)
            + ellipse(98, 104, 76, 66, orange)
            + path(stripes, "none", f'stroke="{DARK}" stroke-width="8"')
            + path("M 98 112 Q 70 104 56 126 Q 58 156 98 160 Q 138 156 140 126 Q 126 104 98 112 Z", white,
                   'stroke-width="0"')
            + eye(72, 90, 9) + eye(124, 90, 9)
            + path("M 86 114 L 110 114 L 98 128 Z", "#ff70a6", 'stroke-width="4"')
            + path("M 98 128 Q 90 142 80 138 M 98 128 Q 106 142 116 138", "none", 'stroke-width="4"')
            + path("M 66 130 L 30 126 M 66 140 L 34 148 M 130 130 L 166 126 M 130 140 L 162 148", "none",
                   'stroke-width="3"'))


def turtle():
    shell, plate, skin = "#2d9c5a", "#8bd96f", "#a7e07a"
    plates = (f'<g fill="{plate}" stroke="{DARK}" stroke-width="4" stroke-linejoin="round">'
              '<polygon points="72,70 100,60 124,72 118,100 82,100"/><polygon points="40,120 56,96 80,104 76,128"/>'
              '<polygon points="82,104 118,104 122,128 78,128"/><polygon points="120,104 140,96 154,120 126,128"/></g>')
    return (ellipse(54, 150, 16, 12, skin) + ellipse(128, 150, 16, 12, skin)
            + path("M 18 132 L 4 140 L 20 142 Z", skin)
            + ellipse(166, 118, 24, 19, skin) + eye(174, 112, 6)
            + path("M 174 126 Q 182 130 188 124", "none", 'stroke-width="4"')
            + path("M 14 136 Q 18 54 96 52 Q 160 54 166 136 Z", shell)
            + clipped("turtleshell", '<path d="M 14 136 Q 18 54 96 52 Q 160 54 166 136 Z"/>', plates)
            + path("M 14 136 Q 18 54 96 52 Q 160 54 166 136 Z", "none")
            + rect(8, 130, 166, 16, plate, 8))


def weasel():
    brown, cream = "#a0522d", "#fff0d4"
    return (tube("M 40 126 Q 10 120 8 84", brown, 14) + path("M 8 84 L 8 70", "none", f'stroke="{DARK}" stroke-width="14"')
            + legs((50, 76, 118, 140), 130, 170, brown, 13)
            + path("M 30 124 Q 30 102 60 102 H 138 Q 168 102 168 124 Q 168 142 138 142 H 60 Q 30 142 30 124 Z", brown)
            + path("M 60 140 H 138 Q 160 140 164 128 Q 140 132 60 134 Z", cream, 'stroke-width="0"')
            + path("M 138 110 L 150 76 L 172 80 L 168 124 Z", brown, 'stroke-width="0"')
            + path("M 138 110 L 150 76 M 172 80 L 168 124", "none")
            + circle(146, 66, 10, brown)
            + ellipse(164, 76, 26, 18, brown)
            + path("M 152 88 Q 170 98 188 84 Q 176 100 156 96 Z", cream, 'stroke-width="0"')
            + circle(188, 78, 5, DARK) + eye(164, 70, 6))


def walrus():
    brown, light = "#b07d62", "#e6c4a8"
    return (path("M 26 182 Q 14 96 98 62 Q 182 96 170 182 Z", brown)
            + ellipse(40, 168, 24, 12, brown, 'transform="rotate(-30 40 168)"')
            + ellipse(156, 168, 24, 12, brown, 'transform="rotate(30 156 168)"')
            + circle(98, 76, 44, brown)
            + tube("M 86 112 L 80 162 M 110 112 L 116 162", "#ffffff", 9)
            + circle(82, 100, 20, light) + circle(114, 100, 20, light)
            + "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{DARK}"/>' for x, y in
                      [(74, 96), (82, 106), (72, 108), (122, 96), (114, 106), (124, 108)])
            + ellipse(98, 86, 10, 7, DARK) + eye(78, 62, 6) + eye(118, 62, 6))


def xerus():
    fur, light = "#b08968", "#f1dfc8"
    return (path("M 82 168 Q 20 172 22 112 Q 24 58 66 46 Q 48 80 60 112 Q 70 140 92 152 Z", fur)
            + path("M 60 56 Q 40 84 52 120 M 40 80 Q 30 110 48 140", "none", f'stroke="{light}" stroke-width="5"')
            + ellipse(108, 130, 32, 46, fur)
            + path("M 94 108 Q 86 140 100 166", "none", 'stroke="#ffffff" stroke-width="6"')
            + ellipse(116, 176, 22, 9, fur)
            + circle(116, 70, 28, fur)
            + ellipse(104, 46, 7, 9, fur)
            + ellipse(134, 84, 12, 9, light) + circle(144, 80, 4, DARK)
            + circle(120, 64, 9, "#ffffff") + eye(122, 64, 6)
            + tube("M 126 112 Q 138 112 140 100 M 124 124 Q 140 126 142 114", fur, 8))


def xiphise():
    blue, light = "#3a86ff", "#bde0fe"
    return (path("M 40 104 L 8 60 Q 26 104 8 150 Z", blue)
            + path("M 76 84 L 100 36 Q 112 64 122 84 Z", blue)
            + path("M 92 126 L 104 150 L 114 124 Z", blue)
            + path("M 150 96 L 194 100 L 150 108 Z", "#c9d6ea")
            + ellipse(94, 104, 60, 26, blue)
            + path("M 44 112 Q 94 140 150 108 Q 130 128 94 130 Q 58 128 44 112 Z", light, 'stroke-width="0"')
            + path("M 96 108 Q 110 118 120 106", "none", 'stroke-width="4"')
            + circle(136, 98, 8, "#ffffff") + eye(137, 98, 5))


def yak():
    fur, dark = "#6b4226", "#4a2c17"
    fringe = _spikes(86, 112, 64, 40, 0, 180, 9, 0.18)
    return (legs((50, 72, 104, 124), 130, 180, dark, 16, hoof=DARK)
            + f'<polygon points="{fringe}" fill="{fur}" {outline()}/>'
            + ellipse(86, 104, 64, 40, fur)
            + path("M 40 90 Q 70 80 100 92 M 60 110 Q 90 100 120 112", "none", f'stroke="{dark}" stroke-width="4"')
            + path("M 30 100 Q 10 110 14 138", "none", f'stroke="{dark}" stroke-width="8"')
            + tube("M 138 74 Q 120 60 124 36 M 172 74 Q 190 60 186 36", "#fff6e0", 8)
            + ellipse(155, 96, 28, 32, fur)
            + path("M 128 80 Q 155 64 182 80 Q 170 88 155 84 Q 140 88 128 80 Z", dark, 'stroke-width="0"')
            + ellipse(155, 116, 20, 13, "#c8a27c")
            + f'<ellipse cx="148" cy="116" rx="3" ry="4" fill="{DARK}"/><ellipse cx="162" cy="116" rx="3" ry="4" fill="{DARK}"/>'
            + eye(144, 94, 6) + eye(166, 94, 6))


def iguana():
    green, dark = "#6ab04c", "#2f7d32"
    crest = _spikes(96, 106, 52, 22, 190, 330, 8, 0.35)
    return (path("M 52 110 Q 8 108 10 140 Q 14 168 44 160 Q 26 152 28 140 Q 30 124 56 122 Z", green)
            + tube("M 70 118 L 58 146 L 46 150 M 126 118 L 134 146 L 146 150", green, 10)
            + f'<polygon points="{crest}" fill="#ff9f1c" {outline()}/>'
            + ellipse(96, 112, 54, 22, green)
            + path("M 60 116 Q 96 132 136 118", "none", f'stroke="{dark}" stroke-width="4"')
            + path("M 148 118 Q 152 144 168 124 Z", "#ff9f1c")
            + path("M 134 96 Q 150 84 176 94 Q 192 104 186 112 Q 170 124 140 120 Z", green)
            + circle(158, 100, 8, "#ffd23f") + eye(159, 100, 4)
            + path("M 168 114 L 184 110", "none", 'stroke-width="3"'))


def kangaroo():
    brown, light = "#c68642", "#f1d6b8"
    return (tube("M 66 150 Q 40 170 6 176", brown, 16)
            + ellipse(104, 52, 8, 22, brown, 'transform="rotate(-10 104 52)"')
            + ellipse(124, 50, 8, 22, brown, 'transform="rotate(15 124 50)"')
            + ellipse(92, 128, 40, 52, brown)
            + ellipse(110, 176, 36, 10, brown)
            + path("M 80 124 Q 100 150 120 124 Q 124 166 100 168 Q 76 166 80 124 Z", light)
            + circle(100, 124, 13, brown) + ellipse(92, 110, 4, 8, brown) + ellipse(108, 110, 4, 8, brown)
            + eye(96, 122, 3) + eye(106, 122, 3)
            + tube("M 110 96 Q 132 100 136 110 M 114 110 Q 132 114 134 124", brown, 8)
            + ellipse(122, 74, 26, 18, brown)
            + ellipse(144, 80, 12, 9, light) + circle(154, 78, 4, DARK)
            + eye(120, 68, 6))


def leopard():
    gold, spot = "#f4b942", "#5c3317"
    body = '<ellipse cx="84" cy="112" rx="54" ry="28"/>'
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="none" stroke="{spot}" stroke-width="4"/>'
                    f'<circle cx="{x}" cy="{y}" r="2" fill="{spot}"/>' for x, y in
                    [(50, 102), (70, 94), (92, 100), (114, 94), (60, 120), (84, 120), (108, 116), (130, 108)])
    return (tube("M 34 108 Q 6 100 14 60 Q 18 44 30 46", gold, 12)
            + legs((50, 68, 104, 124), 120, 176, gold, 15)
            + ellipse(84, 112, 54, 28, gold) + clipped("leopardspots", body, spots) + ellipse(84, 112, 54, 28, "none")
            + path("M 128 58 L 126 30 L 146 46 Z M 172 58 L 176 30 L 156 46 Z", gold)
            + circle(150, 74, 30, gold)
            + f'<circle cx="136" cy="60" r="3" fill="{spot}"/><circle cx="164" cy="58" r="3" fill="{spot}"/>'
              f'<circle cx="150" cy="52" r="3" fill="{spot}"/>'
            + ellipse(150, 90, 18, 12, "#fff3d6")
            + path("M 144 84 L 156 84 L 150 92 Z", "#ff70a6", 'stroke-width="3"')
            + eye(138, 72, 6) + eye(162, 72, 6)
            + path("M 132 92 L 110 88 M 132 98 L 112 100 M 168 92 L 190 88 M 168 98 L 188 100", "none", 'stroke-width="3"'))


def monkey():
    brown, light = "#8c5a3c", "#f1c9a0"
    return (tube("M 128 168 Q 180 170 178 130 Q 176 108 158 116 Q 148 122 160 132", brown, 10)
            + ellipse(98, 150, 38, 36, brown) + ellipse(98, 156, 24, 24, light, 'stroke-width="0"')
            + circle(46, 80, 20, brown) + circle(46, 80, 10, light)
            + circle(150, 80, 20, brown) + circle(150, 80, 10, light)
            + circle(98, 76, 48, brown)
            + path("M 98 72 Q 90 46 74 50 Q 56 56 62 80 Q 56 116 98 120 Q 140 116 134 80 "
                   "Q 140 56 122 50 Q 106 46 98 72 Z", light)
            + eye(80, 70, 7) + eye(116, 70, 7)
            + f'<ellipse cx="92" cy="90" rx="3" ry="4" fill="{DARK}"/><ellipse cx="104" cy="90" rx="3" ry="4" fill="{DARK}"/>'
            + path("M 80 102 Q 98 116 116 102", "none", 'stroke-width="4"'))


def mosquito():
    legs6 = ("M 112 92 L 90 130 L 80 176 M 118 94 L 116 136 L 110 180 M 124 92 L 146 130 L 160 176 "
             "M 128 88 L 170 110 L 190 150 M 110 90 L 70 120 L 50 160")
    return (path(legs6, "none", 'stroke-width="4"')
            + ellipse(92, 50, 42, 16, "#e0f7ff", 'opacity="0.9" transform="rotate(-30 92 50)"')
            + ellipse(122, 46, 34, 13, "#e0f7ff", 'opacity="0.9" transform="rotate(-60 122 46)"')
            + clipped("mosqbody", '<ellipse cx="66" cy="104" rx="46" ry="13" transform="rotate(20 66 104)"/>',
                      "".join(f'<rect x="{x}" y="60" width="9" height="90" fill="#5a5a6e"/>' for x in range(26, 120, 18)))
            + ellipse(66, 104, 46, 13, "none", 'transform="rotate(20 66 104)"')
            + ellipse(66, 104, 46, 13, "#9a9ab0", 'transform="rotate(20 66 104)" fill-opacity="0.0"')
            + circle(120, 88, 16, "#6e6e84")
            + circle(148, 80, 13, "#6e6e84") + circle(152, 78, 7, "#ff5a5f")
            + path("M 158 86 L 192 104", "none", 'stroke-width="4"')
            + path("M 150 68 Q 160 48 176 46 M 144 68 Q 146 48 158 36", "none", 'stroke-width="3"'))


def mouse():
    grey = "#b8b8c8"
    return (tube("M 34 148 Q 6 150 10 172 Q 16 188 40 182", PINK, 6)
            + path("M 30 150 Q 30 84 100 82 Q 148 84 176 132 Q 184 152 160 154 H 40 Q 30 154 30 150 Z", grey)
            + circle(116, 70, 28, grey) + circle(116, 70, 16, PINK)
            + circle(178, 134, 8, "#ff70a6")
            + eye(148, 112, 7)
            + path("M 170 146 L 192 156 M 170 140 L 194 140", "none", 'stroke-width="3"')
            + ellipse(70, 156, 14, 7, PINK) + ellipse(128, 156, 14, 7, PINK))


def narwhal():
    blue = "#7fa7d6"
    body = '<path d="M 20 100 Q 40 58 110 62 Q 168 66 172 104 Q 168 140 110 142 Q 46 142 20 100 Z"/>'
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#5b84b8"/>' for x, y, r in
                    [(60, 80, 6), (84, 74, 5), (106, 78, 7), (74, 94, 4), (128, 76, 4)])
    tusk = "M 158 78 L 194 14 L 170 84 Z"
    return (path("M 30 100 L 4 70 Q 20 96 8 132 Z", blue)
            + path(tusk, "#fff6e0") + path("M 164 66 L 172 70 M 170 54 L 178 58 M 176 42 L 184 46 M 182 30 L 188 34",
                                            "none", 'stroke-width="3"')
            + path(body.split('"')[1], blue) + clipped("narwhalspots", body, spots)
            + path("M 40 116 Q 100 150 166 112 Q 150 140 110 142 Q 60 142 40 116 Z", "#cfe3f7", 'stroke-width="0"')
            + path(body.split('"')[1], "none")
            + path("M 96 118 Q 110 138 128 124", "#5b84b8")
            + eye(142, 96, 7) + path("M 150 114 Q 158 120 166 112", "none", 'stroke-width="4"'))


def ostrich():
    pink = "#f4a6a6"
    return (tube("M 74 116 L 70 150 L 62 182 M 98 116 L 104 150 L 96 182", pink, 7)
            + path("M 44 80 Q 14 58 14 86 Q 0 96 14 108 Q 4 122 36 118 Z", "#ffffff")
            + tube("M 112 76 Q 128 60 128 40 Q 128 26 140 22", pink, 12)
            + path("M 34 84 Q 40 58 84 58 Q 126 60 124 90 Q 118 122 80 122 Q 38 120 34 84 Z", "#3d3d4d")
            + path("M 40 100 Q 52 112 64 104 Q 74 116 86 106 Q 96 116 106 104", "none",
                   'stroke="#ffffff" stroke-width="6"')
            + circle(144, 22, 14, pink)
            + path("M 154 20 L 176 26 L 154 30 Z", "#ffb703", 'stroke-width="4"')
            + eye(146, 18, 5))


def panda():
    return (ellipse(98, 168, 54, 26, "#ffffff")
            + tube("M 56 150 Q 48 170 60 184 M 140 150 Q 148 170 136 184", DARK, 18)
            + circle(52, 36, 18, DARK) + circle(144, 36, 18, DARK)
            + circle(98, 84, 60, "#ffffff")
            + ellipse(74, 80, 16, 20, DARK, 'stroke-width="0" transform="rotate(30 74 80)"')
            + ellipse(122, 80, 16, 20, DARK, 'stroke-width="0" transform="rotate(-30 122 80)"')
            + '<circle cx="76" cy="78" r="6" fill="#ffffff"/><circle cx="120" cy="78" r="6" fill="#ffffff"/>'
            + '<circle cx="77" cy="78" r="3" fill="#2b2140"/><circle cx="119" cy="78" r="3" fill="#2b2140"/>'
            + ellipse(98, 104, 10, 7, DARK)
            + path("M 86 116 Q 98 126 110 116", "none", 'stroke-width="4"')
            + ellipse(62, 108, 8, 5, PINK, 'stroke-width="0"') + ellipse(134, 108, 8, 5, PINK, 'stroke-width="0"'))


def peacock():
    fan, thin, thinner = "", outline('stroke-width="4"'), outline('stroke-width="3"')
    for k in range(9):
        a = -160 + k * 17.5
        fan += (f'<g transform="rotate({a + 90} 98 140)">'
                f'<ellipse cx="98" cy="86" rx="15" ry="48" fill="#0ead69" {thin}/>'
                f'<ellipse cx="98" cy="56" rx="10" ry="13" fill="#2ec4f1" {thinner}/>'
                f'<circle cx="98" cy="58" r="5" fill="#3b2a78"/></g>')
    return (fan
            + path("M 88 160 L 84 186 M 108 160 L 112 186", "none", 'stroke="#ffb703" stroke-width="6"')
            + ellipse(98, 140, 24, 28, "#3a86ff")
            + tube("M 98 124 Q 96 104 106 92", "#3a86ff", 14)
            + circle(106, 86, 13, "#3a86ff")
            + path("M 116 84 L 130 90 L 116 94 Z", "#ffb703", 'stroke-width="3"')
            + path("M 104 74 L 98 56 M 108 74 L 110 56 M 112 76 L 122 60", "none", 'stroke-width="3"')
            + '<circle cx="98" cy="56" r="4" fill="#3a86ff"/><circle cx="110" cy="56" r="4" fill="#3a86ff"/>'
              '<circle cx="122" cy="60" r="4" fill="#3a86ff"/>'
            + eye(108, 84, 4))


def quail():
    brown = "#a0785a"
    body = '<ellipse cx="90" cy="120" rx="64" ry="48"/>'
    speckles = "".join(f'<path d="M {x} {y} q 6 6 12 0" fill="none" stroke="#ffffff" stroke-width="3"/>'
                       for x in range(40, 150, 22) for y in (108, 132, 152))
    return (path("M 70 166 L 66 186 M 104 166 L 108 186", "none", 'stroke="#ff9f1c" stroke-width="6"')
            + path("M 30 110 L 6 96 L 20 124 Z", "#7a5a40")
            + ellipse(90, 120, 64, 48, brown) + clipped("quailspots", body, speckles) + ellipse(90, 120, 64, 48, "none")
            + path("M 60 106 Q 90 90 120 116 Q 90 128 60 106 Z", "#7a5a40")
            + path("M 146 52 Q 144 20 170 18 Q 156 28 154 52 Z", DARK, 'stroke-width="4"')
            + circle(146, 74, 26, brown)
            + path("M 126 70 Q 146 62 166 72", "none", 'stroke="#ffffff" stroke-width="4"')
            + path("M 170 74 L 186 80 L 170 86 Z", "#ffb703", 'stroke-width="4"')
            + eye(152, 78, 6))


def raccoon():
    grey, mask = "#9e9eae", DARK
    return (tube("M 130 160 Q 184 150 184 90", grey, 22)
            + path("M 130 160 Q 184 150 184 90", "none", f'stroke="{mask}" stroke-width="22" stroke-dasharray="12 12"')
            + path("M 46 70 L 42 26 L 82 48 Z M 150 70 L 154 26 L 114 48 Z", grey)
            + path("M 50 60 L 48 38 L 68 50 Z M 146 60 L 148 38 L 128 50 Z", mask, 'stroke-width="0"')
            + path("M 36 98 Q 36 46 98 44 Q 160 46 160 98 Q 170 130 140 144 Q 98 160 56 144 Q 26 130 36 98 Z", grey)
            + path("M 40 96 Q 98 66 156 96 Q 152 120 126 112 Q 98 102 70 112 Q 44 120 40 96 Z", mask)
            + path("M 58 78 Q 98 56 138 78", "none", 'stroke="#ffffff" stroke-width="6"')
            + circle(74, 96, 9, "#ffffff") + circle(122, 96, 9, "#ffffff") + eye(74, 96, 5) + eye(122, 96, 5)
            + ellipse(98, 128, 28, 20, "#ffffff")
            + ellipse(98, 118, 9, 6, mask)
            + path("M 88 134 Q 98 142 108 134", "none", 'stroke-width="4"'))


def rhino():
    grey = "#9aa5b1"
    return (legs((44, 70, 104, 126), 126, 176, grey, 22)
            + path("M 30 104 Q 18 112 22 126", "none")
            + ellipse(84, 112, 60, 38, grey)
            + path("M 40 96 Q 60 84 80 96 M 92 92 Q 110 84 126 96", "none", 'stroke="#7b8794" stroke-width="4"')
            + path("M 126 80 Q 168 70 188 110 Q 192 132 170 134 Q 138 138 124 120 Z", grey)
            + path("M 142 82 L 150 60 L 158 84 Z", "#fff6e0")
            + path("M 164 90 Q 180 70 184 40 Q 194 80 190 110 Z", "#fff6e0")
            + path("M 132 82 L 130 60 L 146 76 Z", grey)
            + eye(150, 98, 6) + path("M 170 124 Q 178 128 186 122", "none", 'stroke-width="4"'))


DRAWINGS = {
    "Ant": ant, "Bird": bird, "Cow": cow, "Dog": dog, "Deer": deer, "Dinosaur": dinosaur, "Eagle": eagle,
    "Flamingo": flamingo, "Goat": goat, "Grasshopper": grasshopper, "Hedgehog": hedgehog, "Hippo": hippo,
    "Horse": horse, "Iguana": iguana, "Kangaroo": kangaroo, "Leopard": leopard, "Monkey": monkey,
    "Mosquito": mosquito, "Mouse": mouse, "Narwhal": narwhal, "Ostrich": ostrich, "Panda": panda,
    "Peacock": peacock, "Quail": quail, "Raccoon": raccoon, "Rhino": rhino, "Tiger": tiger, "Turtle": turtle,
    "Unicorn": unicorn, "Weasel": weasel, "Walrus": walrus, "Xerus": xerus, "Xiphise": xiphise, "Yak": yak,
    "Zebra": zebra,
}
