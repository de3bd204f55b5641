/*
 * Builds a paged popup, turns its pages and reports each visit. `Build` makes the hidden frame and
 * its buttons, `AddPage` fills it, and `Open` starts a visit at the first page. Buttons and swipes
 * go through `Next` and `Previous` to `ShowPage`, which clamps the index, keeps the visit's
 * counts, lights the pip, lays out the buttons and starts the slide that `OnUpdate` carries on.
 * Closing meets in `CloseQuietly`, which ends the visit before it runs the close callbacks.
 * `pages` and `pips` run in parallel, with `page` as the index into both.
 */
#include "games/common/ui/how_to_play_pager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/ui/how_to_play_swipe_detector.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

HowToPlayPager* HowToPlayPager::Build(tivra::Ui canvas, const HowToPlayOptions& options) {
    tivra::Ui panel = canvas.Modal("HowToPlay");
    panel.At({0.5f, 0.5f}, {0, 0}, options.size);
    // The pager sits on the panel's parent, so switching its owner off hides the whole popup,
    // while `FitScreen` scales the panel alone.
    tivra::SceneObject* root = panel.Object()->Parent();
    auto* pager = root->AddComponent<HowToPlayPager>();
    pager->options = options;
    pager->panel = panel.Object();
    tivra::Ui pages = panel.Child("Pages");
    pages.Rect().Stretch(20, 110, 20, 20);
    pager->pagesRoot = pages.Object();
    tivra::Ui pips = panel.Child("Pips");
    pips.At({0.5f, 0}, {0, 104}, {options.size.x - 80, 18});
    pips.Row({.gap = 12, .fit = false});
    pager->pipsRoot = pips.Object();
    tivra::Ui buttons = panel.Child("Buttons");
    // Insets run left, bottom, right, top: 24 from the bottom and `size.y - 94` from the top leave
    // a row 70 high at whatever height the panel has.
    buttons.Rect().Stretch(24, 24, 24, options.size.y - 94);
    tivra::Ui prev = buttons.Child("PrevSpot");
    // Each of the two buttons gets half the row less 10: in a panel 648 wide the row is 600, so
    // they are 290 wide with 20 between them.
    prev.Rect().Stretch(0, 0, (options.size.x - 48) / 2 + 10, 0);
    pager->previousButton = prev.SecondaryButton(options.back);
    pager->previousButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ui next = buttons.Child("NextSpot");
    next.Rect().Stretch((options.size.x - 48) / 2 + 10, 0, 0, 0);
    pager->nextButton = next.PrimaryButton(options.next);
    pager->nextButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ui play = buttons.Child("PlaySpot");
    pager->playButton = play.PrimaryButton(options.last);
    pager->playButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // Stays hidden until `LayOutButtons` finds that the last page's button belongs on every page.
    play.Object()->SetActive(false);
    tivra::Ui close = panel.Child("CloseSpot");
    close.At({1, 1}, {-8, -8}, {64, 64});
    pager->closeButton = close.SecondaryButton("X");
    pager->closeButton->label = "Close";
    pager->closeButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // The click handlers hold this reference and look the pager up on each click, so a click after
    // the pager is gone does nothing.
    tivra::Ref<HowToPlayPager> self(pager);
    auto on = [&](tivra::Ref<tivra::Button> button, void (HowToPlayPager::*method)()) {
        button->onClick.Add(pager, [self, method] {
            if (HowToPlayPager* p = self.TryGet(); p && !p->DiscardsInput()) {
                (p->*method)();
            }
        });
    };
    on(pager->nextButton, &HowToPlayPager::Next);
    on(pager->previousButton, &HowToPlayPager::Previous);
    on(pager->playButton, &HowToPlayPager::Finish);
    pager->closeButton->onClick.Add(pager, [self] {
        if (HowToPlayPager* p = self.TryGet(); p && !p->DiscardsInput()) {
            // A game's own handler replaces the closing: the popup then stays open unless that
            // handler closes it.
            p->onCloseButton ? p->onCloseButton() : p->Close();
        }
    });
    root->SetActive(false);
    return pager;
}

