/*
 * Builds the rules pages for the game's variant and mode on a popup pager, and turns them with
 * sliding animations. Attach takes over the pager's buttons; InitPages must run before the screen
 * opens, since it fills the page list that navigation walks. OpenScreen opens the pager, shows the
 * first page and stores the opened flag. Buttons and swipes end in the same click handlers, which
 * check for input to discard, change the page number and call DisplayPageNum. That method sends
 * the old page out, brings the new one in and sets the buttons for the position reached.
 */
#include "games/match3/ui/how_to_play.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "framework/ui/how_to_play_swipe_detector.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/match3/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3 {

using tivra::Ref;
using Tivra3PrimeAPI::StorageScope;

namespace {

// Null when there is no SDK instance: the opened flags then read as false and writing them does
// nothing.
Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

void Switch(const Ref<tivra::SceneObject>& object, bool on) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(on);
    }
}

// The button's parent is what gets placed, shown and hidden here, not the button itself. Null when
// the button is gone or has no parent.
tivra::SceneObject* Spot(const Ref<tivra::Button>& button) {
    tivra::Button* b = button.TryGet();
    return b ? b->Owner().Parent() : nullptr;
}

}  // namespace

// ---- A page

std::shared_ptr<const tivra::AnimatorController> HowToPlayPage::Controller() {
    // Built on the first call and shared by the pages; each page has its own animator, which keeps
    // its own place in these states.
    static const std::shared_ptr<const tivra::AnimatorController> kController = [] {
        using tivra::AnimationClip;
        using tivra::AnimationCurve;
        using tivra::AnimatorCondition;
        // A clip drives two named values, "slide" and "fade", which reach the page through
        // SetAnimatedValue. Its event sits at the clip's end, 0.28 s in, so AnimEvent_Out comes
        // once the slide is over.
        auto clip = [](const char* name, float slideFrom, float slideTo, float fadeFrom, float fadeTo,
                       const char* event) {
            auto c = std::make_shared<AnimationClip>();
            c->name = name;
            c->length = kSlideSeconds;
            c->Track("", "slide", AnimationCurve::EaseInOut(0, slideFrom, kSlideSeconds, slideTo));
            c->Track("", "fade", AnimationCurve::Linear(0, fadeFrom, kSlideSeconds, fadeTo));
            c->Event(kSlideSeconds, event);
            return c;
        };
        auto controller = std::make_shared<tivra::AnimatorController>();
        controller->parameters = {{"In", tivra::AnimatorParameter::Kind::Trigger, 0},
                                  {"Out", tivra::AnimatorParameter::Kind::Trigger, 0},
                                  {"NextOrPrev", tivra::AnimatorParameter::Kind::Bool, 1}};
        tivra::AnimatorLayer layer;
        // The default state has no clip, so a page that has not been turned yet keeps the layout
        // it was built with.
        layer.states.push_back({"Shown", nullptr, 1, {}});
        layer.defaultState = "Shown";
        // The next page comes in from the right and the one before from the left; the page left goes the other way.
        struct Way {
            const char* state;
            const char* trigger;
            bool next;
            float slideFrom, slideTo, fadeFrom, fadeTo;
            const char* event;
        };
        // One row for each pairing of trigger and side. In(true) picks "InNext": the page slides
        // from x = 90 to 0 while its alpha goes from 0.15 to 1. Out(true) picks "OutNext": x goes
        // from 0 to -90 and alpha from 1 to 0.
        for (const Way& w : {Way{"InNext", "In", true, kSlideDistance, 0, 0.15f, 1, "AnimEvent_In"},
                             Way{"InPrev", "In", false, -kSlideDistance, 0, 0.15f, 1, "AnimEvent_In"},
                             Way{"OutNext", "Out", true, 0, -kSlideDistance, 1, 0, "AnimEvent_Out"},
                             Way{"OutPrev", "Out", false, 0, kSlideDistance, 1, 0, "AnimEvent_Out"}}) {
            layer.states.push_back(
                {w.state, clip(w.state, w.slideFrom, w.slideTo, w.fadeFrom, w.fadeTo, w.event), 1, {}});
            // Leaving from any state lets a page be turned again in the middle of a slide. Both
            // conditions are needed: the trigger alone fits two rows, and the bool picks the side.
            layer.fromAnyState.push_back(
                {w.state,
                 {{w.trigger, AnimatorCondition::Mode::If, 0},
                  {"NextOrPrev", w.next ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, 0}},
                 false,
                 1,
                 0});
        }
        controller->layers.push_back(std::move(layer));
        return controller;
    }();
    return kController;
}

