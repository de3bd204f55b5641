#pragma once
// The hats' game on the mini-game container's field: a column of hats over the rewards the rules dealt, which lift
// to show them, close, swap places a number of times and can then be picked, one only. Which reward lies under
// which hat, and the swaps, are the rules'; the screen lays the column out, moves the hats and reports the pick.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "games/bingo/rules/mini_games.h"

namespace tivra {
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoRules;

// One hat and what lies under it.
class RewardSombrero : public tivra::Component {
public:
    // How far a swapping hat swings out to the side on its way, in the design's units, which are twice the
    // canvas's.
    static constexpr float X_MOVEMENT_OFFSET = 300;
    static constexpr float kUnit = 0.5f;

    tivra::Ref<tivra::RectTransform> _scaleTransform;  // the hat's picture, sized to the hat
    tivra::Ref<tivra::SceneObject> _freeImageGO, _instantCallsGO, _timeFreeze;
    tivra::Ref<tivra::Label> scoreLabel;
    tivra::Ref<tivra::RectTransform> _rt;
    SombreroReward _reward;
    std::function<void(RewardSombrero&)> PointerDownAction;
    bool CanBeInteracted = false;
    // The glide of one move, in seconds.
    float shuffleDuration = 0.4f;

    const SombreroReward& Reward() const { return _reward; }
    // Not interactable, with its action and reward.
    void Initialize(const SombreroReward& reward, std::function<void(RewardSombrero&)> pointerDownAction);
    // Shows the reward's own look under the hat: a power-up's picture, a score's points, or nothing.
    void SetReward(const SombreroReward& reward);
    // Lifts the hat after `delay` seconds and lowers it again `duration` seconds later.
    void ShowReward(float delay, float duration);
    void RevealReward() { shown = true; }
    // To a place of the column: at once, or gliding there, swinging out to the side on the way when asked
    // (to the right when it moves down, to the left when it moves up or stays level).
    void SetPosition(tivra::Vec2 position, bool shouldTween, bool shouldTweenXAxis);
    void SetSize(tivra::Vec2 size);
    // A press on the hat: its action while it can be picked.
    void OnPointerDown();
    // The lift and the glide, on the rules' time.
    void Tick(float dt);

    bool shown = false;  // the hat stands lifted
    float lift = 0;      // how far it is lifted, 0 to 1

private:
    tivra::Vec2 from{0, 0}, to{0, 0};
    float glide = 1;  // 0 to 1 along the current move
    float swing = 0;
    float showIn = -1, hideIn = -1;
};

class SombreroMinigameScreenBase : public tivra::Component {
public:
    static constexpr EMiniGameType kType = EMiniGameType::Sombrero;

    tivra::Ref<tivra::RectTransform> _rect;
    tivra::Vec2 _safeZone{1, 0.86f};      // share of the field's width and height the column may use
    tivra::Vec2 _safeZoneOffset{0, -10};  // the column's centre
    tivra::Vec2 _spacing{0, 14};          // x: the column's shift; y: the gap between hats
    tivra::Vec2 _baseSize{250, 250};      // the largest hat
    std::vector<tivra::Ref<RewardSombrero>> _rewardSombreros;  // by place from the bottom
    const SombreroMiniGameTuning* Tuning = nullptr;
    int _sombreroCount = 0;
    tivra::Vec2 _sombreroSize{0, 0};
    // The hat's picture, and the game's sounds.
    tivra::SpritePtr hatPicture;
    std::function<void(const char*)> playSound;
    // The call to pick, once the hats can be picked; a pick's points shown where its hat stands.
    std::function<void()> onPickable;
    std::function<void(int points, tivra::SceneObject& hat)> onPointsWon;
    // What a press on a hat does; unset: the pick itself.
    std::function<void(RewardSombrero&)> pointerDownAction;

    void Prepare(const SombreroMiniGameTuning& tuning);
    // Lays the rules' hats out, shows what lies under them and starts the shuffle.
    void OnScreenOpened(BingoRules& rules);
    void OnScreenClosed();
    // The shuffle and the end after a pick, on the rules' time.
    void Tick(BingoRules& rules, float dt);

    tivra::Vec2 GetSize(int count) const;
    tivra::Vec2 GetPosition(int index) const { return GetPosition(index, _sombreroCount, _sombreroSize); }
    tivra::Vec2 GetPosition(int index, int count, tivra::Vec2 size) const;
    // The hat at place i goes to place j, swinging only over more than one place; the one at j always swings.
    void SwapSombreros(int i, int j);
    void HandleSombreroPointerDown(RewardSombrero& hat);
    bool Running() const { return running; }

private:
    BingoRules* currentRules = nullptr;
    bool running = false;
    float shuffleIn = -1;  // seconds to the next swap of the shuffle, or -1 when none is waiting
    int swapsLeft = 0;
    float endIn = -1;  // seconds from the pick to the game's end
};

}  // namespace Tivra3PrimeLoteria
