"""ttf.py — the few TrueType facts the generator needs: advances and glyph boxes.

Read straight from the font's tables (head, hhea, hmtx, cmap format 4, loca,
glyf), so text can be measured and glyph cells sized without a font library.
"""
import struct

ANDIKA_BOLD = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"


class Font:
    def __init__(self, path=ANDIKA_BOLD):
        with open(path, "rb") as f:
            self.data = f.read()
        self.tables = self._directory()
        self.units_per_em = struct.unpack_from(">H", self.data, self.tables["head"] + 18)[0]
        self._loca_long = struct.unpack_from(">h", self.data, self.tables["head"] + 50)[0] == 1
        hhea = self.tables["hhea"]
        self.ascender, self.descender = struct.unpack_from(">hh", self.data, hhea + 4)
        self._metric_count = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self._cmap = self._read_cmap()

    def _directory(self):
        count = struct.unpack_from(">H", self.data, 4)[0]
        tables = {}
        for i in range(count):
            tag, _, offset, _ = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            tables[tag.decode("latin-1")] = offset
        return tables

    def _read_cmap(self):
        base = self.tables["cmap"]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if struct.unpack_from(">H", self.data, sub)[0] == 4 and (platform, encoding) in ((3, 1), (0, 3), (0, 4)):
                return self._format4(sub)
        raise ValueError("font has no Unicode BMP cmap")

    def _format4(self, sub):
        segs = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(f">{segs}H", self.data, sub + 14)
        starts = struct.unpack_from(f">{segs}H", self.data, sub + 16 + 2 * segs)
        deltas = struct.unpack_from(f">{segs}h", self.data, sub + 16 + 4 * segs)
        range_base = sub + 16 + 6 * segs
        ranges = struct.unpack_from(f">{segs}H", self.data, range_base)
        table = {}
        for s in range(segs):
            for c in range(starts[s], min(ends[s], 0x2FF) + 1):
                if ranges[s] == 0:
                    g = (c + deltas[s]) & 0xFFFF
                else:
                    at = range_base + 2 * s + ranges[s] + 2 * (c - starts[s])
                    g = struct.unpack_from(">H", self.data, at)[0]
                    if g:
                        g = (g + deltas[s]) & 0xFFFF
                if g:
                    table[c] = g
        return table

    def glyph(self, char):
        return self._cmap.get(ord(char), 0)

    def advance(self, char):
        """Advance width in font units."""
        g = self.glyph(char)
        i = min(g, self._metric_count - 1)
        return struct.unpack_from(">H", self.data, self.tables["hmtx"] + 4 * i)[0]

    def box(self, char):
        """(xMin, yMin, xMax, yMax) in font units, y up; None for an empty glyph."""
        g = self.glyph(char)
        loca = self.tables["loca"]
        if self._loca_long:
            a, b = struct.unpack_from(">II", self.data, loca + 4 * g)
        else:
            a, b = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * g))
        if a == b:
            return None
        _, x0, y0, x1, y1 = struct.unpack_from(">hhhhh", self.data, self.tables["glyf"] + a)
        return x0, y0, x1, y1

    def text_width(self, text, size):
        """Width in pixels of `text` set at `size` pixels per em."""
        return sum(self.advance(c) for c in text) * size / self.units_per_em
