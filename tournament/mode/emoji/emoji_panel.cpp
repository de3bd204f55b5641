/*
 * Builds and runs a paged emoji picker with a mute switch. The click handlers change IsOpened or
 * Page and then call UpdateView, which brings the objects in line with them. While an opening or
 * closing plays, isAnimating makes the master and background buttons ignore taps; the clip's end
 * event, passed on by EmojiPanel_AnimEvents, releases it. Sending, saving and analytics go through
 * callbacks that are checked before use. Build makes the tree and OnStart wires the clicks and
 * loads the mute state, so the callbacks should be set between the two.
 */
#include "tournament/mode/emoji/emoji_panel.h"

#include <algorithm>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "tournament/mode/super_tournament_analytics.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;

namespace {

// The framework's remainder: never negative.
int Wrap(int value, int count) {
    // With 3 pages, -1 becomes 2 and 3 becomes 0. The added count is needed because % keeps the
    // sign of a negative value in C++. A count of zero returns the value as it is, avoiding a
    // division by zero.
    return count > 0 ? ((value % count) + count) % count : value;
}

}  // namespace

// ---- a slot ----

void EmojiButton::Show(const EmojiTuning& tuning) {
    Owner().SetActive(true);
    if (auto* picture = image.TryGet()) {
        picture->sprite = tuning.Picture();
    }
    if (auto* b = button.TryGet()) {
        b->label = tuning.Name;
    }
}

void EmojiButton::Hide() {
    Owner().SetActive(false);
}

void EmojiButton::IsMuted(bool muted) {
    // The cover only dims the slot. Build takes it out of raycasts, so taps still reach the
    // button, and EmojiButtonClicked drops them while muted.
    if (auto* cover = overlay.TryGet()) {
        cover->SetActive(muted);
    }
}

// ---- the panel ----

void EmojiPanel::OnStart() {
    const int perPage = std::max(1, Rows * Columns);
    // Rounds up: 19 emojis at 16 a page give (19 + 15) / 16 = 2. The minimum of 1 above keeps a
    // grid with no cells from dividing by zero.
    PageCount = (static_cast<int>(EmojiTunings().size()) + perPage - 1) / perPage;
    // Guards against a second set of click handlers if OnStart runs again; the rest of the method
    // is meant to be repeatable.
    if (!wired) {
        wired = true;
        auto wire = [this](const Ref<tivra::Button>& button, void (EmojiPanel::*handler)()) {
            if (auto* b = button.TryGet()) {
                b->onClick.Add(this, [this, handler] { (this->*handler)(); });
            }
        };
        wire(MasterButton, &EmojiPanel::MasterButtonClicked);
        wire(BGButton, &EmojiPanel::BGButtonClicked);
        wire(NextButton, &EmojiPanel::NextButtonClicked);
        wire(PrevButton, &EmojiPanel::PrevButtonClicked);
        wire(MuteButton, &EmojiPanel::MuteButtonClicked);
        for (std::size_t i = 0; i < EmojiButtons.size(); ++i) {
            if (EmojiButton* slot = EmojiButtons[i].TryGet()) {
                if (auto* b = slot->button.TryGet()) {
                    // The index is the slot's place in the grid, captured by value. The handler
                    // adds the page's offset at the time of the click, so turning pages needs no
                    // rewiring.
                    b->onClick.Add(this, [this, i] { EmojiButtonClicked(static_cast<int>(i)); });
                }
            }
        }
        if (EmojiButton* locked = LockedButton.TryGet()) {
            if (auto* b = locked->button.TryGet()) {
                b->onClick.Add(this, [this] { EmojiLockedClicked(); });
            }
        }
    }
    // Must come before SetMute, which saves whatever it is given: without this read the stored
    // choice would be overwritten with false.
    isMuted = loadMuted ? loadMuted() : false;
    if (SuperTournamentAnalytics* a = analytics ? analytics() : nullptr) {
        for (const EmojiTuning& tuning : EmojiTunings()) {
            a->RecordEmojiOption(tuning.Id, tuning.Name);
        }
    }
    SetMute(isMuted, false);
    UpdateView(false);
}

