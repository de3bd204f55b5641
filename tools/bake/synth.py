"""Renders sound recipes: layered oscillators with envelopes, pitch sweeps, filters and echo.

A recipe is JSON; docs/assets.md describes it. Rendering is plain Python, deterministic for a given recipe
(noise comes from a seeded generator), so the same recipe always bakes the same bytes.
"""
import json
import math
import os
import subprocess
import tempfile

import notes
import wavio
from wavio import RATE, SOUND_LEVEL_DB, level_gain

WAVES = ("sine", "square", "saw", "triangle", "noise")
FILTERS = ("lowpass", "highpass", "bandpass")
TWO_PI = 2.0 * math.pi


class RecipeError(ValueError):
    pass


def _number(obj, key, default, low=None, high=None, where=""):
    value = obj.get(key, default)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise RecipeError("%s%s must be a number" % (where, key))
    if (low is not None and value < low) or (high is not None and value > high):
        raise RecipeError("%s%s = %s is outside [%s, %s]" % (where, key, value, low, high))
    return float(value)


def _frequency(layer, key, note_key, where):
    if note_key in layer:
        return notes.frequency(layer[note_key])
    if key in layer:
        return _number(layer, key, 0, 1, 20000, where)
    return None


def load(path, _seen=None):
    """Reads a recipe, resolving "from" (another recipe of the same folder, by name) with its pitch and gain."""
    with open(path, encoding="utf-8") as f:
        try:
            recipe = json.load(f)
        except json.JSONDecodeError as e:
            raise RecipeError("%s: %s" % (path, e)) from None
    if not isinstance(recipe, dict):
        raise RecipeError("%s: a recipe is a JSON object" % path)
    base_name = recipe.get("from")
    if base_name is None:
        return recipe
    seen = set(_seen or ())
    if base_name in seen or not isinstance(base_name, str) or not notes.is_plain_name(base_name):
        raise RecipeError("%s: bad or circular \"from\": %r" % (path, base_name))
    seen.add(base_name)
    base_path = os.path.join(os.path.dirname(path), base_name + ".json")
    if not os.path.exists(base_path):
        raise RecipeError("%s: \"from\" names %s, which does not exist" % (path, base_name))
    base = load(base_path, seen)
    merged = dict(base)
    for key, value in recipe.items():
        if key not in ("from", "pitch", "transpose", "gain"):
            merged[key] = value
    pitch = base.get("pitch", 1.0) * recipe.get("pitch", 1.0) * 2.0 ** (recipe.get("transpose", 0) / 12.0)
    merged["pitch"] = pitch
    merged["gain"] = base.get("gain", 0.0) + recipe.get("gain", 0.0)
    merged.pop("transpose", None)
    return merged


