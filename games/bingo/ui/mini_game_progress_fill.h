#pragma once
// The mini-game meter on the caller's table: points fill it, and a full one opens a mini-game. Each rise of the
// fill bumps the meter with a burst and one to three sparkles (more for a larger rise); the bar itself catches up
// as the bump lands. Its place and size may differ for one board and for two or three.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace tivra {
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class MiniGameProgressFill;

// On the meter's burst: the bump's landing moment, handed on to the meter.
class MiniGameProgressFill_AE : public tivra::Component {
public:
    tivra::Ref<MiniGameProgressFill> controller;
    void AE_Bump();
};

class MiniGameProgressFill : public tivra::Component {
public:
    // The bar inside the track, whose width is the fill, and its colours empty and full.
    tivra::Ref<tivra::RoundedBox> fill;
    tivra::Color emptyColor = tivra::Color::White();
    tivra::Color fullColor = tivra::Color::White();
    // The burst at the bar's end as the meter bumps, and the sparkles it shows (up to three).
    tivra::Ref<tivra::SceneObject> _fxBump;
    std::vector<tivra::Ref<tivra::SceneObject>> _fxSparkles;
    // Where each sparkle stands from the bar's end.
    std::vector<tivra::Vec2> sparkleOffsets;
    // The meter's place (its anchored position) and size for one board and for more.
    tivra::Vec2 _singleBoardOffset{0, 0}, _singleBoardScale{1, 1};
    tivra::Vec2 _multiBoardOffset{0, 0}, _multiBoardScale{1, 1};
    // The fill as last heard.
    float lastKnownProgress = 0;

    // A rise of this much brings three sparkles, of this much two; any other one.
    static constexpr float kThreeSparkles = 0.3f;
    static constexpr float kTwoSparkles = 0.15f;
    // The bump's length: the bar catches up as it lands.
    static constexpr float kBumpSeconds = 0.25f;

    // Shown, placed for the game's boards, and empty.
    void Initialize(int boardsTotalAmount);
    // A new fill (0..1): the meter bumps, the burst plays with the sparkles the rise earns, and the bar follows
    // when the bump lands.
    void SetAnimatedPinataFill(float progress);
    // The bump landed: the bar shows the fill last heard.
    void FinishPinataFill();
    // The bar's fill as it shows now (0..1).
    float FillAmount() const { return fillAmount; }
    int SparklesShown() const;
    bool Bumping() const { return bumpLeft >= 0; }

protected:
    void OnUpdate() override;

private:
    void ShowFill(float amount);
    void PlaceAtBarEnd(float x);

    float fillAmount = 0;
    float bumpLeft = -1;
    float burstAge = -1;
    tivra::Vec3 restScale{1, 1, 1};
    tivra::TweenHandle bump;
};

}  // namespace Tivra3PrimeLoteria
