/*
 * Keeps the games in the order they were added and hands each one's scene builder to the scene
 * manager, so a game needs its name and builder set before Add.
 */
#include "framework/content/game_registry.h"

#include <stdexcept>

#include "engine/scene/engine.h"
#include "framework/ui/custom_input_module.h"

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
        // Every game's interface takes its touches and keys through the framework's input module.
        std::weak_ptr<GameData> data = game;
        tivra::Engine::Get().Scenes().Register(game->gameName, [data](tivra::Scene& scene) {
            std::shared_ptr<GameData> game = data.lock();
            // The scene manager holds the game only weakly: once Clear drops its last owner, the
            // scene is left unbuilt.
            if (!game) {
                return;
            }
            game->sceneBuilder(scene);
            PlaceInputModule(scene, game->inputModule);
        });
    }
    games.push_back(std::move(game));
}

}  // namespace TivProto
