#pragma once
// The two lines across the foot of the board. The losing line warms through its colours as the lowest bubbles come
// near it and pulses once one reaches it; the drop line shows where the lowest bubble will stand after the next
// drop, lit green or red as the quota is met or failed, and fainter as the hopper fills.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimeBubblePopper {

class GameGrid;

// A sprite's colour blended linearly from what it shows to a target over a time, frame by frame; a time of 0 or
// less sets it at once. `onComplete` runs once the target is reached.
class ColorRoutine {
public:
    void Start(tivra::SpriteRenderer& renderer, tivra::Color color, float time, std::function<void()> onComplete = {});
    void Stop();
    bool Running() const { return elapsed >= 0; }
    void Update(float dt);

private:
    tivra::Ref<tivra::SpriteRenderer> target;
    tivra::Color from, to;
    float time = 0, elapsed = -1;
    std::function<void()> onComplete;
};

class LosingLine {
public:
    tivra::Ref<tivra::SpriteRenderer> spriteRenderer;
    // Index 0: a bubble at the line; higher: more rows to spare.
    std::vector<tivra::Color> states;
    tivra::Color pulseColor;
    float pulseDuration = 0.5f;
    tivra::Ease pulseEaseType = tivra::Ease::InOutCubic;
    int currentState = -1;
    bool isTweening = false;

    // Takes the colour of a state over `duration`; state 0 pulses once its colour is reached. The state it already
    // has changes nothing, so a pulse under way goes on.
    void SetState(int state, float duration);
    void StopColorCoroutine();
    void Update(float dt);
    // The line's colour now.
    tivra::Color Shown() const;

private:
    void StartPulse();
    ColorRoutine colorRoutine;
    tivra::Color pulseFrom;
    float pulseElapsed = 0;
};

class DropLine {
public:
    struct BubblesToAlphaMap {
        int BubblesRemaining;
        float Alpha;
    };
    tivra::Ref<tivra::SpriteRenderer> line;
    tivra::Color successColor = tivra::Color::Hex(0x6dff8a);
    tivra::Color failColor = tivra::Color::Hex(0xff6060);
    tivra::Color defaultColor = tivra::Color(1, 1, 1, 1);
    std::vector<BubblesToAlphaMap> alphaMaps{{2, 1.0f}, {5, 0.6f}, {99, 0.3f}};
    // Where the line stands a little under the drop's height while rows remain before losing.
    float lineOffset = -0.05f;
    // World units a second the line glides at.
    float speed = 6;
    tivra::Vec3 targetPosition{0, 0, 0};
    // The markers at the line's ends: in the losing line's colour in the warning state, else in the quota
    // panel's.
    std::vector<tivra::Ref<tivra::SpriteRenderer>> indicators;
    std::function<tivra::Color()> quotaBackground;
    LosingLine* losingLine = nullptr;
    bool warningState = false;
    // What the line reads: the board, and the bubbles left in the hopper.
    std::function<const GameGrid*()> grid;
    std::function<int()> hopperBubblesCount;
    // "Hide" played: the line fades out with its markers.
    float hideTime = 0.25f;

    // Places the line for a drop of `rows` rows: at once, or gliding with its colour changing over a quarter of a
    // second. A drop of no rows leaves it transparent.
    void TriggerLineAdjust(int rows, bool instantly);
    void TriggerQuotaSucces();
    void TriggerQuotaFailed();
    void TriggerQuotaReload();
    void TriggerHide();
    void SetLineColor(tivra::Color color, float time);
    float GetLineAlpha() const;
    static float GetLineAlpha(const std::vector<BubblesToAlphaMap>& maps, int hopperBubblesCount);
    // Shows the line again where it stands (a new board).
    void OnEnable();
    void OnDisable();
    void Update(float dt);
    tivra::Color Shown() const;
    bool Hidden() const { return hidden; }

private:
    ColorRoutine colorRoutine;
    bool hidden = false;
};

}  // namespace Tivra3PrimeBubblePopper
