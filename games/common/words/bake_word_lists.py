#!/usr/bin/env python3
"""Bakes the word lists of the two letter word games from Debian's scowl lists.

    bake_word_lists.py --scowl DIR --out DIR

Dictionary 0 takes the english-words and american-words lists up to size 50, dictionary 1 up to size 70. A list
keeps words of a to z only, two letters or more, each once, in byte order: both games look words up by binary
search. Each game has its own form, in a folder of its own under DIR/<form>/lists/:

    grid/lists/grid_words_0.txt     upper case, one word a line
    cubes/lists/cubes_words_0.txt   lower case, separated by single spaces

The bundle baker writes each list's digest into the bundle's header, and the game checks it at load. A file is
rewritten only when its bytes change, so that a configure run leaves the bundles as they were.
"""

import argparse
import os
import re
import sys

SIZES = {0: (10, 20, 35, 40, 50), 1: (10, 20, 35, 40, 50, 55, 60, 70)}
SOURCES = ("english-words", "american-words")
PLAIN = re.compile(rb"^[a-z]{2,}$")
FORMS = {
    "grid": lambda words: "\n".join(w.upper() for w in words) + "\n",
    "cubes": lambda words: " ".join(words),
}


def read_words(scowl, sizes):
    words = set()
    for source in SOURCES:
        for size in sizes:
            path = os.path.join(scowl, "%s.%d" % (source, size))
            with open(path, "rb") as f:
                for line in f.read().splitlines():
                    line = line.strip()
                    if PLAIN.match(line):
                        words.add(line.decode("ascii"))
    return sorted(words)  # a to z only, so text order is byte order


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    partial = "%s.part%d" % (path, os.getpid())
    with open(partial, "wb") as f:
        f.write(data)
    os.replace(partial, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Bakes the letter games' word lists.")
    parser.add_argument("--scowl", required=True, help="folder of the scowl lists")
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)
    try:
        for index, sizes in SIZES.items():
            words = read_words(args.scowl, sizes)
            for form, render in FORMS.items():
                path = os.path.join(args.out, form, "lists", "%s_words_%d.txt" % (form, index))
                write_if_changed(path, render(words).encode("ascii"))
    except OSError as e:
        print("bake_word_lists: error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
