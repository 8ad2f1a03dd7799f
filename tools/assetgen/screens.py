"""screens.py — the pictures of the splash, main screen, letter map and play area.

Sizes follow how the game draws each picture: backgrounds drawn unscaled are in
points (568 x 320, map halves 568 x 640); pictures drawn at the design scale pair or
the half sum are authored at their size in the 1024 x 768 reference.
"""
import random

import svg
from svg import OUTLINE, doc, shade, text


def splash():
    w, h = 1024, 768
    letters = "Lumora"
    body = ('<rect width="1024" height="768" fill="url(#sky)"/>'
            '<circle cx="512" cy="300" r="170" fill="#fff3b0" opacity="0.55"/>'
            '<circle cx="512" cy="300" r="120" fill="#ffd23f" stroke="#ff9f1c" stroke-width="8"/>'
            + svg.eyes(512, 285, 80, 16) + svg.smile(512, 330, 80, 6))
    for k in range(12):
        body += (f'<rect x="506" y="110" width="12" height="40" rx="6" fill="#ffd23f" '
                 f'transform="rotate({k * 30} 512 300)"/>')
    x = 512 - 3 * 120 + 60
    for i, c in enumerate(letters):
        body += text(x + i * 120, 610 + (12 if i % 2 else 0), c, 170, svg.colour(i * 2), OUTLINE, 18)
    body += text(512, 700, "games for little learners", 44, "#ffffff", OUTLINE, 8)
    for sx, sy, r in [(150, 150, 30), (880, 120, 38), (900, 420, 24), (120, 460, 26)]:
        body += svg.star(sx, sy, r, "#fff176")
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#7ad7f0"/><stop offset="1" stop-color="#c9a7ff"/></linearGradient>')
    return doc(w, h, body, defs)


def meadow(w, h, horizon, sky_top="#6ec6ff", sky_bottom="#c8f1ff", hill="#7bd389", ground="#4caf50", seed=1):
    """A sky over rolling hills; `horizon` is the hill line, from the top."""
    rng = random.Random(seed)
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky{seed})"/>'
            f'<path d="M 0 {horizon} Q {w * 0.25} {horizon - 40} {w * 0.5} {horizon - 8} T {w} {horizon - 20} '
            f'L {w} {h} L 0 {h} Z" fill="{hill}"/>'
            f'<path d="M 0 {horizon + 30} Q {w * 0.3} {horizon + 5} {w * 0.6} {horizon + 28} T {w} {horizon + 18} '
            f'L {w} {h} L 0 {h} Z" fill="{ground}"/>')
    for _ in range(int(w * (h - horizon) / 900)):
        x, y = rng.uniform(0, w), rng.uniform(horizon + 35, h)
        body += f'<path d="M {x:.0f} {y:.0f} l -3 -8 M {x:.0f} {y:.0f} l 3 -9" stroke="{shade(ground, 0.75)}" stroke-width="2"/>'
    for _ in range(int(w / 60)):
        x, y = rng.uniform(0, w), rng.uniform(horizon + 40, h - 5)
        body += svg.flower(x, y, 7, rng.choice(["#ff70a6", "#ffffff", "#ffd23f", "#f15bb5"]), sw=1.2)
    defs = (f'<linearGradient id="sky{seed}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky_top}"/>'
            f'<stop offset="1" stop-color="{sky_bottom}"/></linearGradient>')
    return doc(w, h, body, defs)


