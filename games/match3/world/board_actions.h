#pragma once
// The board view's animations of the model's events. Each handler runs inside the model's step, reads the event,
// and changes only the view: the model never waits for them, and every duration that matters to play comes with
// the event.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/pools_manager.h"
#include "framework/pools/prefab.h"
#include "games/match3/rules/events.h"
#include "games/match3/world/game_proto_comp.h"
#include "legacy/runtime_events.h"

namespace tivra {
class ParticleSystem;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class Gem;
class GameProtoWorld;

// What one gem's movement carries from step to step: the gem (gone when the gem goes), where it moves, and what
// runs as it starts.
struct TweenCallbackParams {
    tivra::Ref<Tivra3PrimeMatch3::Gem> Gem;
    GemMovementVO GemMovement;
    std::function<void()> OnStartCallback;
    bool HasStarted = false;
};

// The one helper that moves a gem for every animation of the board.
struct TweenGemUtils {
    // Moves a gem from its movement's start cell to its end cell over the movement's duration, after the delay;
    // `onStart` runs as it begins to move.
    static void TweenMovement(tivra::Object* owner, float delay, const GemMovementVO& movement, Gem* gem,
                              tivra::Ease ease, std::function<void()> onStart = nullptr);
    // A step: the gem at its share of the way (the start action first, once); and the gem exactly at its end.
    static void OnUpdate(float value, TweenCallbackParams& params);
    static void OnComplete(TweenCallbackParams& params);
};

// One of the board's effects, a sprite from the pool, with the swirl of matter that a black hole draws in (off for
// every other effect).
class BoardEffect : public TivProto::PoolObject {
public:
    tivra::Ref<tivra::SpriteRenderer> sprite;
    tivra::Ref<tivra::ParticleSystem> swirl;
};

// The comet of a rocket's detonation: it flies straight to its target, a tenth of a second for each cell on the
// way, and fades once told to go.
class FlyingComet : public tivra::Component {
public:
    tivra::Ref<tivra::SpriteRenderer> anim;
    void FlyToTarget(tivra::Vec3 targetPos, float distance);
    void PlayDespawnAnim();
    bool Despawning() const { return despawning; }

protected:
    void OnDisable() override;

private:
    bool despawning = false;
    tivra::Routine Fly(tivra::Vec3 targetPos, float duration);
    tivra::Routine FadeOut();
};

// The board's effects: lightning, fireballs, nebulae, black holes, comets and explosions, each placed on the
// board grid, sized to a cell, and back in the pool after its own time.
class ScoreFlyout;

class BoardEffects : public tivra::Component {
public:
    tivra::Ref<TivProto::PoolsManager> pools;
    void SpawnLightningRow(float yPos, tivra::Color col, float durationInSeconds);
    void SpawnLightningColumn(float xPos, tivra::Color col, float durationInSeconds);
    // A bar of flame four cells long through the cell (xPos, yPos), turned `direction` eighths of a turn; it burns
    // down over its last half second and is gone after `durationInSeconds`.
    void SpawnDiagonalFlame(float xPos, float yPos, int direction, float durationInSeconds);
    void SpawnNebulaExplosion(tivra::Vec2 LogicalPos);
    void SpawnFireball(tivra::Vec2 LogicalPos, float radiusScale);
    void SpawnBasicExplosion(tivra::Vec2 LogicalPos, float radiusScale);
    void SpawnBlackHole(tivra::Vec2 LogicalPos);
    void SpawnComet(tivra::Vec2 LogicalPos, tivra::Vec2 LogicalTarget, float rotation);
    // A score's fly-out at a point of the world, from the skin's positive template (the negative one for no points),
    // serving the heads-up display's score display.
    void SpawnScoreEffect(tivra::Vec3 position, int score, tivra::Color color, bool flyToHud, bool updateScoreOverTime,
                          bool showBonusFX);
    // A message's fly-out, from the positive template.
    void SpawnFlyout(tivra::Vec3 position, const std::string& message, tivra::Color color, float delay,
                     bool flyToTarget, tivra::Ref<tivra::SceneObject> target);
    // The interface layer the fly-outs draw on, above the heads-up display.
    tivra::Ref<tivra::SceneObject> flyoutLayer;
    // Lifts a score's fly-out clear of those still standing where it shows.
    void StandClear(ScoreFlyout& flyout);
    void SpawnAt(const char* picture, tivra::Vec3 world, tivra::Vec3 scale, float life, tivra::Color color, int kind);
    int Live() const;
    // The gems' shine, on or off for every material that reads the global `kEffectToggle`.
    static constexpr const char* kEffectToggle = "EffectToggle";
    static void SetShineEffectsEnabled(bool isEnabled);

protected:
    void OnUpdate() override;

private:
    struct Effect {
        TivProto::PoolRef<BoardEffect> ref;
        tivra::Ref<tivra::SpriteRenderer> sprite;
        tivra::Ref<tivra::ParticleSystem> swirl;
        float age = 0, life = 1;
        int kind = 0;  // 0 grow and fade, 1 bolt, 2 spin, 3 flight, 4 flame
        tivra::Vec3 scale{1, 1, 1};
        tivra::Color color = tivra::Color::White();
        bool free = true;
    };
    std::vector<Effect> effects;
    TivProto::PrefabPtr effectPrefab;
    Effect& Take(const char* picture);
};

// A gem's decaying tremble about its place: per axis the A, B and C of A / (t + C) x sin((t + C) x B).
struct GemShakeData {
    tivra::Vec2 OriginalPosition{0, 0};
    std::array<float, 3> XConstants{}, YConstants{};
};

// A gem's flight from where its tremble left it, in cells a second.
struct GemExplodeData {
    tivra::Vec2 OriginalPosition{0, 0};
    float XVelocity = 0, YVelocity = 0;
};

// A move's swap of two gems, and the nudge of a combo swap.
class GemSwapAction : public GameProtoComp {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnGemSwap(const GemSwapEvent& event);
    void OnComboSwap(const ComboSwapEvent& event);
    // A combo swap's gem leaning toward the other: `value` is the share of the lean.
    static void OnComboSwapUpdate(float value, TweenCallbackParams& params);
};

// A plain match's gems shrink and go.
class SimpleMatchAction : public GameProtoComp {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnSimpleMatch(const SimpleMatchEvent& event);
};

// The points of a move, added up until the board rests, then praised ("GOOD", "VERY GOOD", "EXCELLENT").
class CascadeMessageScoreAction : public GameProtoComp {
public:
    void AddEventHandlers();
    int totalScoreInCurrentMove = 0;
    int currentLevel = 1;

private:
    bool listening = false;
    void OnScoreUpdate(const ScoreUpdatedEvent& event);
    void OnLevelComplete(const LevelCompleteEvent& event);
    void OnBoardIdle(const BoardIdleEvent& event);
};

// What a score adds: the match and combo sounds, the pop-ups over the gems and the heads-up display's score.
class UpdateScoreAction : public GameProtoComp {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    int64_t nextMatchSoundFrame = -1;  // the frame after which the next match sound may play
    void OnContextScoreUpdate(const DisplayScoreContextEvent& event);
    void OnScoreUpdate(const ScoreUpdatedEvent& event);
};

// A level reached: its sound and message, the legacy board's fold and the next background.
class LevelCompleteAction : public GameProtoComp {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnLevelComplete(const LevelCompleteEvent& event);
};

// The decaying tremble and the flight of a whole board, which time's up and a reshuffle share: amplitudes in cells
// (the gem skin's range is the component's own), oscillations over the shake, and the flight's speeds and gravity.
class BoardShakeAction : public GameProtoComp {
public:
    static constexpr float sMIN_A = 0.005f, sMAX_A = 0.02f;
    static constexpr int MIN_OSCILLATIONS = 26, MAX_OSCILLATIONS = 30;    // upper bound excluded
    static constexpr int sMIN_OSCILLATIONS = 40, sMAX_OSCILLATIONS = 60;  // upper bound excluded
    static constexpr float MIN_VO = 9, MAX_VO = 20;
    static constexpr float ACCELERATION = -48;

