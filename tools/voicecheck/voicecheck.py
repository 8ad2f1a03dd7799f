#!/usr/bin/python3
"""voicecheck.py — an offline listener for Pellowin's spoken vocals.

Usage: voicecheck.py [--list tools/assetlist.json] [--jobs N] [--verbose] PACK_DIR [FILE ...]

Decodes the pack's vocals with pocketsphinx (US English model) constrained to
grammars made from the asset list, and says which ones a listener who knows only
the game's captions would get wrong:
  fullvocal_L_W.mp3  heard among the 104 captions ("caption"), and its letter part
                     heard among the 26 letter names ("letter"), so a name said
                     as another ("Ay" as "eye", the name of I) is caught;
  AToZ_Vocal_L.mp3   heard among the 26 letter names ("name");
  vocal_L_W.mp3      heard among the 104 words ("word").
Given FILE names, checks only those (a recorder's replaced vocals). Prints one line
per vocal not heard as meant, then the figures per check.

The exit status answers "are my vocals worse than the shipped ones?". A file that
replaces a generated one (its generated copy is kept in PACK_DIR/.generated/, as the
build does for assets/override/) is judged against that copy: it is worse when a
check the copy passes fails for it. A file with no such copy is the shipped vocal
itself; where the listener mishears it, the line says so and it is not held
against anyone. Exit status 0 when no checked vocal is worse than the shipped one,
1 when one is (or a vocal is missing), 2 on a usage error.
The recogniser is a stand-in for a listener, not a judge of quality: it hears
words and captions well, but confuses letters whose names rhyme (B, D, E, P, T, V,
Z; M and N) even in a clear voice. For the generated voice, `assetgen.py
--check-letters` says exactly which sounds each letter name is spoken with.
"""
import argparse
import json
import multiprocessing
import os
import re
import subprocess
import sys
import tempfile

MODEL_DIR = "/usr/share/pocketsphinx/model/en-us"
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_LIST = os.path.join(HERE, "..", "assetlist.json")

# How a letter is named aloud (ARPAbet, as the model's dictionary writes phones).
LETTER_PHONES = ["EY", "B IY", "S IY", "D IY", "IY", "EH F", "JH IY", "EY CH", "AY", "JH EY", "K EY",
                 "EH L", "EH M", "EH N", "OW", "P IY", "K Y UW", "AA R", "EH S", "T IY", "Y UW", "V IY",
                 "D AH B AH L Y UW", "EH K S", "W AY", "Z IY"]
# Words of the list the model's dictionary lacks, as the game's vocals say them.
EXTRA_PHONES = {
    "narwhal": ["N AA R W AH L", "N AA R HH W AA L"],
    "xerus": ["Z IH R AH S", "Z IY R AH S"],
    "xiphise": ["Z AY F IY S", "Z IH F IY S"],
    "x-mas": ["EH K S M AH S", "K R IH S M AH S"],
}


def letter_token(L):
    return "letter_" + chr(96 + L)


def word_token(word):
    return word.lower().replace(" ", "_")


