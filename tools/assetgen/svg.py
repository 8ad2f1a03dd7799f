"""svg.py — small helpers to write SVG documents and recurring shapes."""
import math
from xml.sax.saxutils import escape

PALETTE = ["#ff5a5f", "#ff9f1c", "#ffd23f", "#3bceac", "#0ead69", "#2ec4f1", "#3a86ff",
           "#8338ec", "#ff70a6", "#f15bb5", "#00bbf9", "#9ef01a"]
OUTLINE = "#3b2a78"


def doc(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>')


# Pictures drawn at the design scale pair are squeezed vertically by this factor
# (568/1024 across against 320/768 down). Authoring them in "looking" units and
# stretching the page by the same factor keeps circles round on screen.
DESIGN_PAIR_SQUEEZE = (568 / 1024) / (320 / 768)


def design_pair_doc(w, look_h, body, defs=""):
    """A picture shown at the design scale pair: drawn in a w x look_h space that
    reads undistorted on screen; its pixels are w x look_h * DESIGN_PAIR_SQUEEZE."""
    h = round(look_h * DESIGN_PAIR_SQUEEZE)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {look_h}" preserveAspectRatio="none"><defs>{defs}</defs>{body}</svg>')


def colour(i):
    return PALETTE[i % len(PALETTE)]


def shade(hex_colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (int(v * factor) for v in (r, g, b))
    else:
        t = min(1.0, factor - 1)
        r, g, b = (int(v + (255 - v) * t) for v in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def text(x, y, s, size, fill="#ffffff", stroke=OUTLINE, stroke_w=0, anchor="middle", extra=""):
    t = escape(s)
    common = (f'x="{x:.1f}" y="{y:.1f}" font-family="Andika" font-weight="bold" '
              f'font-size="{size:.1f}" text-anchor="{anchor}" {extra}')
    out = ""
    if stroke_w:
        out += (f'<text {common} fill="{stroke}" stroke="{stroke}" stroke-width="{stroke_w:.1f}" '
                f'stroke-linejoin="round">{t}</text>')
    return out + f'<text {common} fill="{fill}">{t}</text>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(cx, cy, r, fill, stroke=OUTLINE, sw=3):
    return (f'<polygon points="{star_points(cx, cy, r, r * 0.48)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linejoin="round"/>')


def heart(cx, cy, r, fill, stroke=OUTLINE, sw=3):
    d = (f"M {cx} {cy + r * 0.9} C {cx - r * 1.4} {cy - r * 0.1} {cx - r * 0.8} {cy - r * 1.1} {cx} {cy - r * 0.45} "
         f"C {cx + r * 0.8} {cy - r * 1.1} {cx + r * 1.4} {cy - r * 0.1} {cx} {cy + r * 0.9} Z")
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


# Cloud bumps as (centre x, centre y, radius) in fractions of the box: each is an
# ellipse `radius` of the width across and 1.6 `radius` of the height down.
CLOUD_BUMPS = [(0.25, 0.62, 0.22), (0.45, 0.42, 0.3), (0.68, 0.48, 0.25), (0.82, 0.66, 0.18), (0.5, 0.7, 0.28)]
CLOUD_BASE = (0.1, 0.55, 0.8, 0.33)  # x, y, width, height


def cloud(x, y, w, h, fill="#ffffff", stroke="#c9d6ea", sw=3):
    """A puffy cloud filling the box (x, y, w, h), its outline included: the bumps
    are fitted to the box, so a cloud drawn on a canvas of its own size is never cut."""
    left = min(bx - br for bx, _, br in CLOUD_BUMPS)
    right = max(bx + br for bx, _, br in CLOUD_BUMPS)
    top = min(by - 1.6 * br for _, by, br in CLOUD_BUMPS)
    bottom = max(by + 1.6 * br for _, by, br in CLOUD_BUMPS)
    sx, sy = (w - 2 * sw) / (right - left), (h - 2 * sw) / (bottom - top)
    px = lambda u: x + sw + (u - left) * sx
    py = lambda v: y + sw + (v - top) * sy
    circles = "".join(f'<ellipse cx="{px(bx):.1f}" cy="{py(by):.1f}" rx="{br * sx:.1f}" ry="{1.6 * br * sy:.1f}"/>'
                      for bx, by, br in CLOUD_BUMPS)
    bx, by, bw, bh = CLOUD_BASE
    base = (f'<rect x="{px(bx):.1f}" y="{py(by):.1f}" width="{bw * sx:.1f}" height="{bh * sy:.1f}" '
            f'rx="{bh * sy / 2:.1f}"/>')
    return (f'<g fill="{stroke}" stroke="{stroke}" stroke-width="{2 * sw}">{circles}{base}</g>'
            f'<g fill="{fill}">{circles}{base}</g>')


def shaded_cloud(x, y, w, h, fill, shadow, light, stroke, sw, cid):
    """A cloud with volume: a darker underside and light tops on the bumps, so it still
    reads as a cloud when the game tints the whole picture one colour."""
    shape = cloud(x, y, w, h, fill, stroke, sw)
    inside = shape[shape.index('<g fill="' + fill + '">') + len('<g fill="' + fill + '">'):-len("</g>")]
    underside = (f'<clipPath id="{cid}">{inside}</clipPath>'
                 f'<ellipse cx="{x + w * 0.5:.1f}" cy="{y + h * 1.05:.1f}" rx="{w * 0.6:.1f}" ry="{h * 0.38:.1f}" '
                 f'fill="{shadow}" clip-path="url(#{cid})"/>')
    tops = "".join(f'<ellipse cx="{x + w * fx:.1f}" cy="{y + h * fy:.1f}" rx="{w * fr:.1f}" ry="{h * fr:.1f}" '
                   f'fill="{light}"/>' for fx, fy, fr in [(0.4, 0.32, 0.1), (0.66, 0.4, 0.07), (0.24, 0.52, 0.06)])
    return shape + underside + tops


def flower(cx, cy, r, petal, centre="#ffd23f", sw=3):
    petals = "".join(f'<ellipse cx="{cx}" cy="{cy - r * 0.55:.1f}" rx="{r * 0.33:.1f}" ry="{r * 0.5:.1f}" '
                     f'transform="rotate({k * 72} {cx} {cy})"/>' for k in range(5))
    return (f'<g fill="{petal}" stroke="{OUTLINE}" stroke-width="{sw}">{petals}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.3:.1f}" fill="{centre}" stroke="{OUTLINE}" stroke-width="{sw}"/>')


def tree(w, h, crown, trunk="#9c6644", kind=0):
    """A tree standing on the bottom edge of a w x h box."""
    tw = w * 0.16
    out = (f'<rect x="{w / 2 - tw / 2:.1f}" y="{h * 0.5:.1f}" width="{tw:.1f}" height="{h * 0.5 - 2:.1f}" '
           f'rx="{tw * 0.3:.1f}" fill="{trunk}" stroke="{OUTLINE}" stroke-width="3"/>')
    light = shade(crown, 1.35)
    if kind % 3 == 0:      # round crown
        out += f'<circle cx="{w / 2}" cy="{h * 0.34:.1f}" r="{min(w * 0.46, h * 0.32):.1f}" fill="{crown}" stroke="{OUTLINE}" stroke-width="3"/>'
        out += f'<circle cx="{w * 0.4:.1f}" cy="{h * 0.26:.1f}" r="{w * 0.13:.1f}" fill="{light}"/>'
    elif kind % 3 == 1:    # pine
        for k, (top, bot, half) in enumerate([(0.02, 0.32, 0.3), (0.16, 0.48, 0.4), (0.3, 0.64, 0.48)]):
            out += (f'<polygon points="{w / 2},{h * top:.1f} {w / 2 - w * half:.1f},{h * bot:.1f} {w / 2 + w * half:.1f},{h * bot:.1f}" '
                    f'fill="{crown}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
    else:                  # bushy
        for bx, by, br in [(0.3, 0.42, 0.25), (0.7, 0.42, 0.25), (0.5, 0.24, 0.3)]:
            out += f'<circle cx="{w * bx:.1f}" cy="{h * by:.1f}" r="{w * br:.1f}" fill="{crown}" stroke="{OUTLINE}" stroke-width="3"/>'
        out += f'<circle cx="{w * 0.42:.1f}" cy="{h * 0.18:.1f}" r="{w * 0.08:.1f}" fill="{light}"/>'
    return out


def rounded_button(w, h, fill, symbol):
    """A round, glossy button with `symbol` (SVG) drawn on it."""
    r = min(w, h) / 2 - 4
    return (f'<circle cx="{w / 2}" cy="{h / 2 + 3}" r="{r}" fill="{shade(fill, 0.6)}"/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<ellipse cx="{w / 2}" cy="{h / 2 - r * 0.45:.1f}" rx="{r * 0.6:.1f}" ry="{r * 0.28:.1f}" fill="#ffffff" opacity="0.35"/>'
            + symbol)


def eyes(cx, cy, spacing, r, closed=False):
    """Two friendly eyes, or two closed arcs for a blink."""
    out = ""
    for dx in (-spacing / 2, spacing / 2):
        x = cx + dx
        if closed:
            out += (f'<path d="M {x - r:.1f} {cy:.1f} Q {x:.1f} {cy + r * 0.8:.1f} {x + r:.1f} {cy:.1f}" '
                    f'fill="none" stroke="{OUTLINE}" stroke-width="{r * 0.35:.1f}" stroke-linecap="round"/>')
        else:
            out += (f'<ellipse cx="{x:.1f}" cy="{cy:.1f}" rx="{r:.1f}" ry="{r * 1.15:.1f}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="{r * 0.22:.1f}"/>'
                    f'<circle cx="{x + r * 0.15:.1f}" cy="{cy + r * 0.15:.1f}" r="{r * 0.55:.1f}" fill="#2b2140"/>'
                    f'<circle cx="{x + r * 0.35:.1f}" cy="{cy - r * 0.1:.1f}" r="{r * 0.2:.1f}" fill="#ffffff"/>')
    return out


def smile(cx, cy, w, sw=5):
    return (f'<path d="M {cx - w / 2:.1f} {cy:.1f} Q {cx:.1f} {cy + w * 0.6:.1f} {cx + w / 2:.1f} {cy:.1f}" '
            f'fill="#ff7b9c" stroke="{OUTLINE}" stroke-width="{sw}" stroke-linejoin="round"/>')
