"""Speaks a voice line at build time with espeak-ng: a recipe {"speak": text, "voice": "es", "variant": "f3"}.

The text goes to espeak-ng as one argument, never through a shell. Its output (mono, 16-bit, espeak-ng's own rate)
is levelled like every other sound; the same text, voice and espeak-ng version always give the same bytes.
"""
import io
import re
import subprocess
import wave

from wavio import SOUND_LEVEL_DB, db_to_gain, loudest_rms, PEAK_CEILING_DB

VOICE = re.compile(r"^[a-z]{2,3}(-[a-z0-9]{2,4})?$")
VARIANT = re.compile(r"^[fm][1-7]$")


class SpeechError(ValueError):
    pass


def is_speech(recipe):
    return isinstance(recipe, dict) and "speak" in recipe


def render(recipe):
    """Returns (samples as floats, rate) of the spoken line."""
    text = recipe.get("speak")
    if not isinstance(text, str) or not text.strip() or len(text) > 200:
        raise SpeechError("\"speak\" must be a text of 1 to 200 characters")
    voice = recipe.get("voice", "en")
    variant = recipe.get("variant", "f3")
    if not isinstance(voice, str) or not VOICE.match(voice):
        raise SpeechError("\"voice\" must be a language code such as en-us or es")
    if not isinstance(variant, str) or not VARIANT.match(variant):
        raise SpeechError("\"variant\" must be f1 to f7 or m1 to m7")
    speed = recipe.get("speed", 150)
    gain_db = recipe.get("gain", 0)
    for key, value, low, high in (("speed", speed, 80, 300), ("gain", gain_db, -40, 12)):
        if isinstance(value, bool) or not isinstance(value, (int, float)) or not low <= value <= high:
            raise SpeechError("\"%s\" must be a number in [%s, %s]" % (key, low, high))
    try:
        out = subprocess.run(["espeak-ng", "-v", voice + "+" + variant, "-s", str(int(speed)), "--stdout", "--", text],
                             check=True, capture_output=True, timeout=60).stdout
    except FileNotFoundError:
        raise SpeechError("espeak-ng is not installed (scripts/packages.txt lists it)") from None
    except subprocess.CalledProcessError as e:
        raise SpeechError("espeak-ng failed: %s" % e.stderr.decode(errors="replace").strip()) from None
    with wave.open(io.BytesIO(out)) as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise SpeechError("espeak-ng gave an unexpected format")
        rate = w.getframerate()
        frames = w.readframes(w.getnframes())
    samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) / 32768.0 for i in range(0, len(frames), 2)]
    # Trim the silence espeak-ng leaves at both ends.
    loud = [i for i, s in enumerate(samples) if abs(s) > 0.01]
    if loud:
        samples = samples[max(0, loud[0] - rate // 100):loud[-1] + rate // 20]
    peak = max((abs(s) for s in samples), default=0.0)
    rms = loudest_rms(samples, rate)
    gain = 1.0
    if peak > 0 and rms > 0:
        gain = min(db_to_gain(SOUND_LEVEL_DB + gain_db) / rms, db_to_gain(PEAK_CEILING_DB) / peak)
    return [s * gain for s in samples], rate