class Vocabulary:
    """Tokens and pronunciations of the letters and the 104 words."""

    def __init__(self, words, dictionary_path):
        self.words = words
        cmu = {}
        with open(dictionary_path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if parts:
                    cmu.setdefault(parts[0].split("(")[0], []).append(" ".join(parts[1:]))
        self.phones = {letter_token(L): [LETTER_PHONES[L - 1]] for L in range(1, 27)}
        self.phones["for"] = cmu["for"]
        for word in (w for row in words for w in row):
            self.phones[word_token(word)] = self._pronounce(word.lower(), cmu)

    @staticmethod
    def _pronounce(word, cmu):
        if word in EXTRA_PHONES:
            return EXTRA_PHONES[word]
        if word in cmu:
            return cmu[word]
        parts = [p for p in re.split(r"[ -]", word) if p]
        missing = [p for p in parts if p not in cmu]
        if missing:
            raise ValueError(f"no pronunciation for \"{word}\" (add it to EXTRA_PHONES)")
        return [" ".join(cmu[p][0] for p in parts)]

    def write_dictionary(self, path):
        with open(path, "w", encoding="utf-8") as f:
            for token, variants in sorted(self.phones.items()):
                for i, phones in enumerate(variants):
                    f.write(f"{token}{'' if i == 0 else f'({i + 1})'} {phones}\n")

    def caption(self, L, W):
        return f"{letter_token(L)} for {word_token(self.words[L - 1][W - 1])}"

    def grammars(self):
        letters = " | ".join(letter_token(L) for L in range(1, 27))
        all_words = " | ".join(word_token(w) for row in self.words for w in row)
        captions = " | ".join(self.caption(L, W) for L in range(1, 27) for W in range(1, 5))
        head = "#JSGF V1.0;\ngrammar {};\n"
        return {
            "caption": head.format("caption") + f"public <caption> = {captions};\n",
            "letter": head.format("letter") + f"public <letter> = {letters};\n",
            "letterpart": head.format("letterpart") + f"<letter> = {letters};\n<word> = {all_words};\n"
                                                      "public <caption> = <letter> for <word>;\n",
            "word": head.format("word") + f"public <word> = {all_words};\n",
        }


def expectations(vocab, names):
    """(file, check, grammar, expected hypothesis, what a reader sees) per check."""
    out = []
    for L in range(1, 27):
        if f"AToZ_Vocal_{L}.mp3" in names:
            out.append((f"AToZ_Vocal_{L}.mp3", "name", "letter", letter_token(L), chr(64 + L)))
        for W in range(1, 5):
            word = vocab.words[L - 1][W - 1]
            full = f"fullvocal_{L}_{W}.mp3"
            if full in names:
                shown = f"{chr(64 + L)} for {word}"
                out.append((full, "caption", "caption", vocab.caption(L, W), shown))
                out.append((full, "letter", "letterpart", letter_token(L), shown))
            if f"vocal_{L}_{W}.mp3" in names:
                out.append((f"vocal_{L}_{W}.mp3", "word", "word", word_token(word), word))
    return out


_decoder = None


def _start_worker(dictionary, grammar_files):
    global _decoder
    from pocketsphinx import Decoder
    config = Decoder.default_config()
    config.set_string("-hmm", os.path.join(MODEL_DIR, "en-us"))
    config.set_string("-dict", dictionary)
    config.set_string("-logfn", os.devnull)
    # Each file on its own, the same result every run: no dither, no mean carried over.
    config.set_boolean("-dither", False)
    config.set_string("-cmn", "batch")
    _decoder = Decoder(config)
    for name, path in grammar_files.items():
        _decoder.set_jsgf_file(name, path)


def pcm16k(path):
    """The file as 16 kHz mono 16-bit samples, through sox (mp3 through libsox-fmt-mp3)."""
    result = subprocess.run(["sox", "-q", "-D", "-R", path, "-t", "raw", "-r", "16000", "-c", "1", "-b", "16",
                             "-e", "signed-integer", "-"], capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(result.stderr.decode(errors="replace").strip()[:200] or "sox failed")
    # Half a second of silence either side: the model needs some to find the speech edges.
    pad = b"\0\0" * 8000
    return pad + result.stdout + pad


def _decode(task):
    path, grammar = task
    try:
        pcm = pcm16k(path)
    except RuntimeError as e:
        return None, f"undecodable: {e}"
    _decoder.set_search(grammar)
    _decoder.start_utt()
    _decoder.process_raw(pcm, False, True)
    _decoder.end_utt()
    hyp = _decoder.hyp()
    return (hyp.hypstr if hyp else ""), None


def letter_part(hyp):
    """The letter names before " for " in a caption hypothesis: the word is judged by the caption check."""
    return hyp.split(" for ")[0] if " for " in hyp else hyp


def readable(hyp):
    """'letter_e letter_f for fish' -> 'E F for fish' (how a report shows a hypothesis)."""
    return " ".join(t[7:].upper() if t.startswith("letter_") else t.replace("_", " ") for t in hyp.split()) or "(nothing)"


def baseline_of(pack, name):
    """The generated vocal a file replaced, or None when the file is the shipped one."""
    copy = os.path.join(pack, ".generated", name)
    return copy if os.path.isfile(copy) else None


def judge(check, grammar, expected, result):
    """(heard as meant, the line's reason) for one decoding result."""
    hyp, error = result
    if error:
        return False, error
    heard = letter_part(hyp) if grammar == "letterpart" else hyp
    return heard == expected, None


def main(argv=None):
    ap = argparse.ArgumentParser(description="Check that the pack's vocals are heard as their captions.")
    ap.add_argument("pack", help="asset pack directory")
    ap.add_argument("files", nargs="*", help="only these vocal files (names in the pack)")
    ap.add_argument("--list", default=DEFAULT_LIST, help="asset list")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--verbose", action="store_true", help="print every hypothesis")
    args = ap.parse_args(argv)
    try:
        import pocketsphinx  # noqa: F401  (each worker imports it again)
    except ImportError:
        print("voicecheck: this Python has no pocketsphinx (Debian's python3-pocketsphinx is for "
              "/usr/bin/python3; scripts/setup.sh installs it)", file=sys.stderr)
        return 2
    if not os.path.isdir(args.pack):
        print(f"voicecheck: {args.pack} is not a directory", file=sys.stderr)
        return 2
    try:
        with open(args.list, encoding="utf-8") as f:
            vocab = Vocabulary(json.load(f)["words"], os.path.join(MODEL_DIR, "cmudict-en-us.dict"))
    except (OSError, ValueError, KeyError) as e:
        print(f"voicecheck: {args.list}: {e}", file=sys.stderr)
        return 2
    names = set(args.files) if args.files else set(os.listdir(args.pack))
    checks = expectations(vocab, names)
    unknown = sorted(n for n in args.files if n not in {c[0] for c in checks})
    if unknown:
        print("voicecheck: not a vocal of the game: " + ", ".join(unknown), file=sys.stderr)
        return 2
    missing = sorted({c[0] for c in checks if not os.path.exists(os.path.join(args.pack, c[0]))})

    with tempfile.TemporaryDirectory() as tmp:
        dictionary = os.path.join(tmp, "words.dict")
        vocab.write_dictionary(dictionary)
        grammar_files = {}
        for name, text in vocab.grammars().items():
            grammar_files[name] = os.path.join(tmp, name + ".jsgf")
            with open(grammar_files[name], "w", encoding="utf-8") as f:
                f.write(text)
        present = [c for c in checks if c[0] not in missing]
        tasks = [(os.path.join(args.pack, c[0]), c[2]) for c in present]
        # The shipped copies of replaced files are heard too, to compare with.
        replaced = [c for c in present if baseline_of(args.pack, c[0])]
        tasks += [(baseline_of(args.pack, c[0]), c[2]) for c in replaced]
        with multiprocessing.Pool(max(1, args.jobs), _start_worker, (dictionary, grammar_files)) as pool:
            results = pool.map(_decode, tasks, chunksize=4)
    shipped_results = dict(zip([(c[0], c[1]) for c in replaced], results[len(present):]))
    results = results[:len(present)]

    figures = {}
    worse = set(missing)
    for name in missing:
        print(f"{name}: missing")
    for c in checks:
        if c[0] in missing:
            figures.setdefault(c[1], [0, 0])[1] += 1
    for (name, check, grammar, expected, shown), result in zip(present, results):
        meant, error = judge(check, grammar, expected, result)
        tally = figures.setdefault(check, [0, 0])
        tally[1] += 1
        if meant:
            tally[0] += 1
            if args.verbose:
                print(f"{name}: {check} heard as meant: {readable(result[0])}")
            continue
        line = f"{name}: {error}" if error else f"{name}: {check} \"{shown}\" heard as \"{readable(result[0])}\""
        shipped = shipped_results.get((name, check))
        if shipped is None:
            line += " (the shipped vocal: not held against you)"
        elif judge(check, grammar, expected, shipped)[0]:
            line += " (worse: the shipped vocal is heard as meant)"
            worse.add(name)
        else:
            line += " (the shipped vocal is misheard too)"
        print(line)
    summary = ", ".join(f"{check} {ok} of {total}" for check, (ok, total) in sorted(figures.items()))
    print(f"voicecheck: {summary or 'no vocals checked'}")
    if worse:
        print(f"voicecheck: {len(worse)} vocal(s) worse than the shipped ones: {', '.join(sorted(worse))}")
        return 1
    print("voicecheck: no vocal is worse than the shipped one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
