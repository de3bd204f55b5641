#!/usr/bin/env python3
"""The build-data step: hashes from git in a checkout, from the files in a source archive without git, and the
log blocks that the size report reads."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "build_data.py")
SOURCE = os.path.realpath(os.path.join(HERE, "..", ".."))


def make_bundle(path, version):
    index = {
        "name": "demotivra3prime_scene", "version": version,
        "pages": {"main_0": {"entry": "atlas/main_0.png", "width": 512, "height": 256},
                  "image_sky": {"entry": "images/sky.png", "width": 540, "height": 1170}},
        "sprites": {"star": {"page": "main_0", "rect": [0, 0, 8, 8]},
                    "sky": {"page": "image_sky", "rect": [0, 0, 540, 1170]}},
    }
    with zipfile.ZipFile(path, "w") as z:
        z.writestr("bundle.json", json.dumps(index))
        z.writestr("atlas/main_0.png", b"p" * 3000)
        z.writestr("images/sky.png", b"s" * 2000)
        z.writestr("sounds/tap.wav", b"w" * 100)


def run(source, work, *extra):
    out = os.path.join(work, "out")
    subprocess.run([sys.executable, SCRIPT, "--source", source, "--out", out, "--log", os.path.join(work, "b.log"),
                    "--atlases", os.path.join(work, "atlases"), "--manifest", os.path.join(work, "manifest.txt"),
                    "--engine-version", "2.3.4", *extra], check=True, capture_output=True, text=True)
    with open(os.path.join(out, "game_bundle_data.json")) as f:
        return json.load(f)


class BuildDataTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.work = self.temp.name
        self.zip = os.path.join(self.work, "demo.zip")
        make_bundle(self.zip, "0123456789abcdef0123456789abcdef")

    def tearDown(self):
        self.temp.cleanup()

    def archive(self):
        tree = os.path.join(self.work, "tree")
        os.makedirs(tree)
        archive = subprocess.run(["git", "-C", SOURCE, "archive", "HEAD"], check=True, capture_output=True).stdout
        subprocess.run(["tar", "-x", "-C", tree], input=archive, check=True)
        return tree

    def test_a_source_archive_without_git_hashes_its_files(self):
        if not os.path.exists(os.path.join(SOURCE, ".git")):
            self.skipTest("not a git checkout")
        tree = self.archive()
        self.assertFalse(os.path.exists(os.path.join(tree, ".git")))
        bundle = "demotivra3prime_scene=%s=klondike" % self.zip
        first = run(tree, self.work, "--game", "klondike", "--bundle", bundle)
        entry = first["GameEntries"][0]
        self.assertEqual(entry["gameName"], "klondiketivra3prime")
        self.assertEqual(entry["game"]["Branch"], "source")
        self.assertEqual(len(entry["game"]["Hash"]), 40)
        self.assertEqual(entry["EngineVersion"], "2_3_4")
        self.assertEqual(entry["ShortHash"], "source_%s.source_%s.source_%s_2_3_4" % (
            entry["game"]["Hash"][:4], entry["protoCommon"]["Hash"][:4], entry["root"]["Hash"][:4]))
        self.assertEqual(entry["BundleHash"], entry["game"]["Hash"] + entry["protoCommon"]["Hash"] +
                         entry["root"]["Hash"] + "_2_3_4")
        self.assertEqual(entry["BundleCacheVersions"], [
            {"BundleName": "demotivra3prime_scene", "Version": "0123456789abcdef0123456789abcdef",
             "Dependencies": []}])
        # The same sources give the same data; a change to the game's folder changes the game's hash alone.
        self.assertEqual(run(tree, self.work, "--game", "klondike", "--bundle", bundle), first)
        with open(os.path.join(tree, "games", "klondike", "CMakeLists.txt"), "a") as f:
            f.write("# changed\n")
        changed = run(tree, self.work, "--game", "klondike", "--bundle", bundle)["GameEntries"][0]
        self.assertNotEqual(changed["game"]["Hash"], entry["game"]["Hash"])
        self.assertEqual(changed["protoCommon"], entry["protoCommon"])
        self.assertEqual(changed["root"], entry["root"])

    def test_a_checkout_takes_the_last_commit_of_each_part(self):
        if not os.path.exists(os.path.join(SOURCE, ".git")):
            self.skipTest("not a git checkout")
        data = run(SOURCE, self.work, "--game", "klondike")
        entry = data["GameEntries"][0]
        commit = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%H", "--", "games/klondike"],
                                check=True, capture_output=True, text=True).stdout.strip()
        self.assertEqual(entry["game"]["Hash"], commit)
        self.assertEqual(entry["BundleCacheVersions"], [])
        self.assertNotEqual(data["BuildNumber"], "0")

    def test_a_game_whose_code_lies_outside_games_takes_its_own_folder(self):
        if not os.path.exists(os.path.join(SOURCE, ".git")):
            self.skipTest("not a git checkout")
        bundle = "supertournamenttivra3prime_scene=%s=supertournament" % self.zip
        data = run(SOURCE, self.work, "--game", "supertournament=tournament/mode", "--bundle", bundle)
        entry = data["GameEntries"][0]
        self.assertEqual(entry["gameName"], "supertournamenttivra3prime")
        commit = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%H", "--", "tournament/mode"],
                                check=True, capture_output=True, text=True).stdout.strip()
        self.assertEqual(entry["game"]["Hash"], commit)
        self.assertEqual([v["BundleName"] for v in entry["BundleCacheVersions"]], ["supertournamenttivra3prime_scene"])

    def test_the_log_holds_a_block_for_each_bundle(self):
        run(SOURCE, self.work, "--bundle", "demotivra3prime_scene=" + self.zip)
        with open(os.path.join(self.work, "b.log")) as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], "Bundle Name: demotivra3prime_scene")
        self.assertEqual(lines[-1], "-" * 79)
        body = "\n".join(lines)
        self.assertIn("Built-in Texture2D: sactx-0-512x256-RGBA32-main-01234567", body)
        self.assertIn(" Assets/pictures/star.png", body)
        # A picture on a page of its own is no atlas's sprite.
        self.assertIn(" Assets/pictures/sky.sprite", body)
        self.assertIn(" Assets/images/sky.png", body)
        with open(os.path.join(self.work, "atlases", "demotivra3prime_scene", "main.spriteatlas")) as f:
            self.assertIn("  - star\n", f.read())
        with open(os.path.join(self.work, "manifest.txt")) as f:
            self.assertEqual(f.read(), "demotivra3prime_scene\n")

    def test_a_missing_bundle_stops_the_build(self):
        with self.assertRaises(subprocess.CalledProcessError) as failure:
            run(SOURCE, self.work, "--bundle", "gone=" + os.path.join(self.work, "gone.zip"))
        self.assertIn("no bundle gone", failure.exception.stderr)


if __name__ == "__main__":
    unittest.main()
