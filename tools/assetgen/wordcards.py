"""wordcards.py — the 104 word pictures: a card with a drawing of the word (drawings.py;
a word nobody has drawn gets its big initial instead), and the word written below.

Each card is sized so that it shows about CARD_POINTS tall at the game's load scale
(wordScale x 0.486); its origin is the bottom centre. Pictures whose rest point lies
near or below the strip are lifted inside the skeleton so they stay in view, those
resting high are lowered clear of the caption, those resting close to the letter
character are moved right, and the four pictures the game mirrors are drawn mirrored
so their text reads right.
"""
import drawings
import svg
from spine import Skeleton, merge, rotate, scale, translate
from svg import OUTLINE, shade, text
from ttf import Font

CARD_POINTS = 125.0
# The lowest a card's origin rests: its shadow reaches 7 points below the origin, and
# the recorded box (what is drawn, shadow included) stays above the strip's top (56).
LOWEST_BOTTOM_POINTS = 64.0
# The letter character's hand reaches about 216 points from the left; a card
# centred left of this is moved right inside its skeleton so the two never touch,
# even while the card tilts and squashes in its tap (half a card, 56 points, and a
# margin).
LEFTMOST_CENTRE_POINTS = 290.0
# Cards resting high are lowered so their tops stay clear of the caption.
HIGHEST_TOP_POINTS = 270.0
HALF_SUM = (568 / 1024 + 320 / 768) * 0.5
_font = Font()


def _card_body(word, fill, mirrored, picture):
    """The card: a white window with the word's drawing (and its initial on a badge)
    or, for words without a drawing, the big initial; the word written below."""
    initial = word[0].upper()
    size = 46.0
    while _font.text_width(word, size) > 200 and size > 18:
        size -= 1
    inner = (f'<rect x="6" y="8" width="228" height="286" rx="34" fill="{shade(fill, 0.6)}"/>'
             f'<rect x="6" y="4" width="228" height="286" rx="34" fill="{fill}" stroke="{OUTLINE}" stroke-width="6"/>'
             f'<rect x="22" y="20" width="196" height="196" rx="26" fill="#ffffff"/>')
    if picture:
        inner += (f'<g transform="translate(22 20)">{picture}</g>'
                  f'<circle cx="34" cy="34" r="25" fill="{fill}" stroke="{OUTLINE}" stroke-width="5"/>'
                  + text(34, 48, initial, 40, "#ffffff", OUTLINE, 6))
    else:
        inner += text(120, 180, initial, 190, fill, OUTLINE, 14)
    inner += text(120, 262, word, size, "#ffffff", OUTLINE, 7)
    if mirrored:
        inner = f'<g transform="translate(240 0) scale(-1 1)">{inner}</g>'
    return inner


def _placement(word_scale, rest_point, mirrored):
    """(load scale, skeleton units per card unit, shift, lift): how the card sits in
    its skeleton so that, at rest, it clears the strip, the caption and the letter."""
    load = word_scale * HALF_SUM * (word_scale if mirrored else 1.0)
    u = CARD_POINTS / load / 320.0
    x_pts, bottom_pts = rest_point[0] * 568 / 1024, rest_point[1] * 320 / 768
    lift = (max(0.0, LOWEST_BOTTOM_POINTS - bottom_pts)
            + min(0.0, HIGHEST_TOP_POINTS - CARD_POINTS - bottom_pts)) / load
    shift = max(0.0, LEFTMOST_CENTRE_POINTS - x_pts) / load * (-1 if mirrored else 1)
    return load, u, shift, lift


def card_box(word_scale, rest_point, mirrored):
    """Where the card shows on the 568 x 320 screen at rest, in points from the top-left
    (left, top, right, bottom), with room for the tap's hop and squash: what a
    background must keep clear of its own frames."""
    load, u, shift, lift = _placement(word_scale, rest_point, mirrored)
    centre = rest_point[0] * 568 / 1024 + abs(shift) * load
    bottom = rest_point[1] * 320 / 768 + lift * load
    half_width = 130 * u * load * 1.12          # the card's half width, squashed wide
    top = bottom + (308 + 100) * u * load        # the card and its highest jump
    return centre - half_width, 320 - top, centre + half_width, 320 - bottom


