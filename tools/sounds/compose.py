#!/usr/bin/env python3
"""Writes and plays Party Door's music: the menu loop and the three party tracks of the night.

Each song below is written as chords and melody lines, bar by bar, with patterns for the bass,
the chords and the drums. The composer turns them into notes on a few lanes (lead, bass, chords,
kick, ...), has sox synthesise every note, lays each lane's notes end to end, mixes the lanes and
writes one mono file. Only the Python standard library and sox are needed.

Usage: compose.py SONG OUT.sox [--work DIR] [--rate HZ] [--levels]
  SONG is menu, night_1, night_2 or night_3. --levels prints each lane's loudness.
A song is the same, sample for sample, every time: nothing here is random, and sox runs with -R.
"""

import argparse
import concurrent.futures
import math
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field

# ---------------------------------------------------------------------------------------------
# Pitches and chords

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """MIDI number of a note name such as A4, C#5 or Bb3."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ValueError(f"not a note: {name!r}")
    letter, accidental, octave = m.groups()
    shift = {"#": 1, "b": -1, "": 0}[accidental]
    return 12 * (int(octave) + 1) + NOTE_INDEX[letter] + shift


def hz(number):
    return 440.0 * 2 ** ((number - 69) / 12)


CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "m7b5": (0, 3, 6, 10), "m9": (0, 3, 7, 10, 14),
}


@dataclass(frozen=True)
class Chord:
    root: int            # pitch class, 0 = C
    shape: tuple         # intervals above the root

    @staticmethod
    def parse(name):
        m = re.fullmatch(r"([A-G][#b]?)(.*)", name)
        root = (midi(m.group(1) + "4") - 60) % 12
        return Chord(root, CHORD_SHAPES[m.group(2)])

    def bass_root(self, low=midi("E2")):
        """The root in the octave from LOW up (E2 to D#3 by default: it carries on a phone)."""
        return low + (self.root - low) % 12

    def voicing(self, low, count=None):
        """The chord's tones, each in the octave from LOW up, lowest first."""
        tones = sorted(low + (self.root + i - low) % 12 for i in self.shape[:count])
        return tuple(tones)

    def seventh_or_octave(self):
        return self.shape[3] if len(self.shape) > 3 else 12


# ---------------------------------------------------------------------------------------------
# What is played: notes on lanes

@dataclass
class Note:
    step: float          # in sixteenths from the song's start
    steps: float         # how long it is held, in sixteenths
    voice: str
    pitches: tuple = ()  # MIDI numbers; none for a drum
    level: float = 1.0


@dataclass
class Song:
    tempo: float                     # beats (quarter notes) a minute
    loop: bool                       # a loop ends where it starts; a track rings out at its end
    lanes: dict = field(default_factory=dict)   # lane name -> [Note]
    bars: int = 0
    swing: float = 0.0               # how far each off-beat sixteenth is pushed late, in sixteenths
    levels: dict = field(default_factory=dict)  # lane name -> dB, in place of LANES' own

    def add(self, lane, note):
        self.lanes.setdefault(lane, []).append(note)

    def add_overlapping(self, lane, note):
        """Adds notes on LANE and LANE2 in turn, so that each one's tail may ring under the next."""
        count = len(self.lanes.get(lane, [])) + len(self.lanes.get(lane + "2", []))
        self.add(lane + ("2" if count % 2 else ""), note)

    def seconds(self, step):
        whole, part = divmod(step, 2)
        if part >= 1:
            part += self.swing
        return (whole * 2 + part) * 15.0 / self.tempo


def melody(song, lane, sound, bar, line, level=1.0, transpose=0):
    """Adds a line such as "A4/4 C5/2 -/2 ..." (note or rest "-", then sixteenths) from BAR on."""
    step = bar * 16
    for token in line.split():
        name, length = token.split("/")
        length = float(length)
        if name != "-":
            song.add(lane, Note(step, length, sound, (midi(name) + transpose,), level))
        step += length
    if (step - bar * 16) % 16:
        raise ValueError(f"a line that does not fill its bars: {line!r}")


def drums(song, bar, patterns, levels=None):
    """PATTERNS maps a drum to sixteen characters a bar: x a hit, o a soft one, . nothing."""
    for name, pattern in patterns.items():
        if len(pattern) != 16:
            raise ValueError(f"{name}: {pattern!r} is not one bar of sixteenths")
        for i, c in enumerate(pattern):
            if c in "xo":
                level = (levels or {}).get(name, 1.0) * (1.0 if c == "x" else 0.55)
                song.add(name, Note(bar * 16 + i, 4, name, (), level))


def chords_in(written):
    """A bar's chords: "F" fills the bar, "Bb C" splits it in halves."""
    names = written.split()
    length = 16 // len(names)
    return [(i * length, length, Chord.parse(n)) for i, n in enumerate(names)]


# ---------------------------------------------------------------------------------------------
# The songs

def menu():
    """Calm and friendly: music-box arpeggios over a soft pad and a flute-like tune; a loop."""
    song = Song(tempo=98, loop=True, levels={"lead": -17, "bass": -18})
    progression = ["F", "Am", "Bb", "C",
                   "F", "Am", "Bb C", "F",
                   "Dm", "Bb", "F", "C",
                   "F", "Am", "Bb", "C7"]
    tune = [
        "A4/4 C5/4 A4/2 G4/2 F4/4", "E4/4 A4/4 C5/6 -/2", "D5/4 C5/2 Bb4/2 A4/4 F4/4",
        "G4/8 E4/4 -/4",
        "A4/4 C5/4 F5/4 E5/2 D5/2", "C5/4 E5/4 A4/8", "D5/4 Bb4/4 C5/4 E5/4", "F5/12 -/4",
        "D5/2 E5/2 F5/4 A5/4 F5/4", "D5/6 C5/2 Bb4/4 D5/4", "C5/4 A4/4 F4/4 A4/4",
        "G4/4 C5/4 E5/4 G5/4",
        "A4/2 Bb4/2 C5/4 A4/2 G4/2 F4/4", "E4/2 G4/2 A4/4 C5/4 E5/4",
        "D5/4 C5/2 Bb4/2 A4/2 G4/2 F4/4", "E4/4 G4/4 Bb4/4 G4/4",
    ]
    arpeggio = (0, 1, 2, 3, 4, 3, 2, 1)   # up through the chord and back, in eighths
    for bar, written in enumerate(progression):
        melody(song, "lead", "flute", bar, tune[bar], level=0.9)
        for start, length, chord in chords_in(written):
            pad = chord.voicing(midi("F3"), 3)
            song.add_overlapping("pad", Note(bar * 16 + start, length, "pad", pad, 0.8))
            tones = chord.voicing(midi("C4"), 3)
            ladder = tones + tuple(t + 12 for t in tones)
            for i in range(length // 2):
                song.add_overlapping("arp", Note(bar * 16 + start + 2 * i, 2, "musicbox",
                                     (ladder[arpeggio[i]] + 12,), 0.8 if i % 2 else 1.0))
            root = chord.bass_root(midi("C2")) + 12
            song.add("bass", Note(bar * 16 + start, min(length, 8), "softbass", (root,)))
            if length > 8:
                song.add("bass", Note(bar * 16 + start + 8, 8, "softbass",
                                      (root + 7 if bar % 4 == 3 else root,), 0.8))
        quiet = bar % 8 < 4
        pattern = {"shaker": "x.o.x.o.x.o.x.oo"}
        if not quiet:
            pattern |= {"softkick": "x.......x.......", "brush": "....x.......x..."}
            if bar % 8 == 7:    # a little fill into the next four bars
                pattern["brush"] = "....x.......x.oo"
        drums(song, bar, pattern, {"shaker": 0.7})
    song.bars = len(progression)
    return song


def party_ending(song, bar, chord, bass_voice="bass"):
    """A party track's last bar: one hit of the whole band, left to ring."""
    song.add_overlapping("pad", Note(bar * 16, 16, "pad", chord.voicing(midi("G3"), 4), 1.0))
    song.add("bass", Note(bar * 16, 12, bass_voice, (chord.bass_root(),), 1.0))
    drums(song, bar, {"kick": "x...............", "crash": "x..............."})
    song.bars = bar + 1


def night_1():
    """Disco: four on the floor, octave bass, off-beat chord stabs and a bright synth lead."""
    song = Song(tempo=124, loop=False)
    intro = ["Am", "F"]
    verse = ["Am", "F", "C", "G", "Am", "F", "C", "G"]
    bridge = ["F", "G", "Em", "Am", "F", "G", "C", "E"]
    progression = intro + verse + bridge + verse
    a = ["A4/2 -/2 C5/2 E5/2 -/2 D5/2 C5/2 -/2", "A4/2 -/2 C5/2 F5/4 E5/2 D5/2 -/2",
         "E5/2 -/2 G5/2 E5/2 -/2 D5/2 C5/2 D5/2", "B4/4 G4/2 -/2 D5/4 -/4"]
    a_second = a[:3] + ["D5/2 E5/2 D5/2 B4/2 G4/4 -/4"]
    a_last = a[:3] + ["E5/2 D5/2 C5/2 B4/2 A4/8"]
    b = ["C5/4 A4/2 C5/2 F5/4 C5/4", "D5/4 B4/2 D5/2 G5/4 D5/4", "E5/2 -/2 G5/2 -/2 B5/4 G5/4",
         "A5/6 G5/2 E5/4 C5/4", "C5/4 A4/2 C5/2 F5/4 A5/4", "G5/4 F5/2 E5/2 D5/4 B4/4",
         "C5/4 E5/4 G5/4 C6/4", "B5/4 G#5/4 E5/4 -/4"]
    lines = [None, None] + a + a_second + b + a + a_last
    for bar, written in enumerate(progression):
        chord = Chord.parse(written)
        if lines[bar]:
            # the last verse goes up an octave in its second half
            lift = 12 if bar >= 22 else 0
            melody(song, "lead", "lead", bar, lines[bar], 0.9, transpose=lift)
        root = chord.bass_root()
        for i in range(8):
            song.add("bass", Note(bar * 16 + 2 * i, 1.6, "bass", (root + 12 * (i % 2),),
                                  1.0 if i % 2 == 0 else 0.8))
        if bar >= 2:
            for s in (2, 6, 10, 14):
                song.add("chords", Note(bar * 16 + s, 1.5, "stab", chord.voicing(midi("A3")),
                                        0.9))
        phrase_end = bar in (9, 17, 25)
        pattern = {"kick": "x...x...x...x...", "hat": "x..ox..ox..ox..o",
                   "ohat": "..x...x...x...x."}
        if bar >= 2:
            pattern["clap"] = "....x.......x..."
        if phrase_end:
            pattern |= {"snare": "........x.x.xxxx", "ohat": "..x...x........."}
        if bar in (2, 18):
            pattern["crash"] = "x..............."
        drums(song, bar, pattern, {"hat": 0.6, "ohat": 0.5})
    party_ending(song, len(progression), Chord.parse("Am"))
    return song


def night_2():
    """Bouncy pop: off-beat guitar chops, a walking bass and a bell-bright tune."""
    song = Song(tempo=135, loop=False)
    intro = ["G", "D"]
    verse = ["G", "Em", "C", "D", "G", "Em", "C", "D"]
    bridge = ["C", "D", "Bm", "Em", "C", "D", "G", "D"]
    progression = intro + verse + bridge + verse
    a = ["B4/2 D5/2 G5/4 F#5/2 E5/2 D5/4", "E5/2 G5/2 B5/4 A5/2 G5/2 E5/4",
         "C5/2 E5/2 G5/2 E5/2 A5/4 G5/4", "F#5/4 E5/2 D5/2 A4/8"]
    a_second = a[:2] + ["C5/2 E5/2 G5/2 C6/2 B5/2 A5/2 G5/4", "A5/4 F#5/4 D5/4 -/4"]
    a_last = a[:2] + [a_second[2], "A5/4 F#5/4 D5/2 E5/2 F#5/4"]
    b = ["G5/6 E5/2 C5/4 E5/4", "F#5/6 D5/2 A4/4 D5/4", "D5/2 F#5/2 B5/4 A5/4 F#5/4",
         "G5/8 E5/4 -/4", "E5/2 G5/2 C6/4 B5/2 A5/2 G5/4", "F#5/2 A5/2 D6/4 C6/2 A5/2 F#5/4",
         "G5/4 D5/4 B4/4 D5/4", "A4/2 B4/2 C5/2 D5/2 E5/2 F#5/2 A5/4"]
    lines = [None, None] + a + a_second + b + a + a_last
    for bar, written in enumerate(progression):
        chord = Chord.parse(written)
        if lines[bar]:
            melody(song, "lead", "bell", bar, lines[bar], 0.9)
            if bar >= 18:   # the last verse doubled an octave down, softly
                melody(song, "lead2", "bell", bar, lines[bar], 0.45, transpose=-12)
        root = chord.bass_root()
        walk = [(0, 0), (4, 7), (8, 12), (12, 7)]
        following = Chord.parse(progression[bar + 1]) if bar + 1 < len(progression) else chord
        step_to = following.bass_root()
        for s, interval in walk:
            song.add("bass", Note(bar * 16 + s, 3, "bass", (root + interval,), 1.0))
        # a note leading into the next bar's root, a semitone off
        song.add("bass", Note(bar * 16 + 14, 2, "bass",
                              (step_to + (1 if step_to < root + 7 else -1),), 0.8))
        for s in (2, 6, 10, 14):
            song.add("chords", Note(bar * 16 + s, 1.5, "chop", chord.voicing(midi("G3")),
                                    1.0 if s in (6, 14) else 0.8))
        phrase_end = bar in (9, 17, 25)
        pattern = {"kick": "x.......x.x.....", "snare": "....x.......x...",
                   "hat": "x.x.x.x.x.x.x.xo"}
        if phrase_end:
            pattern["snare"] = "....x.......xoxx"
        if bar in (2, 10, 18):
            pattern["crash"] = "x..............."
        drums(song, bar, pattern, {"hat": 0.55})
    party_ending(song, len(progression), Chord.parse("G"))
    return song


def night_3():
    """Funk: swung sixteenths, a syncopated bass, brass stabs and a riffing lead."""
    song = Song(tempo=116, loop=False, swing=0.18)
    intro = ["Dm7", "G7"]
    verse = ["Dm7", "G7", "Dm7", "G7", "Dm7", "G7", "Bbmaj7", "A7"]
    bridge = ["Gm7", "C7", "Fmaj7", "Bbmaj7", "Em7b5", "A7", "Dm7", "A7"]
    progression = intro + verse + bridge + verse
    a = ["D5/2 -/1 F5/1 -/2 G5/2 A5/3 G5/1 F5/2 D5/2", "-/2 B4/2 D5/2 F5/2 -/2 E5/2 D5/4",
         "A5/2 -/2 A5/1 G5/1 F5/2 D5/4 C5/2 D5/2", "-/4 F5/2 E5/2 D5/2 B4/2 G4/4"]
    a_end = ["D5/2 F5/2 A5/4 G5/2 F5/2 D5/4", "C#5/4 E5/2 G5/2 A5/4 -/4"]
    b = ["G5/3 F5/1 D5/2 Bb4/2 -/2 D5/2 F5/4", "E5/3 D5/1 C5/2 Bb4/2 -/2 G4/2 C5/4",
         "A5/4 G5/2 F5/2 E5/4 C5/4", "D5/6 F5/2 A5/8", "G5/2 -/2 Bb5/2 -/2 A5/2 G5/2 E5/4",
         "C#5/4 E5/4 G5/4 A5/4", "F5/2 A5/2 C6/4 A5/2 F5/2 D5/4", "E5/2 C#5/2 A4/4 -/8"]
    verse_lines = a + a[:2] + a_end
    lines = [None, None] + verse_lines + b + verse_lines
    # the bass: (sixteenth, interval above the root, length); 7 a fifth, 'top' the chord's
    # seventh (an octave where it has none)
    riff = [(0, 0, 3), (3, 0, 1), (6, "top", 2), (8, 7, 2), (10, 0, 1), (11, 12, 1),
            (12, "top", 2), (14, 7, 2)]
    for bar, written in enumerate(progression):
        chord = Chord.parse(written)
        if lines[bar]:
            melody(song, "lead", "clav", bar, lines[bar], 0.9)
        root = chord.bass_root(midi("D2"))
        for s, interval, length in riff:
            if interval == "top":
                interval = chord.seventh_or_octave()
            song.add("bass", Note(bar * 16 + s, length, "funkbass", (root + interval,),
                                  1.0 if s % 4 == 0 else 0.75))
        if bar >= 2:
            hits = [(0, 3, 0.9), (7, 1, 0.8)] if bar % 2 == 0 else [(3, 1, 0.8), (10, 4, 1.0)]
            for s, length, level in hits:
                song.add("chords", Note(bar * 16 + s, length, "brass",
                                        chord.voicing(midi("A3"), 4), level))
        phrase_end = bar in (9, 17, 25)
        pattern = {"kick": "x.....x...x..x..", "snare": "....x..o.o..x..o",
                   "hat": "xoxoxoxoxoxoxoxo"}
        if bar % 2:
            pattern["kick"] = "x.x.......x....."
        if phrase_end:
            pattern["snare"] = "....x..o....xxxx"
        if bar in (2, 10, 18):
            pattern["crash"] = "x..............."
        drums(song, bar, pattern, {"hat": 0.5, "snare": 0.9})
    party_ending(song, len(progression), Chord.parse("Dm9"), bass_voice="funkbass")
    return song


SONGS = {"menu": menu, "night_1": night_1, "night_2": night_2, "night_3": night_3}

# Each lane's effects (reverb puts the band in one room) and how loud it is in the mix: the dB of
# its loudest twentieth of a second, so that a lane that plays seldom (a crash) is not pushed up.
# A song may set its own levels (Song.levels).
LANES = {
    "lead":     (-14, ["reverb", "35", "50", "60"]),
    "lead2":    (-21, ["reverb", "35", "50", "60"]),
    "arp":      (-22, ["reverb", "45", "50", "70"]),
    "arp2":     (-22, ["reverb", "45", "50", "70"]),
    "pad":      (-23, ["reverb", "50", "50", "80"]),
    "pad2":     (-23, ["reverb", "50", "50", "80"]),
    "chords":   (-20, ["reverb", "30", "50", "50"]),
    "bass":     (-16, []),
    "kick":     (-14, []),
    "softkick": (-20, []),
    "snare":    (-18, ["reverb", "25", "50", "40"]),
    "clap":     (-19, ["reverb", "30", "50", "40"]),
    "brush":    (-27, ["reverb", "30", "50", "40"]),
    "hat":      (-28, []),
    "ohat":     (-29, []),
    "shaker":   (-30, []),
    "crash":    (-24, ["reverb", "40", "50", "60"]),
}

# ---------------------------------------------------------------------------------------------
# The voices: sox's synth, given the pitches, the length in seconds and the level


# Between a note's tones and its effects: the note is turned down there, to leave its filters room.
TONE = "|"


def tones(kind, pitches, detune=1.0):
    return [w for p in pitches for w in (kind, f"{hz(p) * detune:.3f}")]


def mono(count, weights=None):
    """Folds COUNT synthesised channels into one, each at its weight (evenly by default)."""
    if count == 1:
        return []
    weights = weights or [1.0 / count] * count
    return ["remix", ",".join(f"{i + 1}v{w:.4f}" for i, w in enumerate(weights))]


def decay(length, db):
    """sox's logarithmic fade falls 100 dB over its length: stretched so that DB go by in LENGTH."""
    total = length * 100.0 / db
    return ["fade", "l", "0", f"{total:.5f}", f"{total:.5f}", "trim", "0", f"{length:.5f}"]


def ends(length, attack, release):
    release = min(release, length / 2)
    return ["fade", "h", f"{attack:.4f}", f"{length:.5f}", f"{release:.4f}"]


# Voices that ring on after they are let go, for at least this long, as far as the lane's next
# note allows; and the release that a voice adds after the note's end (it fades out over it).
RINGS = {"musicbox": 0.9, "chop": 0.6, "clav": 0.6, "softbass": 0.6}
TAILS = {"pad": 0.5}


def voice(name, pitches, length):
    """The synth arguments and effects of one note of the voice NAME."""
    L = f"{length:.5f}"
    n = len(pitches)
    if name == "flute":
        p = pitches[0]
        return (["synth", L, "triangle", f"{hz(p):.3f}", "sine", f"{hz(p) * 2:.3f}"]
                + [TONE] + mono(2, [0.85, 0.15]) + ["lowpass", "2800", "tremolo", "5", "12"]
                + ends(length, 0.04, 0.08))
    if name == "musicbox":
        p = pitches[0]
        return (["synth", L, "sine", f"{hz(p):.3f}", "sine", f"{hz(p) * 3.01:.3f}"]
                + [TONE] + mono(2, [0.8, 0.2]) + decay(length, 30) + ends(length, 0.002, 0.03))
    if name == "pad":
        return (["synth", L] + tones("sawtooth", pitches) + tones("sawtooth", pitches, 1.006)
                + [TONE] + mono(2 * n) + ["lowpass", "1400", "lowpass", "2000"]
                + ends(length, min(0.15, length / 4), min(0.6, length / 3)))
    if name == "softbass":
        p = pitches[0]
        return (["synth", L, "pluck", f"{hz(p):.3f}", "sine", f"{hz(p):.3f}"]
                + [TONE] + mono(2, [0.6, 0.4]) + ["lowpass", "900"] + decay(length, 18)
                + ends(length, 0.005, 0.06))
    if name == "bass":
        p = pitches[0]
        return (["synth", L, "triangle", f"{hz(p):.3f}", "square", f"{hz(p):.3f}"]
                + [TONE] + mono(2, [0.7, 0.3]) + ["lowpass", "800"] + decay(length, 12)
                + ends(length, 0.004, 0.03))
    if name == "funkbass":
        p = pitches[0]
        return (["synth", L, "pluck", f"{hz(p):.3f}", "square", f"{hz(p):.3f}"]
                + [TONE] + mono(2, [0.65, 0.35]) + ["lowpass", "1100"] + decay(length, 14)
                + ends(length, 0.003, 0.025))
    if name == "lead":
        p = pitches[0]
        return (["synth", L, "sawtooth", f"{hz(p):.3f}", "square", f"{hz(p) * 1.004:.3f}"]
                + [TONE] + mono(2, [0.6, 0.4]) + ["lowpass", "2600"] + decay(length, 8)
                + ends(length, 0.006, 0.04))
    if name == "bell":
        p = pitches[0]
        return (["synth", L, "triangle", f"{hz(p):.3f}", "sine", f"{hz(p) * 2:.3f}",
                 "sine", f"{hz(p) * 4.01:.3f}"] + [TONE] + mono(3, [0.7, 0.22, 0.08])
                + decay(length, 20) + ends(length, 0.003, 0.04))
    if name == "clav":
        p = pitches[0]
        return (["synth", L, "pluck", f"{hz(p):.3f}", "square", f"{hz(p):.3f}"]
                + [TONE] + mono(2, [0.7, 0.3]) + ["lowpass", "3200", "highpass", "200"]
                + decay(length, 16) + ends(length, 0.002, 0.03))
    if name == "stab":
        return (["synth", L] + tones("square", pitches) + tones("sawtooth", pitches, 1.005)
                + [TONE] + mono(2 * n) + ["lowpass", "2200"] + decay(length, 18)
                + ends(length, 0.004, 0.03))
    if name == "chop":
        return (["synth", L] + tones("pluck", pitches) + [TONE] + mono(n) + ["highpass", "250"]
                + decay(length, 30) + ends(length, 0.002, 0.02))
    if name == "brass":
        return (["synth", L] + tones("sawtooth", pitches) + tones("sawtooth", pitches, 1.007)
                + [TONE] + mono(2 * n) + ["lowpass", "1800"] + decay(length, 10)
                + ends(length, 0.015, 0.05))
    raise KeyError(name)


# How long each drum rings at most (a following hit on the same lane cuts it short).
DRUM_RINGS = {"kick": 0.30, "softkick": 0.30, "snare": 0.20, "clap": 0.18, "brush": 0.16,
              "hat": 0.05, "ohat": 0.22, "shaker": 0.08, "crash": 1.60}


def drum(name, length):
    """The synth arguments and effects of one hit of the drum NAME."""
    L = f"{length:.5f}"
    if name == "kick":       # a sine falling fast in pitch
        return (["synth", L, "sine", "140/45", TONE] + decay(length, 45)
                + ends(length, 0.002, 0.02))
    if name == "softkick":
        return (["synth", L, "sine", "100/48", TONE] + decay(length, 45)
                + ends(length, 0.004, 0.02))
    if name == "snare":      # noise with a little of the drum's own tone
        return (["synth", L, "noise", "sine", "190", TONE] + mono(2, [0.75, 0.25])
                + ["highpass", "300", "lowpass", "7000"] + decay(length, 40)
                + ends(length, 0.001, 0.02))
    if name == "clap":       # a band of noise, fluttering as several hands do
        return (["synth", L, "noise", TONE, "bandpass", "1300", "1q", "tremolo", "90", "70"]
                + decay(length, 40) + ends(length, 0.001, 0.02))
    if name == "brush":
        return (["synth", L, "pinknoise", TONE, "highpass", "800", "lowpass", "5000"]
                + decay(length, 35) + ends(length, 0.01, 0.03))
    if name == "hat":
        return (["synth", L, "noise", TONE, "highpass", "7000"] + decay(length, 40)
                + ends(length, 0.001, 0.01))
    if name == "ohat":
        return (["synth", L, "noise", TONE, "highpass", "6000"] + decay(length, 35)
                + ends(length, 0.002, 0.03))
    if name == "shaker":
        return (["synth", L, "noise", TONE, "bandpass", "6500", "1.2q"]
                + ends(length, 0.02, 0.05))
    if name == "crash":
        return (["synth", L, "noise", TONE, "highpass", "3500"] + decay(length, 45)
                + ends(length, 0.002, 0.1))
    raise KeyError(name)


# ---------------------------------------------------------------------------------------------
# Rendering


class Renderer:
    def __init__(self, work, rate):
        self.work = work
        self.rate = rate
        self.made = {}       # what a note is -> its file
        self.jobs = {}       # file -> sox arguments

    def sox(self, args):
        run = subprocess.run(["sox", "-R", "-V2"] + args, capture_output=True, text=True)
        said = [line for line in run.stderr.splitlines()
                if "End time past end of audio" not in line]
        if run.returncode != 0 or said:
            sys.stderr.write("\n".join(said) + "\n")
        if run.returncode != 0:
            raise RuntimeError("sox failed: " + " ".join(args))

    def note_file(self, note, samples, gap):
        """A file with the note, SAMPLES long, and GAP samples of silence after it."""
        key = (note.voice, note.pitches, samples, gap, round(note.level, 3))
        if key in self.made:
            return self.made[key]
        path = os.path.join(self.work, f"n{len(self.made):05d}.sox")
        if note.voice in DRUM_RINGS:
            sound = drum(note.voice, samples / self.rate)
        else:
            sound = voice(note.voice, note.pitches, samples / self.rate)
        cut = sound.index(TONE)
        args = (["-r", str(self.rate), "-n", "-c", "1", path] + sound[:cut]
                + ["gain", "-12", "vol", f"{note.level:.3f}"] + sound[cut + 1:]
                + ["trim", "0", f"{samples}s"])
        if gap:
            args += ["pad", "0", f"{gap}s"]
        self.made[key] = path
        self.jobs[path] = args
        return path

    def silence(self, samples):
        key = ("silence", samples)
        if key not in self.made:
            path = os.path.join(self.work, f"s{len(self.made):05d}.sox")
            self.made[key] = path
            self.jobs[path] = ["-r", str(self.rate), "-c", "1", "-n", path,
                               "trim", "0", f"{samples}s"]
        return self.made[key]

    def lane_files(self, song, notes, end):
        """The lane's notes as files to be played one after another, END samples in all."""
        notes = sorted(notes, key=lambda n: n.step)
        starts = [round(song.seconds(n.step) * self.rate) for n in notes]
        files = []
        if starts[0] > 0:
            files.append(self.silence(starts[0]))
        for i, note in enumerate(notes):
            slot = (starts[i + 1] if i + 1 < len(notes) else end) - starts[i]
            if slot <= 0:
                raise ValueError(f"two notes at once on one lane at step {note.step}")
            if note.voice in DRUM_RINGS:
                held = DRUM_RINGS[note.voice]
            else:
                held = song.seconds(note.step + note.steps) - song.seconds(note.step)
                held = max(held, RINGS.get(note.voice, 0)) + TAILS.get(note.voice, 0)
            samples = min(slot, round(held * self.rate))
            files.append(self.note_file(note, samples, slot - samples))
        return files

    def run_jobs(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            list(pool.map(self.sox, [self.jobs[p] for p in sorted(self.jobs)]))
        self.jobs.clear()

    def join(self, files, out):
        """Plays FILES one after another into OUT, a hundred at a time (sox opens them all)."""
        parts = []
        for i in range(0, len(files), 100):
            part = f"{out}.{i // 100}.sox"
            self.sox(files[i:i + 100] + [part])
            parts.append(part)
        self.sox(parts + [out] if len(parts) > 1 else [parts[0], out])


# The lanes are mixed this many dB below their levels, so that their peaks add up unclipped; the
# whole is brought up again at the end.
MIX_HEADROOM = 12

# Notes are synthesised at this rate (sox plucks no slower) and the mix brought to the asked one.
SYNTH_RATE = 44100


def render(song, out, work, out_rate, levels=False):
    rate = SYNTH_RATE
    bar = 16 * 15.0 / song.tempo
    length = round(song.bars * bar * rate)
    if song.loop:
        # Two rounds are played and the second kept: the reverb of its end rings on into its own
        # start, so the loop is seamless.
        for notes in song.lanes.values():
            notes.extend([Note(n.step + song.bars * 16, n.steps, n.voice, n.pitches, n.level)
                          for n in list(notes)])
        end = 2 * length
    else:
        end = length + round(1.5 * rate)   # room for the last hit to ring
    r = Renderer(work, rate)
    lane_files = {name: r.lane_files(song, notes, end) for name, notes in song.lanes.items()}
    r.run_jobs()
    mix = []
    for name, files in lane_files.items():
        dry = os.path.join(work, f"lane_{name}.sox")
        r.join(files, dry)
        target, effects = LANES[name]
        target = song.levels.get(name, target)
        lane = dry
        if effects:
            lane = os.path.join(work, f"lane_{name}_wet.sox")
            r.sox([dry, lane] + effects)
        stat = subprocess.run(["sox", lane, "-n", "stats", "-w", "0.05"],
                              capture_output=True, text=True, check=True)
        loudest = float(re.search(r"RMS Pk dB\s+(\S+)", stat.stderr).group(1))
        gain = 10 ** ((target - loudest - MIX_HEADROOM) / 20)
        if levels:
            print(f"{name:>9}: {loudest:6.1f} dB at its loudest, "
                  f"turned by {target - loudest:+5.1f}")
        mix += ["-v", f"{gain:.5f}", lane]
    mixed = os.path.join(work, "mixed.sox")
    r.sox(["-m"] + mix + [mixed] if len(lane_files) > 1 else mix + [mixed])
    # the whole mix: no rumble, and a gentle compressor that tames the loudest hits
    master = ["highpass", "30", "compand", "0.003,0.15", "6:-60,-60,-24,-24,0,-12", "0"]
    if out_rate != rate:
        master += ["rate", str(out_rate)]
    if song.loop:
        # the round kept is cut after the change of rate, which needs what is either side of it
        if (length * out_rate) % rate:
            raise ValueError("the loop is not a whole number of samples at the asked rate")
        kept = length * out_rate // rate
        r.sox([mixed, os.path.join(work, "master.sox")] + master)
        r.sox([os.path.join(work, "master.sox"), out, "trim", f"{kept}s", f"{kept}s",
               "norm", "-3"])
    else:
        r.sox([mixed, out] + master + ["fade", "h", "0.005", "0", "1.2", "norm", "-3"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("song", choices=sorted(SONGS))
    parser.add_argument("out")
    parser.add_argument("--work", default=None, help="folder for the notes (default: beside OUT)")
    parser.add_argument("--rate", type=int, default=22050)
    parser.add_argument("--levels", action="store_true", help="print each lane's loudness")
    args = parser.parse_args()
    work = args.work or os.path.splitext(args.out)[0] + ".notes"
    os.makedirs(work, exist_ok=True)
    render(SONGS[args.song](), args.out, work, args.rate, args.levels)


if __name__ == "__main__":
    main()
