"""screens.py — the pictures of the splash, main screen, letter map and play area.

Sizes follow how the game draws each picture: backgrounds drawn unscaled are in
points (568 x 320, map halves 568 x 640); pictures drawn at the design scale pair or
the half sum are authored at their size in the 1024 x 768 reference.
"""
import random

import svg
from svg import OUTLINE, doc, shade, text
from ttf import Font


def spaced_letters(word, left, baseline, size, gap, colour_of, bounce=0.0, stroke=14):
    """Capitals placed one by one by their own advances with `gap` between them,
    every other one `bounce` lower; returns (svg, width)."""
    font = Font()
    body, x = "", left
    for i, c in enumerate(word):
        body += text(x, baseline + (bounce if i % 2 else 0), c, size, colour_of(i), OUTLINE, stroke, anchor="start")
        x += font.advance(c) * size / font.units_per_em + gap
    return body, x - gap - left


def splash():
    """The maker's card. Drawn at the design scale pair over the whole screen, so it
    is laid out in a 1024 x 577 space (the screen's shape) and stretched to 768."""
    w, h = 1024, 577
    cx, cy = 512, 205
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="128" fill="#fff3b0" opacity="0.55"/>'
            f'<circle cx="{cx}" cy="{cy}" r="92" fill="#ffd23f" stroke="#ff9f1c" stroke-width="7"/>'
            + svg.eyes(cx, cy - 12, 62, 13) + svg.smile(cx, cy + 24, 62, 5))
    for k in range(12):
        body += (f'<rect x="{cx - 6}" y="{cy - 168}" width="12" height="32" rx="6" fill="#ffd23f" '
                 f'stroke="#ff9f1c" stroke-width="2" transform="rotate({k * 30} {cx} {cy})"/>')
    size, gap = 128, 14
    _, width = spaced_letters("Lumora", 0, 0, size, gap, svg.colour)
    letters, _ = spaced_letters("Lumora", (w - width) / 2, 468, size, gap, lambda i: svg.colour(i * 2), 8, 14)
    body += letters + text(cx, 540, "games for little learners", 38, "#ffffff", OUTLINE, 8)
    for sx, sy, r in [(150, 110, 26), (880, 90, 32), (890, 320, 22), (130, 330, 22)]:
        body += svg.star(sx, sy, r, "#fff176")
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#7ad7f0"/><stop offset="1" stop-color="#c9a7ff"/></linearGradient>')
    return svg.design_pair_doc(w, h, body, defs)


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


def title(word="PELLOWIN", size=112, gap=12, margin=18):
    """The name in bouncing capitals that never touch; drawn at the design scale
    pair, about 375 x 70 points."""
    _, width = spaced_letters(word, 0, 0, size, gap, svg.colour)
    body, _ = spaced_letters(word, margin, 104, size, gap, lambda i: svg.colour(i * 3 + 1), 8, 14)
    return svg.design_pair_doc(round(width + 2 * margin), 128, body)


