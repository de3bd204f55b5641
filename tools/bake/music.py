"""Parses note text (tempo, key, tracks of melody and bass, drum rows) and renders it as a seamless loop.

The text is rendered by FluidSynth through a General MIDI sound font. The song is rendered twice in a row and
the second pass is kept: it starts with the first pass's ringing tails, exactly as the loop sounds when it
wraps, so the seam is inaudible.
"""
import os
import re
import subprocess
import tempfile

import midi
from wavio import MUSIC_LEVEL_DB, PEAK_CEILING_DB, RATE

SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"

DRUMS = {
    "kick": 36, "rim": 37, "snare": 38, "clap": 39, "snare2": 40, "tom_low": 45, "hat": 42, "hat_pedal": 44,
    "hat_open": 46, "tom_mid": 47, "tom_high": 50, "crash": 49, "ride": 51, "ride_bell": 53, "tambourine": 54,
    "cowbell": 56, "bongo_high": 60, "bongo_low": 61, "conga": 63, "shaker": 70, "clave": 75, "triangle": 81,
}

# Key signatures: how many sharps (positive) or flats (negative) each major key has. Minor keys use their
# relative major, three semitones up.
_MAJOR = {"c": 0, "g": 1, "d": 2, "a": 3, "e": 4, "b": 5, "f#": 6, "c#": 7,
          "f": -1, "bb": -2, "eb": -3, "ab": -4, "db": -5, "gb": -6, "cb": -7}
_RELATIVE = {"a": "c", "e": "g", "b": "d", "f#": "a", "c#": "e", "g#": "b", "d#": "f#", "a#": "c#",
             "d": "f", "g": "bb", "c": "eb", "f": "ab", "bb": "db", "eb": "gb", "ab": "cb"}
_SHARP_ORDER = "fcgdaeb"
_FLAT_ORDER = "beadgcf"
_STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
_NOTE = re.compile(r"^([a-g])(#|b|n)?(-?\d)$")


class MusicError(ValueError):
    pass


def key_signature(text):
    """Maps each letter to its default accidental (+1, -1 or 0) for a key such as "g major" or "e minor"."""
    parts = text.lower().split()
    if len(parts) not in (1, 2) or (len(parts) == 2 and parts[1] not in ("major", "minor")):
        raise MusicError("key must look like \"g major\" or \"e minor\"")
    tonic = parts[0]
    if len(parts) == 2 and parts[1] == "minor":
        if tonic not in _RELATIVE:
            raise MusicError("unknown minor key %s" % tonic)
        tonic = _RELATIVE[tonic]
    if tonic not in _MAJOR:
        raise MusicError("unknown major key %s" % tonic)
    count = _MAJOR[tonic]
    sig = {letter: 0 for letter in _STEPS}
    for letter in (_SHARP_ORDER[:count] if count > 0 else _FLAT_ORDER[:-count]):
        sig[letter] = 1 if count > 0 else -1
    return sig


def note_number(token, signature):
    m = _NOTE.match(token)
    if not m:
        raise MusicError("bad note %r (write c4, f#3, bb2, or en4 for a natural)" % token)
    letter, accidental, octave = m.groups()
    shift = {"#": 1, "b": -1, "n": 0, None: signature[letter]}[accidental]
    n = 12 * (int(octave) + 1) + _STEPS[letter] + shift
    if not 0 <= n <= 127:
        raise MusicError("note %s is out of range" % token)
    return n


class Track:
    def __init__(self, name, drums=False):
        self.name = name
        self.drums = drums
        self.program = 0
        self.volume = 100
        self.pan = 64
        self.reverb = 40
        self.bars = []  # per bar: list of steps; a step is None (rest), "-" (hold) or [(note, velocity)...]
        self.rows = {}  # drums: row name -> list of bars of steps (velocity or None)


class Song:
    def __init__(self):
        self.tempo = 120.0
        self.beats = 4
        self.bars = None
        self.tracks = []

    def length_bars(self):
        if self.bars is not None:
            return self.bars
        counts = [len(t.bars) for t in self.tracks if not t.drums]
        counts += [len(bars) for t in self.tracks if t.drums for bars in t.rows.values()]
        return max(counts, default=0)

    def seconds(self):
        return self.length_bars() * self.beats * 60.0 / self.tempo


def _split_bars(text, where):
    text = text.strip()
    if not text.startswith("|"):
        raise MusicError("%s: bars start with |" % where)
    bars = [b.split() for b in text.strip("|").split("|")]
    if any(not b for b in bars):
        raise MusicError("%s: empty bar" % where)
    return bars