// Returns the empty picture area for the caller to fill. In a panel 900 high a page is 770 high:
// the title has the top 110, the body the bottom 180, and the picture 530 between, reaching a
// little into both.
tivra::Ui HowToPlayPager::AddPage(const std::string& title, const std::string& text) {
    tivra::Ui page = tivra::Ui(pagesRoot.TryGet()).Child("Page");
    TextLabel(page, "Title", title, 30, options.titleColour, tivra::TextAlign::Center, tivra::FontWeight::Black,
              "League Spartan")
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(10, options.size.y - 240, 10, 0);
    tivra::Ui picture = page.Child("Picture");
    picture.Rect().Stretch(20, 170, 20, 70);
    TextLabel(page, "Body", text, 19, tivra::Color(1, 1, 1, 0.92f), tivra::TextAlign::Center, tivra::FontWeight::Medium)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(16, 0, 16, options.size.y - 310);
    // Asked before the page joins the list, so only the first one added starts out visible.
    page.Object()->SetActive(pages.empty());
    pages.emplace_back(page.Object());
    tivra::Ui pip = tivra::Ui(pipsRoot.TryGet()).Child("Pip");
    pip.Width(14);
    pip.Box({.top = options.pip, .bottom = options.pip, .radius = 7})->raycastTarget = false;
    pips.emplace_back(pip.Object());
    RefreshPips();
    return picture;
}

void HowToPlayPager::ClearPages() {
    for (auto& p : pages) {
        if (tivra::SceneObject* o = p.TryGet()) {
            tivra::Destroy(o);
        }
    }
    pages.clear();
    // Back to the first index, as the old one may lie beyond the pages added next.
    page = 0;
    for (auto& p : pips) {
        if (tivra::SceneObject* o = p.TryGet()) {
            tivra::Destroy(o);
        }
    }
    pips.clear();
}

void HowToPlayPager::RefreshPips() {
    // Recolours every pip, not just the two that changed, so it is right after a page is added as
    // well as after a turn.
    for (size_t i = 0; i < pips.size(); ++i) {
        tivra::SceneObject* pip = pips[i].TryGet();
        if (auto* box = pip ? pip->GetComponent<tivra::RoundedBox>() : nullptr) {
            box->look.top = box->look.bottom = int(i) == page ? options.pipShown : options.pip;
        }
    }
}

void HowToPlayPager::OnPointerDown(tivra::PointerEvent& event) {
    pressAt = event.position;
    pressTime = float(tivra::Time::UnscaledNow());
}

void HowToPlayPager::OnPointerUp(tivra::PointerEvent& event) {
    using Swipe = TivProto::HowToPlaySwipeDetector;
    Swipe::SwipeResult swipe = Swipe::SwipeResult::None;
    // With a drag distance set, only the sideways travel counts, however slow: at 50 pixels, a
    // travel of -60 is a swipe left and -40 is none. Otherwise the shared detector judges, with
    // the time taken as well.
    if (options.swipeDragPixels > 0) {
        const float travel = event.position.x - pressAt.x;
        if (std::fabs(travel) >= options.swipeDragPixels) {
            swipe = travel > 0 ? Swipe::SwipeResult::Right : Swipe::SwipeResult::Left;
        }
    } else {
        swipe = Swipe::Detect(pressAt, pressTime, event.position, float(tivra::Time::UnscaledNow()),
                              options.maxSwipeSeconds);
    }
    // A tap beside the box: let go there, nearer where it was pressed than the shortest swipe.
    const tivra::Vec2 moved = event.position - pressAt;
    const bool tap = moved.x * moved.x + moved.y * moved.y <
                     Swipe::FallbackMinSwipeDistancePixels * Swipe::FallbackMinSwipeDistancePixels;
    if (options.closeOnBackdrop && open && tap && !DiscardsInput()) {
        const tivra::SceneObject* box = panel.TryGet();
        const auto* rect = box ? box->GetComponent<tivra::RectTransform>() : nullptr;
        // Both ends of the tap must lie outside the box, so a press that slips over its edge
        // doesn't close it. The return keeps the same touch from turning a page too.
        if (rect && !rect->ContainsScreenPoint(pressAt) && !rect->ContainsScreenPoint(event.position)) {
            onCloseButton ? onCloseButton() : Close();
            return;
        }
    }
    if (!options.turnsOnSwipe || DiscardsInput()) {
        return;
    }
    switch (swipe) {
        case Swipe::SwipeResult::Left:
            // A swipe turns only where there is a page to turn to. On the last page without
            // wrapping it goes to `onSwipePastEnd`, so it never reaches the part of `Next` that
            // finishes the popup.
            if (page + 1 < int(pages.size()) || (options.wrap && pages.size() > 1)) {
                Next();
            } else if (onSwipePastEnd) {
                onSwipePastEnd();
            }
            break;
        case Swipe::SwipeResult::Right:
            if (page > 0 || (options.wrap && pages.size() > 1)) {
                Previous();
            } else if (onSwipePastEnd) {
                onSwipePastEnd();
            }
            break;
        default:
            break;
    }
}

