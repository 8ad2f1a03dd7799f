"""playart.py — the 104 play backgrounds (568 x 320 points) and their decorations.

A word's theme (content.json) picks the scene — meadow, sea, sky, space, room, snow
or jungle — and the decoration shape; the letter and word vary colours and details.
Decorations are authored at reference size (72 x 72) for the half-sum scale.
"""
import math
import random

import svg
from screens import meadow
from svg import OUTLINE, doc, shade

W, H = 568, 320


def _sky_grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def _sea(rng):
    body = '<rect width="568" height="320" fill="url(#g)"/>'
    for k in range(5):
        x = rng.uniform(0, W)
        body += f'<path d="M {x:.0f} 0 L {x + 60:.0f} 0 L {x - 40:.0f} 320 L {x - 90:.0f} 320 Z" fill="#ffffff" opacity="0.07"/>'
    body += '<path d="M 0 270 Q 140 250 284 268 T 568 262 V 320 H 0 Z" fill="#f4d58d"/>'
    for _ in range(7):
        x = rng.uniform(10, W - 10)
        h = rng.uniform(40, 90)
        body += (f'<path d="M {x:.0f} 275 q -12 {-h / 2:.0f} 0 {-h:.0f} q 12 {-h / 2:.0f} 0 {-h:.0f}" stroke="#2a9d8f" '
                 f'stroke-width="7" fill="none" stroke-linecap="round" transform="translate(0 {h:.0f}) scale(1 0.5)"/>')
    for _ in range(14):
        body += f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(40, 260):.0f}" r="{rng.uniform(3, 9):.0f}" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.6"/>'
    return doc(W, H, body, _sky_grad("g", "#48cae4", "#0077b6"))


def _space(rng):
    body = '<rect width="568" height="320" fill="url(#g)"/>'
    for _ in range(60):
        body += f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, H):.0f}" r="{rng.uniform(0.8, 2.2):.1f}" fill="#ffffff" opacity="{rng.uniform(0.5, 1):.2f}"/>'
    for _ in range(5):
        body += svg.star(rng.uniform(20, W - 20), rng.uniform(20, 200), rng.uniform(6, 11), "#fff176", sw=1.5)
    body += '<circle cx="470" cy="70" r="34" fill="#ff9f1c" stroke="#3b2a78" stroke-width="3"/><ellipse cx="470" cy="70" rx="56" ry="10" fill="none" stroke="#ffd23f" stroke-width="4"/>'
    body += '<path d="M 0 275 Q 284 235 568 275 V 320 H 0 Z" fill="#9d8df1"/>'
    return doc(W, H, body, _sky_grad("g", "#1b1b4b", "#5a3d9a"))


# Where a room's window may hang (left edge, top, width, height), best first; the
# letter character stands left of x = 230, so the window keeps to the right of it.
ROOM_WINDOWS = [(360, 40, 150, 110), (400, 30, 150, 100), (250, 30, 140, 100), (430, 20, 120, 90),
                (460, 24, 96, 80), (486, 28, 72, 110), (240, 20, 110, 80)]
ROOM_WINDOW_MARGIN = 8


def _overlaps(a, b, margin):
    return not (a[2] + margin <= b[0] or b[2] + margin <= a[0]
                or a[3] + margin <= b[1] or b[3] + margin <= a[1])


def _room_window(card):
    """The first window place that keeps clear of the word card (left, top, right,
    bottom); None when the card leaves no wall free, and the room has no window."""
    for x, y, w, h in ROOM_WINDOWS:
        if card is None or not _overlaps((x, y, x + w, y + h), card, ROOM_WINDOW_MARGIN):
            return x, y, w, h
    return None


