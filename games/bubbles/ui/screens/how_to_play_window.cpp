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
    UIHowToPlayPanel* panel = howToPlayPanel.TryGet();
    if (!pager || !panel || pager->IsOpen()) {
        return false;
    }
    FillPager(howToWin ? PagerPages::Tips : PagerPages::Rules);
    pager->onPlay = nullptr;
    pagerOverPause = data.ShowTimePanel;
    // The window closes by its last page's button or by its corner; each runs its own action once it has closed.
    Ref<BubblesScreens> self(this);
    std::function<void()> finished = data.ShowPlayButton ? data.OnTutorialFinished : nullptr;
    std::function<void()> closed = data.OnTutorialClosed;
    const bool opened = pager->Open([self, finished = std::move(finished), closed = std::move(closed)] {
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
    panel->Show(std::move(data));
    if (pagerOverPause) {
        FitPagerWithClock();
    }
    GiveButtonsHaptics();
    return true;
}

void BubblesScreens::DisengageHowToPlay() {
    pagerOverPause = false;
    if (UIHowToPlayPanel* panel = howToPlayPanel.TryGet(); panel && panel->Shown()) {
        panel->Hide();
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
    const UIHowToPlayPanel* howTo = howToPlayPanel.TryGet();
    const tivra::SceneObject* clock = howTo ? howTo->timePanel.TryGet() : nullptr;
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

}  // namespace Tivra3PrimeBubblePopper