void HowToPlayPager::Play(const char* sound) {
    if (playSound && sound) {
        playSound(sound);
    }
}

bool HowToPlayPager::Open(std::function<void()> onClose) {
    // With no pages nothing opens, and `onClose` is neither kept nor run.
    if (pages.empty()) {
        return false;
    }
    closed = std::move(onClose);
    Owner().SetActive(true);
    open = true;
    visit = {.views = std::vector<int>(pages.size()), .pageSeconds = std::vector<double>(pages.size())};
    visitStart = tivra::Time::Now();
    // Makes `ShowPage` count a view of the first page even when `page` is 0 already.
    counting = false;
    FitScreen();
    // False on the first opening, so that `ShowPage` reports page 0 although the index doesn't
    // change.
    reopening = everShown;
    everShown = true;
    ShowPage(0);
    reopening = false;
    return true;
}

void HowToPlayPager::OnUpdate() {
    if (open) {
        // Fitted anew every frame, so that a turned or resized screen is followed while the popup
        // is open.
        FitScreen();
    }
    if (slideLeft > 0) {
        // Stops at exactly zero, and `Slide` still runs on that frame to leave the page at its
        // resting place, fully opaque.
        slideLeft = std::max(0.0f, slideLeft - tivra::Time::UnscaledDeltaTime());
        Slide();
    }
}

// A screen lower or narrower than the popup (a phone on its side) gets the popup made smaller to fit; larger only on a
// wide screen, up to the options' growth.
void HowToPlayPager::FitScreen() {
    tivra::SceneObject* p = panel.TryGet();
    auto* screenRect = Owner().GetComponent<tivra::RectTransform>();
    if (!p || !screenRect) {
        return;
    }
    const tivra::Vec2 size = p->GetComponent<tivra::RectTransform>()->Rect().Size();
    const tivra::Vec2 room = screenRect->Rect().Size() - 2.0f * tivra::Vec2(8, options.screenMargin);
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    // The smallest of the allowed growth and the two fits wins. With a margin of 20, a screen of
    // 1000 by 600 leaves room of 984 by 560; a panel of 600 by 800 fits at 1.64 across and 0.7
    // down, so it is scaled to 0.7. A side of zero is skipped to avoid dividing by it.
    float scale = wide ? std::max(1.0f, options.wideGrowth) : 1.0f;
    if (size.y > 0) {
        scale = std::min(scale, room.y / size.y);
    }
    if (size.x > 0) {
        scale = std::min(scale, room.x / size.x);
    }
    // Margins larger than the screen would give a negative scale, hence the floor of zero.
    p->SetLocalScale(std::max(scale, 0.0f) * entranceScale);
}

