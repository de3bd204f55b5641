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

bool BubblesScreens::EngageHowToPlay(bool howToWin, UIHowToPlayPanelDM data) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager || pager->IsOpen()) {
        return false;
    }
    FillPager(howToWin ? PagerPages::Tips : PagerPages::Rules);
    pager->options.last = data.ShowPlayButton ? "PLAY" : "DONE";
    pager->options.turnsOnSwipe = data.ShowNavigationButtons;
    for (tivra::Button* b : {pager->nextButton.TryGet(), pager->previousButton.TryGet()}) {
        if (b && b->Owner().Parent()) {
            b->Owner().Parent()->SetActive(data.ShowNavigationButtons);
        }
    }
    pager->onPlay = nullptr;
    pagerOverPause = data.ShowTimePanel;
    timePanelsToggled.reset();
    // The window closes by its last page's button or by its corner; each runs its own action once it has closed.
    Ref<BubblesScreens> self(this);
    std::function<void()> finished = data.ShowPlayButton ? std::move(data.OnTutorialFinished) : nullptr;
    const bool opened = pager->Open([self, finished = std::move(finished), closed = std::move(data.OnTutorialClosed)] {
        BubblesScreens* s = self.TryGet();
        const Tivra3PrimeCommon::HowToPlayPager* p = s ? s->howToPlay.TryGet() : nullptr;
        const bool byPlay = p && p->ClosingByPlay();
        if (s) {
            s->DisengageHowToPlay();
        }
        if (byPlay && finished) {
            finished();
        } else if (closed) {
            closed();
        }
    });
    if (!opened) {
        DisengageHowToPlay();
        return false;
    }
    if (data.StartingPage > 0) {
        pager->ShowPage(std::min(data.StartingPage, pager->PageCount() - 1));
    }
    if (tivra::SceneObject* c = timePanel.TryGet()) {
        c->SetActive(data.ShowTimePanel);
    }
    RefreshPagerClock();
    GiveButtonsHaptics();
    return true;
}

void BubblesScreens::DisengageHowToPlay() {
    pagerOverPause = false;
    if (Tivra3PrimeCommon::HowToPlayPager* p = howToPlay.TryGet()) {
        p->options.last = "PLAY";
        p->options.turnsOnSwipe = true;
        p->entranceScale = 1;
        for (tivra::Button* b : {p->nextButton.TryGet(), p->previousButton.TryGet()}) {
            if (b && b->Owner().Parent()) {
                b->Owner().Parent()->SetActive(true);
            }
        }
    }
    if (tivra::SceneObject* c = timePanel.TryGet()) {
        c->SetActive(false);
    }
}

void BubblesScreens::ShowProTipsWindow(std::function<void()> onPlay) {
    Wire();
    // One opening at a time: a second asks nothing of the one that stands.
    if (howToPlay && howToPlay->IsOpen()) {
        return;
    }
    if (!EngageHowToPlay(true, {.OnTutorialFinished = [onPlay] { onPlay(); }})) {
        onPlay();
    }
}

void BubblesScreens::ShowTutorialWindow(std::function<void()> onPlay, bool didSkipStartScreen) {
    Wire();
    if (howToPlay && howToPlay->IsOpen()) {
        return;
    }
    UIHowToPlayPanelDM data{.OnTutorialFinished = [onPlay] { onPlay(); }};
    // With no menu behind the window, closing it starts the game as its PLAY does.
    if (didSkipStartScreen) {
        data.OnTutorialClosed = [onPlay] { onPlay(); };
    }
    if (!EngageHowToPlay(false, std::move(data))) {
        onPlay();
    }
}

void BubblesScreens::PlayHelpPage(int page) {
    const Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager || !pager->IsOpen() || page == shownHelpPage) {
        return;
    }
    shownHelpPage = page;
    if (page >= 0 && page < int(helpPages.size())) {
        if (Tivra3PrimeCommon::HelpPageVideo* clip = helpPages[size_t(page)].TryGet()) {
            clip->OnShow();
        }
    }
}

void BubblesScreens::FollowPager() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return;
    }
    // Opened again on the page it stood at, the window turns no page: that page's clip starts afresh here.
    if (pager->IsOpen() && pager->Page() != shownHelpPage) {
        PlayHelpPage(pager->Page());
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
    const tivra::SceneObject* clock = timePanel.TryGet();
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
    if (timePanelsToggled != paused) {
        timePanelsToggled = paused;
        if (tivra::SceneObject* o = pausedGO.TryGet()) {
            o->SetActive(paused);
        }
        if (tivra::SceneObject* o = notPausedGO.TryGet()) {
            o->SetActive(!paused);
        }
    }
    if (paused) {
        if (tivra::Label* l = pausedTimeLabel.TryGet()) {
            l->SetText(clockText(pauseLeft));
        }
    } else if (tivra::Label* l = notPausedTimeLabel.TryGet()) {
        l->SetText(clockText(ClockSeconds(double(clock->TimeRemainingSecondsUnprotected()))));
    }
}

}  // namespace Tivra3PrimeBubblePopper