def _room(rng, wall, card=None):
    body = f'<rect width="568" height="320" fill="{wall}"/>'
    for x in range(0, W, 36):
        body += f'<rect x="{x}" y="0" width="18" height="230" fill="#ffffff" opacity="0.12"/>'
    window = _room_window(card)
    if window:
        x, y, w, h = window
        body += (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#a0e7ff" '
                 f'stroke="#8d6e63" stroke-width="8"/>'
                 f'<path d="M {x + w / 2} {y} V {y + h} M {x} {y + h / 2} H {x + w}" '
                 f'stroke="#8d6e63" stroke-width="6"/>')
        cloud_w = min(w * 0.55, 60)
        body += svg.cloud(x + 15, y + 15, cloud_w, cloud_w * 0.57)
    body += '<rect x="0" y="230" width="568" height="90" fill="#c08552"/>'
    for x in range(0, W, 71):
        body += f'<path d="M {x} 230 V 320" stroke="#9c6644" stroke-width="3"/>'
    body += '<rect x="0" y="224" width="568" height="10" fill="#ffffff" opacity="0.6"/>'
    body += '<ellipse cx="250" cy="290" rx="170" ry="22" fill="#ff70a6" opacity="0.55"/>'
    return doc(W, H, body)


def _snow(rng):
    body = '<rect width="568" height="320" fill="url(#g)"/>'
    body += '<path d="M 0 200 Q 150 160 300 200 T 568 190 V 320 H 0 Z" fill="#f1f8ff"/><path d="M 0 240 Q 200 215 400 245 T 568 240 V 320 H 0 Z" fill="#ffffff"/>'
    for _ in range(40):
        body += f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, 230):.0f}" r="{rng.uniform(1.5, 4):.1f}" fill="#ffffff"/>'
    for x in (60, 500):
        body += f'<g transform="translate({x - 50} 90)">{svg.tree(100, 140, "#2d6a4f", kind=1)}</g>'
    return doc(W, H, body, _sky_grad("g", "#89c2d9", "#d0ecff"))


def _jungle(rng, seed):
    body = meadow(W, H, 215, "#74c69d", "#d8f3dc", "#52b788", "#40916c", seed=seed)
    leaves = ""
    for _ in range(9):
        x, y = rng.uniform(-20, W + 20), rng.uniform(-30, 60)
        a = rng.uniform(0, 360)
        leaves += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="60" ry="22" fill="{rng.choice(["#2d6a4f", "#40916c", "#1b4332"])}" '
                   f'stroke="#1b4332" stroke-width="2" transform="rotate({a:.0f} {x:.0f} {y:.0f})"/>')
    for x in (20, 548):
        leaves += f'<rect x="{x - 12}" y="0" width="24" height="260" fill="#7f5539" stroke="#3b2a78" stroke-width="2"/>'
    return body.replace("</svg>", leaves + "</svg>")


def _sky(rng, seed):
    body = meadow(W, H, 262, "#4cc9f0", "#caf0f8", "#95d5b2", "#74c69d", seed=seed)
    clouds = "".join(svg.cloud(rng.uniform(0, W - 120), rng.uniform(20, 170), rng.uniform(80, 130), 50) for _ in range(4))
    return body.replace("</svg>", clouds + "</svg>")


MEADOW_SKIES = [("#6ec6ff", "#d7f6ff"), ("#ffafcc", "#ffe5ec"), ("#ffd6a5", "#fff1d6"), ("#a0c4ff", "#e0ecff"),
                ("#caffbf", "#f1ffe8"), ("#bdb2ff", "#ece8ff")]


def theme_of(word, themes):
    for name, words in themes.items():
        if word in words:
            return name
    return "meadow"


def background(L, W_, word, themes, card=None):
    """`card`: where the word's card shows (wordcards.card_box), which the scene's own
    frames keep clear of."""
    seed = L * 10 + W_
    rng = random.Random(seed)
    theme = theme_of(word, themes)
    if theme == "sea":
        return _sea(rng)
    if theme == "space":
        return _space(rng)
    if theme == "room":
        return _room(rng, ["#ffe5a8", "#cde8ff", "#ffd6e8", "#d8f5c8"][seed % 4], card)
    if theme == "snow":
        return _snow(rng)
    if theme == "jungle":
        return _jungle(rng, seed)
    if theme == "sky":
        return _sky(rng, seed)
    top, bottom = MEADOW_SKIES[seed % len(MEADOW_SKIES)]
    return meadow(W, H, 205 + (seed % 3) * 10, top, bottom, seed=seed)


