#!/usr/bin/env python3
"""assetgen.py — generates Pellowin's asset pack.

Usage: assetgen.py --out DIR [--jobs N] [--list tools/assetlist.json] [--voice NAME]
                   [--override DIR] [--verbose]
       assetgen.py --check-letters [--voice NAME] [--say-letter L=TEXT ...]

Writes every asset named in tools/assetlist.json into DIR: pictures (SVG rendered
by librsvg), skeletons (Spine 3.8 JSON + atlas + page), the Andika bitmap font, the
two particle emitters, and the sounds (offline speech, see voices.py, and sox
synthesis, encoded to mp3 by lame). Deterministic: the same sources give the same files. Incremental:
a manifest in DIR keeps a content hash per output, and only outputs whose recipe
changed (or that are missing) are made again. Jobs run in parallel.
Exit status: 0 when every output exists, 1 otherwise.
--check-letters asks the voice which phones it will say for each letter name (in
the caption and alone) and lists the names it would say as something else, such
as "Ay" read as "eye"; exit status 1 when there is one, 2 when the voice cannot
tell. --say-letter tries another spelling of letter L's name (1..26) for the check.
"""
import argparse
import concurrent.futures
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "voicecheck"))

import bmfont      # noqa: E402
import characters  # noqa: E402
import particles   # noqa: E402
import playart     # noqa: E402
import render      # noqa: E402
import screens     # noqa: E402
import sounds      # noqa: E402
import svg         # noqa: E402
import voices      # noqa: E402
import wordcards   # noqa: E402
from jobs import Job, run_jobs  # noqa: E402
from packlist import PackList  # noqa: E402
from voicecheck import LETTER_PHONES  # noqa: E402

HALF_SUM = (568 / 1024 + 320 / 768) * 0.5
MAP_CHARACTER_UNITS = 700.0   # letter characters: ~150 points at load scale 0.486 x 0.44
# R rests at x 100 instead of 240 (55 points from the edge): it stands 40 points
# right of its origin so its left hand stays on screen.
CHARACTER_SHIFT_UNITS = {18: 40.0 / (HALF_SUM * 0.44)}
MAIN_CHARACTER_UNITS = 195.0  # main screen: ~95 points at node scale 0.486, below the trees' tops


def picture_job(name, svg_text):
    return Job([name], "svg|" + svg_text, lambda out: render.svg_to_png(svg_text, os.path.join(out, name)))


def text_job(name, content):
    return Job([name], "text|" + content,
               lambda out: render.write_atomic(os.path.join(out, name), content.encode("utf-8")))


def sound_job(name, recipe):
    make, key = recipe
    return Job([name], "sound|" + key, lambda out: make(os.path.join(out, name)))


def skeleton_job(sk, _drawing_box=None):
    """`_drawing_box`: the box the drawing code meant (unused: the skeleton records
    the box the runtime computes from what it writes, see Skeleton.setup_box)."""
    page_svg, atlas = sk.page_svg_and_atlas()
    json_text = sk.json_text()
    base = sk.name

    def run(out):
        render.svg_to_png(page_svg, os.path.join(out, base + ".png"))
        render.write_atomic(os.path.join(out, base + ".atlas"), atlas.encode("utf-8"))
        render.write_atomic(os.path.join(out, base + ".json"), json_text.encode("utf-8"))
    return Job([base + ".json", base + ".atlas", base + ".png"], "skel|" + page_svg + atlas + json_text, run)


def font_job():
    fnt, page = bmfont.build("font_0.png")

    def run(out):
        render.svg_to_png(page, os.path.join(out, "font_0.png"))
        render.write_atomic(os.path.join(out, "font.fnt"), fnt.encode("utf-8"))
    return Job(["font.fnt", "font_0.png"], "font|" + fnt + page, run)


def build_jobs(pack, content, voice_name=voices.DEFAULT):
    jobs = []
    pictures = screens.all_pictures()
    pictures.update(playart.shared_decorations())
    pictures.update(particles.textures())
    themes = content["theme"]
    for L in range(1, 27):
        for W in range(1, 5):
            word = pack.words[L - 1][W - 1]
            card = wordcards.card_box(content["wordScale"][L - 1][W - 1],
                                      (content["wordPointX"][L - 1][W - 1], content["wordPointY"][L - 1][W - 1]),
                                      word in content["mirrored"])
            pictures[f"iphnbackground_{L}_{W}.png"] = playart.background(L, W, word, themes, card)
            pictures[f"anim_{L}_{W}.png"] = playart.decoration_for(L, W, word, themes)
    jobs += [picture_job(n, s) for n, s in sorted(pictures.items())]
    jobs.append(font_job())
    for name, emitter in sorted(particles.EMITTERS.items()):
        texture_svg = pictures[emitter["textureFileName"]]
        jobs.append(Job([name], "plist|" + particles.plist(emitter) + texture_svg,
                        lambda out, n=name, e=emitter, t=texture_svg: render.write_atomic(
                            os.path.join(out, n), particles.plist(e, particles.embedded(t)).encode("utf-8"))))

    for c in ["A", "B", "E", "G", "H"]:
        jobs.append(skeleton_job(*characters.build("alpha" + c, c, svg.colour(ord(c)), MAIN_CHARACTER_UNITS)))
    for L in range(1, 27):
        jobs.append(skeleton_job(*characters.build(f"{L}_Animation", chr(64 + L), svg.colour(L), MAP_CHARACTER_UNITS,
                                                   CHARACTER_SHIFT_UNITS.get(L, 0.0))))
    for L in range(1, 27):
        for W in range(1, 5):
            word = pack.words[L - 1][W - 1]
            jobs.append(skeleton_job(*wordcards.build(word, L, content["wordScale"][L - 1][W - 1],
                                                      (content["wordPointX"][L - 1][W - 1], content["wordPointY"][L - 1][W - 1]),
                                                      word in content["mirrored"])))

    for name, chains in sounds.MUSIC.items():
        jobs.append(sound_job(name, sounds.music_job(chains)))
    for name, chains in sounds.EFFECTS.items():
        jobs.append(sound_job(name, sounds.synth_job(chains)))
    jobs += speech_jobs(pack, content, voice_name)
    for L in range(1, 27):
        for W in range(1, 5):
            word = pack.words[L - 1][W - 1]
            jobs.append(sound_job(f"sfx_{L}_{W}.mp3", sounds.word_sfx_job(content["sfx"][word], voice_name)))
    return jobs


