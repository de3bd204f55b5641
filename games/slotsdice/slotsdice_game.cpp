// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/slotsdice/rules/config.h"
#include "games/slotsdice/scene/slots_scene.h"

extern "C" void RegisterGame_slotsdice(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "slotsdicetivra3prime";
    game->nameSpace = "Tivra3PrimeSlotsDice";
    game->assetBundleNames = {"slotsdicetivra3prime_scene"};
    game->sceneBuilder = Tivra3PrimeSlotsDice::BuildSlotsScene;
    // The keys are the game's own (Space skips the score count-up): the input module leaves the keyboard to it.
    game->inputModule.sendNavigationEvents = false;
    game->tilePicture = "logo";
    game->displayName = "Slots & Dice";
    game->AddPreset("Default", {}, {});
    // Turbo plays the standard card against three minutes where the standard game has five.
    game->AddPreset("Turbo", {{"RULES", "1"}}, {{"T", "180"}});
    game->AddPreset("Daily", {{"RULES", "2"}}, {});
    game->AddPreset("Hands", {}, {{"HC", "13"}});
    game->AddPreset("Extra Hand Roulette", {}, {{"HC", "10"}, {"ESFMIN", "1"}, {"ESFMAX", "2"}});
    game->AddPreset("Flat", {}, {{"FS", "50"}});
    game->AddPreset("Tutorial", {}, {{"TUT", "1"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeSlotsDice::DataLockerConfig>(registry, game);
}
