// The rules' and the pro tips' window: its pages, their clips, and the clock it shows over the pause screen.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_timer.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

void BubblesScreens::FillPager(PagerPages pages) {
    BubblePopperWorld* w = World();
    if (pages == pagerPages || !w || !w->settings) {
        return;
    }
    const auto& build = pages == PagerPages::Tips ? buildProTips : buildHowToPlay;
    if (build) {
        build(*this, w->settings->GameMode());
        pagerPages = pages;
    }
}

void BubblesScreens::ShowProTipsWindow(std::function<void()> onPlay) {
    Wire();
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        onPlay();
        return;
    }
    FillPager(PagerPages::Tips);
    pager->onPlay = [onPlay] { onPlay(); };
    pager->Open();
    GiveButtonsHaptics();
}

void BubblesScreens::ShowTutorialWindow(std::function<void()> onPlay, bool didSkipStartScreen) {
    Wire();
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        onPlay();
        return;
    }
    FillPager(PagerPages::Rules);
    pager->onPlay = [onPlay] { onPlay(); };
    // With no menu behind the window, closing it starts the game as its PLAY does.
    if (!pager->Open(didSkipStartScreen ? std::function<void()>([onPlay] { onPlay(); }) : nullptr)) {
        onPlay();
    }
    GiveButtonsHaptics();
}

void BubblesScreens::FollowPager() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return;
    }
    if (pager->IsOpen() && pager->Page() != shownHelpPage) {
        shownHelpPage = pager->Page();
        if (shownHelpPage >= 0 && shownHelpPage < int(helpPages.size())) {
            if (Tivra3PrimeCommon::HelpPageVideo* page = helpPages[size_t(shownHelpPage)].TryGet()) {
                page->OnShow();
            }
        }
    }
    if (helpOpen && !pager->IsOpen()) {
        shownHelpPage = -1;
        for (auto& p : helpPages) {
            if (Tivra3PrimeCommon::HelpPageVideo* page = p.TryGet()) {
                page->StopVideo();
            }
        }
    }
    helpOpen = pager->IsOpen();
}

// The window over the pause screen is made smaller where the clock above it would leave a low screen.
void BubblesScreens::FitPagerWithClock() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    tivra::SceneObject* panel = pager ? pager->panel.TryGet() : nullptr;
    const auto* screen = pager ? pager->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::SceneObject* clock = pagerClock.TryGet();
    if (!panel || !screen || !clock) {
        return;
    }
    const float height = panel->GetComponent<tivra::RectTransform>()->Rect().Size().y;
    const auto* clockRect = clock->GetComponent<tivra::RectTransform>();
    // How far the clock stands out above the panel, kept as room on both sides of the centred panel.
    const float overhang = std::max(0.0f, clockRect->anchoredPosition.y + clockRect->Rect().Size().y / 2);
    const float room = screen->Rect().Size().y - 16;
    if (height <= 0 || room <= 0) {
        return;
    }
    const float plain = std::min(1.0f, room / height);
    const float withClock = std::min(1.0f, room / (height + 2 * overhang));
    pager->entranceScale = withClock / plain;
}

// The window's clock over the pause screen: the pause time left while it holds, then the game's own time.
void BubblesScreens::RefreshPagerClock() {
    BubblePopperWorld* w = World();
    TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
    if (!pagerOverPause || !clock || !clock->IsConfigured()) {
        return;
    }
    FitPagerWithClock();
    auto clockText = [](int seconds) {
        seconds = std::max(seconds, 0);
        return tivra::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
    };
    const int pauseLeft = int(clock->PauseTimeRemainingUnprotected());
    const bool paused = pauseLeft >= 1;
    if (pagerClockPausedShown != paused) {
        pagerClockPausedShown = paused;
        if (tivra::SceneObject* o = pagerClockPaused.TryGet()) {
            o->SetActive(paused);
        }
        if (tivra::SceneObject* o = pagerClockRunning.TryGet()) {
            o->SetActive(!paused);
        }
    }
    if (paused) {
        if (tivra::Label* l = pagerPausedTime.TryGet()) {
            l->SetText(clockText(pauseLeft));
        }
    } else if (tivra::Label* l = pagerRunningTime.TryGet()) {
        l->SetText(clockText(ClockSeconds(double(clock->TimeRemainingSecondsUnprotected()))));
    }
}

}  // namespace Tivra3PrimeBubblePopper