    float shakeDurationInSeconds = 1, explodeDurationInSeconds = 1;

    // A, B and C of one axis: B x C is a whole number of half turns, so every tremble starts at its place.
    std::array<float, 3> GenerateABCConstants() const;
    static float CalculateShake(float t, float A, float B, float C);
    static float GetRandomSign();
    static float CalculateDistanceInConstantMotion(float t, float v) { return t * v; }
    static float CalculateDistanceInAcceleratedMotion(float t, float vo, float a) { return t * vo + a * t * t / 2; }

    // The steps of the shake, the flight (the gem skin's leap, the space skin's drift) and the fade, each over the
    // gems the board shook.
    void OnShakeUpdate(float t, const std::vector<GemPositionVO>& gems);
    virtual void OnShakeComplete(const std::shared_ptr<const std::vector<GemPositionVO>>& gems);
    void OnExplodeUpdate(float t, const std::vector<GemPositionVO>& gems);
    void OnFloatAwayUpdate(float t, const std::vector<GemPositionVO>& gems);
    void OnAlphaUpdate(float alpha, const std::vector<GemPositionVO>& gems);
    // The flight's end; time's up leaves its gems where the flight took them.
    virtual void OnExplodeComplete(const std::vector<GemPositionVO>&) {}

protected:
    // Each gem's shake and flight, made at its first step and cleared by the next shake of the board.
    std::map<std::string, GemShakeData> shakeDataPerGem;
    std::map<std::string, GemExplodeData> explodeDataPerGem;
    float MIN_A = 0.05f, MAX_A = 0.15f;
    // Whether a gem is put on its cell before its tremble, and the share of the flight the fade waits.
    bool snapToCell = true;
    float fadeStart = 0.4f;

