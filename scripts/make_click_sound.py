#!/usr/bin/env python3
"""Writes assets/Sounds/button.wav: the interface's click, a short soft tick.

A struck-wood sound in miniature: a few milliseconds of noise for the attack, then two decaying
tones. Deterministic (fixed seed), so running it again gives the same file.
Usage: scripts/make_click_sound.py [output.wav]
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
SECONDS = 0.06


def click_samples():
    rng = random.Random(7)
    samples = []
    for i in range(int(RATE * SECONDS)):
        t = i / RATE
        noise = (rng.random() * 2 - 1) * math.exp(-t / 0.0015)
        high = math.sin(2 * math.pi * 2300 * t) * math.exp(-t / 0.006)
        body = math.sin(2 * math.pi * 880 * t) * math.exp(-t / 0.012)
        fade_in = min(1.0, t / 0.0004)
        samples.append(fade_in * (0.35 * noise + 0.45 * high + 0.35 * body))
    peak = max(abs(s) for s in samples)
    return [s / peak * 0.7 for s in samples]


def write_wav(out, samples, rate):
    """Mono 16-bit PCM; samples in -1..1."""
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))
    print(f"wrote {out}")


def main():
    root = Path(__file__).resolve().parent.parent
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "Sounds" / "button.wav"
    out.parent.mkdir(parents=True, exist_ok=True)
    write_wav(out, click_samples(), RATE)


if __name__ == "__main__":
    main()
