"""render.py — the external programs: SVG → PNG (librsvg), speech, synthesis, mp3."""
import os
import subprocess
import tempfile


def _run(cmd, data=None):
    result = subprocess.run(cmd, input=data, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"{cmd[0]} exited {result.returncode}: "
                           f"{result.stderr.decode(errors='replace').strip()[:200]}")
    return result.stdout


def write_atomic(path, data):
    tmp = path + ".part"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def svg_png_bytes(svg_text):
    return _run(["rsvg-convert", "--format=png"], svg_text.encode("utf-8"))


def svg_to_png(svg_text, path):
    """Renders an SVG document (whose width/height give the pixel size) to PNG."""
    write_atomic(path, svg_png_bytes(svg_text))


def wav_to_mp3(wav_path, mp3_path, bitrate=48):
    tmp = mp3_path + ".part"
    _run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "--resample", "22.05",
          wav_path, tmp])
    os.replace(tmp, mp3_path)


def speak_to_mp3(text, mp3_path, voice, speed=135, pitch=60):
    """`voice`: a voices.Voice; its raw speech is post-processed like every vocal."""
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "s.wav")
        voice.speak(text, wav, speed, pitch)
        norm = os.path.join(d, "n.wav")
        # Trim the silence the voice adds and bring every vocal to the same loudness.
        _run(["sox", "-R", wav, norm, "silence", "1", "0.02", "0.5%", "reverse",
              "silence", "1", "0.02", "0.5%", "reverse", "norm", "-2", "pad", "0.05", "0.1"])
        wav_to_mp3(norm, mp3_path, 48)


def sox_to_mp3(chains, mp3_path, rate=22050, bitrate=48):
    """`chains`: lists of sox arguments; each is rendered with `sox -n` and the
    results are mixed together (one chain is simply converted)."""
    with tempfile.TemporaryDirectory() as d:
        parts = []
        for i, args in enumerate(chains):
            p = os.path.join(d, f"p{i}.wav")
            _run(["sox", "-R", "-n", "-r", str(rate), "-c", "1", "-b", "16", p] + args)
            parts.append(p)
        out = os.path.join(d, "mix.wav")
        if len(parts) == 1:
            os.replace(parts[0], out)
        else:
            _run(["sox", "-R", "-m"] + parts + [out, "norm", "-3"])
        wav_to_mp3(out, mp3_path, bitrate)
