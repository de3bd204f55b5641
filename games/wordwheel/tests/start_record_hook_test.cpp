// The hook through which the launcher and the desktop host complete a preset's start record: the preset's puzzles
// give way to a fresh draw from the launch's seed, and a puzzle of the player's own stays.

#include "games/wordwheel/tests/touch_fixture.h"

namespace RotawordTivra3Prime::Client::testing {
namespace {

TEST_F(WordWheelTouch, ALaunchFromAPresetDrawsItsPuzzlesFromItsSeedAndKeepsAnEditedOne) {
    auto game = TivProto::GameData::GetGameDataForGame(kGame);
    ASSERT_NE(game, nullptr);
    const auto presets = game->GetDebugTournaments();
    ASSERT_EQ(presets.size(), 4u);
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.Name);
        Value join = preset.joinRecord();
        int mode = int(std::stoi(join["GM"].AsString()));
        std::vector<std::string> keys =
            mode == 2 ? std::vector<std::string>{"R1", "R2", "R3"} : std::vector<std::string>{"M", "B"};
        for (uint32_t seed : {11u, 4242u}) {
            Value start = preset.startRecord();
            start["Seed"] = int64_t(seed);
            game->CompleteStartRecord(join, start);
            Value fresh = Value::MakeObject();
            Model::Phrases::CompleteStartRecord(fresh, mode, seed);
            for (const std::string& key : keys) {
                EXPECT_EQ(start[key], fresh[key]) << key << " for seed " << seed;
            }
        }
        // A block the editor gave is the player's and stays.
        Value start = preset.startRecord();
        start["Seed"] = 11;
        std::string own = Model::Phrases::BuildDataBlock("HELLO WORLD", "PHRASE");
        start[keys.front()] = own;
        game->CompleteStartRecord(join, start);
        EXPECT_EQ(start[keys.front()].AsString(), own);
    }
}

}  // namespace
}  // namespace RotawordTivra3Prime::Client::testing
