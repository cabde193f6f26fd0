#!/usr/bin/env python3
"""Finds the tones in a raw mono float32 48 kHz recording (SDL's disk audio driver output), or
in its last SECONDS: audio_tones.py RECORDING [SECONDS]. Moments count from the stretch read.

Prints one line per sounding stretch (a group of tones back to back):
  group START_S LENGTH_MS
and one line per tone inside it, told apart by its frequency:
  tone START_S FREQ_HZ HALF_PERIODS
Lengths are taken between the half-amplitude points, where the renderer's ramps put the edges.
"""
import array
import sys

RATE = 48000
GAP_S = 0.004       # silence that separates two groups
THRESHOLD = 0.02    # what counts as sound


def load(path, last_s=None):
    """The recording, or its last seconds: whole samples, should a write be under way."""
    samples = array.array("f")
    with open(path, "rb") as f:
        data = f.read()
    start = 0 if last_s is None else max(0, len(data) - int(last_s * RATE) * samples.itemsize)
    whole = (len(data) - start) // samples.itemsize * samples.itemsize
    samples.frombytes(data[start:start + whole])
    return samples


def groups(x):
    """(first, last) sample of every stretch of sound."""
    found, start, last = [], None, None
    gap = int(GAP_S * RATE)
    for i, v in enumerate(x):
        if abs(v) > THRESHOLD:
            if start is None:
                start = i
            elif i - last > gap:
                found.append((start, last))
                start = i
            last = i
    if start is not None:
        found.append((start, last))
    return found


def edges(x, first, last):
    """Half-amplitude points of the stretch, in samples."""
    levels = sorted(abs(v) for v in x[first:last + 1])
    half = levels[int(len(levels) * 0.9)] / 2
    lo = next(i for i in range(first, last + 1) if abs(x[i]) >= half)
    hi = next(i for i in range(last, first - 1, -1) if abs(x[i]) >= half)
    return lo, hi + 1


def crossings(x, first, last):
    """Zero crossings of the stretch, interpolated, in samples."""
    points = []
    for i in range(max(first, 1), min(last + 1, len(x))):
        a, b = x[i - 1], x[i]
        if (a < 0) != (b < 0):
            points.append(i - 1 + a / (a - b))
    return points


def tones(points):
    """Runs of half periods of one length: (first crossing, frequency, half periods)."""
    runs = []
    for a, b in zip(points, points[1:]):
        half = b - a
        if runs and abs(half - runs[-1][2]) < 0.01 * runs[-1][2]:
            run = runs[-1]
            run[1] = b
            run[3] += 1
            run[2] = (run[1] - run[0]) / run[3]
        else:
            runs.append([a, b, half, 1])
    return [(r[0], RATE / (2 * r[2]), r[3]) for r in runs if r[3] >= 4]


def main():
    x = load(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else None)
    for first, last in groups(x):
        lo, hi = edges(x, first, last)
        print(f"group {lo / RATE:.6f} {(hi - lo) * 1000 / RATE:.3f}")
        for start, hz, halves in tones(crossings(x, lo, hi)):
            print(f"tone {start / RATE:.6f} {hz:.3f} {halves}")


if __name__ == "__main__":
    main()
