"""Tests of the bakers: atlas packing, PNG reading, sound recipes, note text and whole-bundle baking."""
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import atlas  # noqa: E402
import bake  # noqa: E402
import music  # noqa: E402
import pictures  # noqa: E402
import pngio  # noqa: E402
import speech  # noqa: E402
import synth  # noqa: E402
import wavio  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
DEMO = os.path.join(REPO, "engine", "assets", "tests", "demo")


def solid(width, height, rgba):
    return pngio.Image(width, height, bytes(rgba) * (width * height))


def zero_crossings(samples):
    return sum(1 for a, b in zip(samples, samples[1:]) if a < 0 <= b)


class TempDir(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, relative, text):
        path = os.path.join(self.tmp, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path


@unittest.skipUnless(shutil.which("espeak-ng"), "espeak-ng is not installed")
class SpeechTest(unittest.TestCase):
    def test_a_line_is_spoken_levelled_and_the_same_every_time(self):
        line = {"speak": "El Gallo", "voice": "es", "variant": "m3"}
        samples, rate = speech.render(line)
        self.assertGreater(len(samples) / rate, 0.3)
        self.assertLess(len(samples) / rate, 3)
        self.assertLessEqual(max(abs(s) for s in samples), wavio.db_to_gain(wavio.PEAK_CEILING_DB) + 1e-9)
        self.assertEqual(speech.render(line), (samples, rate))
        self.assertNotEqual(speech.render({**line, "variant": "f3"})[0], samples)

    def test_a_bad_line_is_refused_before_anything_runs(self):
        for bad in ({"speak": ""}, {"speak": "x" * 201}, {"speak": "hola", "voice": "es; rm -rf /"},
                    {"speak": "hola", "variant": "x9"}, {"speak": "hola", "speed": 1000}):
            with self.assertRaises(speech.SpeechError):
                speech.render(bad)


class AtlasTest(unittest.TestCase):
    def test_boxes_do_not_overlap_and_padding_holds_extruded_edges(self):
        items = [("s%02d" % i, solid(10 + (i * 7) % 40, 8 + (i * 13) % 50, (i * 9 % 256, 255 - i, i * 3, 255)))
                 for i in range(40)]
        pages, placements = atlas.pack(items, page_size=128, padding=2)
        self.assertGreater(len(pages), 1, "40 boxes do not fit one 128 page; the packer must open another")
        boxes = {}
        for p in placements:
            boxes.setdefault(p.page, []).append((p.x - 2, p.y - 2, p.x + p.image.width + 2, p.y + p.image.height + 2))
            page = pages[p.page]
            self.assertLessEqual(p.x + p.image.width + 2, page.width)
            self.assertLessEqual(p.y + p.image.height + 2, page.height)
            colour = p.image.pixel(0, 0)
            # The sprite itself, and two pixels out on every side and corner, are its colour.
            for x, y in ((p.x, p.y), (p.x - 2, p.y - 2), (p.x + p.image.width + 1, p.y + p.image.height + 1),
                         (p.x - 1, p.y + p.image.height // 2), (p.x + p.image.width // 2, p.y - 2)):
                self.assertEqual(page.pixel(x, y), colour, (p.name, x, y))
        for page_boxes in boxes.values():
            for i, a in enumerate(page_boxes):
                for b in page_boxes[i + 1:]:
                    self.assertTrue(a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1], (a, b))

    def test_a_page_is_cut_to_what_it_holds(self):
        # 700 x 300 with its padding packs on a 1024 x 512 page, which holds 704 x 320 of it once cut.
        pages, placements = atlas.pack([("wide", solid(700, 300, (9, 8, 7, 255)))], padding=2)
        self.assertEqual((pages[0].width, pages[0].height), (704, 320))
        self.assertEqual(pages[0].pixel(703, 303), (9, 8, 7, 255))
        self.assertEqual(pages[0].pixel(703, 319), (0, 0, 0, 0))

    def test_same_input_gives_same_pages(self):
        items = [("a", solid(30, 20, (1, 2, 3, 255))), ("b", solid(12, 40, (4, 5, 6, 255)))]
        first = atlas.pack(items)
        second = atlas.pack(list(reversed(items)))
        self.assertEqual([pngio.encode(p) for p in first[0]], [pngio.encode(p) for p in second[0]])

    def test_too_large_picture_is_an_error(self):
        with self.assertRaises(ValueError):
            atlas.pack([("big", solid(300, 10, (0, 0, 0, 255)))], page_size=256)


class PictureTest(TempDir):
    def test_rendered_png_decodes_to_the_drawn_pixels(self):
        path = self.write("p.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">'
                                   '<rect x="0" y="0" width="20" height="30" fill="#ff0000"/>'
                                   '<rect x="20" y="10" width="20" height="20" fill="#0000ff" '
                                   'fill-opacity="0.5"/></svg>')
        out = os.path.join(self.tmp, "p.png")
        pictures.render(path, 2, out)
        with open(out, "rb") as f:
            image = pngio.decode(f.read())
        self.assertEqual((image.width, image.height), (80, 60))
        self.assertEqual(image.pixel(5, 5), (255, 0, 0, 255))
        self.assertEqual(image.pixel(70, 5)[3], 0)
        blue = image.pixel(70, 50)
        self.assertEqual(blue[2], 255)
        self.assertAlmostEqual(blue[3], 128, delta=1)

    def test_settings_and_their_errors(self):
        good = self.write("g.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="96px" height="64" '
                                   'data-slice="24 20 24 24" data-pivot="0.5 0" data-scale="2"/>')
        s = pictures.read_settings(good)
        self.assertEqual((s["width"], s["height"], s["scale"], s["pivot"]), (96, 64, 2, [0.5, 0]))
        self.assertEqual(s["slice"], {"left": 24, "top": 20, "right": 24, "bottom": 24})
        cases = {
            "drop shadow": '<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"><filter id="f">'
                           '<feDropShadow dx="1"/></filter></svg>',
            "no size": '<svg xmlns="http://www.w3.org/2000/svg"/>',
            "size in mm": '<svg xmlns="http://www.w3.org/2000/svg" width="9mm" height="9"/>',
            "slice too wide": '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" '
                              'data-slice="12 1 12 1"/>',
            "scale 3": '<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9" data-scale="3"/>',
            "not svg": '<html/>',
        }
        for label, text in cases.items():
            with self.subTest(label):
                with self.assertRaises(pictures.PictureError):
                    pictures.read_settings(self.write(label.replace(" ", "_") + ".svg", text))


class SynthTest(TempDir):
    def check_level(self, samples):
        peak = max(abs(s) for s in samples)
        self.assertLessEqual(peak, wavio.db_to_gain(wavio.PEAK_CEILING_DB) + 1e-9)
        return peak

    def test_a_spoken_line_is_read_at_the_common_rate_and_level(self):
        line = synth.render({"speech": "Excellent"})
        self.assertGreater(len(line) / wavio.RATE, 0.4)
        self.check_level(line)
        self.assertEqual(line, synth.render({"speech": "Excellent"}))
        slow = synth.render({"speech": "Excellent", "pace": 0.8, "transposeVoice": 2})
        self.assertGreater(len(slow), len(line))
        for bad in ({"speech": ""}, {"speech": "Good", "voice": "nobody"}, {"speech": "Good", "pace": 3}):
            with self.assertRaises(synth.RecipeError):
                synth.render(bad)

    def test_length_follows_envelope_start_and_echo(self):
        tone = {"layers": [{"wave": "sine", "freq": 440, "start": 0.1,
                            "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "gate": 0.3, "release": 0.2}}]}
        samples = synth.render(tone)
        self.assertAlmostEqual(len(samples) / wavio.RATE, 0.6, delta=0.01)
        tone["echo"] = {"delay": 0.2, "feedback": 0.5, "mix": 0.5}
        self.assertGreater(len(synth.render(tone)) / wavio.RATE, 1.2)

    def test_loud_and_quiet_recipes_come_out_at_one_level_without_clipping(self):
        loud = {"layers": [{"wave": "saw", "freq": f, "volume": 4, "env": {"gate": 0.5, "sustain": 1}}
                           for f in (110, 220, 331)]}
        quiet = {"layers": [{"wave": "sine", "freq": 880, "volume": 0.01, "env": {"decay": 0.3}}]}
        noise = {"layers": [{"wave": "noise", "env": {"decay": 0.2}, "filter": {"type": "bandpass",
                                                                                 "cutoff": 2000, "q": 2}}]}
        for recipe in (loud, quiet, noise):
            samples = synth.render(recipe)
            self.check_level(samples)
            level = wavio.gain_to_db(wavio.loudest_rms(samples))
            self.assertAlmostEqual(level, wavio.SOUND_LEVEL_DB, delta=0.1)
        quieter = dict(quiet, gain=-6)
        self.assertAlmostEqual(wavio.gain_to_db(wavio.loudest_rms(synth.render(quieter))),
                               wavio.SOUND_LEVEL_DB - 6, delta=0.1)

    def test_a_pure_tone_is_held_under_the_peak_ceiling(self):
        # A sine at -16 dB RMS peaks near -13 dB; a square peaks at its RMS, so both are limited by level only.
        # A short spike in silence would need +30 dB to reach the RMS level: the ceiling must win.
        spike = {"layers": [{"wave": "square", "freq": 2000, "env": {"attack": 0.0, "decay": 0.002,
                                                                     "release": 0.0}}]}
        samples = synth.render(spike)
        peak = self.check_level(samples)
        self.assertAlmostEqual(wavio.gain_to_db(peak), wavio.PEAK_CEILING_DB, delta=0.05)

    def test_wave_frequency_sweep_and_transpose(self):
        for wave in ("sine", "square", "saw", "triangle"):
            with self.subTest(wave):
                samples = synth.render({"layers": [{"wave": wave, "freq": 441, "env": {"gate": 1, "sustain": 1,
                                                                                       "attack": 0}}]})
                self.assertAlmostEqual(zero_crossings(samples[:wavio.RATE]), 441, delta=3)
        sweep = synth.render({"layers": [{"wave": "sine", "freq": 200, "to": 800, "curve": "linear",
                                          "env": {"gate": 1, "sustain": 1, "attack": 0, "release": 0}}]})
        # Linear from 200 to 800 Hz over one second averages 500 cycles.
        self.assertAlmostEqual(zero_crossings(sweep), 500, delta=5)
        self.write("base.json", json.dumps({"gain": -3, "layers": [{"wave": "sine", "note": "a4",
                                                                    "env": {"gate": 1, "sustain": 1}}]}))
        derived = synth.load(self.write("up.json", '{"from": "base", "transpose": 12, "gain": -2}'))
        self.assertEqual(derived["gain"], -5)
        self.assertAlmostEqual(zero_crossings(synth.render(derived)[:wavio.RATE]), 880, delta=3)

    def test_a_repeated_layer_renders_as_its_copies_written_out(self):
        layer = {"wave": "noise", "start": 0.01, "volume": 0.8, "env": {"attack": 0.002, "decay": 0.05},
                 "filter": {"type": "bandpass", "cutoff": 2200, "q": 1.4}}
        repeated = {"layers": [dict(layer, repeat={"count": 5, "every": 0.08, "fade": 0.5,
                                                   "steps": [{}, {"filter": {"cutoff": 2500}}]})]}
        written = {"layers": [json.loads(json.dumps(layer)) for _ in range(5)]}
        for k, copy in enumerate(written["layers"]):
            copy["start"] = 0.01 + 0.08 * k
            copy["volume"] = 0.8 * 0.5 ** k
            if k % 2:
                copy["filter"]["cutoff"] = 2500
        self.assertEqual(synth.render(repeated), synth.render(written))
        arpeggio = {"layers": [{"wave": "sine", "env": {"decay": 0.05}, "repeat": {
            "count": 3, "every": 0.5, "steps": [{"freq": 200}, {"freq": 400}, {"freq": 800}]}}]}
        samples = synth.render(arpeggio)
        third = wavio.RATE // 2
        # 50 ms of each copy: 10, 20 and 40 cycles, whose rising crossings after the first sample number one less.
        self.assertEqual([zero_crossings(samples[k * third:k * third + 2205]) for k in range(3)], [9, 19, 39])
        for bad in ({"count": 0}, {"count": 2, "steps": []}, {"count": 2, "steps": [3]}, {"every": -1}, 5):
            with self.subTest(bad=bad):
                with self.assertRaises(synth.RecipeError):
                    synth.render({"layers": [{"wave": "sine", "freq": 99, "repeat": bad}]})

    def test_recipe_errors_name_the_field(self):
        cases = {
            "no layers": ({}, "layers"),
            "bad wave": ({"layers": [{"wave": "pulse", "freq": 1}]}, "wave"),
            "no pitch": ({"layers": [{"wave": "sine"}]}, "freq"),
            "bad note": ({"layers": [{"wave": "sine", "note": "h4"}]}, "note"),
            "negative decay": ({"layers": [{"wave": "sine", "freq": 9, "env": {"decay": -1}}]}, "decay"),
            "bad filter": ({"layers": [{"wave": "noise", "filter": {"type": "comb"}}]}, "filter"),
        }
        for label, (recipe, word) in cases.items():
            with self.subTest(label):
                with self.assertRaises(ValueError) as caught:
                    synth.render(recipe)
                self.assertIn(word, str(caught.exception))
        self.write("a.json", '{"from": "b"}')
        with self.assertRaises(synth.RecipeError):
            synth.load(self.write("b.json", '{"from": "a"}'))

    def test_noise_is_the_same_on_every_bake(self):
        recipe = {"layers": [{"wave": "noise", "env": {"decay": 0.05}}]}
        self.assertEqual(synth.render(recipe, seed=5), synth.render(recipe, seed=5))
        self.assertNotEqual(synth.render(recipe, seed=5), synth.render(recipe, seed=6))


class MusicTest(TempDir):
    def test_key_signatures(self):
        cases = [("g major", "f4", 66), ("g major", "fn4", 65), ("f major", "b4", 70), ("e minor", "f4", 66),
                 ("a minor", "g4", 67), ("eb major", "a3", 56), ("c major", "c#4", 61), ("d major", "cb4", 59)]
        for key, note, number in cases:
            with self.subTest(key=key, note=note):
                self.assertEqual(music.note_number(note, music.key_signature(key)), number)

    def test_tracks_repeat_to_the_song_length_and_holds_extend_notes(self):
        song = music.parse("tempo 120\nbars 4\ntrack a program 5\n| c4 - - e4 |\n"
                           "drums\nkick | x . x . | x x x x |\n")
        self.assertAlmostEqual(song.seconds(), 8.0)
        tracks, end = music.to_events(song, 1)
        self.assertEqual(end, 4 * 4 * 480)
        ons = [(t, e[1]) for t, _, e in tracks[0] if e[0] & 0xF0 == 0x90]
        offs = [(t, e[1]) for t, _, e in tracks[0] if e[0] & 0xF0 == 0x80]
        self.assertEqual([n for _, n in ons], [60, 64] * 4)
        # c4 is held for three of the four steps, released a little early.
        self.assertEqual(offs[0], (3 * 480 - 15, 60))
        kicks = [t for t, _, e in tracks[1] if e[0] == 0x99]
        self.assertEqual(len(kicks), 2 + 4 + 2 + 4)

    def test_comments_and_errors_with_line_numbers(self):
        song = music.parse("# title\ntempo 90 # slow\ntrack a\n| f#4 . |  # sharp, then a comment\n")
        self.assertEqual(song.tracks[0].bars[0][0], [(66, 90)])
        cases = {
            "tempo fast": 1, "tempo 100\ntrack a\n| c4 | h4 |": 3, "tempo 100\n| c4 |": 2,
            "drums\nbongo_big | x |": 2, "drums\nkick | x y |": 2, "track a pan 99\n| c4 |": 1,
            "track a\n| % |": 2, "track a\n| c4 || d4 |": 2, "tempo 100": 0,
        }
        for text, line in cases.items():
            with self.subTest(text=text):
                with self.assertRaises(music.MusicError) as caught:
                    music.parse(text, "t.txt")
                if line:
                    self.assertIn("t.txt:%d" % line, str(caught.exception))

    def test_rendered_loop_has_exact_length_level_and_a_quiet_seam(self):
        with open(os.path.join(DEMO, "music", "tune.txt"), encoding="utf-8") as f:
            song = music.parse(f.read())
        out = os.path.join(self.tmp, "tune.ogg")
        samples = music.render(song, out)
        self.assertEqual(samples, round(4 * 4 * 60 / 112 * 44100))
        stats = music.sox_stats(out)
        self.assertEqual(int(float(stats["Num samples"].rstrip("k")) * (1000 if "k" in stats["Num samples"]
                                                                         else 1)) // 1000, samples // 1000)
        self.assertLess(float(stats["Pk lev dB"]), -0.5)
        self.assertAlmostEqual(float(stats["RMS lev dB"]), wavio.MUSIC_LEVEL_DB, delta=0.5)
        wav = os.path.join(self.tmp, "tune.wav")
        subprocess.run(["sox", out, wav], check=True)
        rate, channels, data = wavio.read(wav)
        self.assertEqual((rate, channels, len(data) // channels), (44100, 2, samples))
        left = data[0::2]
        steps = [abs(b - a) for a, b in zip(left, left[1:])]
        typical = sorted(steps)[int(len(steps) * 0.999)]
        # The jump from the last sample back to the first is no bigger than ordinary sample-to-sample steps.
        self.assertLess(abs(left[0] - left[-1]), typical)
        # The loop starts with the previous pass's tails, not with silence.
        self.assertGreater(max(abs(s) for s in left[:200]), 0.001)


class BakeTest(TempDir):
    def bake(self, sources=None):
        return bake.bake("demo", sources or [self.src], self.out, self.header, self.cache)

    def setUp(self):
        super().setUp()
        self.src = os.path.join(self.tmp, "src")
        shutil.copytree(DEMO, self.src)
        self.out = os.path.join(self.tmp, "out", "demo.zip")
        self.header = os.path.join(self.tmp, "gen", "demo.h")
        self.cache = os.path.join(self.tmp, "cache")

    def test_bundle_holds_every_source_and_indexes_it(self):
        index = self.bake()
        with zipfile.ZipFile(self.out) as z:
            names = set(z.namelist())
            stored = json.loads(z.read("bundle.json"))
        self.assertEqual(stored, index)
        self.assertEqual(sorted(index["sprites"]), ["button", "card"])
        self.assertEqual(sorted(index["sounds"]), ["chime", "chime_high", "click"])
        self.assertEqual(sorted(index["music"]), ["tune"])
        self.assertEqual(sorted(index["texts"]), ["words"])
        for kind in ("sounds", "music", "texts"):
            for entry in index[kind].values():
                self.assertIn(entry["entry"], names)
        button = index["sprites"]["button"]
        self.assertEqual(button["rect"][2:], [192, 128])  # drawn at twice its 96 x 64 points
        self.assertEqual(button["size"], [96, 64])
        self.assertIn(index["pages"][button["page"]]["entry"], names)
        with open(self.header, encoding="utf-8") as f:
            header = f.read()
        self.assertIn('inline constexpr tivra::SoundId chime_high{kBundle, "chime_high"};', header)
        self.assertIn('inline constexpr tivra::SpriteId card{kBundle, "card"};', header)

    def test_rebake_renders_only_what_changed_and_keeps_unchanged_outputs(self):
        calls = []
        original_sound, original_picture = synth.render, pictures.render

        def counting_sound(recipe, seed=1):
            calls.append("sound")
            return original_sound(recipe, seed)

        def counting_picture(path, scale, out):
            calls.append(os.path.basename(path))
            return original_picture(path, scale, out)

        synth.render, pictures.render = counting_sound, counting_picture
        try:
            first = self.bake()
            self.assertEqual(sorted(calls), ["button.svg", "card.svg", "sound", "sound", "sound"])
            calls.clear()
            header_time = os.stat(self.header).st_mtime_ns
            zip_time = os.stat(self.out).st_mtime_ns
            self.assertEqual(self.bake(), first)
            self.assertEqual(calls, [])
            self.assertEqual((os.stat(self.header).st_mtime_ns, os.stat(self.out).st_mtime_ns),
                             (header_time, zip_time))
            # A changed base recipe re-renders the base and the recipe derived from it, nothing else.
            path = os.path.join(self.src, "sounds", "chime.json")
            with open(path, encoding="utf-8") as f:
                recipe = json.load(f)
            recipe["layers"][0]["note"] = "d5"
            with open(path, "w", encoding="utf-8") as f:
                json.dump(recipe, f)
            second = self.bake()
            self.assertEqual(calls, ["sound", "sound"])
            self.assertNotEqual(second["version"], first["version"])
            self.assertEqual(os.stat(self.header).st_mtime_ns, header_time, "same names, same header")
        finally:
            synth.render, pictures.render = original_sound, original_picture

    def test_a_rebake_from_the_cache_gives_the_bytes_of_a_fresh_bake(self):
        self.bake()
        path = os.path.join(self.src, "pictures", "card.svg")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace("#1c2236", "#b01c30"))
        self.bake()
        with open(self.out, "rb") as f:
            cached = f.read()
        self.cache = os.path.join(self.tmp, "fresh-cache")
        self.out = os.path.join(self.tmp, "fresh", "demo.zip")
        self.bake()
        with open(self.out, "rb") as f:
            self.assertEqual(f.read(), cached)

    def test_bundles_share_the_cache_and_it_keeps_what_any_of_them_uses(self):
        calls = []
        original = synth.render

        def counting(recipe, seed=1):
            calls.append(seed)
            return original(recipe, seed)

        synth.render = counting
        try:
            self.bake()
            first = len(calls)
            other = os.path.join(self.tmp, "out", "other.zip")
            bake.bake("other", [self.src], other, None, self.cache)
            self.assertEqual(len(calls), first, "the second bundle renders nothing again")
        finally:
            synth.render = original
        with open(os.path.join(self.src, "sounds", "click.json"), "w", encoding="utf-8") as f:
            f.write('{"layers": [{"wave": "sine", "freq": 500, "env": {"decay": 0.05}}]}')
        # Age every file: only those that neither bundle uses may go.
        for name in os.listdir(self.cache):
            path = os.path.join(self.cache, name)
            if os.path.isfile(path):
                os.utime(path, (1, 1))
        before = set(os.listdir(self.cache))
        self.bake()
        kept = set(os.listdir(self.cache))
        self.assertEqual(before - kept, set(), "the old click is still used by the other bundle")
        bake.bake("other", [self.src], other, None, self.cache)
        removed = before - set(os.listdir(self.cache))
        self.assertEqual(len(removed), 2, removed)  # the old click's render and its measurements
        self.assertTrue(all(name.endswith((".wav", ".meta.json")) for name in removed), removed)

    def test_a_new_name_changes_the_header(self):
        self.bake()
        with open(self.header, encoding="utf-8") as f:
            before = f.read()
        shutil.copy(os.path.join(self.src, "sounds", "click.json"), os.path.join(self.src, "sounds", "tap.json"))
        self.bake()
        with open(self.header, encoding="utf-8") as f:
            self.assertIn('tivra::SoundId tap{kBundle, "tap"}', f.read())
        self.assertNotIn("tap", before)

    def test_a_word_list_is_a_text_whose_digest_the_header_carries(self):
        self.assertNotIn("digests", self.bake())  # a bundle without lists keeps its index as it was
        self.write("src/lists/grid_words.txt", "CAT\nDOG\n")
        index = self.bake()
        digest = hashlib.sha256(b"CAT\nDOG\n").hexdigest()[:32]
        self.assertEqual(index["digests"], {"grid_words": digest})
        with zipfile.ZipFile(self.out) as z:
            self.assertEqual(z.read(index["texts"]["grid_words"]["entry"]), b"CAT\nDOG\n")
        with open(self.header, encoding="utf-8") as f:
            header = f.read()
        self.assertIn('inline constexpr tivra::TextId grid_words{kBundle, "grid_words"};', header)
        self.assertIn('inline constexpr std::string_view grid_words = "%s";' % digest, header)
        self.write("src/text/grid_words.txt", "x")
        with self.assertRaises(bake.BakeError):
            self.bake()

    def test_bad_sources_fail_with_the_file_named(self):
        cases = {
            "sounds/Loud.json": "{}", "sounds/new.json": "{}", "sounds/x.wav": "",
            "pictures/bad.svg": '<svg xmlns="http://www.w3.org/2000/svg"/>',
            "music/bad.txt": "tempo 100\n| c4 |\n", "sounds/broken.json": "{",
        }
        for relative, text in cases.items():
            with self.subTest(relative):
                src = os.path.join(self.tmp, "case")
                shutil.rmtree(src, ignore_errors=True)
                path = self.write(os.path.join("case", relative), text)
                with self.assertRaises((bake.BakeError, synth.RecipeError)) as caught:
                    self.bake([src])
                self.assertIn(path if "broken" not in relative else "broken.json", str(caught.exception))
        other = os.path.join(self.tmp, "other")
        self.write("other/sounds/click.json", "{}")
        with self.assertRaises(bake.BakeError):
            self.bake([self.src, other])

    def test_command_line_reports_errors_in_one_line(self):
        self.write("bad/sounds/x.json", '{"layers": []}')
        result = subprocess.run([sys.executable, os.path.join(os.path.dirname(HERE), "bake.py"), "--name", "demo",
                                 "--source", os.path.join(self.tmp, "bad"), "--out", self.out,
                                 "--cache", self.cache], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
        self.assertIn("x.json", result.stderr)
        self.assertFalse(os.path.exists(self.out))


class PreviewTest(TempDir):
    def test_each_kind_of_source_renders_to_a_file(self):
        import preview
        for relative, suffix in (("sounds/click.json", ".wav"), ("pictures/card.svg", ".png"),
                                 ("music/tune.txt", ".ogg")):
            with self.subTest(relative):
                out = os.path.join(self.tmp, "out" + suffix)
                self.assertEqual(preview.main([os.path.join(DEMO, relative), "-o", out]), 0)
                self.assertGreater(os.path.getsize(out), 100)
        self.assertEqual(preview.main([os.path.join(self.tmp, "missing.json")]), 1)


if __name__ == "__main__":
    unittest.main()
