/*
 * Fades the overlay by writing a canvas group's alpha and switches its object off once it is
 * clear. A new fade or an instant blackout first kills both the running tween and the delayed
 * clear, so that an older request can't go on changing the alpha. The callbacks hold a Ref and
 * look the component up again, as it may be gone by the time they run.
 */
#include "games/basketball/ui/bb_black_out.h"

#include <algorithm>

namespace Tivra3PrimeBasketball {

BBBlackOut* BBBlackOut::Build(tivra::Ui parent) {
    tivra::Ui layer = parent.Child("BlackOut");
    layer.Rect().Stretch();
    layer.Box({.top = tivra::Color(0, 0, 0, 1), .bottom = tivra::Color(0, 0, 0, 1), .radius = 0});
    auto* group = layer.Object()->AddComponent<tivra::CanvasGroup>();
    group->alpha = 0;
    auto* self = layer.Object()->AddComponent<BBBlackOut>();
    self->cg_BlackOut = tivra::Ref(group);
    layer.Object()->SetActive(false);
    return self;
}

void BBBlackOut::SetAlpha(float alpha) {
    if (auto* g = cg_BlackOut.TryGet()) {
        g->alpha = alpha;
    }
}

float BBBlackOut::Alpha() const {
    const auto* g = cg_BlackOut.TryGet();
    return g ? g->alpha : 0;
}

bool BBBlackOut::IsOn() const {
    return Owner().ActiveSelf() && Alpha() > 0;
}

void BBBlackOut::BlackOut(bool isOn, float animTime, std::function<void()> onCompleteExtraAction) {
    if (blackOutTween.IsActive()) {
        blackOutTween.Kill();
    }
    // A clear still waiting from ShowFadeIn would otherwise start later and undo this fade.
    fadeInDelay.Kill();
    Owner().SetActive(true);
    // Starting from the present alpha avoids a jump: clearing a screen at 0.4 runs from 0.4 to 0
    // over the full animTime.
    const float from = Alpha();
    const float to = isOn ? 1.0f : 0.0f;
    tivra::Ref<BBBlackOut> self(this);
    auto finish = [self, isOn, done = std::move(onCompleteExtraAction)] {
        if (BBBlackOut* b = self.TryGet()) {
            b->SetAlpha(isOn ? 1.0f : 0.0f);
            b->Owner().SetActive(isOn);
        }
        if (done) {
            done();
        }
    };
    // Set before finish can run, so that a callback starting another fade doesn't have its own
    // direction overwritten.
    darkening = isOn;
    if (animTime <= 0) {
        finish();
        return;
    }
    blackOutTween = tivra::TweenProgress(this, animTime,
                                         [self, from, to](float t) {
                                             if (BBBlackOut* b = self.TryGet()) {
                                                 b->SetAlpha(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
                                             }
                                         })
                        .SetEase(tivra::Ease::Linear)
                        .OnComplete(std::move(finish));
}

void BBBlackOut::BlackoutInstant() {
    if (blackOutTween.IsActive()) {
        blackOutTween.Kill();
    }
    fadeInDelay.Kill();
    Owner().SetActive(true);
    SetAlpha(1);
}

void BBBlackOut::ShowFadeIn() {
    BlackoutInstant();
    tivra::Ref<BBBlackOut> self(this);
    fadeInDelay = tivra::DelayedCall(this, 0.1f, [self] {
        if (BBBlackOut* b = self.TryGet()) {
            b->BlackOut(false, 1);
        }
    });
}

}  // namespace Tivra3PrimeBasketball