class _Noise:
    """A 32-bit xorshift generator: same seed, same noise, on every machine."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def _poly_blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def _envelope(env, where):
    attack = _number(env, "attack", 0.005, 0, 10, where)
    decay = _number(env, "decay", 0.1, 0, 10, where)
    sustain = _number(env, "sustain", 0.0, 0, 1, where)
    release = _number(env, "release", 0.05, 0, 10, where)
    hold = _number(env, "hold", 0.0, 0, 10, where)
    # The gate (time until release) defaults to the end of the decay: a percussive shape.
    gate = _number(env, "gate", attack + hold + decay, 0, 30, where)
    return attack, hold, decay, sustain, release, gate


def _env_level(t, attack, hold, decay, sustain, gate):
    if t < attack:
        level = t / attack
    elif t < attack + hold:
        level = 1.0
    elif t < attack + hold + decay:
        x = 1.0 - (t - attack - hold) / decay
        level = sustain + (1.0 - sustain) * x * x
    else:
        level = sustain
    return level


def _biquad(kind, cutoff, q):
    w0 = TWO_PI * min(cutoff, RATE * 0.45) / RATE
    cos_w, sin_w = math.cos(w0), math.sin(w0)
    alpha = sin_w / (2.0 * q)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cos_w) / 2, 1 - cos_w, (1 - cos_w) / 2
    elif kind == "highpass":
        b0, b1, b2 = (1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2
    else:
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cos_w, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def _render_layer(layer, index, pitch, seed):
    where = "layers[%d]." % index
    if not isinstance(layer, dict):
        raise RecipeError("layers[%d] must be an object" % index)
    wave = layer.get("wave", "sine")
    if wave not in WAVES:
        raise RecipeError("%swave must be one of %s" % (where, ", ".join(WAVES)))
    freq = _frequency(layer, "freq", "note", where)
    if freq is None and wave != "noise":
        raise RecipeError("%sneeds \"freq\" or \"note\"" % where)
    freq = (freq or 0.0) * pitch
    to = _frequency(layer, "to", "toNote", where)
    to = to * pitch if to is not None else freq
    curve = layer.get("curve", "exp")
    if curve not in ("exp", "linear"):
        raise RecipeError("%scurve must be exp or linear" % where)
    attack, hold, decay, sustain, release, gate = _envelope(layer.get("env", {}), where + "env.")
    length = gate + release
    sweep = _number(layer, "sweep", length, 0.001, 30, where)
    start = _number(layer, "start", 0.0, 0, 30, where)
    volume = _number(layer, "volume", 1.0, 0, 4, where)
    duty = _number(layer, "duty", 0.5, 0.05, 0.95, where)
    vib = layer.get("vibrato", {})
    vib_rate = _number(vib, "rate", 0.0, 0, 40, where + "vibrato.")
    vib_depth = _number(vib, "depth", 0.0, 0, 12, where + "vibrato.")
    filt = layer.get("filter")
    if filt is not None:
        kind = filt.get("type", "lowpass")
        if kind not in FILTERS:
            raise RecipeError("%sfilter.type must be one of %s" % (where, ", ".join(FILTERS)))
        cutoff = _number(filt, "cutoff", 1000, 20, 20000, where + "filter.")
        cutoff_to = _number(filt, "to", cutoff, 20, 20000, where + "filter.")
        q = _number(filt, "q", 0.707, 0.1, 30, where + "filter.")

    noise = _Noise(seed + index * 7919)
    n = int(round(length * RATE))
    out = [0.0] * n
    phase = 0.0
    release_level = None
    z1 = z2 = 0.0
    coeffs = None
    ratio = to / freq if freq > 0 and to > 0 else 1.0
    release_start = int(gate * RATE)
    for i in range(n):
        t = i / RATE
        # pitch sweep
        s = min(t / sweep, 1.0)
        if curve == "exp" and freq > 0:
            f = freq * ratio ** s
        else:
            f = freq + (to - freq) * s
        if vib_rate > 0.0:
            f *= 2.0 ** (vib_depth * math.sin(TWO_PI * vib_rate * t) / 12.0)
        dt = f / RATE
        if wave == "sine":
            v = math.sin(TWO_PI * phase)
        elif wave == "saw":
            v = 2.0 * phase - 1.0 - _poly_blep(phase, dt)
        elif wave == "square":
            v = (1.0 if phase < duty else -1.0) + _poly_blep(phase, dt) - _poly_blep((phase - duty) % 1.0, dt)
        elif wave == "triangle":
            v = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
        else:
            v = noise.next()
        phase += dt
        if phase >= 1.0:
            phase -= math.floor(phase)
        if filt is not None:
            if i % 32 == 0:
                c = cutoff * (cutoff_to / cutoff) ** min(t / length, 1.0)
                coeffs = _biquad(kind, c, q)
            b0, b1, b2, a1, a2 = coeffs
            # transposed direct form II
            y = b0 * v + z1
            z1 = b1 * v - a1 * y + z2
            z2 = b2 * v - a2 * y
            v = y
        if i < release_start:
            level = _env_level(t, attack, hold, decay, sustain, gate)
        else:
            if release_level is None:
                release_level = _env_level(gate, attack, hold, decay, sustain, gate)
            x = 1.0 - (i - release_start) / max(1.0, release * RATE)
            level = release_level * x * x
        out[i] = v * level * volume
    return int(round(start * RATE)), out


def _merged(base, changes):
    out = dict(base)
    for key, value in changes.items():
        out[key] = _merged(out[key], value) if isinstance(value, dict) and isinstance(out.get(key), dict) else value
    return out


def expand(layers):
    """Unrolls layers that repeat: "repeat": {"count": n, "every": seconds, "steps": [changes...], "fade": f}.

    Copy k starts k * every later, takes the changes of steps[k % len(steps)] (merged into the layer, nested
    objects too) and has its volume multiplied by fade ** k.
    """
    out = []
    for index, layer in enumerate(layers):
        if not isinstance(layer, dict):
            raise RecipeError("layers[%d] must be an object" % index)
        repeat = layer.get("repeat")
        if repeat is None:
            out.append(layer)
            continue
        where = "layers[%d].repeat." % index
        if not isinstance(repeat, dict):
            raise RecipeError("layers[%d].repeat must be an object" % index)
        count = int(_number(repeat, "count", 1, 1, 256, where))
        every = _number(repeat, "every", 0.1, 0, 30, where)
        fade = _number(repeat, "fade", 1.0, 0, 4, where)
        steps = repeat.get("steps", [{}])
        if not isinstance(steps, list) or not steps or not all(isinstance(step, dict) for step in steps):
            raise RecipeError("%ssteps must be a non-empty list of objects" % where)
        base = {key: value for key, value in layer.items() if key != "repeat"}
        start = _number(base, "start", 0.0, 0, 30, "layers[%d]." % index)
        volume = _number(base, "volume", 1.0, 0, 4, "layers[%d]." % index)
        for k in range(count):
            copy = _merged(base, steps[k % len(steps)])
            copy["start"] = round(start + k * every, 9)
            copy["volume"] = _number(copy, "volume", volume, 0, 4, "layers[%d]." % index) * fade ** k
            out.append(copy)
    return out


VOICES = ("kal", "kal16", "awb", "rms", "slt")


def _speak(recipe):
    """A spoken line: flite reads the text, sox brings it to the common rate, its pitch and its pace."""
    text = recipe["speech"]
    if not isinstance(text, str) or not text.strip():
        raise RecipeError("\"speech\" must be a text to speak")
    voice = recipe.get("voice", "slt")
    if voice not in VOICES:
        raise RecipeError("\"voice\" must be one of %s" % ", ".join(VOICES))
    semitones = _number(recipe, "transposeVoice", 0.0, -12, 12)
    pace = _number(recipe, "pace", 1.0, 0.5, 2)
    with tempfile.TemporaryDirectory() as folder:
        raw, out = os.path.join(folder, "raw.wav"), os.path.join(folder, "out.wav")
        try:
            subprocess.run(["flite", "-voice", voice, "-t", text, "-o", raw], check=True, capture_output=True)
            effects = ["tempo", "-s", "%.3f" % pace] if pace != 1.0 else []
            if semitones:
                effects += ["pitch", "%d" % int(round(semitones * 100))]
            subprocess.run(["sox", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", out] + effects, check=True,
                           capture_output=True)
        except (OSError, subprocess.CalledProcessError) as e:
            raise RecipeError("speaking %r failed: %s" % (text, e)) from None
        _, _, samples = wavio.read(out)
    return samples


def render(recipe, seed=1):
    """Returns the recipe's samples (floats, mono, 44.1 kHz), levelled to the common sound level."""
    gain_db = _number(recipe, "gain", 0.0, -40, 12)
    if "speech" in recipe:
        mix = _speak(recipe)
    else:
        layers = recipe.get("layers")
        if not isinstance(layers, list) or not layers:
            raise RecipeError("a recipe needs a non-empty list \"layers\"")
        layers = expand(layers)
        pitch = _number(recipe, "pitch", 1.0, 0.01, 100)
        seed = int(_number(recipe, "seed", seed, 0, 2 ** 31))
        parts = [_render_layer(layer, i, pitch, seed) for i, layer in enumerate(layers)]
        n = max(offset + len(samples) for offset, samples in parts)
        mix = [0.0] * n
        for offset, samples in parts:
            for i, s in enumerate(samples):
                mix[offset + i] += s
    echo = recipe.get("echo")
    if echo is not None:
        delay = _number(echo, "delay", 0.1, 0.01, 2, "echo.")
        feedback = _number(echo, "feedback", 0.3, 0, 0.9, "echo.")
        wet = _number(echo, "mix", 0.3, 0, 1, "echo.")
        d = int(round(delay * RATE))
        # Repeats until they fall below -60 dB.
        repeats = 1 if feedback <= 0 else int(math.ceil(math.log(0.001) / math.log(feedback)))
        mix += [0.0] * (d * repeats)
        line = [0.0] * len(mix)
        for i in range(d, len(mix)):
            line[i] = mix[i - d] + feedback * line[i - d]
        mix = [dry + wet * w for dry, w in zip(mix, line)]
    # Trim trailing near-silence (below -80 dB) and fade the last 2 ms so the cut never clicks.
    end = len(mix)
    while end > 0 and abs(mix[end - 1]) < 1e-4:
        end -= 1
    mix = mix[:max(end, 1)]
    fade = min(len(mix), int(0.002 * RATE))
    for k in range(fade):
        mix[len(mix) - 1 - k] *= k / fade
    gain = level_gain(mix, SOUND_LEVEL_DB, gain_db)
    return [s * gain for s in mix]
