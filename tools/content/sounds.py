"""The game's sound clips, synthesised here and written as 16-bit mono WAV files under
<content>/audio/: the room ambience loops (ambience.py places them), an interface click, a short
music bed and a music sting, the footsteps per ground kind (wood, stone, metal and a soft default) and the loops of
a sound area and a sound switch. The clips are made from sine partials and seeded noise, so every
run writes the same bytes.
"""
import math, os, random, struct, wave

RATE = 22050

AMBIENCE = "audio/Ambience.wav"
CLICK = "audio/Click.wav"
MUSIC_BED = "audio/MusicBed.wav"
# A short music cue that plays once when its object is switched on.
STING = "audio/Sting.wav"
# Room ambience loops: the hum (AMBIENCE), a workshop rumble, wind under a roof, a cellar's drips.
RUMBLE = "audio/AmbienceRumble.wav"
WIND = "audio/AmbienceWind.wav"
DRIPS = "audio/AmbienceDrips.wav"
# A sound area's loop (a machine ticking) and a sound switch's (an electric buzz).
TICKING = "audio/Ticking.wav"
BUZZ = "audio/Buzz.wav"
SLIDE = "audio/Slide.wav"
# Footsteps by ground kind, and the default step.
STEP_WOOD = "audio/StepWood.wav"
STEP_STONE = "audio/StepStone.wav"
STEP_METAL = "audio/StepMetal.wav"
STEP_DEFAULT = "audio/StepSoft.wav"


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


def sting(seconds=4.0):
    """Three rising notes over a low drone, each ringing out, then the drone fades."""
    n = int(RATE * seconds)
    notes = ((0.0, 293.66), (0.35, 349.23), (0.7, 440.0))
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.06 * math.sin(2 * math.pi * 73.42 * t) * min(1.0, t / 0.1, (seconds - t) / 1.5)
        for at, hz in notes:
            if t >= at:
                d = t - at
                v += 0.12 * math.exp(-d / 0.9) * (math.sin(2 * math.pi * hz * d) + 0.3 * math.sin(4 * math.pi * hz * d))
        out.append(v * min(1.0, (seconds - t) / 0.05))
    return out


def _noise_loop(seed, seconds, smooth, level, hum=()):
    """Seeded low-passed noise with sine partials (hz, amplitude) whose whole cycles fit the clip,
    faded across the seam so that it loops without a click."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    raw, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low += (rng.uniform(-1, 1) - low) * smooth
        raw.append(level * low + sum(a * math.sin(2 * math.pi * f * t) for f, a in hum))
    seam = int(RATE * 0.1)
    return [raw[i] * (i / seam) + raw[n - seam + i] * (1 - i / seam) if i < seam else raw[i] for i in range(n - seam)]


def rumble(seconds=4.0):
    """A workshop's low machine rumble."""
    return _noise_loop(11, seconds, 0.01, 0.9, hum=((40, 0.08), (80, 0.05), (120, 0.02)))


def wind(seconds=5.0):
    """Wind under a roof: noise that swells and ebbs."""
    base = _noise_loop(13, seconds, 0.05, 0.8)
    n = len(base)
    return [v * (0.55 + 0.45 * math.sin(2 * math.pi * i / n)) for i, v in enumerate(base)]


def drips(seconds=4.0):
    """A cellar: faint air and a drop falling now and then."""
    out = _noise_loop(17, seconds, 0.008, 0.35)
    for at, hz in ((0.3, 1400), (1.45, 1250), (2.2, 1500), (3.3, 1320)):
        start = int(at * RATE)
        for i in range(int(0.12 * RATE)):
            out[start + i] += 0.3 * math.sin(2 * math.pi * (hz + 2500 * i / RATE) * i / RATE) * math.exp(-i / (RATE * 0.02))
    return out


def ticking(seconds=2.0):
    """A machine's even tick, four to the second."""
    n = int(RATE * seconds)
    out = [0.0] * n
    for k in range(int(seconds * 4)):
        start = int(k * RATE / 4)
        for i in range(int(0.03 * RATE)):
            out[start + i] += 0.35 * math.sin(2 * math.pi * 3200 * i / RATE) * math.exp(-i / (RATE * 0.004))
    return out


def buzz(seconds=2.0):
    """An electric buzz at 100 Hz with its overtones."""
    n = int(RATE * seconds)
    return [sum(a * math.sin(2 * math.pi * f * i / RATE) for f, a in ((100, 0.08), (200, 0.06), (300, 0.04), (500, 0.02)))
            for i in range(n)]


def slide(seconds=1.0):
    """Hands and soles sliding down a ladder's rails: a bright rustle."""
    return _noise_loop(29, seconds, 0.35, 0.35)


def step(seed, seconds, hz, decay, thump, ring=0.0):
    """One footstep: a noise burst through a one-pole low pass (the lower smooth, the duller), a
    short thump at hz and, for metal, a ring of partials."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        env = math.exp(-t / decay)
        low += (rng.uniform(-1, 1) - low) * 0.25
        v = 0.5 * low * env + thump * math.sin(2 * math.pi * hz * t) * math.exp(-t / (decay * 0.8))
        if ring:
            v += ring * env * (math.sin(2 * math.pi * 1900 * t) + 0.6 * math.sin(2 * math.pi * 2730 * t))
        out.append(v)
    return out


# The step clips: (path, seed, seconds, thump hz, decay, thump, ring).
STEPS = [(STEP_WOOD, 21, 0.16, 140, 0.03, 0.35, 0.0), (STEP_STONE, 23, 0.12, 90, 0.015, 0.2, 0.0),
         (STEP_METAL, 25, 0.25, 220, 0.04, 0.15, 0.12), (STEP_DEFAULT, 27, 0.1, 110, 0.02, 0.15, 0.0)]


def write(root):
    """Writes every clip under root."""
    _write(os.path.join(root, AMBIENCE), ambience())
    _write(os.path.join(root, CLICK), click())
    _write(os.path.join(root, MUSIC_BED), music_bed())
    _write(os.path.join(root, STING), sting())
    _write(os.path.join(root, RUMBLE), rumble())
    _write(os.path.join(root, WIND), wind())
    _write(os.path.join(root, DRIPS), drips())
    _write(os.path.join(root, TICKING), ticking())
    _write(os.path.join(root, BUZZ), buzz())
    _write(os.path.join(root, SLIDE), slide())
    for path, seed, seconds, hz, decay, thump, ring in STEPS:
        _write(os.path.join(root, path), step(seed, seconds, hz, decay, thump, ring))
