"""packlist.py — expands tools/assetlist.json into concrete asset names.

The same expansion rules are implemented by tools/assetcheck (AssetList.cpp); keep
the two in step when a new field appears in the list.
"""
import json


class Entry:
    """One concrete asset: its kind, file name, and the values it was made from."""

    def __init__(self, kind, name, fields, spec):
        self.kind = kind
        self.name = name
        self.fields = fields      # e.g. {"L": 3, "W": 2, "word": "Car"}
        self.spec = spec          # the raw list entry (size, animations, ...)

    def __repr__(self):
        return f"Entry({self.kind}, {self.name!r})"


def _field_sets(spec, words):
    if spec.get("each") == "pair":
        for L in range(1, 27):
            for W in range(1, 5):
                yield {"L": L, "W": W, "word": words[L - 1][W - 1], "c": chr(64 + L)}
    elif spec.get("each") == "letter":
        for L in range(1, 27):
            yield {"L": L, "c": chr(64 + L)}
    elif "range" in spec:
        lo, hi = spec["range"]
        for i in range(lo, hi + 1):
            yield {"i": i}
    elif "values" in spec:
        for c in spec["values"]:
            yield {"c": c}
    else:
        yield {}


def _fill(pattern, fields):
    name = pattern
    for key, value in fields.items():
        name = name.replace("{" + key + "}", str(value))
    return name


class PackList:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        self.words = doc["words"]
        self.entries = []
        for spec in doc["assets"]:
            for fields in _field_sets(spec, self.words):
                self.entries.append(Entry(spec["kind"], _fill(spec["name"], fields), fields, spec))

    def of_kind(self, kind):
        return [e for e in self.entries if e.kind == kind]

    def names(self, kind):
        return {e.name for e in self.of_kind(kind)}

    def caption(self, L, W):
        return f"{chr(64 + L)} for {self.words[L - 1][W - 1]}"
