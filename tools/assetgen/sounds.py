"""sounds.py — recipes for every sound: sox synthesis chains and offline speech.

A recipe is plain data (a list of sox argument lists, or a text to speak), so it
doubles as the job's content key: change a note and only that file is remade.
"""
import render
import voices

NOTE_LEN = 0.32


def _tune(melody, bass, voice, beat):
    lead = []
    for i, n in enumerate(melody.split()):
        if i:
            lead.append(":")
        lead += ["synth", str(beat), voice, n, "fade", "0", str(beat), str(beat * 0.6)]
    low = []
    for i, n in enumerate(bass.split()):
        if i:
            low.append(":")
        low += ["synth", str(beat * 4), "sine", n, "fade", "0.05", str(beat * 4), str(beat * 1.5), "vol", "0.5"]
    return [lead + ["reverb", "30"], low]


# Looping tunes: the melody lasts exactly as long as the bass line, so the loop is seamless.
MUSIC = {
    "MAIN SCREEN.mp3": _tune("C5 E5 G5 E5 F5 A5 G5 E5 D5 F5 E5 C5 D5 E5 C5 C5 "
                             "E5 G5 A5 G5 F5 E5 D5 F5 E5 D5 C5 E5 D5 B4 C5 C5",
                             "C3 F3 G3 C3 A2 F3 G3 C3", "pluck", NOTE_LEN),
    "LEVEL SCREEN.mp3": _tune("G4 B4 D5 B4 C5 E5 D5 B4 A4 C5 B4 G4 A4 B4 G4 G4 "
                              "B4 D5 E5 D5 C5 B4 A4 C5 B4 A4 G4 B4 A4 F#4 G4 G4",
                              "G2 C3 D3 G2 E2 C3 D3 G2", "pluck", 0.36),
}

EFFECTS = {
    "Other button.mp3": [["synth", "0.09", "sine", "700-1400", "fade", "0", "0.09", "0.05", "vol", "0.8"]],
    "particle 1.mp3": [["synth", "0.09", "pluck", "C6", ":", "synth", "0.09", "pluck", "E6", ":", "synth", "0.09",
                        "pluck", "G6", ":", "synth", "0.35", "pluck", "C7", "fade", "0", "0.35", "0.3", "reverb", "40"]],
    "particle 2.mp3": [["synth", "0.15", "square", "G4", "vol", "0.4", ":", "synth", "0.15", "square", "C5", "vol", "0.4", ":",
                        "synth", "0.15", "square", "E5", "vol", "0.4", ":", "synth", "0.6", "square", "G5", "vol", "0.4",
                        "fade", "0", "0.6", "0.4", "reverb", "40"],
                       ["synth", "1.05", "pinknoise", "fade", "0.5", "1.05", "0.5", "vol", "0.15"]],
}

# Short sounds of the word pictures (content.json names one per word).
SFX = {
    "whoosh": [["synth", "0.7", "pinknoise", "bandpass", "800", "2q", "fade", "0.3", "0.7", "0.35", "vol", "0.9"]],
    "zip": [["synth", "0.25", "sawtooth", "300-1800", "fade", "0", "0.25", "0.1", "vol", "0.4"]],
    "splash": [["synth", "0.6", "brownnoise", "highpass", "400", "fade", "0", "0.6", "0.5", "vol", "0.9"],
               ["synth", "0.3", "sine", "900-300", "fade", "0", "0.3", "0.2", "vol", "0.3"]],
    "bell": [["synth", "0.9", "sine", "1320", "fade", "0", "0.9", "0.85", "tremolo", "14", "60"],
             ["synth", "0.9", "sine", "1760", "fade", "0", "0.9", "0.8", "vol", "0.4"]],
    "boing": [["synth", "0.5", "sine", "150-600", "tremolo", "18", "70", "fade", "0", "0.5", "0.3"]],
    "pop": [["synth", "0.08", "sine", "400-1200", "fade", "0", "0.08", "0.05", ":", "synth", "0.05", "sine", "1"]],
    "buzz": [["synth", "0.8", "sawtooth", "220", "tremolo", "30", "50", "lowpass", "1500", "fade", "0.05", "0.8", "0.2", "vol", "0.4"]],
    "chime": [["synth", "0.18", "pluck", "E6", ":", "synth", "0.5", "pluck", "B6", "fade", "0", "0.5", "0.45", "reverb", "40"]],
    "twinkle": [["synth", "0.1", "sine", "C7", "fade", "0", "0.1", "0.08", ":", "synth", "0.1", "sine", "G6", "fade", "0", "0.1", "0.08",
                 ":", "synth", "0.1", "sine", "E7", "fade", "0", "0.1", "0.08", ":", "synth", "0.3", "sine", "C7", "fade", "0", "0.3", "0.28"]],
    "drum": [["synth", "0.35", "sine", "120-50", "fade", "0", "0.35", "0.3"], ["synth", "0.1", "whitenoise", "fade", "0", "0.1", "0.09", "vol", "0.3"]],
    "vroom": [["synth", "0.9", "sawtooth", "70-160", "lowpass", "600", "tremolo", "20", "40", "fade", "0.1", "0.9", "0.3"]],
    "crack": [["synth", "0.06", "whitenoise", "fade", "0", "0.06", "0.05", ":", "synth", "0.05", "sine", "1", ":",
               "synth", "0.08", "whitenoise", "highpass", "1500", "fade", "0", "0.08", "0.07"]],
    "toot": [["synth", "0.45", "square", "440", "lowpass", "1200", "fade", "0.02", "0.45", "0.15", "vol", "0.35"]],
    "horn": [["synth", "0.8", "sawtooth", "233", "lowpass", "900", "fade", "0.05", "0.8", "0.25", "vol", "0.4"],
             ["synth", "0.8", "sawtooth", "294", "lowpass", "900", "fade", "0.05", "0.8", "0.25", "vol", "0.3"]],
    "pluck": [["synth", "0.25", "pluck", "G4", ":", "synth", "0.25", "pluck", "B4", ":", "synth", "0.5", "pluck", "D5",
               "fade", "0", "0.5", "0.4"]],
    "robot": [["synth", "0.15", "square", "330", "vol", "0.3", ":", "synth", "0.15", "square", "440", "vol", "0.3", ":",
               "synth", "0.3", "square", "262", "vol", "0.3", "fade", "0", "0.3", "0.1"]],
    "xylophone": [["synth", "0.14", "pluck", "C5", ":", "synth", "0.14", "pluck", "E5", ":", "synth", "0.14", "pluck", "G5",
                   ":", "synth", "0.4", "pluck", "C6", "fade", "0", "0.4", "0.35"]],
}


def synth_job(chains):
    return (lambda path: render.sox_to_mp3(chains, path)), repr(chains)


def music_job(chains):
    return (lambda path: render.sox_to_mp3(chains, path, bitrate=64)), "music" + repr(chains)


def speech_job(text, voice_name, pitch=60, speed=135):
    voice = voices.get(voice_name)
    return ((lambda path: render.speak_to_mp3(text, path, voice, pitch=pitch, speed=speed)),
            f"say|{voice_name}|{text}|{pitch}|{speed}")


def word_sfx_job(kind, voice_name):
    if kind.startswith("say:"):
        return speech_job(kind[4:], voice_name, pitch=75, speed=150)
    return synth_job(SFX[kind])
