/*
 * Gives each message a type with a fixed number and the data that goes with it. Events run outward
 * from the model through the host's Dispatch: a new board is announced by GAME_BOARD_INIT, then
 * the pieces, then the full cell states, and later changes come as smaller updates. Inputs run the
 * other way and carry only what was asked for, so the model still has to check them. Cell payloads
 * are copies, but pieces are shared and the score is a reference, so a receiver may see those
 * change.
 */
#pragma once
// The block puzzle's game events and input messages: the model announces every change, the views mirror it,
// and the player's actions come back as queued input.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/blocks/model/cell_model.h"
#include "games/blocks/model/piece_model.h"
#include "legacy/event_hub.h"
#include "legacy/game_input.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeTilepath {

namespace EventConstants {
constexpr int GAME_EVENTS = 100000;
constexpr int UPDATE_SCORE = 100001;
constexpr int GAME_BOARD_INIT = 100002;
constexpr int CREATE_PIECES = 100003;
constexpr int UPDATE_CURRENT_PIECES = 100004;
constexpr int UPDATE_FIELD_CELLS = 100005;
constexpr int UPDATE_FIELD_CELLS_STATE = 100006;
constexpr int UPDATE_HISTORY = 100007;
constexpr int COLLECTED_LINES = 100008;
constexpr int OUT_OF_MOVE = 100009;
constexpr int UPDATE_DEBUG_OPTIONS = 100010;
constexpr int DEBUG_UPDATE_PIECE_LIST = 100011;
constexpr int STEP_COMPLETED = 100012;
constexpr int UPDATE_LAST_PLACED_PIECE = 100013;
constexpr int INTRO_COMPLETE = 100014;
constexpr int UPDATE_GAMEPLAY_VISIBILITY = 100015;
constexpr int START_INTRO = 100016;
constexpr int AUTO_DROP_PIECE = 100017;
constexpr int THEME_APPLY_COMPLETE = 109999;
}  // namespace EventConstants

namespace GameInputEventConstants {
// These numbers overlap those of EventConstants: 100003 is UPDATE_DEBUG_OPTIONS here and
// CREATE_PIECES there, so a number has a meaning only together with its kind.
constexpr int INPUT_EVENTS = 100000;
constexpr int ADD_PIECE_EVENT = 100001;
constexpr int UNDO_EVENT = 100002;
constexpr int UPDATE_DEBUG_OPTIONS = 100003;
}  // namespace GameInputEventConstants

using Tivra3PrimeLegacy::IEvent;

// An event with a payload has its number fixed with its type (`ID` for listeners); an input message likewise.
template <int Id>
using GameEvent = Tivra3PrimeLegacy::NumberedEvent<Id>;
template <int Id>
using GameInput = Tivra3PrimeLegacy::NumberedInput<Id>;

// The payload-less events: the board set up, a step completed, out of moves, the intro complete, a theme applied.
class BaseGameEvent : public IEvent {
public:
    explicit BaseGameEvent(int eventType) : _eventType(eventType) {}
    int GetEventTypeInt() const override { return _eventType; }

private:
    int _eventType;
};

using Pieces = std::vector<std::shared_ptr<PieceModel>>;

// Declared only, as the event below needs just a reference; GetScoreByType therefore cannot be
// defined inline here.
class ScoreMap;

struct UpdateScoreEvent : GameEvent<EventConstants::UPDATE_SCORE> {
    // Binds to the caller's map without copying it, so the map must outlive the event and whoever
    // keeps it.
    UpdateScoreEvent(const ScoreMap& score, bool isBackup, int previousStepScore)
        : Score(score), IsBackup(isBackup), PreviousStepScore(previousStepScore) {}
    int GetScoreByType(ScoreTypes type) const;
    // The live map: a reader later on sees the values of that later moment.
    const ScoreMap& Score;
    bool IsBackup;
    int PreviousStepScore;
};

struct CreateNewPiecesEvent : GameEvent<EventConstants::CREATE_PIECES> {
    explicit CreateNewPiecesEvent(Pieces pieces) : Pieces(std::move(pieces)) {}
    // The list is a copy but the pieces are shared, so their fit flags can change under a receiver
    // that keeps them.
    Tivra3PrimeTilepath::Pieces Pieces;
};

struct UpdateCurrentPiecesEvent : GameEvent<EventConstants::UPDATE_CURRENT_PIECES> {
    explicit UpdateCurrentPiecesEvent(Pieces pieces) : Pieces(std::move(pieces)) {}
    Tivra3PrimeTilepath::Pieces Pieces;
};

