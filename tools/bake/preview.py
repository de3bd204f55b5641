#!/usr/bin/env python3
"""Renders one source the way the bundle baker does, to look at or listen to, and prints its measurements.

    preview.py games/klondike/assets/sounds/card_move.json [-o card_move.wav]
    preview.py games/klondike/assets/music/in_game.txt [-o in_game.ogg]
    preview.py games/common/assets/pictures/button_primary.svg [-o button.png]
"""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import music  # noqa: E402
import pictures  # noqa: E402
import pngio  # noqa: E402
import synth  # noqa: E402
import wavio  # noqa: E402


def main(argv=None):
    parser = argparse.ArgumentParser(description="Renders one picture, sound recipe or tune.")
    parser.add_argument("source")
    parser.add_argument("-o", "--out", help="where to write the result (default: a temporary file)")
    args = parser.parse_args(argv)
    stem, ext = os.path.splitext(os.path.basename(args.source))
    try:
        if ext == ".json":
            samples = synth.render(synth.load(args.source))
            out = args.out or os.path.join(tempfile.gettempdir(), stem + ".wav")
            wavio.write_mono(out, samples)
            peak = max(abs(s) for s in samples)
            print("%s: %.3f s, peak %.1f dBFS, loudest 50 ms %.1f dBFS RMS" % (
                out, len(samples) / wavio.RATE, wavio.gain_to_db(peak),
                wavio.gain_to_db(wavio.loudest_rms(samples))))
        elif ext == ".txt":
            with open(args.source, encoding="utf-8") as f:
                song = music.parse(f.read(), args.source)
            out = args.out or os.path.join(tempfile.gettempdir(), stem + ".ogg")
            frames = music.render(song, out)
            stats = music.sox_stats(out)
            print("%s: loop of %d samples (%.3f s), peak %s dBFS, %s dBFS RMS" % (
                out, frames, frames / wavio.RATE, stats["Pk lev dB"], stats["RMS lev dB"]))
        elif ext == ".svg":
            settings = pictures.read_settings(args.source)
            out = args.out or os.path.join(tempfile.gettempdir(), stem + ".png")
            pictures.render(args.source, settings["scale"], out)
            image = pngio.read(out)
            print("%s: %d x %d pixels for %g x %g points" % (out, image.width, image.height, settings["width"],
                                                              settings["height"]))
        else:
            print("preview: %s is not a .svg, .json or .txt source" % args.source, file=sys.stderr)
            return 2
    except (ValueError, OSError) as e:
        print("preview: error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
