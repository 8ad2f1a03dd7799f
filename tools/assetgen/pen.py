"""pen.py — the shared pen of the word drawings: one outline colour and width, and
the small shapes (eyes, shines, leaves) every drawing is made of.

Drawings are SVG for a 196 x 196 square, the card's white window.
"""
import re

from svg import OUTLINE

SW = 6  # outline width, thick enough to survive the card's small load scales


def outline(extra=""):
    """Outline attributes; any attribute named in `extra` replaces the default."""
    attrs = {"stroke": OUTLINE, "stroke-width": str(SW), "stroke-linejoin": "round", "stroke-linecap": "round"}
    attrs.update(re.findall(r'([\w-]+)="([^"]*)"', extra))
    return " ".join(f'{k}="{v}"' for k, v in attrs.items())


def circle(cx, cy, r, fill):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {outline()}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {outline(extra)}/>'


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}" {outline(extra)}/>'


def shine(cx, cy, rx, ry, angle=-30):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.55" '
            f'transform="rotate({angle} {cx} {cy})"/>')


def eye(cx, cy, r=7):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#2b2140"/>'
            f'<circle cx="{cx + r * 0.35:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.35:.1f}" fill="#ffffff"/>')


def leaf_at(x, y, angle, size=1.0, fill="#0ead69"):
    return (f'<g transform="translate({x} {y}) rotate({angle}) scale({size})">'
            + path("M 0 0 Q 18 -22 40 -6 Q 18 12 0 0 Z", fill) + '</g>')


def tube(d, fill, width):
    """A stroke of `width` in `fill` with the shared outline around it: legs, necks, handles."""
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{width + 2 * SW}" stroke-linecap="round" '
            f'stroke-linejoin="round"/><path d="{d}" fill="none" stroke="{fill}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def rect(x, y, w, h, fill, rx=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {outline(extra)}/>'


def legs(xs, top, bottom, fill, width=16, hoof=None):
    """Straight legs standing on `bottom`, each centred on one of `xs`; a hoof is a
    darker foot of its own colour."""
    out = ""
    for x in xs:
        out += rect(x - width / 2, top, width, bottom - top, fill, width / 3)
        if hoof:
            out += rect(x - width / 2, bottom - 12, width, 12, hoof, 3)
    return out


def clipped(cid, clip_shape, body):
    """`body` drawn only inside `clip_shape` (an SVG element without paint): spots, stripes."""
    return f'<clipPath id="{cid}">{clip_shape}</clipPath><g clip-path="url(#{cid})">{body}</g>'