    void ShakeAndScatter(std::vector<GemPositionVO> gems);

private:
    bool IsSpace() const;
};

// No move left: "NO MORE MOVES", and the board trembles and flies apart.
class NoMoreMovesLeftExplodeAction : public BoardShakeAction {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnReshuffleExplodeGems(const ReshuffleExplodeGemsEvent& event);
    // The flown gems leave the board for the new one.
    void OnExplodeComplete(const std::vector<GemPositionVO>& gems) override;
};

// The reshuffled board drops in.
class NoMoreMovesLeftFillBoardAction : public GameProtoComp {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnReshuffleFillBoard(const ReshuffleFillBoardEvent& event);
};

// Time's up: its message, then every gem trembles and flies apart as it fades.
class TimesUpAction : public BoardShakeAction {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnTimesUp(const TimesUpEvent& event);
    void OnTimesUpShakeGems(const TimesUpShakeGemsEvent& event);
    // The flight begins with a light vibration.
    void OnShakeComplete(const std::shared_ptr<const std::vector<GemPositionVO>>& gems) override;
};

// The first-game tips the model asks for, cleared when the game ends.
class TooltipAction : public GameProtoComp {
public:
    static constexpr const char* MATCH3_TT_TEXT = "Swap an adjacent gem to make a match of 3";
    static constexpr const char* MATCH4_OR_MORE_TT_TEXT = "Match 4 or more gems to make Special gems!";
    static constexpr const char* MATCH_OR_SWAP_SPECIAL_TT_TEXT = "Match or Swap Special gems to detonate them!";
    static constexpr const char* POWERUP_FILL_TT_TEXT = "Earning points fills powerup meter";
    static constexpr const char* UPGRADE_GEM_POWERUP_TT_TEXT = "Tap button to upgrade any gem";
    static constexpr const char* PRESS_HINT_TT_TEXT = "Press 'Hint' if unable to find a swappable gem";
    static constexpr const char* DESTROY_BLOCK_TT_TEXT = "Destroy gold blocks to tick away at this counter";
    static constexpr const char* CLEAR_ALL_BLOCKS_LEVEL_UP_TT_TEXT = "Clearing all gold frames is an instant level up";
    static constexpr const char* CLEAR_BLOCKS_TO_SHRINK_TT_TEXT = "Clearing most gold frames shrinks the board";
    static constexpr const char* PARTY_TIME_ACTIVE_TT_TEXT =
        "Make matches quickly during Party Time to maximize your point multiplier";
    static constexpr const char* CLEAR_BOARD_TO_WRAP_TT_TEXT = "Clear this board to wrap to the next level";
    static constexpr const char* WRAP_INCREASES_SCORE_TT_TEXT = "Every board wrap increases all points earned";
    // The bubble's text of a tooltip type; empty for `None` and any value past the list.
    static const char* TextFor(TooltipType type);

