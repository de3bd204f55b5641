// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/common/world/game_contract.h"
#include "games/lettergrid/rules/config.h"
#include "games/lettergrid/scene/lettergrid_scene.h"

// Fills one GameData and hands it to the registry. C linkage keeps the function's name unmangled,
// so it can be found under exactly this name.
extern "C" void RegisterGame_lettergrid(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = "lettergridtivra3prime";
    game->nameSpace = "Tivra3PrimeLexitileJumblex";
    game->assetBundleNames = {"lettergridtivra3prime_scene"};
    // Only the function is stored; no scene is built during registration.
    game->sceneBuilder = Tivra3PrimeLexitileJumblex::BuildLettergridScene;
    game->tilePicture = "logo";
    game->displayName = "Letter Grid";
    game->AddPreset("Default", {}, {});
    // FG, N and R go in the second list, D below in the first; a preset names only the keys it
    // sets.
    game->AddPreset("5 by 5", {}, {{"FG", "5"}});
    game->AddPreset("Collection", {}, {{"N", "1"}});
    game->AddPreset("5 by 5 Collection", {}, {{"FG", "5"}, {"N", "1"}});
    game->AddPreset("One Round", {}, {{"R", "1"}});
    game->AddPreset("Dictionary 1", {{"D", "1"}}, {});
    // This comes last, when the entry is complete; the template argument ties it to this game's
    // configuration type.
    Tivra3PrimeCommon::AddToCatalogue<Tivra3PrimeLexitileJumblex::DataLockerConfig>(registry, game);
}
