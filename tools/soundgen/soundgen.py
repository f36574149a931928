#!/usr/bin/env python3
"""Writes the game's sounds and music as WAV files under assets/Sounds/.

Every clip is synthesised from a few tones, noise bursts and envelopes; the noise comes from
a fixed-seed generator, so the output is the same on every run. Mono, 16-bit, 22050 Hz (the
game converts to its mixer format on load).

    python3 tools/soundgen/soundgen.py           # rewrite assets/Sounds/
    python3 tools/soundgen/soundgen.py --check   # exit 1 when the committed files differ
    python3 tools/soundgen/soundgen.py --help
"""
import argparse
import io
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds")


class Clip:
    def __init__(self, seconds):
        self.buf = [0.0] * int(seconds * RATE)

    def tone(self, start, length, f0, f1, amp, decay, wave_kind="sine", attack=0.004):
        """A tone gliding from f0 to f1 with an exponential decay (per second)."""
        begin = int(start * RATE)
        count = min(int(length * RATE), len(self.buf) - begin)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            f = f0 + (f1 - f0) * (i / max(1, count))
            phase += f / RATE
            x = phase - math.floor(phase)
            if wave_kind == "sine":
                v = math.sin(2 * math.pi * x)
            elif wave_kind == "square":
                v = 0.6 if x < 0.5 else -0.6
            elif wave_kind == "triangle":
                v = 4 * abs(x - 0.5) - 1
            else:  # saw
                v = 2 * x - 1
            env = min(1.0, t / attack) * math.exp(-decay * t)
            # A short fade at the end avoids a click.
            tail = min(1.0, (count - i) / (0.005 * RATE))
            self.buf[begin + i] += amp * v * env * tail

    def noise(self, start, length, amp, decay, rng, lowpass=0.5):
        begin = int(start * RATE)
        count = min(int(length * RATE), len(self.buf) - begin)
        last = 0.0
        for i in range(count):
            t = i / RATE
            last += lowpass * (rng.uniform(-1.0, 1.0) - last)
            tail = min(1.0, (count - i) / (0.005 * RATE))
            self.buf[begin + i] += amp * last * math.exp(-decay * t) * tail

    def wav_bytes(self):
        peak = max(1e-9, max(abs(v) for v in self.buf))
        gain = min(1.0, 0.89 / peak)
        frames = b"".join(struct.pack("<h", int(round(v * gain * 32767))) for v in self.buf)
        out = io.BytesIO()
        with wave.open(out, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)
        return out.getvalue()