    void AddEventHandlers();
    // Closes every open bubble and hides the arrow over its gem.
    void HideAllTooltips();

private:
    bool listening = false;
    void OnShowTooltip(const ShowTooltipEvent& event);
    void OnHideTooltip(const HideTooltipEvent& event);
    void OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent& event);
};

// The powerup reminder the model asks for, cleared when a game outside the legacy rules ends.
class ReminderAction : public GameProtoComp {
public:
    static constexpr const char* UPGRADE_GEM_POWERUP_REMINDER_TEXT = "Double Tap a shape to upgrade";
    void AddEventHandlers();

private:
    bool listening = false;
    void OnShowReminder(const ShowReminderEvent& event);
    void OnHideReminder(const HideReminderEvent& event);
    void OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent& event);
};

// Drops the whole board in, lower rows first and each column with its own random lag, every gem landing close
// to the model's time for the drop: the board's intro at the start and at each level, and a reshuffle's refill.
void DropBoard(tivra::Object* owner, std::vector<GemMovementVO> movements, bool mask);

// The board's intro: the gems dropping in, the level's message and the start countdown ("3" ... "GO!").
class BoardIntroAction : public GameProtoComp {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    bool shownCountdown = false;

    void OnBoardIntro(const BoardIntroEvent& event);
    void OnGeneralTimerUpdated(const GeneralTimerUpdateEvent& event);
    tivra::Routine LevelMessage(int level, bool reached);
};

// Every gem fall, on the model's own curve, with one landing sound at most every ten frames.
class GemsFallAction : public GameProtoComp {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    int64_t nextSoundFrame = -1;
    std::map<std::string, tivra::TweenHandle> gemXTween;  // the running fall tween of each falling gem

    void OnGemFall(const GemFallEvent& event);
};

// What the special gems do on the board, one component for each gem's making and one for its detonation, with the
// two combos that have their own. The moves they share: drawing a match into its new special gem, shattering, the
// board's darkening and a gem's tremble before it goes.
class SpecialGemAction : public GameProtoComp {
protected:
    static constexpr int kAbsorbMs = 349;
    static constexpr float kDarkeningSeconds = 0.5f;

    // Each gem flies into the special gem's cell; all of them go once the flight is over.
    void AbsorbGems(const GemPositionVO& specialGem, const std::vector<GemPositionVO>& gemsToIncorporate);
    // A gem a detonation takes shatters and goes; a detonating special gem first drops its special look.
    void ShatterGem(const std::string& gemId);
    void ShatterSpecialGem(const std::string& gemId);
    void DarkenBoard();
    void ClearDarkening();
    // Fifteen swings there and back of a hundredth of a cell, on a random axis each step, over the duration.
    void ShakeGem(const std::string& gemId, int duration);
};

// Five of a colour in a line: the match flies into the new hypercube, which then appears.
class HypercubeMatchAction : public SpecialGemAction {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnHypercubeMatch(const HypercubeMatchEvent& event);
    void OnHypercubeCreation(const HypercubeCreationEvent& event);
};

// A hypercube going off: a black hole on the darkened board, each gem of its colour struck in turn (by a line from
// the cube or from one of the last three struck, or drawn into the cube) and removed, then the cube itself.
class HypercubeExplosionAction : public SpecialGemAction {
public:
    void AddEventHandlers();
    int numberOfStartedHypercubes = 0;
    tivra::Vec3 hypercubePosition{0, 0, 0};
    std::map<std::string, std::vector<GemPositionVO>> highlightedGemsPerHypercube;
    int64_t lastSoundHypercubeExplodeGem = 0;

private:
    bool listening = false;
    void OnHypercubeStart(const HypercubeStartEvent& event);
    void OnHypercubeGemHighlight(const HypercubeHighlightGemEvent& event);
    void OnHypercubeRegularGemExplosion(const HypercubeExplodeRegularGemEvent& event);
    void OnHypercubeMainGemExplosion(const HypercubeExplodeMainGemEvent& event);
    void OnHypercubeEnd(const HypercubeEndEvent& event);
};