def main_pictures():
    out = {"main_bgi5.png": meadow(568, 320, 190, seed=3)}
    out["main_skyCloud.png"] = doc(260, 140, svg.cloud(1, 1, 258, 138))
    # The map tints its clouds a warm beige: the shading keeps them clouds under it.
    out["img_Cloud.png"] = doc(260, 140, svg.shaded_cloud(2, 2, 256, 136, "#e6ebf4", "#c3cee3", "#ffffff",
                                                          "#7c8fb3", 4, "map-cloud"))
    out["main_Bird.png"] = doc(100, 70, (
        '<ellipse cx="50" cy="40" rx="30" ry="20" fill="#ff5a5f" stroke="#3b2a78" stroke-width="3"/>'
        '<path d="M 40 36 Q 55 5 70 30 Z" fill="#ff9f1c" stroke="#3b2a78" stroke-width="3"/>'
        '<polygon points="78,38 94,43 78,48" fill="#ffd23f" stroke="#3b2a78" stroke-width="2"/>'
        '<circle cx="68" cy="35" r="4" fill="#2b2140"/>'))
    for k in range(1, 7):
        out[f"main_tree{k}.png"] = svg.design_pair_doc(220, 248, svg.tree(220, 248, ["#43aa8b", "#2d9c5a", "#90be6d"][k % 3], kind=k))
    out["main_plSHadow.png"] = doc(180, 40, '<ellipse cx="90" cy="20" rx="86" ry="16" fill="#1b3a1b" opacity="0.35"/>')
    # Moved 4 down inside its canvas so the wings' tops are not cut.
    out["main_Bee.png"] = doc(110, 90, '<g transform="translate(0 4)">' + (
        '<ellipse cx="40" cy="25" rx="18" ry="22" fill="#e0f7ff" stroke="#3b2a78" stroke-width="3" opacity="0.9"/>'
        '<ellipse cx="64" cy="22" rx="16" ry="20" fill="#e0f7ff" stroke="#3b2a78" stroke-width="3" opacity="0.9"/>'
        '<ellipse cx="52" cy="55" rx="38" ry="26" fill="#ffd23f" stroke="#3b2a78" stroke-width="4"/>'
        '<path d="M 40 31 v 48 M 56 29 v 52" stroke="#3b2a78" stroke-width="8"/>'
        '<circle cx="80" cy="50" r="5" fill="#2b2140"/><path d="M 76 62 q 6 5 10 -2" stroke="#3b2a78" stroke-width="3" fill="none"/>') + '</g>')
    note = '<path d="M 44 70 v -34 l 24 -6 v 32" stroke="#ffffff" stroke-width="7" fill="none" stroke-linejoin="round"/><circle cx="38" cy="72" r="8" fill="#ffffff"/><circle cx="62" cy="64" r="8" fill="#ffffff"/>'
    speaker = '<path d="M 30 42 h 12 l 16 -14 v 44 l -16 -14 h -12 Z" fill="#ffffff"/>'
    waves = '<path d="M 64 38 q 8 12 0 24 M 72 30 q 14 20 0 40" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round"/>'
    cross = '<path d="M 64 38 l 16 24 M 80 38 l -16 24" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
    out["Setting_4_1.png"] = doc(100, 100, svg.rounded_button(100, 100, "#3bceac", speaker + waves))
    out["Setting_4_2.png"] = doc(100, 100, svg.rounded_button(100, 100, "#9e9e9e", speaker + cross))
    share = ('<circle cx="34" cy="50" r="9" fill="#ffffff"/><circle cx="66" cy="32" r="9" fill="#ffffff"/>'
             '<circle cx="66" cy="68" r="9" fill="#ffffff"/><path d="M 34 50 L 66 32 M 34 50 L 66 68" stroke="#ffffff" stroke-width="5"/>')
    out["Setting_5_1.png"] = doc(100, 100, svg.rounded_button(100, 100, "#ff9f1c", share))
    out["Title.png"] = title()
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


def smooth_path(pts):
    """A path through every point with no corners or overshooting spikes: a
    Catmull-Rom curve (tension 1/6) written as cubic Beziers."""
    ext = [pts[0]] + list(pts) + [pts[-1]]
    out = f"M {pts[0][0]:.1f} {pts[0][1]:.1f} "
    for i in range(1, len(ext) - 2):
        (xa, ya), (x0, y0), (x1, y1), (xb, yb) = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        out += (f"C {x0 + (x1 - xa) / 6:.1f} {y0 + (y1 - ya) / 6:.1f} "
                f"{x1 - (xb - x0) / 6:.1f} {y1 - (yb - y0) / 6:.1f} {x1:.1f} {y1:.1f} ")
    return out


def map_halves():
    """Both map backgrounds cut from one 568 x 1280 landscape so they meet exactly."""
    w, h = 568, 1280
    rng = random.Random(7)
    pts = [(x * 568 / 1024, h - y * 320 / 768) for x, y in MAP_LETTERS]
    path = f"M {pts[0][0]:.1f} {h + 10} L " + smooth_path(pts)[2:]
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


