/*
 * Shows a score on a banner that pops in, holds for a given time and shrinks away. Enter starts
 * the hold, OnUpdate counts it down and calls BeginExit, and Hide returns the banner to idle;
 * Abort cuts the hold short. The phase decides what an update does, while running tells whether
 * the exit is still being waited for.
 */
#include "games/bingo/ui/buena_banner.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec3;

using namespace Style;

// The component sits on the holder and Hide switches off only the AnimRoot child, so hiding the
// banner does not deactivate the object that carries it.
BuenaBanner* BuenaBanner::Build(Ui over) {
    Ui holder = over.Child("BuenaBanner");
    holder.At({0.5f, 0.5f}, {0, 60}, {400, 110});
    auto* banner = holder.Object()->AddComponent<BuenaBanner>();
    Ui root = holder.Child("AnimRoot");
    root.Fill();
    banner->_animRoot = Ref(root.Object());
    banner->animationEvents = Ref(root.Object()->AddComponent<AE_ComboScorePanel>());
    Ui plate = root.Child("Plate");
    plate.Fill();
    Box(plate, {.top = Color::Hex(0xff7a1a),
                .bottom = Color::Hex(0xc2410c),
                .radius = 30,
                .borderWidth = 4,
                .border = kGold,
                .shadow = true,
                .gloss = 0.22f});
    banner->_labelText = Tivra3PrimeCommon::BigNumber(plate.Child("Label").At({0.5f, 0.5f}, {0, 0}, {380, 80}), "Label",
                                                      "", 50, Color::White(), kGoldDeep, tivra::TextAlign::Center);
    banner->Hide();
    return banner;
}

void BuenaBanner::Enter(int score, float exitDelay) {
    if (tivra::Label* label = _labelText.TryGet()) {
        label->SetText(tivra::Format(LABEL_FORMAT, score));
    }
    tivra::SceneObject* root = _animRoot.TryGet();
    if (!root) {
        return;
    }
    running = true;
    phase = Phase::Holding;
    holdLeft = exitDelay;
    tivra::KillTweens(root);
    root->SetActive(true);
    root->SetLocalScale(0.0f);
    tivra::ScaleTo(root, Vec3(1, 1, 1), 0.22f).SetEase(tivra::Ease::OutBack);
}

void BuenaBanner::Abort() {
    if (phase == Phase::Idle) {
        return;
    }
    BeginExit();
}

// Sets the phase to Idle even when the root is gone, so updates stop either way. Tweens are killed
// before the scale is reset, or they would overwrite it.
void BuenaBanner::Hide() {
    phase = Phase::Idle;
    if (tivra::SceneObject* root = _animRoot.TryGet()) {
        tivra::KillTweens(root);
        root->SetActive(false);
        root->SetLocalScale(1.0f);
    }
}

// Both counters restart here, so an Abort during an exit begins its timing again.
void BuenaBanner::BeginExit() {
    phase = Phase::Exiting;
    exitTime = 0;
    exitChecks = 0;
    if (tivra::SceneObject* root = _animRoot.TryGet()) {
        tivra::KillTweens(root);
        tivra::ScaleTo(root, Vec3(0, 0, 1), kExitTime).SetEase(tivra::Ease::InBack);
    }
}

void BuenaBanner::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (phase == Phase::Holding) {
        holdLeft -= dt;
        if (holdLeft <= 0) {
            BeginExit();
        }
        return;
    }
    if (phase != Phase::Exiting) {
        return;
    }
    exitTime += dt;
    if (exitTime >= kExitTime) {
        if (AE_ComboScorePanel* events = animationEvents.TryGet()) {
            events->AE_ExitComplete();
        } else {
            OnExitComplete_AE();
        }
    }
    // The exit wait: until the exit has ended, checked every 0.01 s, at most 300 times.
    exitChecks += std::max(1, int(dt / 0.01f));
    // The count is a fallback for an exit whose end never clears running. An update adds at least
    // one check, even at dt 0: 0.035 s adds 3, so 100 such updates reach the limit.
    if (!running || exitChecks >= 300) {
        running = false;
        Hide();
    }
}

}  // namespace Tivra3PrimeLoteria