void HowToPlayPager::ShowPage(int index) {
    if (pages.empty()) {
        return;
    }
    // A bad index is logged and then clamped: 7 in a pager of four pages shows page 3, and -1
    // shows page 0.
    if (index < 0 || index >= int(pages.size())) {
        tivra::Log::Warning(options.badPageWarning);
    }
    const int previous = page;
    page = std::clamp(index, 0, int(pages.size()) - 1);
    // The visit's lists were sized in `Open`, so a page added since then has no slot and no view
    // is counted for it.
    if (open && size_t(page) < visit.views.size()) {
        // The page being left gets its time before `pageShownAt` is set anew below.
        if (counting) {
            CountPageTime(previous);
        }
        // Showing the current page again adds to its time but is no second view.
        if (page != previous || !counting) {
            ++visit.views[size_t(page)];
        }
        pageShownAt = tivra::Time::Now();
        counting = true;
    }
    if (options.slideIn && page != previous && options.slideSeconds > 0) {
        // A higher index comes in from the positive side and a lower one from the negative, so
        // wrapping from the last page to the first slides in as if going back.
        slideFrom = page > previous ? options.slideDistance : -options.slideDistance;
        slideLeft = options.slideSeconds;
    } else {
        // With nothing left to slide, the `Slide` call below puts the page straight at rest,
        // undoing an offset or fade left by a slide cut short.
        slideLeft = 0;
    }
    RefreshPips();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (tivra::SceneObject* p = pages[i].TryGet()) {
            p->SetActive(int(i) == page);
        }
    }
    if (tivra::Button* b = previousButton.TryGet()) {
        b->interactable = page > 0 || (options.wrap && pages.size() > 1);
        if (options.hidePreviousOnFirstPage) {
            // Goes by the page alone: with this option the button is hidden on the first page even
            // in a pager that wraps.
            b->Owner().SetActive(page > 0);
        }
    }
    LayOutButtons();
    Slide();
    // Opening again on the page shown last is no new page.
    if (onPageShown && (page != previous || !reopening)) {
        onPageShown(page);
    }
}

// Back and Next share the row, or stand either side of the last page's button when it is on every page.
void HowToPlayPager::LayOutButtons() {
    // A pager that wraps has no last page to finish on, so wrapping overrides the button on every
    // page.
    const bool everyPage = options.lastOnEveryPage && !options.wrap;
    const bool lastPage = page == int(pages.size()) - 1;
    tivra::Button* prev = previousButton.TryGet();
    tivra::Button* next = nextButton.TryGet();
    tivra::Button* play = playButton.TryGet();
    const float row = options.size.x - 48;
    const float gap = 10;
    // For a panel 668 wide the row is 620 and a third is 200: Back spans 0 to 200, the last page's
    // button 210 to 410 and Next 420 to 620. With two buttons each is 300 wide, with 20 between.
    const float third = (row - 2 * gap) / 3;
    auto spot = [](tivra::Button* b) { return b ? b->Owner().Parent() : nullptr; };
    if (tivra::SceneObject* s = spot(prev); s && s->GetComponent<tivra::RectTransform>()) {
        s->GetComponent<tivra::RectTransform>()->Stretch(0, 0, everyPage ? row - third : row / 2 + gap, 0);
    }
    if (tivra::SceneObject* s = spot(next); s && s->GetComponent<tivra::RectTransform>()) {
        s->GetComponent<tivra::RectTransform>()->Stretch(everyPage ? row - third : row / 2 + gap, 0, 0, 0);
    }
    if (tivra::SceneObject* s = spot(play)) {
        if (auto* rect = s->GetComponent<tivra::RectTransform>()) {
            rect->Stretch(third + gap, 0, third + gap, 0);
        }
        s->SetActive(everyPage);
        if (tivra::Label* caption = play->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->SetText(options.last);
        }
    }
    if (next) {
        if (tivra::Label* caption = next->Owner().GetComponentInChildren<tivra::Label>(true)) {
            // Where Next itself finishes the popup, on the last page with no wrapping and no
            // separate button, it carries the finishing caption.
            caption->SetText(lastPage && !options.wrap && !everyPage ? options.last : options.next);
        }
        // Only a Next this pager held at the last page is let go again: a game's own hold stays.
        if (everyPage && lastPage) {
            next->interactable = false;
            nextHeld = true;
        } else if (nextHeld) {
            next->interactable = true;
            nextHeld = false;
        }
    }
}

