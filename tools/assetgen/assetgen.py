#!/usr/bin/env python3
"""assetgen.py — generates Pellowin's asset pack.

Usage: assetgen.py --out DIR [--jobs N] [--list tools/assetlist.json] [--voice NAME]
                   [--override DIR] [--verbose]

Writes every asset named in tools/assetlist.json into DIR: pictures (SVG rendered
by librsvg), skeletons (Spine 3.8 JSON + atlas + page), the Andika bitmap font, the
two particle emitters, and the sounds (offline speech, see voices.py, and sox
synthesis, encoded to mp3 by lame). Deterministic: the same sources give the same files. Incremental:
a manifest in DIR keeps a content hash per output, and only outputs whose recipe
changed (or that are missing) are made again. Jobs run in parallel.
Exit status: 0 when every output exists, 1 otherwise.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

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


def skeleton_job(sk, box):
    page_svg, atlas = sk.page_svg_and_atlas()
    json_text = sk.json_text(box)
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
            pictures[f"iphnbackground_{L}_{W}.png"] = playart.background(L, W, word, themes)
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


def expected_files(pack):
    out = []
    for e in pack.entries:
        out += [e.name + ".json", e.name + ".atlas"] if e.kind == "skeleton" else [e.name]
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate the Pellowin asset pack.")
    ap.add_argument("--out", required=True, help="directory to write the pack into")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="parallel jobs")
    ap.add_argument("--list", default=os.path.join(HERE, "..", "assetlist.json"), help="asset list")
    ap.add_argument("--voice", default=voices.DEFAULT, choices=sorted(voices.VOICES),
                    help="offline voice of the vocals")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args(argv)

    pack = PackList(args.list)
    with open(os.path.join(HERE, "content.json"), encoding="utf-8") as f:
        content = json.load(f)
    jobs = build_jobs(pack, content, args.voice)
    made = {o for j in jobs for o in j.outputs}
    unmade = [n for n in expected_files(pack) if n not in made]
    if unmade:
        print("assetgen: no recipe for " + ", ".join(unmade), file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    failures = run_jobs(jobs, args.out, args.jobs, args.verbose)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
