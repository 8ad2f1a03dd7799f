"""voices.py — the offline voices the generator can speak with, and how each says letters.

A voice turns a text into a WAV file; the generator trims, normalises and encodes
it like every other sound (render.speak_to_mp3). `speed` is in words per minute and
`pitch` 0..99 (espeak-ng's scales); flite maps the speed onto its own stretch and
keeps its voice's pitch, festival speaks at its own speed and pitch.
`letters` respells the letter names a voice says wrong ("Ay" read as "eye").
The default voice was chosen by measuring intelligibility with tools/voicecheck
(README: "Voices"). scripts/setup.sh installs espeak-ng and flite; the festival
candidate needs `festival` and `festvox-us-slt-hts`.
"""
import subprocess

DEFAULT = "flite-rms"


def _run(cmd, data=None):
    result = subprocess.run(cmd, input=data, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"{cmd[0]} exited {result.returncode}: "
                           f"{result.stderr.decode(errors='replace').strip()[:200]}")


def _espeak(text, wav, speed, pitch):
    _run(["espeak-ng", "-v", "en-us", "-s", str(speed), "-p", str(pitch), "-w", wav, text])


def _flite(name):
    def speak(text, wav, speed, pitch):
        # flite speaks at about 170 words per minute; a stretch above 1 slows it down.
        stretch = 170.0 / max(60, speed)
        _run(["flite", "-voice", name, "--setf", f"duration_stretch={stretch:.3f}", "-t", text, "-o", wav])
    return speak


def _flite_phones(name):
    def phones(text):
        out = subprocess.run(["flite", "-voice", name, "-ps", "-t", text, "-o", "/dev/null"],
                             capture_output=True, text=True, check=True).stdout
        return [p.upper() for p in out.split() if p != "pau"]
    return phones


def _festival(voice_fn):
    def speak(text, wav, speed, pitch):
        _run(["text2wave", "-eval", f"({voice_fn})", "-o", wav], text.encode("utf-8"))
    return speak


class Voice:
    """`phones(text)`, where the voice can tell, lists the phones it will say (ARPAbet)."""

    def __init__(self, speak, letters=None, phones=None):
        self.speak = speak
        self.letters = letters or {}
        self.phones = phones

    def letter_name(self, L, default_names):
        return self.letters.get(L, default_names[L - 1])


VOICES = {
    "espeak-ng": Voice(_espeak),
    "flite-slt": Voice(_flite("slt"), phones=_flite_phones("slt")),
    "flite-rms": Voice(_flite("rms"), phones=_flite_phones("rms")),
    "flite-awb": Voice(_flite("awb"), phones=_flite_phones("awb")),
    "flite-kal16": Voice(_flite("kal16"), phones=_flite_phones("kal16")),
    "festival-slt-hts": Voice(_festival("voice_cmu_us_slt_arctic_hts")),
}


def get(name):
    if name not in VOICES:
        raise ValueError(f"unknown voice \"{name}\" (known: {', '.join(sorted(VOICES))})")
    return VOICES[name]
