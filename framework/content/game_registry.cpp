#include "framework/content/game_registry.h"

#include <stdexcept>

#include "engine/scene/engine.h"

namespace TivProto {

GameRegistry& GameRegistry::Get() {
    static GameRegistry registry;
    return registry;
}

void GameRegistry::Add(std::shared_ptr<GameData> game) {
    if (!game) {
        throw std::invalid_argument("no game to register");
    }
    if (game->sceneBuilder) {
        tivra::Engine::Get().Scenes().Register(game->gameName, game->sceneBuilder);
    }
    games.push_back(std::move(game));
}

}  // namespace TivProto
