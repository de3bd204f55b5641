// The game's entry in the catalogue: its name, bundle, presets and scene.

#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/flow/golf_game_data.h"
#include "games/golf/scene/golf_scene.h"

// C linkage keeps the symbol's name plain, so it can be found by that exact name.
extern "C" void RegisterGame_golf(TivProto::GameRegistry& registry) {
    auto game = std::make_shared<Tivra3PrimeGolf::GolfGameData>();
    game->gameName = "golftivra3prime";
    // Also the key under which the locker configuration is registered below, so the two cannot
    // drift apart.
    game->nameSpace = "Tivra3PrimeGolf";
    game->assetBundleNames = {Tivra3PrimeGolf::kGolfBundle};
    game->sceneBuilder = Tivra3PrimeGolf::BuildGolfScene;
    game->tilePicture = "golf_logo";
    game->displayName = "Golf";
    // Each preset names its mode in the start record too, as the score's check expects.
    game->AddPreset("Standard", {{"GM", "STANDARD"}, {"PH", "_CATA"}, {"NH", "1"}},
                    {{"GMSR", "STANDARD"}, {"T", "300"}});
    // Three short holes from every category, so that a course plays out in a minute and a half.
    game->AddPreset("Course", {{"GM", "STANDARD"}, {"PH", "_CATA,_CATB,_CATC"}, {"NH", "3"}, {"PARDIST", "3,100"}},
                    {{"GMSR", "STANDARD"}, {"T", "600"}});
    game->AddPreset("Hybrid", {{"GM", "HYBRID"}, {"PH", "_CATA"}, {"NH", "1"}}, {{"GMSR", "HYBRID"}, {"T", "300"}});
    game->AddPreset("Speed", {{"GM", "SPEED"}, {"PH", "_CATA"}, {"NH", "1"}, {"PARDIST", "3,50,4,50"}},
                    {{"GMSR", "SPEED"}, {"T", "300"}});
    game->AddPreset("Putting", {{"GM", "PUTTING"}, {"PH", "_CATA"}, {"NH", "1"}}, {{"GMSR", "PUTTING"}, {"T", "300"}});
    game->AddPreset("DailyPutt", {{"GM", "DAILYPUTT"}, {"PH", "_CATA"}, {"NH", "1"}},
                    {{"GMSR", "DAILYPUTT"}, {"T", "120"}});
    // This preset and the next share one mode and differ in TURBOPUTTPROB, 0 here and 1 there;
    // this one also sets PARDIST.
    game->AddPreset("TurboDrive", {{"GM", "TURBODRIVE"}, {"PH", "_CATA"}, {"NH", "1"}, {"PARDIST", "3,100"}},
                    {{"GMSR", "TURBODRIVE"}, {"TURBOPUTTPROB", "0"}, {"T", "120"}});
    game->AddPreset("TurboPutt", {{"GM", "TURBODRIVE"}, {"PH", "_CATA"}, {"NH", "1"}},
                    {{"GMSR", "TURBODRIVE"}, {"TURBOPUTTPROB", "1"}, {"T", "120"}});
    // Plays the standard mode with another category and a SKIN entry; its start record is the same
    // as Standard's.
    game->AddPreset("PNSkin", {{"GM", "STANDARD"}, {"PH", "_CATB"}, {"NH", "1"}, {"SKIN", "PN"}},
                    {{"GMSR", "STANDARD"}, {"T", "300"}});
    // The Standard preset with a GEN entry added and nothing else changed.
    game->AddPreset("Generation0", {{"GM", "STANDARD"}, {"PH", "_CATA"}, {"NH", "1"}, {"GEN", "0"}},
                    {{"GMSR", "STANDARD"}, {"T", "300"}});
    // Registers a maker rather than an object: each call builds a new configuration over an empty
    // object of its own, so no two share their values. The lambda captures nothing and therefore
    // does not depend on this function's locals.
    TivProto::DataLockerClasses::Register(game->nameSpace, [] {
        return std::make_unique<Tivra3PrimeGolf::DataLockerConfig>(tivra::Value::MakeObject());
    });
    // Added last, when the names, scene and presets are all in place.
    registry.Add(game);
}