// The opposite trigger is cleared so a leftover "Out" cannot compete, and the side is set before
// the trigger because the transitions test both.
void HowToPlayPage::In(bool isNextOrPrev) {
    StopAllRoutines();
    if (tivra::Animator* a = videoAnimator.TryGet()) {
        a->ResetTrigger("Out");
        a->SetBool("NextOrPrev", isNextOrPrev);
        a->SetTrigger("In");
    }
    TryPlayingVideo();
}

// Starts the way out and marks the page to be switched off when the slide's end event arrives.
// DisplayPageNum does not wait for that: it calls HideInstant straight after.
void HowToPlayPage::Out(bool isNextOrPrev) {
    StopAllRoutines();
    shouldDisable = true;
    StopVideo();
    if (tivra::Animator* a = videoAnimator.TryGet()) {
        a->ResetTrigger("In");
        a->SetBool("NextOrPrev", isNextOrPrev);
        a->SetTrigger("Out");
    }
}

void HowToPlayPage::HideInstant() {
    Owner().SetActive(false);
}

void HowToPlayPage::TryPlayingVideo() {
    TivProto::StreamingVideoPlayer* player = videoPlayer.TryGet();
    Tivra3PrimeCommon::HelpPageVideo* clip = video.TryGet();
    // The page's board of gems plays its move whether or not a clip streams over it.
    if (clip && (!player || player->Owner().ActiveInHierarchy())) {
        clip->OnShow();
    }
}

void HowToPlayPage::AnimEvent_Out() {
    // DisplayPageNum clears the flag when it shows a page, so a late event from an earlier way out
    // cannot switch that page off again.
    if (shouldDisable) {
        Owner().SetActive(false);
    }
}

// Writes the animated values into the page's layout. A known name returns true even if there is no
// rect to move, and an unknown one returns false. Only x is touched by the slide, so the page
// keeps its height.
bool HowToPlayPage::SetAnimatedValue(std::string_view property, float value) {
    if (property == "slide") {
        if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition.x = value;
        }
        return true;
    }
    if (property == "fade") {
        auto* group = Owner().GetComponent<tivra::CanvasGroup>();
        // The group is added on the first fade, so a page needs no set-up for it.
        if (!group) {
            group = Owner().AddComponent<tivra::CanvasGroup>();
        }
        group->alpha = value;
        return true;
    }
    return false;
}

// Covers the page being switched off by HideInstant, AnimEvent_Out or Populate, none of which
// stops the clip itself.
void HowToPlayPage::OnDisable() {
    StopVideo();
}

void HowToPlayPage::StopVideo() {
    if (Tivra3PrimeCommon::HelpPageVideo* clip = video.TryGet()) {
        clip->StopVideo();
    }
}

// ---- The screen

HowToPlay* HowToPlay::Attach(Tivra3PrimeCommon::HowToPlayPager& pager, const RulesPageSets& sets, bool isHowToWin) {
    // The screen sits on the popup's panel when there is one, otherwise on the pager's own object.
    tivra::SceneObject* box = pager.panel.TryGet();
    auto* screen = (box ? box : &pager.Owner())->AddComponent<HowToPlay>();
    screen->isHowToWin = isHowToWin;
    screen->pager = Ref(&pager);
    screen->PipsRoot = pager.pipsRoot;
    screen->CloseButton = pager.closeButton;
    screen->PrevButton = pager.previousButton;
    screen->NextButton = pager.nextButton;
    screen->PlayButton = pager.playButton;
    screen->pagesDefault = sets.pagesDefault;
    screen->pagesDefaultTurbo = sets.pagesDefaultTurbo;
    screen->pagesWrapping = sets.pagesWrapping;
    screen->pagesLegacyGameplay = sets.pagesLegacyGameplay;
    screen->pagesLegacyDaily = sets.pagesLegacyDaily;
    screen->pagesLegacyTurbo = sets.pagesLegacyTurbo;
    // The screen turns the pages itself: by its buttons, and by swipes across its box.
    pager.options.turnsOnSwipe = false;
    // Comes after the assignments above, because wiring reads the pager and the four button
    // references.
    screen->WireButtons();
    return screen;
}