// A hypercube swapped with another special gem: the same black hole, and each struck gem takes a bolt as it turns.
class HypercubeXSpecialComboAction : public SpecialGemAction {
public:
    void AddEventHandlers();
    int numberOfStartedCombos = 0;
    std::map<std::string, std::vector<GemPositionVO>> highlightedGemsPerHypercube;

private:
    bool listening = false;
    void OnHypercubeStart(const HypercubeXSpecialStartEvent& event);
    void OnHypercubeGemHighlight(const HypercubeXSpecialHighlightGemEvent& event);
    void OnHypercubeMainGemExplosion(const HypercubeExplodeMainGemEvent& event);
    void OnHypercubeEnd(const HypercubeXSpecialEndEvent& event);
};

// Four in a square: the match flies into the new power gem, which then appears.
class PowerGemMatchAction : public SpecialGemAction {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnPowerGemMatch(const PowerGemMatchEvent& event);
    void OnPowerGemCreation(const PowerGemCreationEvent& event);
};

// A power gem going off: its fireball, the gems of its blast shattering and the gems just outside it hopping.
class PowerGemExplosionAction : public SpecialGemAction {
public:
    void AddEventHandlers();
    // The running hop of each gem a shockwave lifted.
    std::map<std::string, tivra::TweenHandle> shockwaveGemXTween;

private:
    bool listening = false;
    void OnExplodePowerGem(const PowerExplodeMainGemEvent& event);
    void OnExplodeRegularGem(const PowerExplodeRegularGemEvent& event);
    void OnShockwaveRegularGem(const PowerShockwaveRegularGemEvent& event);
    void OnGemFall(const GemFallEvent& event);
};

// A power gem swapped with a star: lightning along the main gem's row and column on the darkened board, each gem
// in them trembling and shattering.
class PowerStarComboAction : public SpecialGemAction {
public:
    void AddEventHandlers();
    int numberOfBegunCombos = 0;

private:
    bool listening = false;
    void OnPowerStarBegin(const PowerStarBeginEvent& event);
    void OnPowerStarShakeGem(const PowerStarShakeGemEvent& event);
    void OnExplodeRegularGem(const PowerStarExplodeRegularGemEvent& event);
    void OnExplodeMainGem(const PowerStarExplodeMainGemEvent& event);
    void OnPowerStarEnd(const PowerStarEndEvent& event);
};

// The match flies into the new rocket, which appears pointing its way and turns when the model turns it.
class RocketGemMatchAction : public SpecialGemAction {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnRocketGemMatch(const RocketGemMatchEvent& event);
    void OnRocketGemCreation(const RocketGemCreationEvent& event);
    void OnRocketDirectionChange(const RocketDirectionChangeEvent& event);
};

// A rocket going off: it shatters and sends a comet to the board's edge it points at; its edge gem bursts.
class RocketGemExplosionAction : public SpecialGemAction {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnExplodeGemByRocketGem(const RocketExplodeGemEvent& event);
    void OnEdgeGemExplodedByRocketGem(const RocketExplodeEdgeGemEvent& event);
};

// The match flies into the new star gem, which then appears.
class StarGemMatchAction : public SpecialGemAction {
public:
    void AddEventHandlers();

private:
    bool listening = false;
    void OnStarGemMatch(const StarGemMatchEvent& event);
    void OnStarGemCreation(const StarGemCreationEvent& event);
};

// A star going off: lightning along its row and column (and the extra ones), nebulae, the darkened board, each gem
// in its lines trembling and shattering, then the star itself.
class StarGemExplosionAction : public SpecialGemAction {
public:
    void AddEventHandlers();
    int numberOfBegunStars = 0;

private:
    bool listening = false;
    void OnStarGemBegin(const StarGemBeginEvent& event);
    void OnStarShakeGem(const StarShakeGemEvent& event);
    void OnExplodeRegularGem(const StarExplodeRegularGemEvent& event);
    void OnExplodeMainGem(const StarExplodeMainGemEvent& event);
    void OnStarGemEnd(const StarGemEndEvent& event);
};

}  // namespace Tivra3PrimeMatch3
