// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/scene/hidden_scene.h"

extern "C" void RegisterGame_hiddenobject(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "hiddenobjecttivra3prime";
    game->nameSpace = "Tivra3PrimeHiddenObject";
    game->assetBundleNames = {"hiddenobjecttivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeHiddenObject::BuildHiddenObjectScene;
    game->tilePicture = "logo";
    game->displayName = "Reef Seekers";
    game->AddPreset("Rounds", {{"GM", Tivra3PrimeHiddenObject::kRoundMode}}, {{"T", "300"}});
    game->AddPreset("Path", {{"GM", Tivra3PrimeHiddenObject::kPathMode}}, {{"T", "300"}});
    game->AddPreset("PathAllGoals", {{"GM", Tivra3PrimeHiddenObject::kPathAllGoalsMode}}, {{"T", "300"}, {"GCT", "2"}});
    // The launcher's editor lists the record keys of the game's configuration: the join record's mode and theme,
    // and the start record's rules.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeHiddenObject::HORecordKeys>(registry, game);
}