def main_pictures():
    out = {"main_bgi5.png": meadow(568, 320, 190, seed=3)}
    out["main_skyCloud.png"] = doc(260, 140, svg.cloud(6, 6, 248, 128))
    out["img_Cloud.png"] = doc(260, 140, svg.cloud(6, 6, 248, 128, "#ffffff", "#e8e8e8"))
    out["main_Bird.png"] = doc(100, 70, (
        '<ellipse cx="50" cy="40" rx="30" ry="20" fill="#ff5a5f" stroke="#3b2a78" stroke-width="3"/>'
        '<path d="M 40 36 Q 55 5 70 30 Z" fill="#ff9f1c" stroke="#3b2a78" stroke-width="3"/>'
        '<polygon points="78,38 94,43 78,48" fill="#ffd23f" stroke="#3b2a78" stroke-width="2"/>'
        '<circle cx="68" cy="35" r="4" fill="#2b2140"/>'))
    for k in range(1, 7):
        out[f"main_tree{k}.png"] = doc(220, 330, svg.tree(220, 330, ["#43aa8b", "#2d9c5a", "#90be6d"][k % 3], kind=k))
    out["main_plSHadow.png"] = doc(180, 40, '<ellipse cx="90" cy="20" rx="86" ry="16" fill="#1b3a1b" opacity="0.35"/>')
    out["main_Bee.png"] = doc(110, 90, (
        '<ellipse cx="40" cy="25" rx="18" ry="22" fill="#e0f7ff" stroke="#3b2a78" stroke-width="3" opacity="0.9"/>'
        '<ellipse cx="64" cy="22" rx="16" ry="20" fill="#e0f7ff" stroke="#3b2a78" stroke-width="3" opacity="0.9"/>'
        '<ellipse cx="52" cy="55" rx="38" ry="26" fill="#ffd23f" stroke="#3b2a78" stroke-width="4"/>'
        '<path d="M 40 31 v 48 M 56 29 v 52" stroke="#3b2a78" stroke-width="8"/>'
        '<circle cx="80" cy="50" r="5" fill="#2b2140"/><path d="M 76 62 q 6 5 10 -2" stroke="#3b2a78" stroke-width="3" fill="none"/>'))
    note = '<path d="M 44 70 v -34 l 24 -6 v 32" stroke="#ffffff" stroke-width="7" fill="none" stroke-linejoin="round"/><circle cx="38" cy="72" r="8" fill="#ffffff"/><circle cx="62" cy="64" r="8" fill="#ffffff"/>'
    speaker = '<path d="M 30 42 h 12 l 16 -14 v 44 l -16 -14 h -12 Z" fill="#ffffff"/>'
    waves = '<path d="M 64 38 q 8 12 0 24 M 72 30 q 14 20 0 40" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round"/>'
    cross = '<path d="M 64 38 l 16 24 M 80 38 l -16 24" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
    out["Setting_4_1.png"] = doc(100, 100, svg.rounded_button(100, 100, "#3bceac", speaker + waves))
    out["Setting_4_2.png"] = doc(100, 100, svg.rounded_button(100, 100, "#9e9e9e", speaker + cross))
    share = ('<circle cx="34" cy="50" r="9" fill="#ffffff"/><circle cx="66" cy="32" r="9" fill="#ffffff"/>'
             '<circle cx="66" cy="68" r="9" fill="#ffffff"/><path d="M 34 50 L 66 32 M 34 50 L 66 68" stroke="#ffffff" stroke-width="5"/>')
    out["Setting_5_1.png"] = doc(100, 100, svg.rounded_button(100, 100, "#ff9f1c", share))
    title = "".join(text(70 + i * 72, 150 + (10 if i % 2 else 0), c, 150, svg.colour(i * 3 + 1), OUTLINE, 16)
                    for i, c in enumerate("PELLOWIN"))
    out["Title.png"] = doc(640, 200, title)
    play = ('<circle cx="81" cy="81" r="74" fill="#0ead69" stroke="#3b2a78" stroke-width="6"/>'
            '<circle cx="81" cy="81" r="60" fill="#3bceac"/>'
            '<polygon points="62,48 62,114 118,81" fill="#ffffff" stroke="#3b2a78" stroke-width="5" stroke-linejoin="round"/>')
    out["main_Play.png"] = doc(162, 162, play)

    def sign(fill, symbol):
        return doc(122, 150, (
            '<path d="M 61 4 L 25 50 M 61 4 L 97 50" stroke="#8d6e63" stroke-width="5"/><circle cx="61" cy="6" r="5" fill="#8d6e63"/>'
            f'<rect x="8" y="46" width="106" height="98" rx="24" fill="{fill}" stroke="#3b2a78" stroke-width="5"/>'
            f'<g transform="translate(11 45)">{symbol}</g>'))
    out["main_Soundon.png"] = sign("#8338ec", note)
    out["main_Soundoff.png"] = sign("#9e9e9e", note + '<path d="M 22 22 L 78 78" stroke="#ff5a5f" stroke-width="9" stroke-linecap="round"/>')
    return out


# Letter points on the map (1024 x 768 reference units), A to Z.
MAP_LETTERS = [(391, 206), (737, 274), (630, 483), (470, 625), (723, 705), (942, 797), (718, 958), (462, 942),
               (239, 926), (346, 1144), (605, 1168), (822, 1244), (869, 1507), (613, 1700), (394, 1698),
               (330, 1897), (590, 1960), (782, 2168), (488, 2235), (674, 2410), (933, 2527), (706, 2681),
               (408, 2651), (196, 2775), (472, 2895), (791, 2925)]


def map_halves():
    """Both map backgrounds cut from one 568 x 1280 landscape so they meet exactly."""
    w, h = 568, 1280
    rng = random.Random(7)
    pts = [(x * 568 / 1024, h - y * 320 / 768) for x, y in MAP_LETTERS]
    path = f"M {pts[0][0]:.1f} {h + 10} L {pts[0][0]:.1f} {pts[0][1]:.1f} "
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        path += f"Q {(x0 + x1) / 2 + 25:.1f} {(y0 + y1) / 2:.1f} {x1:.1f} {y1:.1f} "
    body = '<rect width="568" height="1280" fill="url(#land)"/>'
    body += ('<path d="M 0 700 C 150 650 250 760 568 690 L 568 740 C 260 800 150 700 0 750 Z" fill="#5bc0eb" '
             'stroke="#3a86ff" stroke-width="3"/>')
    for _ in range(60):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        body += f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(15, 40):.0f}" ry="{rng.uniform(8, 18):.0f}" fill="#6fcf6f" opacity="0.6"/>'
    body += f'<path d="{path}" fill="none" stroke="#c08552" stroke-width="34" stroke-linecap="round"/>'
    body += f'<path d="{path}" fill="none" stroke="#f4d58d" stroke-width="26" stroke-linecap="round"/>'
    body += f'<path d="{path}" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="10 14" opacity="0.8"/>'
    for _ in range(40):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        body += svg.flower(x, y, 6, rng.choice(["#ff70a6", "#ffffff", "#ffd23f"]), sw=1)
    defs = ('<linearGradient id="land" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#8bd96f"/>'
            '<stop offset="0.5" stop-color="#5cc46a"/><stop offset="1" stop-color="#7fd1a8"/></linearGradient>')
    full = doc(w, h, body, defs)
    bottom = full.replace(f'viewBox="0 0 {w} {h}"', 'viewBox="0 640 568 640"').replace(f'height="{h}"', 'height="640"', 1)
    top = full.replace(f'viewBox="0 0 {w} {h}"', 'viewBox="0 0 568 640"').replace(f'height="{h}"', 'height="640"', 1)
    return {"ls_bg_i5_1.png": bottom, "ls_bg_i5_2.png": top}


