"""bmfont.py — the caption font: Andika Bold with a dark outline, as BMFont text.

Each printable ASCII glyph gets a cell sized from its outline box plus padding for
the stroke; the page is one SVG rendered by librsvg, so the pixels come from the
real font and the metrics from its tables (ttf.py).
"""
import math
from xml.sax.saxutils import escape

from ttf import Font

SIZE = 60          # pixels per em
PAD = 5            # room for the outline on every side
OUTLINE = 4.5      # stroke half-width in pixels
FILL = "#ffffff"
STROKE = "#3b2a78"
PAGE_WIDTH = 1024
CHARS = [chr(c) for c in range(32, 127)]


def build(page_file="font_0.png"):
    """Returns (fnt_text, svg_text) for the font and its one page."""
    font = Font()
    s = SIZE / font.units_per_em
    boxes = {c: font.box(c) for c in CHARS}
    top = max(b[3] for b in boxes.values() if b)
    bottom = min(b[1] for b in boxes.values() if b)
    cell_h = math.ceil((top - bottom) * s) + 2 * PAD
    base = PAD + round(top * s)
    cells, x, y = {}, 1, 1
    for c in CHARS:
        b = boxes[c]
        if not b:
            continue
        left = min(b[0], 0)
        w = math.ceil((max(b[2], font.advance(c)) - left) * s) + 2 * PAD
        if x + w + 1 > PAGE_WIDTH:
            x, y = 1, y + cell_h + 2
        cells[c] = (x, y, w, math.floor(left * s) - PAD)
        x += w + 2
    page_h = 1 << math.ceil(math.log2(y + cell_h + 1))

    lines = [f'info face="Andika" size={SIZE} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
             f'smooth=1 aa=1 padding={PAD},{PAD},{PAD},{PAD} spacing=2,2 outline={round(OUTLINE)}',
             f'common lineHeight={cell_h - PAD} base={base} scaleW={PAGE_WIDTH} scaleH={page_h} pages=1 '
             f'packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0',
             f'page id=0 file="{page_file}"',
             f'chars count={len(CHARS)}']
    glyphs = []
    for c in CHARS:
        adv = round(font.advance(c) * s)
        if c not in cells:
            lines.append(f"char id={ord(c)} x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 "
                         f"xadvance={adv} page=0 chnl=15")
            continue
        cx, cy, w, xoff = cells[c]
        lines.append(f"char id={ord(c)} x={cx} y={cy} width={w} height={cell_h} xoffset={xoff} "
                     f"yoffset=0 xadvance={adv} page=0 chnl=15")
        glyphs.append((cx - xoff, cy + base, escape(c)))

    text_attr = f'font-family="Andika" font-weight="bold" font-size="{SIZE}"'
    strokes = "".join(f'<text x="{gx}" y="{gy}">{t}</text>' for gx, gy, t in glyphs)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PAGE_WIDTH}" height="{page_h}">'
           f'<g {text_attr} fill="{STROKE}" stroke="{STROKE}" stroke-width="{2 * OUTLINE}" '
           f'stroke-linejoin="round">{strokes}</g>'
           f'<g {text_attr} fill="{FILL}">{strokes}</g></svg>')
    return "\n".join(lines) + "\n", svg