// Carries just the cells that were filled, as snapshots taken before full lines are cleared; the
// cleared cells come in CollectedLinesEvent.
struct UpdateFieldCellsEvent : GameEvent<EventConstants::UPDATE_FIELD_CELLS> {
    explicit UpdateFieldCellsEvent(CellStates cells) : Cells(std::move(cells)) {}
    CellStates Cells;
};

// Carries the whole board as [x][y], sent after InitField has built it and after an undo has
// restored it.
struct UpdateFieldCellsStateEvent : GameEvent<EventConstants::UPDATE_FIELD_CELLS_STATE> {
    explicit UpdateFieldCellsStateEvent(FieldStates cells) : Cells(std::move(cells)) {}
    FieldStates Cells;
};

// Sent after the command has run, so it follows the events of the placement or undo itself.
struct UpdateHistoryEvent : GameEvent<EventConstants::UPDATE_HISTORY> {
    explicit UpdateHistoryEvent(bool isAvailable) : IsAvailable(isAvailable) {}
    bool IsAvailable;
};

// The cells have already been emptied, so their colour is 0; TriggerColor keeps the colour of the
// piece that completed the lines, and TriggerX and TriggerY its origin.
struct CollectedLinesEvent : GameEvent<EventConstants::COLLECTED_LINES> {
    CollectedLinesEvent(std::vector<int> lineIds, CellStates cells, int streakCount, int x, int y, int color)
        : CollectedLineIds(std::move(lineIds)),
          CollectedCells(std::move(cells)),
          StreakCount(streakCount),
          TriggerX(x),
          TriggerY(y),
          TriggerColor(color) {}
    std::vector<int> CollectedLineIds;
    CellStates CollectedCells;
    int StreakCount;
    int TriggerX;
    int TriggerY;
    int TriggerColor;
};

struct DebugUpdatePieceListEvent : GameEvent<EventConstants::DEBUG_UPDATE_PIECE_LIST> {
    explicit DebugUpdatePieceListEvent(std::string pieces) : Pieces(std::move(pieces)) {}
    std::string Pieces;
};

struct UpdateDebugOptionsEvent : GameEvent<EventConstants::UPDATE_DEBUG_OPTIONS> {
    UpdateDebugOptionsEvent(bool isAI, int aiTimeStep, std::string nextPieces)
        : IsAI(isAI), AiTimeStep(aiTimeStep), NextPieces(std::move(nextPieces)) {}
    bool IsAI;
    int AiTimeStep;
    std::string NextPieces;
};

struct UpdateLastPlacedPieceEvent : GameEvent<EventConstants::UPDATE_LAST_PLACED_PIECE> {
    UpdateLastPlacedPieceEvent(float x, float y, int color) : X(x), Y(y), Color(color) {}
    float X, Y;
    int Color;
};

struct UpdateGameplayVisibilityEvent : GameEvent<EventConstants::UPDATE_GAMEPLAY_VISIBILITY> {
    UpdateGameplayVisibilityEvent(bool show, bool animations)
        : ShouldShowGameplay(show), ShouldTriggerAnimations(animations) {}
    bool ShouldShowGameplay;
    bool ShouldTriggerAnimations;
};

struct StartIntroEvent : GameEvent<EventConstants::START_INTRO> {
    explicit StartIntroEvent(int duration) : introDuration(duration) {}
    int introDuration;
};

struct AutoDropPieceEvent : GameEvent<EventConstants::AUTO_DROP_PIECE> {};

// The piece is named by its id in the current offer, not by its place in it; the model refuses an
// id that is no longer offered.
struct AddPieceInputEvent : GameInput<GameInputEventConstants::ADD_PIECE_EVENT> {
    AddPieceInputEvent() = default;
    AddPieceInputEvent(int pieceId, int x, int y) : PieceId(pieceId), X(x), Y(y) {}
    std::string ToString() const override;
    int PieceId = 0;
    int X = 0;
    int Y = 0;
};

// Carries no target: the undo takes back the latest stored command, and does nothing if none is
// stored.
struct UndoInputEvent : GameInput<GameInputEventConstants::UNDO_EVENT> {
    std::string ToString() const override { return "UndoInputEvent"; }
};

struct UpdateDebugOptionsInputEvent : GameInput<GameInputEventConstants::UPDATE_DEBUG_OPTIONS> {
    UpdateDebugOptionsInputEvent() = default;
    UpdateDebugOptionsInputEvent(bool isAI, int step, std::string next)
        : IsAI(isAI), AITimeStep(step), NextPieces(std::move(next)) {}
    bool IsAI = false;
    int AITimeStep = 0;
    std::string NextPieces;
};

}  // namespace Tivra3PrimeTilepath
