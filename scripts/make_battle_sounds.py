#!/usr/bin/env python3
"""Writes the battle's sounds into assets/Sounds: placing a unit, the start horn, blows of each
weapon, a fall, and the fanfares of a won and a lost battle.

Every sound is synthesised here from noise and tones (no recorded or third-party material), and
the random parts use fixed seeds, so running it again gives the same files.
Usage: scripts/make_battle_sounds.py [output folder]
"""
import math
import random
import sys
from pathlib import Path

from make_click_sound import write_wav

RATE = 22050


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def tone(f, t):
    return math.sin(2 * math.pi * f * t)


def noise_filter(rng, cutoff):
    """White noise through a one-pole low-pass: a thud for low cut-offs, a hiss for high ones."""
    a = math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    while True:
        y = (1 - a) * (rng.random() * 2 - 1) + a * y
        yield y


def render(seconds, voice):
    n = int(RATE * seconds)
    samples = [voice(i / RATE) for i in range(n)]
    peak = max(abs(s) for s in samples) or 1
    fade = int(RATE * 0.004)  # no click at the end
    for i in range(fade):
        samples[n - 1 - i] *= i / fade
    return [s / peak * 0.75 for s in samples]


def place():
    rng = random.Random(11)
    thud = noise_filter(rng, 300)

    def voice(t):
        body = next(thud) * envelope(t, 0.002, 0.04) * 3
        chime = (tone(660, t) + 0.5 * tone(990, t)) * envelope(t - 0.03, 0.004, 0.09) if t > 0.03 else 0
        return body + 0.5 * chime

    return render(0.3, voice)


def start_horn():
    def voice(t):
        # Two blasts of a brass-like stack of harmonics, the second a fourth higher.
        f = 196 if t < 0.32 else 262
        local = t if t < 0.32 else t - 0.32
        swell = min(1.0, local / 0.05) * (1 if local < 0.22 else math.exp(-(local - 0.22) / 0.05))
        vib = 1 + 0.006 * tone(5.5, t)
        s = sum(tone(f * k * vib, t) / k ** 1.2 for k in range(1, 7))
        return s * swell

    return render(0.7, voice)


def hit_sword():
    rng = random.Random(23)
    hiss = noise_filter(rng, 5000)

    def voice(t):
        clang = (tone(1870, t) + 0.7 * tone(2630, t) + 0.4 * tone(3410, t)) * envelope(t, 0.001, 0.07)
        return 0.6 * clang + next(hiss) * envelope(t, 0.001, 0.012) * 2

    return render(0.25, voice)


def hit_arrow():
    rng = random.Random(31)
    thud = noise_filter(rng, 900)

    def voice(t):
        wood = tone(180 + 120 * math.exp(-t / 0.02), t) * envelope(t, 0.001, 0.05)
        return next(thud) * envelope(t, 0.001, 0.025) * 3 + 0.8 * wood

    return render(0.2, voice)


def hit_gun():
    rng = random.Random(47)
    blast = noise_filter(rng, 1800)
    rumble = noise_filter(rng, 150)

    def voice(t):
        return next(blast) * envelope(t, 0.0005, 0.03) * 2 + next(rumble) * envelope(t, 0.002, 0.15) * 6

    return render(0.45, voice)


def death():
    rng = random.Random(59)
    thud = noise_filter(rng, 250)

    def voice(t):
        fall = tone(320 * math.exp(-t / 0.35), t) * envelope(t, 0.01, 0.25)
        ground = next(thud) * envelope(t - 0.28, 0.002, 0.08) * 4 if t > 0.28 else 0
        return 0.5 * fall + ground

    return render(0.6, voice)


def fanfare(notes, step, hold):
    def voice(t):
        s = 0.0
        for k, f in enumerate(notes):
            start = k * step
            if t < start:
                break
            local = t - start
            length = hold if k == len(notes) - 1 else step * 1.6
            env = min(1.0, local / 0.01) * math.exp(-local / length)
            s += env * (tone(f, t) + 0.4 * tone(2 * f, t) + 0.15 * tone(3 * f, t))
        return s

    return voice


def victory():
    # C major arpeggio up to the octave, the last note held.
    return render(1.4, fanfare([523.25, 659.25, 783.99, 1046.5], 0.13, 0.5))


def defeat():
    # Down through a minor triad, slow.
    return render(1.4, fanfare([392.0, 311.13, 261.63, 196.0], 0.22, 0.45))


SOUNDS = {
    "place": place,
    "start": start_horn,
    "hit_sword": hit_sword,
    "hit_arrow": hit_arrow,
    "hit_gun": hit_gun,
    "death": death,
    "victory": victory,
    "defeat": defeat,
}


def main():
    root = Path(__file__).resolve().parent.parent
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "Sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write_wav(folder / f"{name}.wav", make(), RATE)


if __name__ == "__main__":
    main()
