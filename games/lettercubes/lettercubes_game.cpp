// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/lettercubes/rules/config.h"
#include "games/lettercubes/scene/lettercubes_scene.h"

extern "C" void RegisterGame_lettercubes(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "lettercubestivra3prime";
    game->nameSpace = "Tivra3PrimeLexitileCubes";
    game->assetBundleNames = {"lettercubestivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeLexitileCubes::BuildLetterCubesScene;
    // The keys are the game's own (Return submits the word and Backspace takes a cube back): the input module leaves
    // the keyboard to it.
    game->inputModule.sendNavigationEvents = false;
    game->tilePicture = "logo_cube";
    game->displayName = "Letter Cubes";
    game->AddPreset("Default", {}, {});
    game->AddPreset("Classic", {{"NEW", "0"}}, {});
    game->AddPreset("Turbo", {{"RULES", "1"}}, {{"T", "120"}, {"SPSR", "10"}});
    game->AddPreset("Daily", {{"RULES", "2"}}, {});
    game->AddPreset("Time Extension", {{"TA", "0.5"}}, {{"T", "90"}});
    game->AddPreset("One Life", {{"CHP", "1"}}, {});
    game->AddPreset("Double Tap", {{"DT", "1"}}, {{"DC", "1"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeLexitileCubes::DataLockerConfig>(registry, game);
}