# --- decorations ---------------------------------------------------------------------------
def _bubble(c):
    return (f'<circle cx="36" cy="36" r="30" fill="{c}" fill-opacity="0.35" stroke="#ffffff" stroke-width="4"/>'
            '<ellipse cx="26" cy="24" rx="9" ry="6" fill="#ffffff" opacity="0.8"/>')


def _leaf(c):
    return (f'<path d="M 8 64 Q 8 10 64 8 Q 62 62 8 64 Z" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M 10 62 L 50 22" stroke="{shade(c, 0.6)}" stroke-width="3"/>')


def _snowflake(c):
    arms = "".join(f'<path d="M 36 36 L 36 6 M 36 16 l -8 -8 M 36 16 l 8 -8" transform="rotate({k * 60} 36 36)"/>' for k in range(6))
    return f'<g stroke="{c}" stroke-width="5" stroke-linecap="round" fill="none">{arms}</g>'


def _balloon(c):
    return (f'<path d="M 36 52 q 4 8 -2 18" stroke="{OUTLINE}" stroke-width="2" fill="none"/>'
            f'<ellipse cx="36" cy="30" rx="22" ry="26" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
            '<ellipse cx="28" cy="20" rx="5" ry="8" fill="#ffffff" opacity="0.6"/>')


def _note(c):
    return (f'<path d="M 28 56 V 14 L 56 8 V 48" stroke="{c}" stroke-width="7" fill="none" stroke-linejoin="round"/>'
            f'<circle cx="22" cy="56" r="10" fill="{c}"/><circle cx="50" cy="50" r="10" fill="{c}"/>')


def _drop(c):
    return f'<path d="M 36 6 Q 62 40 56 50 A 20 20 0 0 1 16 50 Q 10 40 36 6 Z" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'


def _butterfly(c):
    return (f'<ellipse cx="22" cy="26" rx="16" ry="18" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse cx="50" cy="26" rx="16" ry="18" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse cx="24" cy="50" rx="12" ry="12" fill="{shade(c, 1.3)}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse cx="48" cy="50" rx="12" ry="12" fill="{shade(c, 1.3)}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="32" y="14" width="8" height="48" rx="4" fill="{OUTLINE}"/>')


SHAPES = {
    "star": lambda c: svg.star(36, 38, 32, c),
    "heart": lambda c: svg.heart(36, 38, 26, c),
    "flower": lambda c: svg.flower(36, 36, 32, c),
    "bubble": _bubble, "leaf": _leaf, "snowflake": _snowflake, "balloon": _balloon,
    "note": _note, "drop": _drop, "butterfly": _butterfly,
}
THEME_SHAPES = {"sea": ["bubble"], "sky": ["star", "balloon"], "space": ["star"], "room": ["balloon", "note", "heart"],
                "snow": ["snowflake"], "jungle": ["leaf", "butterfly"], "meadow": ["flower", "butterfly", "heart", "leaf"]}


def decoration(shape, colour):
    return doc(72, 72, SHAPES[shape](colour))


def decoration_for(L, W_, word, themes):
    options = THEME_SHAPES[theme_of(word, themes)]
    return decoration(options[(L + W_) % len(options)], svg.colour(L * 4 + W_))


def shared_decorations():
    out = {}
    for i, shape in enumerate(["star", "heart", "flower", "bubble", "leaf", "snowflake", "balloon", "note", "drop", "butterfly"], 1):
        out[f"anim_1_4_{i}.png"] = decoration(shape, svg.colour(i))
    for i, shape in enumerate(["star", "heart", "flower"], 1):
        out[f"anim_18_4_{i}.png"] = decoration(shape, svg.colour(i * 5))
    return out
