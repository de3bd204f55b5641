// The floating numbers of a shot's points.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/core/proto_timer.h"
#include "games/common/ui/score_flyouts.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

void BubblesScreens::Flyouts(const std::vector<Flyout>& shown) {
    for (const Flyout& f : shown) {
        flyoutFactory.SpawnFlyout(OnCanvas(f.position), f.points, f.delay,
                                  f.styleOverride >= 0 ? std::optional<int>(f.styleOverride) : std::nullopt);
    }
}

void BubblesScreens::WireFlyouts() {
    Ref<BubblesScreens> self(this);
    flyoutFactory.showFlyout = [self](const FlyoutData& f, const std::string&) {
        BubblesScreens* s = self.TryGet();
        Tivra3PrimeCommon::ScoreFlyouts* layer = s ? s->flyouts.TryGet() : nullptr;
        if (!layer) {
            return;
        }
        // The layer's text is set in its options' size: a style's font size is a share of it.
        const Tivra3PrimeCommon::FlyoutLook look{.textScale = f.style.FontSize / layer->options.textSize,
                                                 .lifeTime = f.style.LifeTime,
                                                 .fadeOut = f.style.Fadeout};
        layer->Spawn(f.Score, f.Position, false, false, look);
    };
    // A shot's numbers live in the game's time: they hold while the game is paused and keep its pace.
    if (Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet()) {
        layer->timeScale = [self] {
            BubblesScreens* s = self.TryGet();
            BubblePopperWorld* w = s ? s->World() : nullptr;
            const TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
            if (!clock || !clock->IsConfigured()) {
                return 1.0f;
            }
            return clock->IsPaused() ? 0.0f : clock->TimeScale();
        };
    }
    // A burst's pops sound once a cooldown.
    flyoutFactory.playPop = [self] {
        BubblesScreens* s = self.TryGet();
        if (BubblePopperWorld* w = s ? s->World() : nullptr) {
            w->audioSO.CoollableSound2DEvent.Invoke(kAudioConfig.SoundBubblePop, 0);
        }
    };
}

}  // namespace Tivra3PrimeBubblePopper