NOTE = {"C3": 130.81, "D3": 146.83, "E3": 164.81, "F3": 174.61, "G3": 196.00, "A3": 220.00, "B3": 246.94,
        "C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.00, "A4": 440.00, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.25, "G5": 783.99, "A5": 880.00, "C6": 1046.50, "E6": 1318.51}


def click(_rng):
    c = Clip(0.07)
    c.tone(0, 0.07, 1600, 1000, 0.6, 70)
    c.tone(0, 0.03, 3200, 2400, 0.15, 120)
    return c


def hit(variant):
    def make(rng):
        c = Clip(0.2)
        c.noise(0, 0.16, 0.8, 28 + 6 * variant, rng, lowpass=0.35 + 0.1 * variant)
        c.tone(0, 0.14, 210 - 25 * variant, 80, 0.55, 26, "triangle")
        return c
    return make


def death(variant):
    def make(rng):
        c = Clip(0.55)
        c.tone(0, 0.5, 420 - 60 * variant, 70, 0.5, 5, "saw")
        c.noise(0, 0.3, 0.3, 11, rng, lowpass=0.2)
        return c
    return make


def impact(rng):
    """A projectile bursting on its target."""
    c = Clip(0.3)
    c.noise(0, 0.28, 0.7, 14, rng, lowpass=0.25)
    c.tone(0, 0.2, 160, 50, 0.5, 16, "sine")
    return c


def levelup(_rng):
    c = Clip(0.7)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        c.tone(i * 0.09, 0.35, NOTE[n], NOTE[n], 0.33, 7)
        c.tone(i * 0.09, 0.35, NOTE[n] * 2, NOTE[n] * 2, 0.08, 10)
    return c


def merge(_rng):
    c = Clip(0.4)
    c.tone(0, 0.25, 300, 900, 0.35, 8, "triangle")
    c.tone(0.12, 0.28, NOTE["G5"], NOTE["G5"], 0.3, 9)
    return c


def win(_rng):
    c = Clip(1.6)
    melody = [("C5", 0.0), ("E5", 0.14), ("G5", 0.28), ("C6", 0.42), ("G5", 0.7), ("C6", 0.84)]
    for n, t in melody:
        c.tone(t, 0.5, NOTE[n], NOTE[n], 0.3, 4, "square")
    for n in ["C4", "E4", "G4"]:
        c.tone(0.84, 0.75, NOTE[n], NOTE[n], 0.15, 3)
    return c


def lose(_rng):
    c = Clip(1.3)
    for i, n in enumerate(["G4", "F4", "E4", "C4"]):
        c.tone(i * 0.22, 0.5, NOTE[n], NOTE[n] * 0.97, 0.32, 3.5, "triangle")
    return c


def reward(_rng):
    c = Clip(0.6)
    for i, n in enumerate(["E6", "C6", "E6"]):
        c.tone(i * 0.08, 0.3, NOTE[n], NOTE[n], 0.28, 12)
    c.tone(0.2, 0.4, NOTE["A5"] * 2, NOTE["A5"] * 2, 0.12, 8)
    return c


def coin(_rng):
    c = Clip(0.3)
    c.tone(0, 0.09, 987.77, 987.77, 0.35, 20, "square")
    c.tone(0.07, 0.22, 1318.51, 1318.51, 0.35, 12, "square")
    return c


def music(rng):
    """Eight bars at 110 bpm: bass, chords and a light arpeggio, made to loop."""
    beat = 60.0 / 110.0
    bars = [("C3", ["C4", "E4", "G4"]), ("A3", ["A3", "C4", "E4"]), ("F3", ["F3", "A3", "C4"]), ("G3", ["G3", "B3", "D4"]),
            ("C3", ["C4", "E4", "G4"]), ("E3", ["E3", "G3", "B3"]), ("F3", ["F3", "A3", "C4"]), ("G3", ["G3", "B3", "D4"])]
    c = Clip(beat * 4 * len(bars))
    for bar, (root, chord) in enumerate(bars):
        t0 = bar * 4 * beat
        for b in range(4):
            c.tone(t0 + b * beat, beat * 0.9, NOTE[root], NOTE[root], 0.22, 3, "triangle")
        for n in chord:
            c.tone(t0, beat * 3.8, NOTE[n], NOTE[n], 0.05, 0.6)
        for step in range(8):
            n = chord[(step * 2 + bar) % 3]
            c.tone(t0 + step * beat / 2, beat / 2, NOTE[n] * 2, NOTE[n] * 2, 0.06, 7, "square")
        # A soft hat on the off-beats.
        for b in range(4):
            c.noise(t0 + b * beat + beat / 2, 0.05, 0.05, 60, rng, lowpass=0.9)
    return c


CLIPS = {
    "click": click, "hit_0": hit(0), "hit_1": hit(1), "hit_2": hit(2), "death_0": death(0), "death_1": death(1),
    "impact": impact, "levelup": levelup, "merge": merge, "win": win, "lose": lose, "reward": reward, "coin": coin, "music": music,
}
# The engine's own names for the first hit and death sounds.
ALIASES = {"hit": "hit_0", "death": "death_0"}


def generate():
    files = {}
    for name, make in CLIPS.items():
        files[name] = make(random.Random("soundgen:" + name)).wav_bytes()
    for alias, name in ALIASES.items():
        files[alias] = files[name]
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    parser.add_argument("--out", default=OUT_DIR, help="output folder (default assets/Sounds)")
    args = parser.parse_args()
    files = generate()
    if args.check:
        stale = []
        for name, data in files.items():
            path = os.path.join(args.out, name + ".wav")
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(name)
        if stale:
            print("soundgen: out of date: " + ", ".join(stale) + " (run tools/soundgen/soundgen.py)", file=sys.stderr)
            return 1
        print("soundgen: %d sounds up to date" % len(files))
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(args.out, name + ".wav"), "wb") as f:
            f.write(data)
    print("soundgen: wrote %d sounds to %s" % (len(files), os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