void EmojiPanel::OnDisable() {
    // A picker hidden in the middle of its animation must not stay locked.
    isAnimating = false;
}

void EmojiPanel::Initialize() {
    SetMute(loadMuted ? loadMuted() : false, false);
}

void EmojiPanel::SetOpenFlag(bool open) {
    if (auto* animator = panelAnimCon.TryGet()) {
        animator->SetBool(kPanelOpen, open);
    }
}

void EmojiPanel::SetMute(bool mute, bool notify) {
    isMuted = mute;
    // The mute switch lies inside the picker, which is inactive while closed, so its animator is
    // told only when open. UpdateView calls SetMute again on opening, and that brings the animator
    // up to date.
    if (auto* animator = MuteAnimCon.TryGet(); animator && IsOpened) {
        animator->SetBool(kIsMuted, mute);
    }
    if (saveMuted) {
        saveMuted(isMuted);
    }
    for (const auto& slot : EmojiButtons) {
        if (EmojiButton* b = slot.TryGet()) {
            b->IsMuted(isMuted);
        }
    }
    if (auto* label = muteLabel.TryGet()) {
        label->SetText(isMuted ? "UNMUTE" : "MUTE");
    }
    // Only a player's own toggle is reported; loading the saved state and refreshing the view pass
    // false.
    if (notify) {
        if (SuperTournamentAnalytics* a = analytics ? analytics() : nullptr) {
            a->RecordEmojiMuteToggle(mute);
        }
    }
}

// Applies IsOpened and Page to the scene, so callers set those first. With doAnim false an open
// picker just refreshes its contents, which is how pages turn without replaying the opening or
// locking the buttons; a closed one vanishes at once.
void EmojiPanel::UpdateView(bool doAnim) {
    tivra::SceneObject* sub = SubPanelRoot.TryGet();
    if (IsOpened) {
        if (hidePerformanceCard) {
            hidePerformanceCard();
        }
        // The picker has to be active before the flag and SetMute below, as the mute animator sits
        // inside it.
        if (sub) {
            sub->SetActive(true);
        }
        if (doAnim) {
            isAnimating = true;
            SetOpenFlag(true);
        }
        SetMute(isMuted, false);
    } else if (doAnim) {
        // The picker goes once its closing has played.
        isAnimating = true;
        SetOpenFlag(false);
    } else {
        if (sub) {
            sub->SetActive(false);
        }
        // Closed at once, even part-way through a move: the next opening plays from the closed state.
        isAnimating = false;
        if (auto* animator = panelAnimCon.TryGet()) {
            // Both steps are needed. Clearing the flag alone would run the closing clip, and
            // playing "Closed" with the flag still set would start the opening again.
            animator->SetBool(kPanelOpen, false);
            animator->Play("Closed");
        }
    }
    if (auto* bg = BGButton.TryGet()) {
        bg->Owner().SetActive(IsOpened);
    }
    const int perPage = Rows * Columns;
    int first = Columns * Page * Rows;
    // Falls back to the first page when the current one starts past the end, which also covers an
    // empty catalogue. With 19 emojis page 1 starts at 16 and is kept, while page 2 would start at
    // 32 and is reset.
    if (first >= static_cast<int>(EmojiTunings().size())) {
        Page = 0;
        first = 0;
    }
    for (std::size_t i = 0; i < EmojiButtons.size(); ++i) {
        EmojiButton* slot = EmojiButtons[i].TryGet();
        if (!slot) {
            continue;
        }
        const EmojiTuning* tuning = library->GetEmojiFromIndex(first + static_cast<int>(i));
        // On page 1 of 19 emojis, slots 0 to 2 show entries 16 to 18 and the other 13 are hidden.
        // The check against perPage also hides slots beyond the grid's size, which would otherwise
        // repeat the next page's entries.
        if (tuning && static_cast<int>(i) < perPage) {
            slot->Show(*tuning);
        } else {
            slot->Hide();
        }
    }
    if (auto* label = pageLabel.TryGet()) {
        label->SetText(PageCount > 1 ? std::to_string(Page + 1) + " / " + std::to_string(PageCount) : "");
    }
}