// The shown page's way in: eased out from its side, fading up as it comes.
void HowToPlayPager::Slide() {
    tivra::SceneObject* shown = page < int(pages.size()) ? pages[size_t(page)].TryGet() : nullptr;
    if (!shown) {
        return;
    }
    // `k` runs from 0 to 1 over the slide and is eased by a cubic that starts fast: halfway, `k`
    // is 0.5 and `eased` 0.875, so a page from 80 away is 10 from its place with an alpha of about
    // 0.89. Without a slide time `k` is 1, the resting state.
    const float k = options.slideSeconds > 0 ? 1 - std::clamp(slideLeft / options.slideSeconds, 0.0f, 1.0f) : 1;
    const float eased = 1 - (1 - k) * (1 - k) * (1 - k);
    if (auto* rect = shown->GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition.x = slideFrom * (1 - eased);
    }
    auto* group = shown->GetComponent<tivra::CanvasGroup>();
    // A group is added only once a page really slides. One that exists is still written at rest,
    // which brings its alpha back to 1.
    if (!group && slideLeft > 0) {
        group = shown->AddComponent<tivra::CanvasGroup>();
    }
    if (group) {
        group->alpha = std::min(1.0f, 0.15f + 0.85f * eased);
    }
}

// Adds the time since the page was shown, or last counted, to the page's.
void HowToPlayPager::CountPageTime(int shown) {
    if (shown >= 0 && size_t(shown) < visit.pageSeconds.size()) {
        const double now = tivra::Time::Now();
        visit.pageSeconds[size_t(shown)] += now - pageShownAt;
        // Moved up to now, so that a later count doesn't add the same stretch again.
        pageShownAt = now;
    }
}

void HowToPlayPager::EndVisit() {
    // The page still on show gets its last stretch before the visit is reported.
    if (counting) {
        CountPageTime(page);
    }
    counting = false;
    visit.seconds = tivra::Time::Now() - visitStart;
    if (onVisitEnded) {
        onVisitEnded(visit);
    }
    visit = {};
}

void HowToPlayPager::Next() {
    // A pager that turns round has nowhere to turn with a single page: no turn, and no click.
    if (options.wrap && pages.size() < 2) {
        return;
    }
    // Only a Next that will close the popup takes the finishing sound: in a plain pager of four
    // pages, that is the one pressed at index 3.
    const bool finishes = page + 1 >= int(pages.size()) && !options.wrap && !options.lastOnEveryPage;
    Play(finishes && options.finishSound ? options.finishSound : options.pageSound);
    if (page + 1 < int(pages.size())) {
        ShowPage(page + 1);
        return;
    }
    if (options.wrap) {
        if (pages.size() > 1) {
            ShowPage(0);
        }
        return;
    }
    if (options.lastOnEveryPage) {
        return;  // the last page's button stands beside Next
    }
    Done();
}

void HowToPlayPager::Finish() {
    Play(options.finishSound ? options.finishSound : options.pageSound);
    Done();
}

void HowToPlayPager::Done() {
    // Read before closing, since `CloseQuietly` empties `closed`. `onPlay` is only for a popup
    // opened without a close action, so the two never both run.
    const bool hadCloseAction = closed != nullptr;
    // Stays true while the callbacks of the closing run, and is false again before `onPlay`.
    closingByPlay = true;
    CloseQuietly();
    closingByPlay = false;
    if (onPlay && !hadCloseAction) {
        onPlay();
    }
}

void HowToPlayPager::Previous() {
    if (options.wrap && pages.size() < 2) {
        return;
    }
    Play(options.pageSound);
    // Wrapping back from the first page goes to the last; otherwise the page before is shown.
    if (options.wrap && page == 0) {
        if (pages.size() > 1) {
            ShowPage(int(pages.size()) - 1);
        }
        return;
    }
    ShowPage(page - 1);
}

// Leaves without `onPlay`, which only `Done` runs; an action given to `Open` runs either way.
void HowToPlayPager::Close() {
    Play(options.closeSound);
    CloseQuietly();
}

void HowToPlayPager::CloseQuietly() {
    const bool wasOpen = open;
    // Comes first, while `page` still names the page on show. A popup that is closed already
    // reports no visit and doesn't call `onHidden`.
    if (wasOpen) {
        EndVisit();
    }
    Owner().SetActive(false);
    open = false;
    if (wasOpen && onHidden) {
        onHidden();
    }
    if (closed) {
        // Taken out and cleared before it runs, so the action may open the popup again with a new
        // close action without losing it, and a second close doesn't run the old one twice.
        auto action = std::move(closed);
        closed = nullptr;
        action();
    }
}

}  // namespace Tivra3PrimeCommon
