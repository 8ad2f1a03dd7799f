"""characters.py — the letter characters: a capital letter with eyes, smile, arms, feet.

Used for the 26 play-area characters ("%d_Animation") and the five main-screen ones
("alphaA" ...). Authored in page pixels and scaled to skeleton units by `u`, so the
same art serves every load scale. Origin: between the feet, at the bottom centre.
"""
import svg
from spine import Skeleton, merge, rotate, scale, translate
from svg import OUTLINE, doc, shade, text


def _regions(sk, letter, fill):
    sk.region("shadow", 220, 44, '<ellipse cx="110" cy="22" rx="106" ry="18" fill="#1b1b3a" opacity="0.3"/>')
    sk.region("body", 300, 300, text(150, 262, letter, 340, fill, OUTLINE, 22))
    sk.region("eyes", 120, 64, svg.eyes(60, 32, 58, 22))
    sk.region("eyes_closed", 120, 64, svg.eyes(60, 28, 58, 22, closed=True))
    sk.region("mouth", 80, 48, svg.smile(40, 12, 60, 5))
    hand = shade(fill, 0.8)
    sk.region("arm_l", 90, 40, f'<rect x="26" y="13" width="62" height="14" rx="7" fill="{hand}" stroke="{OUTLINE}" stroke-width="4"/>'
                               f'<circle cx="20" cy="20" r="16" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>')
    sk.region("arm_r", 90, 40, f'<rect x="2" y="13" width="62" height="14" rx="7" fill="{hand}" stroke="{OUTLINE}" stroke-width="4"/>'
                               f'<circle cx="70" cy="20" r="16" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>')
    sk.region("foot", 80, 44, f'<ellipse cx="40" cy="24" rx="36" ry="18" fill="#ff5a5f" stroke="{OUTLINE}" stroke-width="4"/>'
                              f'<ellipse cx="30" cy="16" rx="12" ry="5" fill="#ffffff" opacity="0.5"/>')


def build(name, letter, fill, height_units, shift_units=0.0):
    """A character `height_units` tall, standing `shift_units` right of its origin;
    returns (skeleton, bounding box)."""
    u = height_units / 340.0
    sk = Skeleton(name)
    _regions(sk, letter, fill)
    sk.bone("stand", x=shift_units)
    sk.bone("hop", "stand")
    sk.bone("body", "hop", y=22 * u)
    sk.bone("core", "body", y=150 * u)
    sk.bone("face", "core", y=0)
    sk.bone("arm_l", "core", x=-118 * u, y=-20 * u)
    sk.bone("arm_r", "core", x=118 * u, y=-20 * u)
    sk.bone("foot_l", "hop", x=-50 * u, y=18 * u)
    sk.bone("foot_r", "hop", x=50 * u, y=18 * u)
    sk.slot("shadow", "stand", {"shadow": ("shadow", 0, 6 * u, 220 * u, 44 * u)})
    sk.slot("foot_l", "foot_l", {"foot": ("foot", -8 * u, 0, 80 * u, 44 * u)})
    sk.slot("foot_r", "foot_r", {"foot": ("foot", 8 * u, 0, 80 * u, 44 * u)})
    sk.slot("arm_l", "arm_l", {"arm_l": ("arm_l", -38 * u, 0, 90 * u, 40 * u)})
    sk.slot("arm_r", "arm_r", {"arm_r": ("arm_r", 38 * u, 0, 90 * u, 40 * u)})
    sk.slot("body", "core", {"body": ("body", 0, 0, 300 * u, 300 * u)})
    sk.slot("eyes", "face", {"eyes": ("eyes", 0, 20 * u, 120 * u, 64 * u),
                             "eyes_closed": ("eyes_closed", 0, 20 * u, 120 * u, 64 * u)}, setup="eyes")
    sk.slot("mouth", "face", {"mouth": ("mouth", 0, -36 * u, 80 * u, 48 * u)})

    breathe = scale((0, (1, 1)), (0.5, (1.04, 0.96)), (1, (1, 1)), (1.5, (0.97, 1.03)), (2, (1, 1)))
    idle = {"hop": translate((0, (0, 0)), (1, (0, 8 * u)), (2, (0, 0))), "body": breathe,
            "arm_l": rotate((0, 0), (1, -18), (2, 0)), "arm_r": rotate((0, 0), (1, 18), (2, 0))}
    sk.animation("Idle", idle)
    blink = {"eyes": {"attachment": [{"name": "eyes"}, {"time": 1.2, "name": "eyes_closed"},
                                     {"time": 1.35, "name": "eyes"}, {"time": 2, "name": "eyes"}]}}
    sk.animation("Idle_Eb", idle, blink)
    sk.animation("Tap_1", {  # jump
        "hop": translate((0, (0, 0)), (0.15, (0, 0)), (0.45, (0, 90 * u)), (0.75, (0, 0)), (1, (0, 0))),
        "body": scale((0, (1, 1)), (0.15, (1.15, 0.85)), (0.45, (0.9, 1.1)), (0.8, (1.15, 0.85)), (1, (1, 1))),
        "arm_l": rotate((0, 0), (0.45, -60), (1, 0)), "arm_r": rotate((0, 0), (0.45, 60), (1, 0))})
    sk.animation("Tap_2", {  # spin
        "core": rotate((0, 0), (0.33, 120), (0.66, 240), (1, 360)),
        "hop": translate((0, (0, 0)), (0.5, (0, 40 * u)), (1, (0, 0)))})
    sk.animation("Tap_3", {  # wave and wiggle
        "arm_r": rotate((0, 0), (0.2, 60), (0.4, 20), (0.6, 60), (0.8, 20), (1.2, 0)),
        "core": merge(rotate((0, 0), (0.3, -8), (0.6, 8), (0.9, -8), (1.2, 0)),
                      scale((0, (1, 1)), (0.6, (1.08, 1.08)), (1.2, (1, 1))))})
    return sk, (shift_units - 150 * u, 0, 300 * u, 340 * u)