// Does nothing when already closed. Unlike the master and background buttons, it also works in the
// middle of an animation.
void EmojiPanel::Hide(bool doAnim) {
    if (IsOpened) {
        IsOpened = false;
        UpdateView(doAnim);
    }
}

// Both the opening and the closing clip end here, and IsOpened tells them apart. The picker is
// switched off only after closing, so that the shrinking stays visible.
void EmojiPanel::AE_AnimComplete() {
    isAnimating = false;
    if (!IsOpened) {
        if (auto* sub = SubPanelRoot.TryGet()) {
            sub->SetActive(false);
        }
    }
}

void EmojiPanel::MasterButtonClicked() {
    if (isAnimating) {
        return;
    }
    // Flipped before UpdateView, which reads it to choose between opening and closing.
    IsOpened = !IsOpened;
    UpdateView(true);
    if (IsOpened) {
        if (SuperTournamentAnalytics* a = analytics ? analytics() : nullptr) {
            a->RecordEmojiPanelOpened();
        }
    }
}

void EmojiPanel::BGButtonClicked() {
    if (isAnimating) {
        return;
    }
    IsOpened = false;
    UpdateView(true);
}

void EmojiPanel::NextButtonClicked() {
    // Wraps round, so with two pages Next on the last one returns to the first.
    Page = Wrap(Page + 1, PageCount);
    UpdateView(false);
}

void EmojiPanel::PrevButtonClicked() {
    Page = Wrap(Page - 1, PageCount);
    UpdateView(false);
}

void EmojiPanel::EmojiButtonClicked(int index) {
    if (isMuted) {
        return;
    }
    // The same offset UpdateView uses to fill the grid: slot 2 on page 1 is 2 + 8 * 1 * 2 = 18,
    // the star.
    const int entry = index + Columns * Page * Rows;
    const EmojiTuning* tuning = library->GetEmojiFromIndex(entry);
    if (!tuning) {
        tivra::Log::Error("Clicked on EmojiButton not mapped to an emoji tuning somehow: " + std::to_string(entry));
        return;
    }
    if (sendEmoji) {
        sendEmoji(tuning->Id);
    }
    if (SuperTournamentAnalytics* a = analytics ? analytics() : nullptr) {
        a->RecordEmojiTriggered(tuning->Id, tuning->Name);
    }
    IsOpened = !IsOpened;
    UpdateView(true);
    // Raised last, so listeners find the emoji already handed to sendEmoji and IsOpened already
    // changed.
    OnEmojiTriggered.Raise();
}

void EmojiPanel::EmojiLockedClicked() {
    if (SuperTournamentAnalytics* a = analytics ? analytics() : nullptr) {
        a->RecordEmojiLockedTapped();
    }
}

void EmojiPanel::MuteButtonClicked() {
    SetMute(!isMuted, true);
}

void EmojiPanel::OnLateUpdate() {
    // The picker keeps to the header's rectangle, wherever the screen's layout puts it.
    auto* from = follow.TryGet();
    auto* own = Owner().GetComponent<tivra::RectTransform>();
    if (!from || !own) {
        return;
    }
    const auto* rect = from->GetComponent<tivra::RectTransform>();
    if (rect) {
        // These values are relative to each object's parent, so the two rectangles coincide only
        // if both parents cover the same area. Copying them on each late update follows any change
        // of layout.
        own->anchorMin = rect->anchorMin;
        own->anchorMax = rect->anchorMax;
        own->pivot = rect->pivot;
        own->anchoredPosition = rect->anchoredPosition;
        own->sizeDelta = rect->sizeDelta;
    }
}