def _options(words, track, where):
    if len(words) % 2:
        raise MusicError("%s: options come in pairs, like program 33" % where)
    for key, value in zip(words[::2], words[1::2]):
        try:
            number = int(value)
        except ValueError:
            raise MusicError("%s: %s needs a whole number" % (where, key)) from None
        limits = {"program": (0, 127), "volume": (0, 127), "pan": (-64, 63), "reverb": (0, 127)}
        if key not in limits:
            raise MusicError("%s: unknown option %s" % (where, key))
        low, high = limits[key]
        if not low <= number <= high:
            raise MusicError("%s: %s %d is outside %d..%d" % (where, key, number, low, high))
        setattr(track, key, number + 64 if key == "pan" else number)


def _melodic_step(token, signature, where):
    if token == ".":
        return None
    if token == "-":
        return "-"
    velocity = 90
    if token.endswith("!"):
        velocity, token = 118, token[:-1]
    elif token.endswith("?"):
        velocity, token = 60, token[:-1]
    try:
        return [(note_number(t, signature), velocity) for t in token.split("+")]
    except MusicError as e:
        raise MusicError("%s: %s" % (where, e)) from None


def parse(text, path="music"):
    song = Song()
    signature = key_signature("c major")
    track = None
    for number, raw in enumerate(text.splitlines(), 1):
        # '#' also marks sharps, so a comment starts only at a '#' that begins the line or follows a space.
        line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
        if not line:
            continue
        where = "%s:%d" % (path, number)
        words = line.split()
        head = words[0]
        if head == "tempo":
            try:
                song.tempo = float(words[1])
            except (IndexError, ValueError):
                raise MusicError("%s: tempo needs beats a minute" % where) from None
            if not 20 <= song.tempo <= 400:
                raise MusicError("%s: tempo out of range" % where)
        elif head == "meter":
            m = re.match(r"^(\d+)/(\d+)$", words[1] if len(words) > 1 else "")
            if not m or not 1 <= int(m.group(1)) <= 16:
                raise MusicError("%s: meter looks like 4/4" % where)
            song.beats = int(m.group(1))
        elif head == "key":
            try:
                signature = key_signature(" ".join(words[1:]))
            except MusicError as e:
                raise MusicError("%s: %s" % (where, e)) from None
        elif head == "bars":
            try:
                song.bars = int(words[1])
            except (IndexError, ValueError):
                raise MusicError("%s: bars needs a count" % where) from None
            if not 1 <= song.bars <= 256:
                raise MusicError("%s: bars out of range" % where)
        elif head == "track":
            if len(words) < 2:
                raise MusicError("%s: track needs a name" % where)
            track = Track(words[1])
            _options(words[2:], track, where)
            song.tracks.append(track)
        elif head == "drums":
            track = Track("drums", drums=True)
            _options(words[1:], track, where)
            song.tracks.append(track)
        elif head.startswith("|"):
            if track is None or track.drums:
                raise MusicError("%s: a line of bars belongs under a track" % where)
            for bar in _split_bars(line, where):
                if bar == ["%"]:
                    if not track.bars:
                        raise MusicError("%s: %% repeats a bar, and there is none yet" % where)
                    track.bars.append(list(track.bars[-1]))
                else:
                    track.bars.append([_melodic_step(t, signature, where) for t in bar])
        elif track is not None and track.drums:
            if head not in DRUMS:
                raise MusicError("%s: unknown drum %s (known: %s)" % (where, head, ", ".join(sorted(DRUMS))))
            row = track.rows.setdefault(head, [])
            for bar in _split_bars(line[len(head):], where):
                if bar == ["%"]:
                    if not row:
                        raise MusicError("%s: %% repeats a bar, and there is none yet" % where)
                    row.append(list(row[-1]))
                    continue
                steps = []
                for t in bar:
                    if t not in (".", "x", "X", "o"):
                        raise MusicError("%s: drum steps are x (hit), X (accent), o (soft) or . (rest)" % where)
                    steps.append({".": None, "x": 96, "X": 124, "o": 64}[t])
                row.append(steps)
        else:
            raise MusicError("%s: unknown line %r" % (where, head))
    if not song.tracks:
        raise MusicError("%s: no tracks" % path)
    if song.length_bars() == 0:
        raise MusicError("%s: no bars" % path)
    return song


