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

    def test_holds_the_rules_to_plain_data_from_outside_the_game(self):
        cases = [
            ("the engine's scene", "engine/scene/component.h", {}),
            ("the engine's interface", "engine/ui/button.h", {}),
            ("the engine's drawing", "engine/gfx/sprite_renderer.h", {}),
            ("the framework's clock component", "framework/core/proto_timer.h", {}),
            ("a shared screen", "games/common/ui/end_screen.h", {"games/common/ui/end_screen.h": ["engine/ui/ui.h"]}),
            ("a shared header that reaches a screen", "games/common/world/outcome.h",
             {"games/common/world/outcome.h": ["games/common/ui/end_screen.h"],
              "games/common/ui/end_screen.h": ["engine/ui/ui.h"]}),
        ]
        for name, target, more in cases:
            with self.subTest(name):
                code, out = run({"games/demo/rules/deal.cpp": [target], target: [], "engine/ui/ui.h": [], **more})
                self.assertEqual(code, 1, out)
                self.assertIn(f"games/demo/rules/deal.cpp: rules may not include {target}", out)

    def test_lets_the_rules_include_the_core_the_data_lockers_and_plain_shared_headers(self):
        code, out = run({
            "games/demo/rules/deal.cpp": ["engine/core/value.h", "framework/core/data_locker_base.h",
                                          "framework/core/proto_timer_count.h", "sdk/api/tivra3prime_random.h",
                                          "legacy/runtime.h",
                                          "games/common/world/sub_score.h", "games/common/ui/ordinal.h"],
            "engine/core/value.h": [],
            "framework/core/data_locker_base.h": ["engine/core/value.h"],
            "framework/core/proto_timer_count.h": ["framework/core/data_locker_base.h"],
            "sdk/api/tivra3prime_random.h": [],
            "legacy/runtime.h": ["engine/scene/component.h"],
            "engine/scene/component.h": [],
            "games/common/world/sub_score.h": ["engine/core/value.h"],
            "games/common/ui/ordinal.h": [],
            "games/demo/world/world.cpp": ["engine/scene/component.h", "games/common/world/sub_score.h"],
        })
        self.assertEqual(code, 0, out)

    def test_stands_the_shared_folders_on_the_ladder(self):
        code, out = run({
            "games/demo/cards/board_view.cpp": ["games/common/ui/end_screen.h", "games/common/cards/card_face.h"],
            "games/demo/ui/screens.cpp": ["games/common/scene/card_screens_wiring.h", "games/common/ui/end_screen.h"],
            "games/common/world/card_world_output.cpp": ["games/common/hud/score_display.h"],
            "games/common/ui/end_screen.h": ["engine/ui/ui.h"],
            "games/common/hud/score_display.h": ["engine/ui/ui.h"],
            "games/common/cards/card_face.h": ["engine/gfx/sprite_renderer.h"],
            "games/common/scene/card_screens_wiring.h": ["games/common/ui/end_screen.h"],
            "games/common/gizmos/gizmo.h": [],
            "engine/ui/ui.h": [],
            "engine/gfx/sprite_renderer.h": [],
        })
        self.assertEqual(code, 1, out)
        self.assertIn("games/demo/cards/board_view.cpp: cards may not include games/common/ui/end_screen.h, "
                      "which stands on ui", out)
        self.assertIn("games/common/world/card_world_output.cpp: world may not include "
                      "games/common/hud/score_display.h, which stands on ui", out)
        self.assertIn("games/common/gizmos/ stands on no rung", out)
        self.assertNotIn("games/demo/ui/screens.cpp", out)
        self.assertNotIn("card_face.h,", out)

    def test_resolves_a_path_with_dots_before_judging_it(self):
        cases = [
            ("from the root", "games/demo/rules/../ui/screens.h", "rules may not include "
             "games/demo/rules/../ui/screens.h (games/demo/ui/screens.h), which stands on ui"),
            ("beside the file", "../ui/screens.h", "rules may not include ../ui/screens.h "
             "(games/demo/ui/screens.h), which stands on ui"),
            ("into another game", "games/demo/rules/../../other/rules/deal.h",
             "games/demo/ may not include games/other/rules/deal.h"),
        ]
        for name, written, fault in cases:
            with self.subTest(name):
                code, out = run({"games/demo/rules/deal.cpp": [written], "games/demo/ui/screens.h": [],
                                 "games/other/rules/deal.h": []})
                self.assertEqual(code, 1, out)
                self.assertIn(f"games/demo/rules/deal.cpp: {fault}", out)


if __name__ == "__main__":
    unittest.main()