def letter_bubble(c, fill, size=130, text_colour="#ffffff"):
    r = size / 2 - 5
    return doc(size, size, (
        f'<circle cx="{size / 2}" cy="{size / 2 + 4}" r="{r}" fill="{shade(fill, 0.6)}"/>'
        f'<circle cx="{size / 2}" cy="{size / 2}" r="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="5"/>'
        f'<ellipse cx="{size / 2}" cy="{size * 0.28:.1f}" rx="{r * 0.6:.1f}" ry="{r * 0.25:.1f}" fill="#ffffff" opacity="0.35"/>'
        + text(size / 2, size * 0.72, c, size * 0.62, text_colour, OUTLINE, size * 0.08)))


def map_pictures():
    out = map_halves()
    for i in range(1, 16):
        out[f"ls_Tree{i}.png"] = doc(200, 260, svg.tree(200, 260, ["#2d9c5a", "#43aa8b", "#90be6d", "#f9c74f"][i % 4], kind=i))
    for n in range(1, 27):
        out[f"ls_Alphabet_{n}.png"] = letter_bubble(chr(64 + n), svg.colour(n))
    house = ('<path d="M 30 56 L 55 32 L 80 56 V 78 H 30 Z" fill="#ffffff" stroke="#3b2a78" stroke-width="4" stroke-linejoin="round"/>'
             '<rect x="49" y="60" width="12" height="18" fill="#ff9f1c"/>')
    out["ls_home.png"] = doc(110, 110, svg.rounded_button(110, 110, "#ff5a5f", house))
    out["Setting_2_1.png"] = out["ls_home.png"]
    return out


def arrow(w, h, pointing_right, fill):
    if pointing_right:
        pts = f"8,{h * 0.3:.0f} {w * 0.5:.0f},{h * 0.3:.0f} {w * 0.5:.0f},6 {w - 6},{h / 2:.0f} {w * 0.5:.0f},{h - 6} {w * 0.5:.0f},{h * 0.7:.0f} 8,{h * 0.7:.0f}"
    else:
        pts = f"{w - 8},{h * 0.3:.0f} {w * 0.5:.0f},{h * 0.3:.0f} {w * 0.5:.0f},6 6,{h / 2:.0f} {w * 0.5:.0f},{h - 6} {w * 0.5:.0f},{h * 0.7:.0f} {w - 8},{h * 0.7:.0f}"
    return doc(w, h, f'<polygon points="{pts}" fill="{fill}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')


def play_pictures():
    out = {"back.png": arrow(90, 110, True, "#ffd23f"), "next.png": arrow(90, 110, False, "#ffd23f"),
           "panelNext.png": arrow(60, 90, False, "#ff9f1c"), "panelprev.png": arrow(60, 90, True, "#ff9f1c")}
    out["main_panel.png"] = doc(860, 130, '<rect x="4" y="8" width="852" height="118" rx="40" fill="#8338ec" stroke="#3b2a78" stroke-width="6"/>')
    out["sub_panel.png"] = doc(800, 104, '<rect x="6" y="6" width="788" height="92" rx="32" fill="#c8b6ff" stroke="#ffffff" stroke-width="4"/>')
    for n in range(1, 27):
        out[f"letter_{n}.png"] = letter_bubble(chr(64 + n), svg.colour(n + 5), 110)
    return out


def iris_mask():
    """An opaque frame with a round opening: at 17x the opening spans the window."""
    w, h, r = 600, 340, 40
    return doc(w, h, (f'<path fill-rule="evenodd" fill="#2b2140" d="M 0 0 H {w} V {h} H 0 Z '
                      f'M {w / 2 - r} {h / 2} a {r} {r} 0 1 0 {2 * r} 0 a {r} {r} 0 1 0 {-2 * r} 0 Z"/>'))


def all_pictures():
    out = {"splash_lumora.png": splash(), "iris_mask.png": iris_mask()}
    out.update(main_pictures())
    out.update(map_pictures())
    out.update(play_pictures())
    return out