def to_events(song, passes):
    """MIDI events of the song played `passes` times; every track repeats its bars to the song's length."""
    bar_ticks = midi.PPQ * song.beats
    total_bars = song.length_bars() * passes
    tracks = []
    channel = 0
    for track in song.tracks:
        events = []
        if track.drums:
            ch = 9
        else:
            ch = channel
            channel += 1
            if channel == 9:
                channel = 10
            if ch > 15:
                raise MusicError("too many tracks")
            events.append((0, 0, midi.program(ch, track.program)))
        events += [(0, 0, midi.control(ch, 7, track.volume)), (0, 0, midi.control(ch, 10, track.pan)),
                   (0, 0, midi.control(ch, 91, track.reverb))]
        if track.drums:
            for name, bars in track.rows.items():
                for b in range(total_bars):
                    steps = bars[b % len(bars)]
                    for i, velocity in enumerate(steps):
                        if velocity is None:
                            continue
                        tick = b * bar_ticks + i * bar_ticks // len(steps)
                        events.append((tick, 1, midi.note_on(9, DRUMS[name], velocity)))
                        events.append((tick + midi.PPQ // 8, 0, midi.note_off(9, DRUMS[name])))
        else:
            flat = []
            for b in range(total_bars):
                steps = track.bars[b % len(track.bars)]
                for i, step in enumerate(steps):
                    flat.append((b * bar_ticks + i * bar_ticks // len(steps), step))
            end_tick = total_bars * bar_ticks
            for k, (tick, step) in enumerate(flat):
                if step is None or step == "-":
                    continue
                stop = end_tick
                for later_tick, later in flat[k + 1:]:
                    if later != "-":
                        stop = later_tick
                        break
                # Release a little early so a repeated note is struck again.
                stop = max(tick + 1, stop - midi.PPQ // 32)
                for note, velocity in step:
                    events.append((tick, 1, midi.note_on(ch, note, velocity)))
                    events.append((stop, 0, midi.note_off(ch, note)))
        tracks.append(events)
    return tracks, total_bars * bar_ticks


def _run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise MusicError("%s failed:\n%s" % (command[0], result.stdout))
    return result.stdout


def sox_stats(path):
    out = _run(["sox", path, "-n", "stats"])
    stats = {}
    for line in out.splitlines():
        m = re.match(r"^(Pk lev dB|RMS lev dB|Num samples)\s+(\S+)", line)
        if m:
            stats[m.group(1)] = m.group(2)
    return stats


def render(song, out_path, sound_font=SOUND_FONT):
    """Renders a seamless loop to out_path (OGG Vorbis, stereo, 44.1 kHz); returns its length in samples."""
    loop_samples = int(round(song.seconds() * RATE))
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "song.mid")
        full = os.path.join(tmp, "full.wav")
        cut = os.path.join(tmp, "cut.wav")
        tracks, end_tick = to_events(song, 2)
        # One beat of slack after the second pass so the renderer runs through its end.
        midi.write(mid, song.tempo, tracks, end_tick + midi.PPQ)
        _run(["fluidsynth", "-ni", "-q", "-R", "1", "-C", "0", "-g", "0.6", "-r", str(RATE), "-T", "wav",
              "-O", "s16", "-F", full, sound_font, mid])
        _run(["sox", "-D", full, cut, "trim", "%ds" % loop_samples, "%ds" % loop_samples])
        stats = sox_stats(cut)
        peak = float(stats["Pk lev dB"])
        rms = float(stats["RMS lev dB"])
        # Vorbis can overshoot the peak a little, so leave half a dB more room.
        gain = min(MUSIC_LEVEL_DB - rms, PEAK_CEILING_DB - 0.5 - peak)
        # No dither (it is random), and a fixed stream serial number: the same text bakes the same bytes.
        _run(["sox", "-D", cut, "-C", "4", out_path, "gain", "%.2f" % gain])
    with open(out_path, "rb") as f:
        data = f.read()
    with open(out_path, "wb") as f:
        f.write(set_ogg_serial(data, 1))
    return loop_samples


def _ogg_crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if r & 0x80000000 else (r << 1) & 0xFFFFFFFF
        table.append(r)
    return table


_OGG_CRC = _ogg_crc_table()


def set_ogg_serial(data, serial):
    """Rewrites the stream serial number of every Ogg page (encoders pick it at random) and its checksum."""
    out = bytearray(data)
    pos = 0
    while pos < len(out):
        if out[pos:pos + 4] != b"OggS" or pos + 27 > len(out):
            raise MusicError("the encoder wrote a damaged Ogg stream")
        count = out[pos + 26]
        size = 27 + count + sum(out[pos + 27:pos + 27 + count])
        out[pos + 14:pos + 18] = serial.to_bytes(4, "little")
        out[pos + 22:pos + 26] = b"\0\0\0\0"
        crc = 0
        table = _OGG_CRC
        for byte in out[pos:pos + size]:
            crc = ((crc << 8) & 0xFFFFFFFF) ^ table[((crc >> 24) ^ byte) & 0xFF]
        out[pos + 22:pos + 26] = crc.to_bytes(4, "little")
        pos += size
    return bytes(out)