void EmojiPanel_AnimEvents::Listen() {
    // The animator must already be on the object, or nothing is subscribed; Build therefore adds
    // it before calling this. The event name has to match the one ScaleClip puts in its clips.
    if (auto* animator = Owner().GetComponent<tivra::Animator>()) {
        animator->OnEvent(this, "AE_AnimComplete", [this](const tivra::Value&) {
            if (EmojiPanel* panel = emojiPanel.TryGet()) {
                panel->AE_AnimComplete();
            }
        });
    }
}

// ---- the scene ----

namespace {

using tivra::AnimatedProperty;
using tivra::AnimationCurve;
using tivra::AnimatorCondition;

// A clip that scales one child of the animated object by the curve, calling AE_AnimComplete at its end when asked.
std::shared_ptr<const tivra::AnimationClip> ScaleClip(const char* name, const char* path, float length,
                                                      const AnimationCurve& curve, bool complete) {
    auto clip = std::make_shared<tivra::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->Track(path, AnimatedProperty::ScaleX, curve).Track(path, AnimatedProperty::ScaleY, curve);
    if (complete) {
        // The event fires at the clip's length, so that length should equal the time of the
        // curve's last key, or the picker would be released early or late.
        clip->Event(length, "AE_AnimComplete");
    }
    return clip;
}

// Two resting states (drawing nothing of their own) and the moves between them, on one bool: Off -> Rising -> On ->
// Falling -> Off, a change of mind part-way turning back at once.
std::shared_ptr<const tivra::AnimatorController> TwoWay(const char* flag, const char* off, const char* on,
                                                        std::shared_ptr<const tivra::AnimationClip> rising,
                                                        std::shared_ptr<const tivra::AnimationClip> falling) {
    auto controller = std::make_shared<tivra::AnimatorController>();
    controller->parameters.push_back({flag, tivra::AnimatorParameter::Kind::Bool, 0});
    const AnimatorCondition set{flag, AnimatorCondition::Mode::If, 0};
    const AnimatorCondition unset{flag, AnimatorCondition::Mode::IfNot, 0};
    tivra::AnimatorLayer layer;
    layer.defaultState = off;
    // The clips' names double as state names, next to the resting names passed in. UpdateView
    // plays "Closed" by name, so renaming a state means changing it there too.
    const std::string risingName = rising->name, fallingName = falling->name;
    layer.states.push_back({off, nullptr, 1, {{risingName, {set}, false, 1, 0}}});
    // Clearing the flag part-way leaves for the falling move at once, so the rising clip's end
    // event is not reached and the falling one's takes its place. The transition without a
    // condition waits for the clip to finish.
    layer.states.push_back({risingName, rising, 1, {{fallingName, {unset}, false, 1, 0}, {on, {}, true, 1, 0}}});
    layer.states.push_back({on, nullptr, 1, {{fallingName, {unset}, false, 1, 0}}});
    layer.states.push_back({fallingName, falling, 1, {{risingName, {set}, false, 1, 0}, {off, {}, true, 1, 0}}});
    controller->layers.push_back(std::move(layer));
    return controller;
}

// The picker springs open from six tenths of its size and shrinks back as it closes.
const std::shared_ptr<const tivra::AnimatorController>& PanelController() {
    // One controller is shared by all panels. Both clips ask for the end event, since without it
    // isAnimating would stay set and the master button would stop answering.
    static const std::shared_ptr<const tivra::AnimatorController> controller =
        TwoWay(EmojiPanel::kPanelOpen, "Closed", "Opened",
               ScaleClip("Opening", "Picker", 0.18f, AnimationCurve({{0, 0.6f}, {0.12f, 1.06f}, {0.18f, 1}}), true),
               ScaleClip("Closing", "Picker", 0.14f, AnimationCurve({{0, 1}, {0.1f, 0.75f}, {0.14f, 0.6f}}), true));
    return controller;
}

// The mute switch gives a little shake as it turns on, and a nod as it turns off.
const std::shared_ptr<const tivra::AnimatorController>& MuteController() {
    // No end event here: the shake does not lock the picker, so nothing waits for it.
    static const std::shared_ptr<const tivra::AnimatorController> controller = TwoWay(
        EmojiPanel::kIsMuted, "Unmuted", "Muted",
        ScaleClip("Muting", "", 0.2f, AnimationCurve({{0, 1}, {0.07f, 0.86f}, {0.14f, 1.06f}, {0.2f, 1}}), false),
        ScaleClip("Unmuting", "", 0.2f, AnimationCurve({{0, 1}, {0.08f, 1.1f}, {0.2f, 1}}), false));
    return controller;
}

tivra::BoxLook RoundLook(Color top, Color bottom, float radius) {
    tivra::BoxLook look;
    look.top = top;
    look.bottom = bottom;
    look.radius = radius;
    look.border = Color(1, 1, 1, 0.3f);
    look.borderWidth = 2;
    look.shadow = true;
    look.gloss = 0.16f;
    return look;
}

Ref<tivra::Button> SmallButton(Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 offset,
                               tivra::Vec2 size, const std::string& caption) {
    Ui holder = parent.Child(name);
    holder.At(anchor, offset, size);
    // A radius of half the height rounds the ends fully: 20 for a button 40 tall.
    holder.Box(RoundLook(Color::Hex(0x4a56c9), Color::Hex(0x2e3794), size.y / 2));
    auto button = holder.Add<tivra::Button>();
    Tivra3PrimeCommon::TextLabel(holder, "Caption", caption, 17, Color::White(), tivra::TextAlign::Center);
    return button;
}

}  // namespace

