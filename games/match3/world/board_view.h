#pragma once
// The engine-side picture of the board: a cell per space, a gem view per model gem and a block view per model
// block, found by the model's ids; the frame around the board with its mask, its darkening and its flashes; and the
// input that turns touches into the model's input messages. Everything it shows comes from the model's events or
// read-only queries; it decides no rule.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/match3/rules/events.h"
#include "games/match3/world/frame_texts.h"
#include "legacy/frame_pump.h"
#include "legacy/runtime_events.h"

namespace tivra {
class SpriteRenderer;
class SpriteMask;
class LineRenderer;
class Inspectable;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class GameProtoWorld;
class GameLogic;

// The short flare of a power gem being made (board_effects.cpp).
void SpawnFireGemAt(tivra::Vec3 world, tivra::Vec3 scale);

// A space's background.
class Cell : public tivra::Component {
public:
    tivra::Ref<tivra::SpriteRenderer> background;
    int column = 0, row = 0;
    float baseAlpha = -1;
    void Init(int column, int row);
    void SetAlpha(float alpha);
    void Select();
    void ClearSelection();

private:
    tivra::Ref<tivra::SceneObject> selection;
};

// A gem: its coloured shape, the overlay of its special type, the shine and the shatter.
class Gem : public tivra::Component {
public:
    tivra::Ref<tivra::SpriteRenderer> normalGem, powerGem, rocketGem, starGem, hypercube, shine, shatter, spark;
    tivra::Ref<tivra::SpriteRenderer> upgradeBolt;  // the spark a hypercube's combo strikes the gem with
    tivra::Ref<tivra::Inspectable> inspect;
    GemColor gemColor = GemColor::None;
    GemType gemType = GemType::Normal;
    std::string id;
    tivra::Vec2 currentPositionInCells{0, 0};
    bool isDead = false, isSpinning = false, isShining = false;
    float CurrentAlpha = 1;

