// The game's entry in the catalogue: its name, bundle, presets and scene, and the hook through which the launcher
// and the desktop host draw a fresh pair of puzzles for every launch.

#include <string>

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/wordwheel/rules/phrases.h"
#include "games/wordwheel/scene/config.h"
#include "games/wordwheel/scene/wordwheel_scene.h"
#include "games/wordwheel/ui/sounds.h"
#include "legacy/runtime.h"

namespace RotawordTivra3Prime {

namespace {

std::vector<std::string> BlockKeys(int mode) {
    if (mode == 2) {
        return {"R1", "R2", "R3"};
    }
    return {"M", "B"};
}

class WordWheelGameData : public TivProto::GameData {
public:
    // A block the record still has from its preset is drawn afresh from the launch's seed; a block of its own (the
    // custom editor's) stays.
    void CompleteStartRecord(const tivra::Value& joinRecord, tivra::Value& startRecord) const override {
        if (!startRecord.IsObject()) {
            return;
        }
        int mode = joinRecord.IsObject() ? Tivra3PrimeLegacy::RecordInt(joinRecord, "GM").value_or(0) : 0;
        for (const std::string& key : BlockKeys(mode)) {
            const tivra::Value* block = startRecord.Find(key);
            if (!block) {
                continue;
            }
            for (const TivProto::DebugTournament& preset : GetDebugTournaments()) {
                for (const auto& record : preset._startRecord) {
                    if (record.Key == key && block->IsString() && record.Value == block->AsString()) {
                        startRecord.AsObject().erase(key);
                        break;
                    }
                }
                if (!startRecord.Has(key)) {
                    break;
                }
            }
        }
        uint32_t seed = uint32_t(Tivra3PrimeLegacy::RecordInt(startRecord, "Seed").value_or(1));
        Model::Phrases::CompleteStartRecord(startRecord, mode, seed);
    }
};

// A preset's start record: its blocks, as the phrase list gives them for a seed of its own.
std::vector<TivProto::DebugTournament::Record> PresetStart(int mode, uint32_t pick,
                                                           std::vector<TivProto::DebugTournament::Record> extra) {
    tivra::Value record = tivra::Value::MakeObject();
    Model::Phrases::CompleteStartRecord(record, mode, pick);
    std::vector<TivProto::DebugTournament::Record> start = std::move(extra);
    for (const std::string& key : BlockKeys(mode)) {
        start.push_back({key, record[key].AsString()});
    }
    return start;
}

}  // namespace

}  // namespace RotawordTivra3Prime

extern "C" void RegisterGame_wordwheel(TivProto::GameRegistry& registry) {
    using namespace RotawordTivra3Prime;
    auto game = std::make_shared<WordWheelGameData>();
    game->gameName = "wordwheeltivra3prime";
    game->nameSpace = "RotawordTivra3Prime";
    game->assetBundleNames = {Client::kSceneBundle};
    game->sceneBuilder = Client::BuildWordWheelScene;
    // The keys are the game's own (the arrows move along the board while solving, and typed letters, Space and Return
    // solve): the input module leaves the keyboard to it.
    game->inputModule.sendNavigationEvents = false;
    game->tilePicture = "wheel_face";
    game->displayName = "Word Wheel";
    game->AddPreset("Classic", {{"GM", "0"}}, PresetStart(0, 3, {}));
    game->AddPreset("Quick solve", {{"GM", "1"}}, PresetStart(1, 12, {}));
    game->AddPreset("Toss-up", {{"GM", "2"}}, PresetStart(2, 5, {{"TUR", "3"}}));
    game->AddPreset("Daily", {{"GM", "3"}}, PresetStart(3, 21, {}));
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Client::DataLockerConfig>(registry, game);
}