EmojiPanel* EmojiPanel::Build(Ui parent, tivra::SceneObject* follow) {
    Ui root = parent.Child("EmojiPanel");
    auto* panel = root.Add<EmojiPanel>().TryGet();
    panel->follow = Ref<tivra::SceneObject>(follow);
    auto* animator = root.Add<tivra::Animator>().TryGet();
    // The clips find their target by the path "Picker", so the child made below must keep that
    // name.
    animator->controller = PanelController();
    panel->panelAnimCon = Ref(animator);
    auto* relay = root.Add<EmojiPanel_AnimEvents>().TryGet();
    relay->emojiPanel = Ref(panel);
    relay->Listen();

    // Behind the picker, over the whole screen: a tap outside closes it.
    Ui scrim = root.Child("Background");
    // The root is only as large as the header, so negative margins push the background 3000 units
    // past it on each side.
    scrim.Rect().Stretch(-3000, -3000, -3000, -3000);
    auto dim = scrim.Add<tivra::Image>();
    dim->color = Color(0.02f, 0.03f, 0.12f, 0.45f);
    panel->BGButton = scrim.Add<tivra::Button>();
    panel->BGButton->pressedScale = 1;
    panel->BGButton->label = "Close emojis";

    constexpr float kSlot = 54, kGap = 4;
    // Eight slots of 54 and seven gaps of 4 make 460. The picker adds 24 in width, giving 484, and
    // is 2 * 54 + 4 + 70 = 182 tall.
    const float gridWidth = kSlot * 8 + kGap * 7;
    Ui picker = root.Child("Picker");
    // It hangs from the header's lower edge over the standings.
    picker.At({1, 0}, {-6, -10}, {gridWidth + 24, 2 * kSlot + kGap + 70});
    // With its pivot at the top right the picker hangs down from the anchor, and its scaling clips
    // grow and shrink it towards that corner.
    picker.Rect().pivot = {1, 1};
    picker.Box(RoundLook(Color::Hex(0x28307e), Color::Hex(0x171c55), 22));
    picker.Add<tivra::Button>()->pressedScale = 1;  // taps on the picker's face stay on it
    panel->SubPanelRoot = Ref<tivra::SceneObject>(picker.Object());
    panel->PrevButton = SmallButton(picker, "Prev", {0, 1}, {12, -10}, {52, 40}, "<");
    panel->PrevButton->label = "Previous emojis";
    panel->pageLabel =
        Tivra3PrimeCommon::TextLabel(picker, "Page", "", 16, Color(0.8f, 0.85f, 1, 1), tivra::TextAlign::Center);
    // Fits between the arrows: Prev ends at 12 + 52 = 64 and Next begins at 146, so a label from
    // 70 to 140 leaves 6 on either side.
    Ui(&panel->pageLabel->Owner()).At({0, 1}, {70, -12}, {70, 36});
    panel->NextButton = SmallButton(picker, "Next", {0, 1}, {146, -10}, {52, 40}, ">");
    panel->NextButton->label = "More emojis";
    panel->MuteButton = SmallButton(picker, "Mute", {1, 1}, {-12, -10}, {120, 40}, "MUTE");
    auto* muteAnimator = panel->MuteButton->Owner().AddComponent<tivra::Animator>();
    muteAnimator->controller = MuteController();
    panel->MuteAnimCon = Ref(muteAnimator);
    // SmallButton names its text child "Caption"; SetMute rewrites it through this reference.
    panel->muteLabel = Ref<tivra::Label>(panel->MuteButton->Owner().Find("Caption")->GetComponent<tivra::Label>());

    Ui grid = picker.Child("Grid");
    grid.At({0.5f, 0}, {0, 12}, {gridWidth, 2 * kSlot + kGap});
    // The 8 here and in gridWidth must agree with Columns, which sets how many cells are made per
    // row and how pages are counted.
    grid.Grid({kSlot, kSlot}, 8, kGap);
    for (int row = 0; row < panel->Rows; ++row) {
        for (int column = 0; column < panel->Columns; ++column) {
            Ui cell = grid.Child("EmojiButton_" + std::to_string(row) + "_" + std::to_string(column));
            cell.Box(RoundLook(Color(1, 1, 1, 0.14f), Color(1, 1, 1, 0.06f), 14));
            auto* slot = cell.Add<EmojiButton>().TryGet();
            slot->button = cell.Add<tivra::Button>();
            Ui picture = cell.Child("Picture");
            picture.Fill(5);
            slot->image = picture.Add<tivra::Image>();
            slot->image->preserveAspect = true;
            // Leaves taps to the button on the cell itself.
            slot->image->raycastTarget = false;
            Ui cover = cell.Child("Muted");
            cover.Fill(0);
            cover.Box(RoundLook(Color(0.05f, 0.05f, 0.1f, 0.65f), Color(0.05f, 0.05f, 0.1f, 0.65f), 14))
                ->raycastTarget = false;
            slot->overlay = Ref<tivra::SceneObject>(cover.Object());
            cover.Object()->SetActive(false);
            // Added row by row, so the position in the list is row * 8 + column, for example 10
            // for row 1, column 2. Filling and clicking both count on this order.
            panel->EmojiButtons.emplace_back(slot);
        }
    }
    // Starts hidden to match IsOpened being false, as the background does further down.
    picker.Object()->SetActive(false);

    // The button that opens it, in the header beside Leave.
    Ui master = root.Child("Master");
    master.At({1, 1}, {-128, -14}, {60, 60});
    master.Rect().pivot = {1, 1};
    master.Box(RoundLook(Color::Hex(0xffd75e), Color::Hex(0xf0a020), 32));
    panel->MasterButton = master.Add<tivra::Button>();
    panel->MasterButton->label = "Emojis";
    Ui face = master.Child("Face");
    face.Fill(10);
    auto faceImage = face.Add<tivra::Image>();
    faceImage->preserveAspect = true;
    faceImage->raycastTarget = false;
    // The first emoji in the catalogue serves as the button's face; with an empty catalogue no
    // sprite is set.
    if (const EmojiTuning* first = panel->library->GetEmojiFromIndex(0)) {
        faceImage->sprite = first->Picture();
    }
    panel->masterFace = faceImage;
    scrim.Object()->SetActive(false);
    return panel;
}

}  // namespace TivSuperTournament
