"""particles.py — the two celebration emitters and their particle pictures.

Both are short bursts: the emitter runs for a fraction of a second and every
particle is gone within about a second. Textures are separate PNG files named by
`textureFileName` (white shapes, tinted by the particle colours), and the same
picture is embedded as gzip + base64 `textureImageData` so the plist stands alone.
"""
import base64
import gzip
from xml.sax.saxutils import escape

import render

import svg
from svg import doc

STAR_TEXTURE = "particle_star.png"
CONFETTI_TEXTURE = "particle_confetti.png"


def textures():
    return {STAR_TEXTURE: doc(64, 64, f'<polygon points="{svg.star_points(32, 33, 30, 13)}" fill="#ffffff"/>'
                                      '<circle cx="32" cy="33" r="9" fill="#ffffff"/>'),
            CONFETTI_TEXTURE: doc(32, 32, '<rect x="4" y="9" width="24" height="14" rx="3" fill="#ffffff"/>')}


COMMON = {"emitterType": 0, "yCoordFlipped": 1, "rotationIsDir": 0, "sourcePositionx": 0, "sourcePositiony": 0,
          "radialAcceleration": 0, "radialAccelVariance": 0, "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
          "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "minRadiusVariance": 0,
          "rotatePerSecond": 0, "rotatePerSecondVariance": 0, "blendFuncSource": 770, "blendFuncDestination": 771,
          "finishColorVarianceRed": 0, "finishColorVarianceGreen": 0, "finishColorVarianceBlue": 0,
          "finishColorVarianceAlpha": 0}

TOOL = dict(COMMON, configName="ToolComplete", textureFileName=STAR_TEXTURE, maxParticles=60, duration=0.12,
            particleLifespan=0.7, particleLifespanVariance=0.2, angle=90, angleVariance=180, speed=260,
            speedVariance=90, sourcePositionVariancex=6, sourcePositionVariancey=6, gravityx=0, gravityy=-380,
            startParticleSize=34, startParticleSizeVariance=12, finishParticleSize=8, finishParticleSizeVariance=4,
            rotationStart=0, rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180,
            startColorRed=1, startColorGreen=0.85, startColorBlue=0.25, startColorAlpha=1,
            startColorVarianceRed=0, startColorVarianceGreen=0.15, startColorVarianceBlue=0.25,
            startColorVarianceAlpha=0, finishColorRed=1, finishColorGreen=0.45, finishColorBlue=0.7,
            finishColorAlpha=0)

PHASE = dict(COMMON, configName="PhaseComplete", textureFileName=CONFETTI_TEXTURE, maxParticles=160, duration=0.35,
             particleLifespan=1.0, particleLifespanVariance=0.3, angle=270, angleVariance=70, speed=300,
             speedVariance=120, sourcePositionVariancex=260, sourcePositionVariancey=6, gravityx=0, gravityy=-420,
             startParticleSize=22, startParticleSizeVariance=8, finishParticleSize=14, finishParticleSizeVariance=4,
             rotationStart=0, rotationStartVariance=180, rotationEnd=720, rotationEndVariance=360,
             startColorRed=0.6, startColorGreen=0.5, startColorBlue=0.6, startColorAlpha=1,
             startColorVarianceRed=0.4, startColorVarianceGreen=0.5, startColorVarianceBlue=0.4,
             startColorVarianceAlpha=0, finishColorRed=0.8, finishColorGreen=0.7, finishColorBlue=0.8,
             finishColorAlpha=0.2)


def embedded(texture_svg):
    png = render.svg_png_bytes(texture_svg)
    return base64.b64encode(gzip.compress(png, mtime=0)).decode("ascii")


def plist(emitter, texture_data=""):
    def value(v):
        if isinstance(v, str):
            return f"<string>{escape(v)}</string>"
        if isinstance(v, int) and not isinstance(v, bool):
            return f"<integer>{v}</integer>"
        return f"<real>{v}</real>"
    fields = dict(emitter, textureImageData=texture_data) if texture_data else emitter
    items = "\n".join(f"    <key>{k}</key>{value(v)}" for k, v in sorted(fields.items()))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            f'<plist version="1.0">\n<dict>\n{items}\n</dict>\n</plist>\n')


EMITTERS = {"ToolCompleteParticle.plist": TOOL, "PhaseCompleteParticle.plist": PHASE}