def build(word, letter_index, word_scale, rest_point, mirrored):
    """`rest_point`: the design point the picture comes to rest at. A mirrored
    picture also gets node scale (-word_scale, word_scale), so its card is drawn
    smaller by that factor and its shifts are flipped."""
    load, u, shift, lift = _placement(word_scale, rest_point, mirrored)
    fill = svg.colour(letter_index * 3 + len(word))
    sk = Skeleton(word)
    sk.region("shadow", 220, 44, '<ellipse cx="110" cy="22" rx="106" ry="18" fill="#1b1b3a" opacity="0.3"/>')
    picture = drawings.drawing(word)
    sk.region("card", 240, 300, _card_body(word, fill, mirrored, picture))
    sk.region("star", 64, 64, svg.star(32, 32, 29, "#ffd23f"))
    sk.region("heart", 64, 64, svg.heart(32, 34, 24, "#ff70a6"))
    sk.bone("base", x=shift, y=lift)
    sk.bone("hop", "base")
    sk.bone("body", "hop", y=8 * u)
    sk.bone("card", "body", y=150 * u)
    if picture:  # the initial's badge takes the top-left corner as seen on screen
        right = -1 if mirrored else 1
        sk.bone("star1", "card", x=112 * right * u, y=132 * u)
        sk.bone("star2", "card", x=112 * right * u, y=-132 * u)
    else:
        sk.bone("star1", "card", x=-112 * u, y=132 * u)
        sk.bone("star2", "card", x=112 * u, y=132 * u)
    sk.slot("shadow", "base", {"shadow": ("shadow", 0, 4 * u, 220 * u, 44 * u)})
    sk.slot("card", "card", {"card": ("card", 0, 0, 240 * u, 300 * u)})
    sk.slot("star1", "star1", {"star": ("star", 0, 0, 64 * u, 64 * u)})
    sk.slot("star2", "star2", {"heart": ("heart", 0, 0, 64 * u, 64 * u)})

    twinkle = lambda sign: merge(rotate((0, 0), (1, 20 * sign), (2, 0)),
                                 scale((0, (1, 1)), (1, (1.25, 1.25)), (2, (1, 1))))
    sk.animation("idle", {"body": scale((0, (1, 1)), (1, (1.03, 0.97)), (2, (1, 1))),
                          "star1": twinkle(1), "star2": twinkle(-1)})
    spin = rotate((0, 0), (0.33, 120), (0.66, 240), (1, 360))
    sk.animation("tap", {
        "hop": translate((0, (0, 0)), (0.1, (0, 0)), (0.35, (0, 60 * u)), (0.7, (0, 0)), (1, (0, 0))),
        "body": scale((0, (1, 1)), (0.1, (1.12, 0.88)), (0.35, (0.94, 1.06)), (0.75, (1.12, 0.88)), (1, (1, 1))),
        "card": rotate((0, 0), (0.2, -10), (0.5, 10), (0.8, 0)),
        "star1": spin, "star2": spin})
    sk.animation("Animation1", {"hop": translate((0, (0, 0)), (0.4, (0, 25 * u)), (0.8, (0, 0)),
                                                 (1.1, (0, 12 * u)), (1.5, (0, 0)))})        # bob
    sk.animation("Animation2", {"body": scale((0, (1, 1)), (0.3, (1.2, 0.8)), (0.6, (0.85, 1.15)),
                                              (0.9, (1.08, 0.92)), (1.2, (1, 1)))})        # squash
    sk.animation("Animation3", {"card": rotate((0, 0), (0.15, 12), (0.45, -12), (0.7, 10),
                                               (0.95, -6), (1.2, 0))})                     # wiggle
    sk.animation("Animation4", {"card": rotate((0, 0), (0.4, 120), (0.8, 240), (1.2, 360)),
                                "star1": spin, "star2": spin})                             # spin
    sk.animation("Animation5", {                                                          # jump
        "hop": translate((0, (0, 0)), (0.2, (0, 0)), (0.55, (0, 100 * u)), (0.9, (0, 0)), (1.2, (0, 0))),
        "body": scale((0, (1, 1)), (0.2, (1.2, 0.8)), (0.55, (0.9, 1.1)), (0.95, (1.2, 0.8)), (1.2, (1, 1)))})
    return sk, (shift - 130 * u, lift, 260 * u, 320 * u)
