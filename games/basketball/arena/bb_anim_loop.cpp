/*
 * Runs an endless chain of tweens: PlayAnimation starts one leg, whose completion calls
 * PlayNextAnimation to start the next. currentIndex outlives a disable, so enabling again replays
 * the interrupted leg from its start.
 */
#include "games/basketball/arena/bb_anim_loop.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBasketball {

void SimpleAnimLoop::OnEnable() {
    PlayAnimation(currentIndex);
}

void SimpleAnimLoop::OnDisable() {
    posLTid.Kill();
}

void SimpleAnimLoop::PlayAnimation(int) {
    posLTid.Kill();
    // Only places that also have a time count.
    const int count = int(std::min(localPosList.size(), animTimes.size()));
    if (count == 0) {
        return;
    }
    currentIndex = std::clamp(currentIndex, 0, count - 1);
    // The place before the first is the last, which closes the loop.
    const int from = currentIndex == 0 ? count - 1 : currentIndex - 1;
    Owner().SetLocalPosition(localPosList[size_t(from)]);
    // The callback holds a Ref and tests it, since the component may be gone by then.
    tivra::Ref<SimpleAnimLoop> self(this);
    posLTid = tivra::MoveLocalTo(&Owner(), localPosList[size_t(currentIndex)],
                                 std::max(0.0f, animTimes[size_t(currentIndex)]))
                  .OnComplete([self] {
                      if (SimpleAnimLoop* loop = self.TryGet()) {
                          loop->PlayNextAnimation();
                      }
                  });
}

void SimpleAnimLoop::PlayNextAnimation() {
    const int count = int(std::min(localPosList.size(), animTimes.size()));
    if (count == 0) {
        return;
    }
    currentIndex = (currentIndex + 1) % count;
    PlayAnimation(currentIndex);
}

}  // namespace Tivra3PrimeBasketball