void HowToPlay::WireButtons() {
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    Ref<HowToPlay> self(this);
    auto wire = [&](const Ref<tivra::Button>& button, void (HowToPlay::*handler)()) {
        tivra::Button* b = button.TryGet();
        if (!b) {
            return;
        }
        // The pager's own click handlers are removed first, or one click would be answered by both
        // the pager and this screen.
        if (p) {
            b->onClick.RemoveAll(p);
        }
        // The weak reference and the handler are copied into the listener, which outlives this
        // function; a click after the screen is gone does nothing.
        b->onClick.Add(this, [self, handler] {
            if (HowToPlay* s = self.TryGet()) {
                (s->*handler)();
            }
        });
    };
    wire(PrevButton, &HowToPlay::PrevButtonClicked);
    wire(NextButton, &HowToPlay::NextButtonClicked);
    wire(PlayButton, &HowToPlay::HandlePlayButtonClicked);
    wire(CloseButton, &HowToPlay::OnClickClose);
}

// Rebuilds the page list from the start, so it can be called again. Without a world, its data or
// the pager it returns early and leaves the current pages as they are.
void HowToPlay::InitPages() {
    GameProtoWorld* w = World();
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    if (!w || !w->DataLocker || !p) {
        return;
    }
    RulesPageSets sets{pagesDefault,        pagesDefaultTurbo, pagesWrapping,
                       pagesLegacyGameplay, pagesLegacyDaily,  pagesLegacyTurbo};
    // The result is a reference that may point into sets, so sets has to live until the loop below
    // is done.
    const std::vector<const RulesPage*>& chosen =
        sets.Choose(w->DataLocker->BalanceBoardWrapping, w->DataLocker->IsLegacy, w->GameMode());
    const std::string prefix = w->skin.gemPrefix;
    // The pager's pages and this list are emptied together and filled in the same order, so one
    // index means the same page in both. DisplayPageNum relies on that when it hands its index to
    // the pager.
    p->ClearPages();
    pages.clear();
    currentPage = {};
    for (const RulesPage* page : chosen) {
        tivra::Ui area = p->AddPage(page->title, page->text);
        // In this taller box the picture comes down to stand midway between the title and the text under it.
        area.Rect().Stretch(20, 110, 20, 70);
        // One frame around the picture and the clip that later covers it, both the clip's size.
        tivra::Ui slab = area.Child("ClipSlab");
        slab.At({0.5f, 0.5f}, {0, 0}, {kRulesClipSize.x + 8, kRulesClipSize.y + 8});
        slab.Box(kRulesSlab);
        // The page's own gems play its move until the build's clip of it streams over them.
        auto idle = std::make_shared<tivra::AnimationClip>();
        // An empty clip for the picture to rest in until "Play" is triggered.
        idle->name = "Idle";
        auto play = std::make_shared<tivra::AnimationClip>(BuildRulesPicture(area, *page, prefix));
        play->name = "Play";
        auto* animator = area.Object()->AddComponent<tivra::Animator>();
        animator->unscaledTime = true;
        animator->controller = tivra::AnimatorController::Triggered({idle, play}, "Idle");
        auto* clip = area.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
        clip->animator = Ref(animator);
        clip->animateUntilVideo = true;
        clip->AttachClip(area, kRulesClipSize, RulesClipFile(*page, prefix), kRulesSlab);

        tivra::SceneObject* pageObject = area.Object()->Parent();
        auto* shown = pageObject->AddComponent<HowToPlayPage>();
        shown->video = Ref(clip);
        shown->videoPlayer = clip->videoPlayer;
        shown->howToPlay = Ref(this);
        // A second animator, on the page's own object, carries the slide; the one on the area
        // inside it plays the gems. Keeping them apart lets the picture move while the page is
        // sliding. Both run on unscaled time, so scaled or stopped game time does not hold them.
        auto* way = pageObject->AddComponent<tivra::Animator>();
        way->unscaledTime = true;
        way->controller = HowToPlayPage::Controller();
        Ref<HowToPlayPage> self(shown);
        way->OnEvent(shown, "AnimEvent_In", [self](const tivra::Value&) {
            if (HowToPlayPage* s = self.TryGet()) {
                s->AnimEvent_In();
            }
        });
        way->OnEvent(shown, "AnimEvent_Out", [self](const tivra::Value&) {
            if (HowToPlayPage* s = self.TryGet()) {
                s->AnimEvent_Out();
            }
        });
        shown->videoAnimator = Ref(way);
        pages.emplace_back(shown);
    }
}

