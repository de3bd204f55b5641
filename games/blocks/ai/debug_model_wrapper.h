#pragma once
// A development stand-in for the board model's wrapper: it can let the automatic player move on its own and
// force the types of the next pieces, both driven by the debug panel's messages. Normal play never makes it.

#include <string>
#include <vector>

#include "games/blocks/ai/auto_player.h"
#include "games/blocks/model/board_model.h"

namespace Tivra3PrimeTilepath {

class GameModel;

class DebugBlockPlacementModelWrapper : public BlockPlacementModelWrapper {
public:
    DebugBlockPlacementModelWrapper(BoardHost& host, GameModel& gameModel)
        : BlockPlacementModelWrapper(host), _gameModel(&gameModel) {}

    void Init(bool isBonusTiles, const Pattern* pattern, bool isTimeExtension) override;
    void Destroy() override;
    bool IsAI() const { return _isAI; }
    const std::vector<std::string>& NextPieces() const { return _nextPieces; }

private:
    // The game model owns this wrapper (its BPModel), so it outlives it.
    GameModel* _gameModel;
    AIModel _aiModel;
    bool _isAI = false;
    int _aiTimeStep = AIConstants::STEP_TIME;
    std::vector<std::string> _nextPieces;
    Pieces _currentPieces;
    bool _firstStepCompleted = false;
    bool _firstPiecesUpdated = false;
    bool listening = false;

    void OnBoardInit(const BaseGameEvent&) { CheckSetNewPieces(); }
    void OnStepCompleted(const BaseGameEvent&);
    void OnDebugOptions(const UpdateDebugOptionsEvent& e);
    void OnPieces(const UpdateCurrentPiecesEvent& e) { _currentPieces = e.Pieces; }
    void CheckSetNewPieces();
};

}  // namespace Tivra3PrimeTilepath
