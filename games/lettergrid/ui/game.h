#pragma once
// The game's start and its spine: `Game` asks the SDK for the start record and, when it comes, makes the word
// list, the board data, the model and the controller; `GameController` wires the model's events to the game window
// and the window's actions back, runs the rounds in turn and submits the score once.

#include <functional>
#include <memory>

#include "engine/assets/asset_id.h"
#include "engine/scene/routine.h"
#include "games/common/world/launch_steps.h"
#include "games/common/world/sub_score.h"
#include "games/lettergrid/rules/game_model.h"
#include "games/lettergrid/ui/game_window.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

class GameController {
public:
    GameController(GameModel& model, GameWindow& view, LexitileProtoWorld& world);
    void StartGame();
    void StartNextRound();
    void CompleteRound();
    void CompleteGame();
    void AbortGame();
    void UpdateScore(int score);
    void ClearRoundInfo();
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> GetStats() const { return {}; }
    std::vector<Tivra3PrimeCommon::SubScore> GetSubScores() const;
    bool Submitted() const { return _model.gameEnded; }

private:
    GameModel& _model;
    tivra::Ref<GameWindow> _view;
    tivra::Ref<LexitileProtoWorld> world;
};

class Game : public LexitileProtoComp, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    // The word lists by the dictionary index "D", and the dice sets of both grid sides: texts of the bundle.
    std::vector<tivra::TextId> _dictionaries;
    tivra::TextId _diceSettings;
    tivra::Ref<GameWindow> _gameWindow;
    std::function<void()> OnGameStart;

    void Play(std::function<void()> onGameStart);
    // The join record names the word list, and the dice sets are the same for every game: both are read in the
    // load, which the start record's frame would otherwise spend reading, inflating and splitting them.
    void OnAssetsReady() override;
    void OnStartRecordReady(const tivra::Value& startRecord);
    // The word list and dice sets the game plays (or will play) with; none until read.
    const WordDB* WordList() const { return wordDB.get(); }
    const GameDB* Dice() const { return gameDB.get(); }
    GameModel* Model() const { return model.get(); }
    bool Started() const { return _gameController != nullptr; }

    // Leaves for the host half a second later, in real time.
    static tivra::Routine ReturnToContainerDelayed();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::unique_ptr<WordDB> wordDB;
    std::unique_ptr<GameDB> gameDB;
    std::unique_ptr<GameModel> model;
    std::unique_ptr<GameController> _gameController;
    void TakeWindow();
    Tivra3PrimeCommon::StartRequest startRequest;
};

}  // namespace Tivra3PrimeLexitileJumblex
