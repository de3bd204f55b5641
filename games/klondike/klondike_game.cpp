// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/klondike/rules/config.h"
#include "games/klondike/scene/klondike_scene.h"

// C linkage keeps the function's name unmangled, so it can be looked up by that plain name. The
// entry is filled in completely before the last call hands it to the catalogue.
extern "C" void RegisterGame_klondike(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "klondiketivra3prime";
    game->nameSpace = "Tivra3PrimeKlondike";
    game->assetBundleNames = {"klondiketivra3prime_scene"};
    // Stores the builder without calling it, so registering builds no scene.
    game->sceneBuilder = Tivra3PrimeKlondike::BuildKlondikeScene;
    game->tilePicture = "logo_pn";
    game->displayName = "Klondike Solitaire";
    // Default sets T alone; the presets down to Face Up keep T at 300 and add their own keys,
    // while Daily uses 240.
    game->AddPreset("Default", {}, {{"T", "300"}});
    game->AddPreset("Any Card", {{"ACHTP", "1"}}, {{"T", "300"}, {"TM", "1"}});
    game->AddPreset("Queens Only", {}, {{"T", "300"}, {"PPS", "12"}});
    game->AddPreset("Ace in the Hole", {}, {{"T", "300"}, {"FA", "1"}});
    game->AddPreset("One-Card Draw", {}, {{"T", "300"}, {"D", "1"}});
    game->AddPreset("Face Up", {}, {{"T", "300"}, {"ST", "1"}});
    game->AddPreset("Daily", {{"RULES", "2"}}, {{"T", "240"}, {"D", "1"}, {"FD", "0"}});
    // The launcher's editor lists the record keys of the game's configuration.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeKlondike::DataLockerConfig>(registry, game);
}