def speech_jobs(pack, content, voice_name):
    voice = voices.get(voice_name)
    say = content["say"]
    jobs = [sound_job("PELLOWIN.mp3", sounds.speech_job("Pelloween!", voice_name, pitch=80, speed=120))]
    for L in range(1, 27):
        letter = voice.letter_name(L, content["letterNames"])
        jobs.append(sound_job(f"AToZ_Vocal_{L}.mp3", sounds.speech_job(letter + "!", voice_name, pitch=65, speed=120)))
        for W in range(1, 5):
            word = pack.words[L - 1][W - 1]
            spoken = say.get(word, word)
            jobs.append(sound_job(f"fullvocal_{L}_{W}.mp3", sounds.speech_job(f"{letter}, for {spoken}.", voice_name)))
            jobs.append(sound_job(f"vocal_{L}_{W}.mp3", sounds.speech_job(spoken + ".", voice_name)))
    return jobs


def letter_texts(L, voice, content):
    """The texts in which the vocals say letter L's name: alone, and before ", for"."""
    letter = voice.letter_name(L, content["letterNames"])
    return [letter + "!", letter + ", for"]


def letter_name_problems(content, voice):
    asked = [(L, text, tail) for L in range(1, 27)
             for text, tail in zip(letter_texts(L, voice, content), ([], ["F", "AO", "R"]))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        said = pool.map(lambda a: ["AH" if p == "AX" else p for p in voice.phones(a[1])], asked)
    problems = []
    for (L, text, tail), phones in zip(asked, said):
        want = LETTER_PHONES[L - 1].split() + tail
        if phones != want:
            problems.append(f"{chr(64 + L)}: \"{text}\" is said {' '.join(phones)}, the name is {' '.join(want)}")
    return problems


def check_letters(content, voice_name, tries):
    voice = voices.get(voice_name)
    if voice.phones is None:
        print(f"assetgen: {voice_name} cannot tell which phones it says", file=sys.stderr)
        return 2
    names = [voice.letter_name(L, content["letterNames"]) for L in range(1, 27)]
    for t in tries:
        L, _, text = t.partition("=")
        if not (L.isdigit() and 1 <= int(L) <= 26 and text):
            print(f"assetgen: --say-letter wants L=TEXT with L in 1..26, not \"{t}\"", file=sys.stderr)
            return 2
        names[int(L) - 1] = text
    trial = voices.Voice(voice.speak, {L: names[L - 1] for L in range(1, 27)}, voice.phones)
    problems = letter_name_problems(content, trial)
    for p in problems:
        print("assetgen: " + p)
    wrong = {p.split(":")[0] for p in problems}
    print(f"assetgen: {voice_name} says {26 - len(wrong)} of 26 letter names as the letter")
    return 1 if problems else 0


def expected_files(pack):
    out = []
    for e in pack.entries:
        out += [e.name + ".json", e.name + ".atlas"] if e.kind == "skeleton" else [e.name]
    return out


def overrides_in(folder, made):
    """{name: path} of the override files; a name the pack does not have is reported and left out."""
    if not folder or not os.path.isdir(folder):
        return {}
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.startswith(".") or not os.path.isfile(path):
            continue
        if name in made:
            found[name] = path
        else:
            print(f"assetgen: override {name} is not a file of the pack (not used)", file=sys.stderr)
    return found


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate the Pellowin asset pack.")
    ap.add_argument("--out", help="directory to write the pack into")
    ap.add_argument("--check-letters", action="store_true", help="check how the voice says letter names")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="parallel jobs")
    ap.add_argument("--list", default=os.path.join(HERE, "..", "assetlist.json"), help="asset list")
    ap.add_argument("--override", help="folder of files that replace generated ones of the same names")
    ap.add_argument("--voice", default=voices.DEFAULT, choices=sorted(voices.VOICES),
                    help="offline voice of the vocals")
    ap.add_argument("--say-letter", action="append", default=[], metavar="L=TEXT",
                    help="with --check-letters: try TEXT as the name of letter L")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args(argv)
    with open(os.path.join(HERE, "content.json"), encoding="utf-8") as f:
        content = json.load(f)
    if args.check_letters:
        return check_letters(content, args.voice, args.say_letter)
    if not args.out:
        ap.error("--out is required")

    pack = PackList(args.list)
    jobs = build_jobs(pack, content, args.voice)
    made = {o for j in jobs for o in j.outputs}
    unmade = [n for n in expected_files(pack) if n not in made]
    if unmade:
        print("assetgen: no recipe for " + ", ".join(unmade), file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    failures = run_jobs(jobs, args.out, args.jobs, args.verbose, overrides_in(args.override, made))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
