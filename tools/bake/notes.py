"""Note names and the plain-name rule shared by the bakers."""
import re

_NOTE = re.compile(r"^([a-gA-G])([#b]?)(-?\d)$")
_STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
_PLAIN = re.compile(r"^[a-z][a-z0-9_]*$")


def is_plain_name(name):
    """Asset names are lower snake case, so they are also C++ identifiers and safe entry names."""
    return bool(_PLAIN.match(name))


def midi_number(text):
    m = _NOTE.match(text)
    if not m:
        raise ValueError("bad note %r (write it like c4, f#3, eb5)" % text)
    letter, accidental, octave = m.groups()
    n = _STEPS[letter.lower()] + {"": 0, "#": 1, "b": -1}[accidental]
    return 12 * (int(octave) + 1) + n


def frequency(text):
    if isinstance(text, (int, float)) and not isinstance(text, bool):
        return float(text)
    if not isinstance(text, str):
        raise ValueError("bad note %r" % (text,))
    return 440.0 * 2.0 ** ((midi_number(text) - 69) / 12.0)
