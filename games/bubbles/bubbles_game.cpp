// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/bubbles/rules/config.h"
#include "games/bubbles/scene/bubbles_scene.h"
#include "games/bubbles/world/bubbles_game_data.h"
#include "games/common/world/game_contract.h"

extern "C" void RegisterGame_bubbles(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<Tivra3PrimeBubblePopper::BubblePopperGameData>();
    game->gameName = "bubblestivra3prime";
    game->nameSpace = "Tivra3PrimeBubblePopper";
    game->assetBundleNames = {"bubblestivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeBubblePopper::BuildBubblesScene;
    game->tilePicture = "logo_zw";
    game->displayName = "Popcrest Bubbles";
    game->AddPreset("Standard", {{"GM", "STANDARD"}}, {{"T", "300"}});
    game->AddPreset("Beginner", {{"GM", "BEGINNER"}}, {{"T", "300"}});
    // Every shot pushes a row: a lower board to start with leaves room to play.
    game->AddPreset("SuddenDeath", {{"GM", "SUDDEN"}}, {{"T", "300"}, {"SRMIN", "5"}, {"SRMAX", "6"}});
    game->AddPreset("Puzzle", {{"GM", "PUZZLE"}}, {{"T", "300"}});
    game->AddPreset("Blitz", {{"GM", "BLITZ"}}, {{"T", "180"}});
    game->AddPreset("Time", {{"GM", "TIME"}}, {{"T", "180"}});
    game->AddPreset("Daily", {{"GM", "DAILY"}}, {{"T", "300"}});
    game->AddPreset("TurboDaily", {{"GM", "TURBODAILY"}}, {{"T", "120"}});
    game->AddPreset("SkinPN", {{"GM", "STANDARD"}, {"SKIN", "PN"}}, {{"T", "300"}});
    game->AddPreset("ThreeRounds", {{"GM", "STANDARD"}}, {{"T", "120"}, {"R", "3"}});
    game->AddPreset("StartStock", {{"GM", "STANDARD"}}, {{"T", "300"}, {"IPSC", "0.5"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeBubblePopper::BubblePopperDataLocker>(registry, game);
}
