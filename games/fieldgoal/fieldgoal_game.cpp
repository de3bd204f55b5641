// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/fieldgoal/rules/config.h"
#include "games/fieldgoal/scene/fieldgoal_scene.h"

// C linkage keeps the function's name unmangled. In each preset the first list holds join record
// keys (DAILYKICK, SK) and the second start record keys (GM, SL, PM, KC), as DataLockerConfig
// lists them.
extern "C" void RegisterGame_fieldgoal(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "fieldgoaltivra3prime";
    game->nameSpace = "Tivra3PrimeFieldGoalKicker";
    game->assetBundleNames = {"fieldgoaltivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeFieldGoalKicker::BuildFieldGoalScene;
    game->tilePicture = "fieldgoal_logo";
    game->displayName = "Field Goal";
    // The GM digits are the values of EGameMode, so renumbering that enum would change what these
    // presets play.
    game->AddPreset("Standard", {}, {{"GM", "0"}});
    game->AddPreset("Survival", {}, {{"GM", "1"}});
    // SL 1 replaces the default limit of 5 strikes; likewise, the daily preset's KC 1 replaces 16
    // kicks.
    game->AddPreset("SuddenDeath", {}, {{"GM", "2"}, {"SL", "1"}});
    game->AddPreset("Turbo", {}, {{"GM", "3"}});
    game->AddPreset("Zovuvaza", {}, {{"GM", "4"}});
    game->AddPreset("AroundTheWorld", {}, {{"PM", "1"}});
    game->AddPreset("Daily", {{"DAILYKICK", "1"}}, {{"KC", "1"}});
    game->AddPreset("SkinPN", {{"SK", "PN"}}, {});
    // The launcher's editor lists the record keys of the game's configuration.
    TivProto::DataLockerClasses::Register<Tivra3PrimeFieldGoalKicker::DataLockerConfig>(game->nameSpace);
    registry.Add(game);
}