    void Init(GemColor color, GemType type);
    void SetPositionInCells(float column, float row);
    void SetAlpha(float alpha);
    void SetMaskEnabled(bool on);
    void SetSortingGroupEnabled(bool on);
    void ConvertToPower();
    void ConvertToStar();
    void ConvertToHypercube();
    void ConvertToRocket(RocketDirection direction);
    void ChangeRocketDirection(RocketDirection direction);
    void ClearSpecialGem();
    void SetComboSpark(bool on);
    // The bolt stands at `target` (a world position) and flies into the gem in a quarter of a second.
    void StartUpgradeBoltAnim(tivra::Vec3 target);
    void HighlightTargetGem(tivra::Vec3 targetPosition, GemColor targetColor);
    void MovePieceToTarget(tivra::Vec3 target);
    void PlayIdleAnim();
    void PlayShineAnim();
    void ClearShineAnim();
    void PlaySpinAnim();
    void ClearSpinAnim();
    void PlayShineOnceAnim();
    void PlayShrinkAnim();
    void PlayShatterAnim();
    static tivra::Color GetColor(GemColor color);
    tivra::Vec3 WorldPosition() const;

protected:
    void OnUpdate() override;

private:
    float spinTime = -1, shineOnce = -1, shrink = -1, shatterTime = -1;
    float lineTime = -1;
    tivra::Ref<tivra::LineRenderer> line;
    tivra::RoutineHandle pull, bolt;
    tivra::Routine BoltFlight();
    tivra::Routine PullTo(tivra::Vec3 target);
    void HideAll();
    void Relabel(GemType type);
};

// A gold block over a space.
class Block : public tivra::Component {
public:
    tivra::Ref<tivra::SpriteRenderer> frame, glow;
    std::string id;
    tivra::Vec2 currentPositionInCells{0, 0};
    bool isDead = false;
    bool highlighted = false;
    void SetPositionInCells(float column, float row);
    void SetHighlight(bool on);
    void PlayDespawnAnim();

protected:
    void OnUpdate() override;

private:
    float despawn = -1;
    float pulse = 0;
};

// Gem views by the model's id.
class GemsWarehouse : public tivra::Component {
public:
    std::map<std::string, tivra::Ref<Gem>> gems;
    Gem* GetGem(const std::string& id) const;
    void DestroyGem(const std::string& id, bool clearAlpha);
    void ClearLastSelection();
    void ShineAllGems();
    void AllGemsSetMask(bool on);
    // Engine time (scaled) at which the last gem of a board dropping in lands; the frame unmasks the gems only
    // after it, so that they fall in inside the frame.
    double dropLandsAt = -1;
    void OnBoardSizeChanged();
    void Listen();
    // A gem object from the pool, inactive.
    Gem* Spawn();

private:
    std::vector<tivra::Ref<Gem>> pool;
    tivra::Ref<Cell> lastSelectedCell;
    bool listening = false;
    void OnGemCreation(const GemCreationEvent& event);
    void OnGemDestruction(const GemDestructionEvent& event);
    void OnGemSelection(const GemSelectionEvent& event);
    void OnGemSelectionClear(const GemSelectionClearEvent& event);
    tivra::Routine Shine();
};

class BlocksWarehouse : public tivra::Component {
public:
    std::map<std::string, tivra::Ref<Block>> blocks;
    double lastBlockCreatedTime = -100;
    Block* GetBlock(const std::string& id) const;
    std::vector<std::string> GetAllBlockIds() const;
    void DestroyBlock(const std::string& id);
    void OnBoardSizeChanged();
    void Listen();

private:
    std::vector<tivra::Ref<Block>> pool;
    bool listening = false;
    void OnBlockCreation(const BlockCreationEvent& event);
    void OnBlockDestruction(const BlockDestructionEvent& event);
    void HighlightAll();
};

// The frame about the board: its picture, the mask that bounds gems and blocks, the dark cover of detonations, the
// red flash of the last seconds and the edge glow of a ready powerup.
class GameBoardUI : public tivra::Component {
public:
    // The edge glow breathes while a powerup is ready; the pulse over it fades and shrinks once a cycle.
    tivra::Ref<tivra::SpriteRenderer> frame, foreground, redField, edgeGlow, edgePulse;
    tivra::Ref<tivra::SpriteMask> mask;
    // The grooves between the cells, tiled over the board one tile a cell.
    tivra::Ref<tivra::SpriteRenderer> gapMask;
    tivra::Vec3 basePosition{0, 0, 0};
    tivra::Vec2 baseSize{1, 1};
    int darkInt = 0;
    // Remembers the frame's rest place and size; the frame goes there at once unless it is animating.
    void SetFramePositionAndSize(tivra::Vec3 position, tivra::Vec2 size);
    // The frame, its mask and the gap mask at this place and size, at once.
    void UpdateFramePositionAndSize(tivra::Vec3 position, tivra::Vec2 size);
    // Scales the gap mask's tiles to the board's column count: its pixels per unit multiplier is the columns over the
    // mask's width in its picture's own pixels, times the 158 pixels of one tile.
    void UpdateGapMask();
    tivra::Vec3 GetBoardPosition() const;
    // Party time began, ended or became endless: the colour-shape display follows.
    void OnPartyTimeState();
    // Shows or hides the endless party time's objects.
    void SetInfiniteHyperTimeObjetcsActive(bool active);
    void SpawnBoard();
    void DespawnBoardOnLevelComplete();
    void ClearBoardEndGame(Tivra3PrimeLegacy::GameEndType reason);
    void DarkenBoard(float time);
    void ClearDarkening(float time);
    void FlashRed();
    void SetPoweurpReady(bool ready);
    // Under the middle of the frame's lower edge: where the board's tooltips point.
    tivra::Ref<tivra::SceneObject> toolTipTarget;
    bool Animating() const { return boardAnimRoutine.IsRunning(); }
    // At the end, the heads-up display clears as soon as the frame's end delay is over, as the board folds.
    bool EarlyClearHudAnim = true;
    // The frame's clocks, score displays and information bars (the scene makes them in the heads-up display).
    FrameTexts texts;
    // The labels the heads-up display writes the level and the multiplier to: the landscape variants where they
    // exist and the board stands beside the column (the level's only in the legacy rules), else the column's own.
    tivra::Ref<tivra::Label> GetRoundNumberText() const;
    tivra::Ref<tivra::Label> GetScoreMultText() const;
    // Hides every information bar and the bottom clock at once.
    void DisableAllText();
    // Shows the clock, the score display and the information bar of the layout, and hands the clock and the
    // score display to the heads-up display; on a wide screen the landscape information bar grows in.
    void InitializeText(bool landscape);
    void SetInfoBarLandscapeActive(bool active);
    // After the delay the landscape information bar grows in, or shrinks away, over half a second.
    void SpawnInfoBarLandscape(int delayMs);
    void DespawnInfoBarLandscape(int delayMs);
    tivra::Ref<tivra::SceneObject> GetToolTipTarget() const { return toolTipTarget; }
    tivra::Ref<tivra::Image> GetProgressBarImage() const { return texts.progressBarFill; }
    tivra::Ref<tivra::SceneObject> GetBlocksLeftParent() const { return texts.blocksLeftParent; }
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> GetScoreDisplay() const { return texts.scoreDisplay; }
    // Writes the level into both level labels.
    void SetRoundNumberText(const std::string& text);
    void SetInfoBarActive(bool active);
    // The board shows its levels: several levels a game, and a level bar to show them on.
    bool IsHudActive() const;

private:
    tivra::RoutineHandle boardAnimRoutine, darkenerRoutine, flashCR, edgeGlowRoutine, infoBarRoutine;
    tivra::Routine InfoBarRoutine(int delayMs, bool grow);
    tivra::Routine SpawnRoutine();
    tivra::Routine LevelUpRoutine();
    tivra::Routine EndRoutine(int delayMs);
    tivra::Routine Fade(float from, float to, float time);
    tivra::Routine Flash();
    tivra::Routine Glow();
};

// Touches on the board: a tap selects, a drag past the threshold swaps, two quick taps on a gem are a double tap.
class GemSwapHandler {
public:
    explicit GemSwapHandler(GameProtoWorld& world) : world(world) {}
    bool inputsEnabled = false;
    void OnPointerDown(const tivra::PointerEvent& pointer);
    void OnDrag(const tivra::PointerEvent& pointer);
    void OnPointerUp(const tivra::PointerEvent& pointer);

private:
    GameProtoWorld& world;
    tivra::Ref<Gem> gemToDrag;
    tivra::Vec2 initialDragPointer{0, 0};
    bool wasSwapRequested = false;
    double _lastTimePointerUp = -100;
    tivra::Ref<Gem> firstTappedGem;
    tivra::TweenHandle deferredSelect;
    // The board cell under the pointer, or null off the board.
    Cell* GetCellFromPointer(const tivra::PointerEvent& pointer) const;
    // The gem view the model holds in the cell under the pointer, or null.
    Gem* GemUnder(const tivra::PointerEvent& pointer, int* column = nullptr, int* row = nullptr) const;
    void SendGemSelectInput(const std::string& id, tivra::Vec2 at);
};

// The board's input surface.
class InputHandler : public Tivra3PrimeCommon::PointerSink {
public:
    std::vector<std::function<void()>> OnClick;
    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;

private:
    // The board's game while it takes touches: made, started and not yet over.
    static GameLogic* PlayingGame();
};

// One game's board view, made when the start record comes.
class GameLogic {
public:
    explicit GameLogic(GameProtoWorld& world);
    ~GameLogic();
    GameProtoWorld& World;
    bool GameStarted = false, GameEnded = false, GameWon = false;
    double startTime = 0, gameEndTime = 0;
    std::vector<std::vector<tivra::Ref<Cell>>> cells;
    std::unique_ptr<GemSwapHandler> gemSwapHandler;
    tivra::Ref<GameBoardUI> gameboard;

