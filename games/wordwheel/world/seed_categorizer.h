#pragma once
// Development aid: plays whole games with the bot on chosen or random seeds and logs the score each seed gives,
// to judge which seeds make easy or hard puzzles. Nothing in the game calls it. Each game is a launch of its own:
// a scene of its own, stepped to the game's end, and an SDK that lends the installed one's services but has its own
// generator seeded from the seed and its own value store, and keeps the result from the host. It is run with no
// game scene loaded and with an SDK installed.

#include <string>

#include "engine/scene/component.h"
#include "games/wordwheel/rules/game_states.h"

namespace RotawordTivra3Prime::Model {

class GameModel;

class SeedRotawordCategorizerModel {
public:
    // The total score the bot makes over a whole game on this seed; -1 when the game would not start.
    int TestGame(int seed, AIMode aiMode, const std::string& puzzleData);
    // The start record of a categorizer game: the seed, the puzzle data and the blocks the seed draws.
    static tivra::Value InitializeStartGame(int seed, GameModel& model, const std::string& puzzleData);
};

class SeedCategorizerComponent : public tivra::Component {
public:
    int _randomGamesCount = -1;
    // -1: a fresh seed for every game.
    int _seed = -1;

    void TestGame();

private:
    // Draws come from the engine's unseeded generator.
    struct UnseededSeeds {
        int Next() const;
    } _random;
    SeedRotawordCategorizerModel _rotawordCategorizer;
};

}  // namespace RotawordTivra3Prime::Model
