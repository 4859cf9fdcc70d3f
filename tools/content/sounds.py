"""The game's sound clips, synthesised here and written as 16-bit mono WAV files under
<content>/audio/: a room ambience loop, an interface click and a short music bed. The clips are
made from sine partials and seeded noise, so every run writes the same bytes.
"""
import math, os, random, struct, wave

RATE = 22050

AMBIENCE = "audio/Ambience.wav"
CLICK = "audio/Click.wav"
MUSIC_BED = "audio/MusicBed.wav"


def _write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def ambience(seconds=4.0):
    """A low room hum with soft air noise. Whole cycles of every partial fit the clip, so it loops
    without a click."""
    rng = random.Random(7)
    n = int(RATE * seconds)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        hum = 0.10 * math.sin(2 * math.pi * 55 * t) + 0.05 * math.sin(2 * math.pi * 110 * t)
        low += (rng.uniform(-1, 1) - low) * 0.02  # a one-pole low pass: air, not hiss
        swell = 0.75 + 0.25 * math.sin(2 * math.pi * t / seconds)
        out.append((hum + 0.6 * low) * swell)
    return out


def click(seconds=0.04):
    """A short tick: a falling 2 kHz burst."""
    n = int(RATE * seconds)
    return [0.5 * math.sin(2 * math.pi * 2000 * i / RATE) * math.exp(-i / (RATE * 0.006)) for i in range(n)]


def music_bed(seconds=8.0):
    """Two slow minor chords with a fade at each end."""
    chords = [(220.0, 261.63, 329.63), (196.0, 246.94, 293.66)]
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        notes = chords[0] if t < seconds / 2 else chords[1]
        env = min(1.0, t / 0.5, (seconds - t) / 1.0)
        out.append(env * sum(0.09 * math.sin(2 * math.pi * f * t) for f in notes))
    return out


def write(root):
    """Writes every clip under root."""
    _write(os.path.join(root, AMBIENCE), ambience())
    _write(os.path.join(root, CLICK), click())
    _write(os.path.join(root, MUSIC_BED), music_bed())
