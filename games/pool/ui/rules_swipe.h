#pragma once
// The rules pages turn on a quick horizontal swipe of up to half a second, a little slower than the family's pager
// takes one. It sits on the pages' box, so that a press there reaches it before the pager's own.

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/ui/how_to_play_swipe_detector.h"
#include "games/common/ui/how_to_play_pager.h"

namespace Tivra3PrimePool {

class RulesPageSwipe : public tivra::Component, public tivra::PointerDownHandler, public tivra::PointerUpHandler {
public:
    static constexpr float kMaxSwipeTime = 0.5f;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> pager;

    void OnPointerDown(tivra::PointerEvent& event) override {
        pressAt = event.position;
        pressTime = float(tivra::Time::UnscaledNow());
    }
    void OnPointerUp(tivra::PointerEvent& event) override {
        Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
        if (!p) {
            return;
        }
        using Swipe = TivProto::HowToPlaySwipeDetector;
        const Swipe::SwipeResult swipe =
            Swipe::Detect(pressAt, pressTime, event.position, float(tivra::Time::UnscaledNow()), kMaxSwipeTime);
        // To the left the next page, to the right the one before; past either end only the pager's answer.
        if (swipe == Swipe::SwipeResult::Left && p->Page() + 1 < p->PageCount()) {
            p->Next();
        } else if (swipe == Swipe::SwipeResult::Right && p->Page() > 0) {
            p->Previous();
        } else if (swipe != Swipe::SwipeResult::None && p->onSwipePastEnd) {
            p->onSwipePastEnd();
        }
    }

private:
    tivra::Vec2 pressAt{0, 0};
    float pressTime = 0;
};

}  // namespace Tivra3PrimePool
