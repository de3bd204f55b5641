"""Writes Standard MIDI Files (format 1) for the music baker."""
import struct

PPQ = 480


def _varlen(n):
    out = bytearray([n & 0x7F])
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def _track(events, end_tick):
    """events: (tick, order, bytes); order keeps note-offs before note-ons at the same tick."""
    data = bytearray()
    last = 0
    for tick, _, body in sorted(events, key=lambda e: (e[0], e[1])):
        data += _varlen(tick - last) + body
        last = tick
    data += _varlen(max(0, end_tick - last)) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write(path, tempo_bpm, tracks, end_tick):
    """tracks: list of event lists as _track takes them. A first track carries the tempo."""
    micros = int(round(60000000 / tempo_bpm))
    tempo_track = [(0, 0, b"\xff\x51\x03" + micros.to_bytes(3, "big"))]
    chunks = [_track(tempo_track, end_tick)] + [_track(t, end_tick) for t in tracks]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


def note_on(channel, note, velocity):
    return bytes([0x90 | channel, note, velocity])


def note_off(channel, note):
    return bytes([0x80 | channel, note, 0])


def program(channel, number):
    return bytes([0xC0 | channel, number])


def control(channel, number, value):
    return bytes([0xB0 | channel, number, value])