def letter_bubble(c, fill, size=130, text_colour="#ffffff", page=doc):
    """A glossy ball with the capital on it; `page` svg.design_pair_doc for a ball
    shown at the design scale pair, so it stays round."""
    r = size / 2 - 5
    return page(size, size, (
        f'<circle cx="{size / 2}" cy="{size / 2 + 4}" r="{r}" fill="{shade(fill, 0.6)}"/>'
        f'<circle cx="{size / 2}" cy="{size / 2}" r="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="5"/>'
        f'<ellipse cx="{size / 2}" cy="{size * 0.28:.1f}" rx="{r * 0.6:.1f}" ry="{r * 0.25:.1f}" fill="#ffffff" opacity="0.35"/>'
        + text(size / 2, size * 0.72, c, size * 0.62, text_colour, OUTLINE, size * 0.08)))


def map_pictures():
    out = map_halves()
    for i in range(1, 16):
        out[f"ls_Tree{i}.png"] = doc(200, 260, svg.tree(200, 260, ["#2d9c5a", "#43aa8b", "#90be6d", "#f9c74f"][i % 4], kind=i))
    for n in range(1, 27):
        out[f"ls_Alphabet_{n}.png"] = letter_bubble(chr(64 + n), svg.colour(n), page=svg.design_pair_doc)
    house = ('<path d="M 30 56 L 55 32 L 80 56 V 78 H 30 Z" fill="#ffffff" stroke="#3b2a78" stroke-width="4" stroke-linejoin="round"/>'
             '<rect x="49" y="60" width="12" height="18" fill="#ff9f1c"/>')
    out["ls_home.png"] = doc(110, 110, svg.rounded_button(110, 110, "#ff5a5f", house))
    out["Setting_2_1.png"] = out["ls_home.png"]
    return out


def arrow(w, look_h, pointing_right, fill, x0, x1):
    """A fat arrow drawn between x0 and x1 of a w-wide picture shown at the design
    scale pair. The word arrows are centred 33 reference pixels from the screen's
    edges, so their pictures keep the drawing on the inner side of that centre and
    the tip stays on screen."""
    top, bottom, mid = 4, look_h - 4, look_h / 2
    neck = x0 + (x1 - x0) * 0.5
    tail_top, tail_bottom = look_h * 0.3, look_h * 0.7
    if pointing_right:
        pts = [(x0, tail_top), (neck, tail_top), (neck, top), (x1, mid), (neck, bottom), (neck, tail_bottom), (x0, tail_bottom)]
    else:
        pts = [(x1, tail_top), (neck, tail_top), (neck, top), (x0, mid), (neck, bottom), (neck, tail_bottom), (x1, tail_bottom)]
    points = " ".join(f"{x:.0f},{y:.0f}" for x, y in pts)
    shadow = " ".join(f"{x:.0f},{y + 3:.0f}" for x, y in pts)
    return svg.design_pair_doc(w, look_h, (
        f'<polygon points="{shadow}" fill="{shade(fill, 0.6)}" stroke="{shade(fill, 0.6)}" stroke-width="5" stroke-linejoin="round"/>'
        f'<polygon points="{points}" fill="{fill}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>'))


def play_pictures():
    out = {"back.png": arrow(120, 90, True, "#ffd23f", 6, 88), "next.png": arrow(120, 90, False, "#ffd23f", 32, 114),
           "panelNext.png": arrow(60, 68, False, "#ff9f1c", 6, 54), "panelprev.png": arrow(60, 68, True, "#ff9f1c", 6, 54)}
    # The strip's backing is drawn 1.2 times wider than the design scale pair: 850
    # pixels fill the screen's width; the lighter inner band holds all eight slots.
    out["main_panel.png"] = svg.design_pair_doc(850, 98, '<rect x="4" y="6" width="842" height="88" rx="30" fill="#8338ec" stroke="#3b2a78" stroke-width="6"/>')
    out["sub_panel.png"] = svg.design_pair_doc(880, 78, '<rect x="5" y="5" width="870" height="68" rx="24" fill="#c8b6ff" stroke="#ffffff" stroke-width="4"/>')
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