// Nothing is counted or stored when the pager is gone or refuses to open.
bool HowToPlay::OpenScreen() {
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    if (!p || !p->Open()) {
        return false;
    }
    Populate();
    OnScreenOpened();
    return true;
}

void HowToPlay::CloseScreen() {
    if (Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet()) {
        p->CloseQuietly();
    }
}

bool HowToPlay::IsOpen() const {
    const Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    return p && p->IsOpen();
}

// With all pages off and no current page, DisplayPageNum has no earlier page to send out, even if
// the screen was closed in the middle. The first page then comes in from the next page's side.
void HowToPlay::Populate() {
    for (auto& page : pages) {
        if (HowToPlayPage* pg = page.TryGet()) {
            pg->Owner().SetActive(false);
        }
    }
    pageNum = 0;
    currentPage = {};
    DisplayPageNum(0, true);
    if (GameProtoWorld* w = World()) {
        w->RecordHowToPlayScreen();
    }
}

void HowToPlay::OnScreenOpened() {
    SetHasOpenedHowToPlay();
}

// Shows one page and sets the buttons for it. It does not change pageNum, so callers update that
// themselves.
void HowToPlay::DisplayPageNum(int pageIndex, bool isNextOrPrev) {
    if (pages.empty()) {
        return;
    }
    // Needs the empty check above, since clamp requires an upper bound not below the lower. With 3
    // pages an index of 5 becomes 2.
    pageIndex = std::clamp(pageIndex, 0, int(pages.size()) - 1);
    HowToPlayPage* previous = currentPage.TryGet();
    HowToPlayPage* current = pages[size_t(pageIndex)].TryGet();
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    // The popup marks the page's pip and lays out its row of buttons for it.
    if (p) {
        p->ShowPage(pageIndex);
    }
    // Showing the current page again must not send it out.
    if (previous && previous != current) {
        previous->Out(isNextOrPrev);
        previous->HideInstant();
    }
    currentPage = Ref(current);
    if (current) {
        // The order matters: the flag is cleared before an old event can act on it, and the page
        // is active before In, which checks the player's activity before starting the clip.
        current->shouldDisable = false;
        current->Owner().SetActive(true);
        current->In(isNextOrPrev);
    }
    // These settings follow the pager's ShowPage, so they have the last word over its layout of
    // the row. With 3 pages, index 0 allows only Next, index 1 both, and index 2 only Back.
    const int count = int(pages.size());
    if (tivra::Button* b = PrevButton.TryGet()) {
        b->interactable = pageIndex > 0;
    }
    if (tivra::Button* b = NextButton.TryGet()) {
        b->interactable = pageIndex < count - 1;
    }
    // PLAY takes Next's place on the last page, where the pips give way to it; a single page has no pips.
    const bool last = pageIndex == count - 1;
    if (tivra::Button* b = PlayButton.TryGet()) {
        b->interactable = last;
        if (tivra::SceneObject* spot = Spot(PlayButton)) {
            spot->SetActive(last);
            const tivra::SceneObject* next = Spot(NextButton);
            auto* to = spot->GetComponent<tivra::RectTransform>();
            const auto* from = next ? next->GetComponent<tivra::RectTransform>() : nullptr;
            // Copying anchors and pivot as well as position and size puts PLAY exactly on Next's
            // place, provided both spots have the same parent.
            if (to && from) {
                to->anchorMin = from->anchorMin;
                to->anchorMax = from->anchorMax;
                to->pivot = from->pivot;
                to->anchoredPosition = from->anchoredPosition;
                to->sizeDelta = from->sizeDelta;
            }
        }
    }
    if (tivra::SceneObject* spot = Spot(NextButton)) {
        spot->SetActive(!last);
    }
    // With 4 pages the pips show on indices 0 to 2.
    Switch(PipsRoot, !last && count > 1);
}

