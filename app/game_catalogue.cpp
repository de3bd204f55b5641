/*
 * Builds its code from the single list in game_list.inc by redefining TIVRA_GAME before each
 * include: as weak declarations, as registration calls and as name strings. Registration fills the
 * shared GameRegistry and runs once per process, guarded by static flags. BuiltGameNames needs
 * only the list, while ListGames reports what GameData holds when it is called.
 */
#include "app/game_catalogue.h"

#include "engine/core/log.h"
#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "tournament/mode/tournament_scene.h"

// Weak, so that a game whose folder builds before it registers itself is left out with a warning.
#define TIVRA_GAME(name) extern "C" __attribute__((weak)) void RegisterGame_##name(TivProto::GameRegistry& registry);
#include "game_list.inc"
#undef TIVRA_GAME

namespace tivra_app {

void RegisterAllGames() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // With an empty game list the macro expands to nothing and the registry goes unused, hence the
    // attribute.
    [[maybe_unused]] auto& registry = TivProto::GameRegistry::Get();
// A weak function that no object file defines has a null address, so the test must come before the
// call.
#define TIVRA_GAME(name)                                                                \
    if (&RegisterGame_##name) {                                                         \
        RegisterGame_##name(registry);                                                  \
    } else {                                                                            \
        tivra::Log::Warning("the game " #name " is built but doesn't register itself"); \
    }
#include "game_list.inc"
#undef TIVRA_GAME
}

void RegisterTournamentMode() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The games go in first, because the tournament is added after them with presets for each.
    RegisterAllGames();
    TivSuperTournament::RegisterTournamentGame(TivProto::GameRegistry::Get());
}

std::vector<std::string> BuiltGameNames() {
    std::vector<std::string> names;
// Adjacent literals join at compile time: an entry named abc gives "abctivra3prime".
#define TIVRA_GAME(name) names.push_back(#name "tivra3prime");
#include "game_list.inc"
#undef TIVRA_GAME
    return names;
}

tivra::Value ListGames() {
    tivra::Value games = tivra::Value::MakeArray();
    for (const auto& game : TivProto::GameData::GetAll()) {
        tivra::Value presets = tivra::Value::MakeArray();
        for (const TivProto::DebugTournament& tournament : game->GetDebugTournaments()) {
            // A game's tile also starts tournaments of it; they are listed under the tournament's own name.
            if (tournament.IsSuperTournament) {
                continue;
            }
            tivra::Value preset = tivra::Value::MakeObject();
            preset["name"] = tournament.Name;
            preset["join"] = tournament.joinRecord();
            preset["start"] = tournament.startRecord();
            presets.Push(preset);
        }
        tivra::Value entry = tivra::Value::MakeObject();
        entry["gameName"] = game->gameName;
        entry["presets"] = presets;
        games.Push(entry);
    }
    return games;
}

}  // namespace tivra_app
