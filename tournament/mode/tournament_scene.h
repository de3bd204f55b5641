#pragma once
// The tournament scene's builder and the tournament's entry in the game catalogue.

namespace tivra {
class Scene;
}
namespace TivProto {
class GameRegistry;
}

namespace TivSuperTournament {

void BuildTournamentScene(tivra::Scene& scene);
// Adds the tournament with presets for every game registered before it; the catalogue calls it last.
void RegisterTournamentGame(TivProto::GameRegistry& registry);

}  // namespace TivSuperTournament
