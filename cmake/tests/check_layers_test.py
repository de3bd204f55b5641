#!/usr/bin/env python3
"""The layer check on small trees: what it refuses inside a game and between folders, and what it lets by."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_layers.py")


def run(files):
    """Writes `files` (path: included paths) into a fresh tree and runs the check over it."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            target = Path(root, path)
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text("".join(f'#include "{i}"\n' for i in includes) + "#include <vector>\n")
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_refuses_an_include_from_above_inside_a_game(self):
        cases = [
            ("ui into rules", "games/demo/rules/deal.h", "games/demo/ui/screens.h", "rules may not include"),
            ("world into cards", "games/demo/cards/board_view.cpp", "games/demo/world/world.h",
             "cards may not include"),
            ("scene into ui", "games/demo/ui/screens.cpp", "games/demo/scene/demo_scene.h", "ui may not include"),
            ("the game's top into its world", "games/demo/world/world.cpp", "games/demo/demo_game.h",
             "world may not include"),
            ("a folder named for its rung", "games/pool/physics/ball.cpp", "games/pool/ui/hud.h",
             "world may not include"),
        ]
        for name, source, target, fault in cases:
            with self.subTest(name):
                code, out = run({source: [target], target: []})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{source}: {fault} {target}", out)

    def test_lets_a_rung_include_its_own_and_those_below(self):
        code, out = run({
            "games/demo/rules/deal.h": [],
            "games/demo/cards/board_view.h": ["games/demo/rules/deal.h"],
            "games/demo/world/world.h": ["games/demo/cards/board_view.h", "games/demo/world/sounds.h"],
            "games/demo/world/sounds.h": [],
            "games/demo/ui/screens.h": ["games/demo/world/world.h", "games/demo/rules/deal.h"],
            "games/demo/scene/demo_scene.cpp": ["games/demo/ui/screens.h"],
            "games/demo/demo_game.cpp": ["games/demo/scene/demo_scene.cpp"],
            "games/demo/tests/play_test.cpp": ["games/demo/ui/screens.h", "games/demo/demo_game.cpp"],
            "games/pool/physics/ball.h": ["games/pool/flow/world.h"],
            "games/pool/flow/world.h": [],
        })
        self.assertEqual(code, 0, out)
        self.assertIn("layers are in order", out)

    def test_names_a_folder_that_stands_on_no_rung(self):
        code, out = run({"games/demo/gizmos/gizmo.cpp": [], "games/demo/rules/deal.h": []})
        self.assertEqual(code, 1, out)
        self.assertIn("games/demo/gizmos/ stands on no rung", out)

    def test_refuses_another_game_and_a_higher_layer(self):
        code, out = run({
            "games/demo/rules/deal.cpp": ["games/other/rules/deal.h"],
            "games/other/rules/deal.h": [],
            "engine/core/clock.cpp": ["sdk/api/services.h"],
            "sdk/api/services.h": [],
        })
        self.assertEqual(code, 1, out)
        self.assertIn("games/demo/rules/deal.cpp: games/demo/ may not include games/other/rules/deal.h", out)
        self.assertIn("engine/core/clock.cpp: engine/ may not include sdk/api/services.h", out)

    def test_lets_only_the_shared_code_and_the_services_read_the_tournament_records(self):
        code, out = run({
            "tournament/protocol/super_tournament_data.h": [],
            "tournament/mode/client.h": [],
            "games/common/tournament/super_tournament_game.h": ["tournament/protocol/super_tournament_data.h"],
            "services/tournament_server.cpp": ["tournament/protocol/super_tournament_data.h"],
            "games/demo/world/world.cpp": ["tournament/protocol/super_tournament_data.h"],
            "games/common/tournament/bridge.cpp": ["tournament/mode/client.h"],
        })
        self.assertEqual(code, 1, out)
        self.assertIn("games/demo/world/world.cpp: games/demo/ may not include tournament/protocol/", out)
        self.assertIn("games/common/tournament/bridge.cpp: games/common/ may not include tournament/mode/", out)
        self.assertNotIn("super_tournament_game.h:", out)
        self.assertNotIn("services/tournament_server.cpp", out)


if __name__ == "__main__":
    unittest.main()