// Also the target of a swipe to the right, so the checks here guard both ways in. On the first
// page it does nothing.
void HowToPlay::PrevButtonClicked() {
    if (ShouldDiscardInput() || pages.size() < 2 || pageNum <= 0) {
        return;
    }
    --pageNum;
    Play("SoundGeneralButtonTap1");
    DisplayPageNum(pageNum, false);
}

// Also the target of a swipe to the left. It stops at the last page, so a swipe there never starts
// the game; that takes PLAY.
void HowToPlay::NextButtonClicked() {
    if (ShouldDiscardInput() || pages.size() <= 1 || pageNum >= int(pages.size()) - 1) {
        return;
    }
    Play("SoundGeneralButtonTap1");
    if (playStartScreenMusic) {
        playStartScreenMusic();
    }
    ++pageNum;
    DisplayPageNum(pageNum, true);
}

void HowToPlay::HandlePlayButtonClicked() {
    if (ShouldDiscardInput()) {
        return;
    }
    // The screen is closed before the callback runs, so the game does not start beneath an open
    // popup.
    CloseScreen();
    if (howToPlayPlayClicked) {
        howToPlayPlayClicked();
    }
}

void HowToPlay::OnClickClose() {
    if (ShouldDiscardInput()) {
        return;
    }
    Play("SoundSettingsMenuClose");
    if (playStartScreenMusic) {
        playStartScreenMusic();
    }
    CloseScreen();
}

// Stores the start of a possible swipe. Press and release both read unscaled time, so the measured
// duration holds when game time is stopped.
void HowToPlay::OnPointerDown(tivra::PointerEvent& event) {
    pointerDownPosition = event.position;
    pointerDownTime = float(tivra::Time::UnscaledNow());
}

void HowToPlay::OnPointerUp(tivra::PointerEvent& event) {
    using Swipe = TivProto::HowToPlaySwipeDetector;
    // A swipe to the right drags the earlier page into view, one to the left the next. Other
    // results leave the page alone.
    switch (Swipe::Detect(pointerDownPosition, pointerDownTime, event.position, float(tivra::Time::UnscaledNow()))) {
        case Swipe::SwipeResult::Right:
            PrevButtonClicked();
            break;
        case Swipe::SwipeResult::Left:
            NextButtonClicked();
            break;
        default:
            break;
    }
}

void HowToPlay::Play(const char* sound) {
    if (GameProtoWorld* w = World()) {
        w->PlaySound(sound);
    }
}

// The suffix is part of the storage keys, so changing a letter loses the flags already stored.
// Legacy is tested first, then default, then wrapping. Legacy in mode 2 gives "_LT", wrapping in
// mode 0 gives "_W", and no world or data gives "_".
std::string HowToPlay::GetGameModeSuffix(const GameProtoWorld* w) {
    std::string suffix = "_";
    if (!w || !w->DataLocker) {
        return suffix;
    }
    if (w->DataLocker->IsLegacy) {
        suffix += "L";
    } else if (w->DataLocker->IsDefault) {
        suffix += "D";
    } else if (w->DataLocker->BalanceBoardWrapping) {
        suffix += "W";
    }
    const int mode = w->GameMode();
    suffix += mode == 1 ? "D" : mode == 2 ? "T" : "";
    return suffix;
}

std::string HowToPlay::GetGameModeSuffix() const {
    return GetGameModeSuffix(World());
}

bool HowToPlay::HasOpenedHowToPlay() const {
    auto* storage = Storage();
    // A key never written reads as 0, so the answer is false until the flag has been stored as 1.
    return storage && storage->GetInt("HasOpenedHowToPlay" + GetGameModeSuffix(), 0, StorageScope::None) == 1;
}

void HowToPlay::SetHasOpenedHowToPlay() {
    if (auto* storage = Storage()) {
        storage->SetInt("HasOpenedHowToPlay" + GetGameModeSuffix(), 1, StorageScope::None);
    }
}

bool HowToPlay::HasOpenedHowToWin() const {
    auto* storage = Storage();
    return storage && storage->GetInt("HasOpenedHowToWin" + GetGameModeSuffix(), 0, StorageScope::None) == 1;
}

void HowToPlay::SetHasOpenedHowToWin() {
    if (auto* storage = Storage()) {
        storage->SetInt("HasOpenedHowToWin" + GetGameModeSuffix(), 1, StorageScope::None);
    }
}

}  // namespace Tivra3PrimeMatch3
