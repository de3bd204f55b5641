/*
 * Lets debug options steer the board: they switch the automatic player on or off, set its pace and
 * queue piece types to be dealt next. The queue is held as text and consumed up to three types at
 * a time, when the board starts, when a step completes or when early options arrive. Pieces are
 * forced only while the current offer is empty, which the pieces event keeps track of. What
 * remains of the queue is announced after each forced deal.
 */
#include "games/blocks/ai/debug_model_wrapper.h"

#include <charconv>

#include "games/blocks/model/game_model.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

// Empty entries are kept: "1,,3" gives three parts and "1," gives two. The <= lets the loop run
// once more after a trailing comma, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

}  // namespace

void DebugBlockPlacementModelWrapper::Init(bool isBonusTiles, const Pattern* pattern, bool isTimeExtension) {
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    runtime->AddEventListener(EventConstants::GAME_BOARD_INIT, {this, &DebugBlockPlacementModelWrapper::OnBoardInit});
    runtime->AddEventListener(EventConstants::STEP_COMPLETED,
                              {this, &DebugBlockPlacementModelWrapper::OnStepCompleted});
    runtime->AddEventListener(EventConstants::UPDATE_DEBUG_OPTIONS,
                              {this, &DebugBlockPlacementModelWrapper::OnDebugOptions});
    runtime->AddEventListener(EventConstants::UPDATE_CURRENT_PIECES,
                              {this, &DebugBlockPlacementModelWrapper::OnPieces});
    listening = true;
    // The listeners and the automatic player are set up before the base Init, so events raised
    // during it already reach them.
    _aiModel.Init(*_gameModel);
    BlockPlacementModelWrapper::Init(isBonusTiles, pattern, isTimeExtension);
}

void DebugBlockPlacementModelWrapper::Destroy() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && listening) {
        runtime->RemoveEventListener(EventConstants::GAME_BOARD_INIT,
                                     {this, &DebugBlockPlacementModelWrapper::OnBoardInit});
        runtime->RemoveEventListener(EventConstants::STEP_COMPLETED,
                                     {this, &DebugBlockPlacementModelWrapper::OnStepCompleted});
        runtime->RemoveEventListener(EventConstants::UPDATE_DEBUG_OPTIONS,
                                     {this, &DebugBlockPlacementModelWrapper::OnDebugOptions});
        runtime->RemoveEventListener(EventConstants::UPDATE_CURRENT_PIECES,
                                     {this, &DebugBlockPlacementModelWrapper::OnPieces});
    }
    listening = false;
    _aiModel.Destroy();
    BlockPlacementModelWrapper::Destroy();
}

void DebugBlockPlacementModelWrapper::OnStepCompleted(const BaseGameEvent&) {
    _firstStepCompleted = true;
    CheckSetNewPieces();
}

void DebugBlockPlacementModelWrapper::OnDebugOptions(const UpdateDebugOptionsEvent& e) {
    _isAI = e.IsAI;
    _aiTimeStep = e.AiTimeStep;
    // An empty list leaves the queued pieces as they were; it doesn't clear them.
    if (!e.NextPieces.empty()) {
        _nextPieces = Split(e.NextPieces);
    }
    // Stopping first covers both cases: AI switched off, or restarted with a new step time. The
    // minimum of 1 keeps a zero or negative step from reaching the timer.
    _aiModel.Stop();
    if (_isAI) {
        _aiModel.Start(std::max(1, _aiTimeStep));
    }
    // Before any step or forced deal, new options try to take effect at once; later ones wait for
    // a completed step.
    if (!_firstStepCompleted && !_firstPiecesUpdated) {
        CheckSetNewPieces();
    }
}

void DebugBlockPlacementModelWrapper::CheckSetNewPieces() {
    if (!_currentPieces.empty() || _nextPieces.empty() || !BPModel) {
        return;
    }
    _firstPiecesUpdated = true;
    std::vector<int> types;
    // Entries leave the queue whether or not they are numbers, and only numbers count towards the
    // three. From "4,x,7,2,9" the types are 4, 7 and 2, and "9" stays queued.
    while (!_nextPieces.empty() && types.size() < 3) {
        const std::string entry = _nextPieces.front();
        _nextPieces.erase(_nextPieces.begin());
        int id = 0;
        auto [at, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        // The whole entry has to be a number, so "7a" and " 7" are dropped.
        if (error == std::errc() && at == entry.data() + entry.size()) {
            types.push_back(id);
        }
    }
    if (types.empty()) {
        return;
    }
    BPModel->SetNextPieces(types);
    std::string rest;
    for (const std::string& entry : _nextPieces) {
        rest += (rest.empty() ? "" : ",") + entry;
    }
    Tivra3Runtime::GetTivra3Runtime()->DispatchEvent(DebugUpdatePieceListEvent(rest));
}

}  // namespace Tivra3PrimeTilepath
