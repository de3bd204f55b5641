#pragma once
// The games this build holds. Each game library defines
//     extern "C" void RegisterGame_<folder>(TivProto::GameRegistry& registry)
// which adds its GameData (named <folder>tivra3prime); the program calls them in catalogue order. The plain C name
// lets the build ask the linker for it by the folder's name alone.

#include <memory>
#include <vector>

#include "framework/content/game_data.h"

namespace TivProto {

class GameRegistry {
public:
    static GameRegistry& Get();

    // Registers the game's scene builder with the scene manager under its name as well.
    void Add(std::shared_ptr<GameData> game);
    const std::vector<std::shared_ptr<GameData>>& Games() const { return games; }
    // Tests start from an empty registry.
    void Clear() { games.clear(); }

private:
    std::vector<std::shared_ptr<GameData>> games;
};

}  // namespace TivProto

// Declares a game's registration function, for a test that registers its game itself.
#define TIVRA_DECLARE_GAME(name) extern "C" void RegisterGame_##name(TivProto::GameRegistry& registry)
