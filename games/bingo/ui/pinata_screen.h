#pragma once
// The piñata shower on the mini-game container's field: the rules' piñatas wait above the field in rows of three
// columns and fall, turning, each at its own speed; a touch breaks one (a shiny one counts towards a power-up), and
// one that falls past the floor gives nothing. The game ends when none is left falling. Which piñatas shine and
// what a break earns are the rules'; the screen places, moves and shows them.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/bingo/rules/mini_games.h"

namespace tivra {
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoRules;

class BreakablePinata : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> _rotationRT;  // the spinning picture
    tivra::Ref<tivra::SceneObject> _defaultPinataGO, _shinyPinataGO;
    tivra::Ref<tivra::RectTransform> _rectTransform;
    float _fallingSpeed = 2;
    float _rotationDirection = 0;  // degrees a second
    float _localLimitAnchoredPosition = 0;
    std::function<void(BreakablePinata&)> OnLimitReach;
    std::function<void(BreakablePinata&)> PointerDownAction;
    bool Running = false;
    bool IsShiny = false;
    // It shows once it has dropped below this height, into the field.
    float showBelow = 1e9f;
    // Its place in the rules' list.
    int index = -1;

    void Initialize(tivra::Vec2 anchoredPosition, float fallingSpeed, float scale, bool isShiny,
                    std::function<void(BreakablePinata&)> pointerDownAction);
    void SetLimit(float position, std::function<void(BreakablePinata&)> onLimitReach);
    // Stops it and takes it away at once.
    void Break();
    void OnPointerDown();
    // Its fall and its turn, on the rules' time.
    void Tick(float dt);
};

class PinataMinigameScreenBase : public tivra::Component {
public:
    static constexpr EMiniGameType kType = EMiniGameType::Pinata;
    static constexpr int MAX_X_DISTRIBUTION_COUNT = 3;
    // The design's units are twice the canvas's: a row stands 450 of them above the last, a piñata waits up to 300
    // of them into its row and a column keeps 50 of them free.
    static constexpr float kUnit = 0.5f;

    // The spawn area above the field, in the field's space: its left edge, its bottom and its width.
    float spawnLeft = -260, spawnBottom = 340, spawnWidth = 520;
    float _yFloorPosition = -330;
    float pinataSize = 100;  // a piñata of scale 1
    float speedUnit = 50;    // the tuning's fall speeds in canvas points a second
    float showBelow = 280;   // a piñata shows once it drops below the field's top
    const PinataMiniGameTuning* Tuning = nullptr;
    int _standardPinataCount = 0, _shinyPinataCount = 0;
    std::vector<tivra::Ref<BreakablePinata>> _pinatasSpawn;
    int _xDistributionCount = -1, _yDistributionCount = -1;
    std::function<void(const char*)> playSound;
    std::function<void(int points, tivra::SceneObject& pinata)> onPointsWon;
    std::function<void(int index)> reportHit;

    void Prepare(BingoRules& rules);
    // Spawns the rules' piñatas in their places.
    void OnScreenOpened();
    void OnScreenClosed();
    void Tick(BingoRules& rules, float dt);
    tivra::Vec2 GetRandomizedPosition();
    void HandlePinataPointerDown(BreakablePinata& pinata);
    void HandlePinataLimitReach(BreakablePinata& pinata);
    bool IsRunning() const { return running; }

private:
    BingoRules* currentRules = nullptr;
    bool running = false;
};

}  // namespace Tivra3PrimeLoteria