    void StartGame();
    // Touches on the board, handed on to the swap handler.
    void OnPointerDown(const tivra::PointerEvent& pointer);
    void OnPointerUp(const tivra::PointerEvent& pointer);
    void OnDrag(const tivra::PointerEvent& pointer);
    Cell* GetCell(int column, int row) const;
    std::string GetGemId(int column, int row) const;
    bool IsAllowedToOpenSettings() const { return !GameEnded; }
    void GameOver(Tivra3PrimeLegacy::GameEndType reason);
    // The settings screen opened or closed over the board: the model's clock keeps its own pauses, so nothing here.
    void Pause() {}
    void UnPause() {}

private:
    std::vector<tivra::Ref<Cell>> cellPool;
    // The settings screen, while it hears the player's pauses (only when the player may pause).
    Tivra3PrimeLegacy::IPauseListener* pauseListener = nullptr;
    void RemoveSettingsPauseListener();
    void LoadBoard();
    void LoadCells();
    // After a change of the board's size: the frame at the new size at once, the cells laid again 75 ms later and
    // the gems and blocks placed in them.
    void UpdateCellsGemsAndBlocksPositionAndSize();
    void OnTimesUp(const TimesUpEvent& event);
    void HandleEndOfGameEvent(const Tivra3PrimeLegacy::EndOfGameEvent& event);
    void OnBoardSizeChanged(const BoardSizeChangeEvent& event);
    void OnBoardIntroCompleted(const BoardIntroCompletedEvent& event);
};

}  // namespace Tivra3PrimeMatch3
