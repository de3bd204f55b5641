#pragma once
// The quota's panel beside the rack: the popping shots the hopper still asks for, counting up to the new quota as
// the hopper reloads; a chevron in its place where every shot (or no shot) brings rows; a bar running down to the
// next forced drop where a timer drops them. A met quota lights it green, a failed one red with a shudder.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Image;
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class UIQuotaPanel : public tivra::Component {
public:
    tivra::Ref<tivra::Label> label;
    tivra::Ref<tivra::Label> caption;
    tivra::Ref<tivra::Image> chevronImage;
    tivra::Ref<tivra::SceneObject> timerBar;
    tivra::Ref<tivra::Image> timerFill;
    tivra::Ref<tivra::RoundedBox> glow;      // over the box: the success and failure light
    tivra::Ref<tivra::SceneObject> content;  // what swells and shudders: the box and all in it

    static constexpr float kSuccessSeconds = 0.6f;
    static constexpr float kFailSeconds = 0.6f;

    // Back to the plain count for a new round: label "0", no chevron, no timer.
    void Reset();
    // The shots of the quota left: max(0, quota - taken). Ignored while the reload counts.
    void OnQuotaCounter(int quota, int completedCount);
    // The chevron stands for good in place of the count.
    void ToggleChevronVisibility(bool visible);
    // The timer's look: no count, no chevron, the bar.
    void SetHasTimer();
    // The bar's share of the interval gone, 0 to 1.
    void SetTimer(float pct);
    // The lengths of their animations in seconds; a failure under a timer plays nothing.
    float TriggerQuotaSuccess();
    float TriggerQuotaFailed();
    // Counts 1, 2, ... up to the quota over the duration (the chevron fades in instead where it stands).
    void TriggerQuotaReload(int quota, float duration);
    void QuickRowDrop();

    bool HasTimer() const { return hasTimer; }
    bool ChevronShown() const { return makeChevronPernamentlyVisible; }
    bool Counting() const { return reloadTarget > 0; }
    bool Met() const { return met; }

protected:
    void OnUpdate() override;

private:
    void SetChevronAlpha(float alpha);
    void Flash(tivra::Color colour, float seconds, bool shudder);
    bool hasTimer = false;
    bool makeChevronPernamentlyVisible = false;
    bool met = false;
    // The reload's count: `reloadTarget` steps of `reloadStep` seconds, `reloadDone` of them taken.
    int reloadTarget = 0;
    int reloadDone = 0;
    float reloadStep = 0;
    float reloadClock = 0;
    tivra::Color flashColour{1, 1, 1, 0};
    float flashLeft = 0;
    float flashLength = 0;
    bool shudder = false;
};

}  // namespace Tivra3PrimeBubblePopper
