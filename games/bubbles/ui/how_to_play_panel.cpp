/*
 * Fits the shared pager to one opening of the window and keeps the page number and the clock in
 * step with it. Setup sets the pager's options and what is visible, OnShow picks the page, and
 * OnHide puts the plain settings back, since the pager keeps them between openings. Page turns
 * asked for here go to the pager, and PageShown brings the result back, which is where listeners
 * are told.
 */
#include "games/bubbles/ui/how_to_play_panel.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "framework/core/proto_timer.h"
#include "games/common/ui/how_to_play_pager.h"

namespace Tivra3PrimeBubblePopper {

int UIHowToPlayPanel::PageCount() const {
    const Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    return p ? p->PageCount() : 0;
}

void UIHowToPlayPanel::Setup(const UIHowToPlayPanelDM& data) {
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    if (p) {
        p->options.last = data.ShowPlayButton ? "PLAY" : "DONE";
        p->options.turnsOnSwipe = data.ShowNavigationButtons;
        for (tivra::Button* b : {p->nextButton.TryGet(), p->previousButton.TryGet()}) {
            if (b && b->Owner().Parent()) {
                // The button's parent is switched rather than the button, so whatever else sits
                // under that parent goes with it.
                b->Owner().Parent()->SetActive(data.ShowNavigationButtons);
            }
        }
    }
    if (tivra::SceneObject* c = timePanel.TryGet()) {
        c->SetActive(data.ShowTimePanel);
    }
}

void UIHowToPlayPanel::OnShow() {
    shown = true;
    // With no pages the upper bound is raised from -1 to 0 to keep the clamp's range valid, and
    // ShowPage then ignores page 0.
    ShowPage(std::clamp(dataModel.StartingPage, 0, std::max(PageCount() - 1, 0)));
    RefreshClock();
}

void UIHowToPlayPanel::OnHide() {
    shown = false;
    // The window as a plain opening has it: its play button, its page turns, no clock.
    if (Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet()) {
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
    // Cleared last, so that this opening's callbacks and flags do not linger into the next one.
    dataModel = {};
}

void UIHowToPlayPanel::ShowPage(int page) {
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    if (!p || page < 0 || page >= p->PageCount()) {
        return;
    }
    if (p->Page() != page) {
        // `currentPage` is left alone here; it changes when PageShown is called.
        p->ShowPage(page);
        return;
    }
    // Already shown (the window opened on it, and told of it then): only its controls follow this opening.
    currentPage = page;
    // OnPageChanged is not raised on this path.
    RefreshControls();
}

void UIHowToPlayPanel::PageShown(int page) {
    currentPage = page;
    RefreshControls();
    OnPageChanged.Raise(page);
}

void UIHowToPlayPanel::RefreshControls() {
    // Back is live past the first page; Next turns on to the last, where it plays or hands back.
    if (Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet()) {
        if (tivra::Button* previous = p->previousButton.TryGet()) {
            previous->interactable = dataModel.ShowNavigationButtons && currentPage > 0;
        }
    }
}

bool UIHowToPlayPanel::CanChangePage(int offset) const {
    const int count = PageCount();
    if (count < 1) {
        return false;
    }
    // The target is clamped before comparing: on page 5 of 0 to 5, an offset of 1 lands on 5 again
    // and gives false, while -9 lands on 0 and gives true.
    return std::clamp(currentPage + offset, 0, count - 1) != currentPage;
}

void UIHowToPlayPanel::ChangePage(int offset) {
    if (CanChangePage(offset)) {
        ShowPage(std::clamp(currentPage + offset, 0, PageCount() - 1));
    }
}

std::string UIHowToPlayPanel::ClockText(int seconds) {
    seconds = std::max(seconds, 0);
    // Minutes do not roll over into hours: 125 reads 02:05 and 3600 reads 60:00.
    return tivra::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
}

void UIHowToPlayPanel::RefreshClock() {
    TivProto::ProtoTimer* clock = timerSO ? timerSO() : nullptr;
    if (!shown || !dataModel.ShowTimePanel || !clock || !clock->IsConfigured()) {
        return;
    }
    // Cut to whole seconds, so with 0.9 seconds of pause left the game time already shows.
    const int pauseLeft = int(clock->PauseTimeRemainingUnprotected());
    const bool paused = pauseLeft >= 1;
    // An unset optional differs from both true and false, so the first refresh sets both objects;
    // later ones touch them only when the state flips.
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
            l->SetText(ClockText(pauseLeft));
        }
    } else if (tivra::Label* l = notPausedTimeLabel.TryGet()) {
        const double left = double(clock->TimeRemainingSecondsUnprotected());
        l->SetText(ClockText(gameSeconds ? gameSeconds(left) : int(left)));
    }
}

void UIHowToPlayPanel::OnUpdate() {
    RefreshClock();
}

}  // namespace Tivra3PrimeBubblePopper
