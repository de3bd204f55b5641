"""16-bit PCM WAV reading and writing, and the level rule that every baked sound and tune follows."""
import array
import math
import sys
import wave

RATE = 44100

# Every sound is levelled to the same loudest-moment RMS, then held under the peak ceiling, so that effects of
# different games sit at one level and nothing clips. Music sits lower, under the effects.
SOUND_LEVEL_DB = -16.0
MUSIC_LEVEL_DB = -20.0
PEAK_CEILING_DB = -1.0


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(gain):
    return 20.0 * math.log10(gain) if gain > 0 else -math.inf


def loudest_rms(samples, rate=RATE, window=0.05):
    """RMS of the loudest 50 ms window: a short click and a long pad then sound alike in level."""
    n = len(samples)
    if n == 0:
        return 0.0
    # A sound shorter than the window is measured as if followed by silence: a 2 ms tick is not as loud as
    # 50 ms of the same level.
    size = max(1, int(rate * window))
    hop = max(1, size // 5)
    squares = [s * s for s in samples]
    total = sum(squares[:size])
    best = total
    start = 0
    while start + size < n:
        end = min(n, start + hop + size)
        # slide by hop samples
        total -= sum(squares[start:start + hop])
        total += sum(squares[start + size:end])
        start += hop
        best = max(best, total)
    return math.sqrt(best / size)


def level_gain(samples, target_db, extra_db=0.0):
    """Gain that brings the loudest moment to target_db + extra_db, capped so the peak stays under the ceiling."""
    peak = max((abs(s) for s in samples), default=0.0)
    rms = loudest_rms(samples)
    if peak <= 0.0 or rms <= 0.0:
        return 1.0
    gain = db_to_gain(target_db + extra_db) / rms
    return min(gain, db_to_gain(PEAK_CEILING_DB) / peak)


def write_mono(path, samples, rate=RATE):
    data = array.array("h", (max(-32767, min(32767, int(round(s * 32767.0)))) for s in samples))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def read(path):
    """Returns (rate, channels, samples as floats interleaved)."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: only 16-bit WAV is supported" % path)
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
        if sys.byteorder != "little":
            data.byteswap()
        return w.getframerate(), w.getnchannels(), [s / 32768.0 for s in data]
