/*
 * Carries out opening, closing and focus for screens and their stack. OpenScreen and CloseScreen
 * go through the stack when there is one; the stack settles the order and who has focus, then
 * calls the screen's own PushScreen or PopScreen, which set the flags, triggers, sounds and
 * callbacks. Closing has two halves: PopScreen marks the screen closed at once, and the close
 * clip's event, passed on by the relay, later switches the object off. Input is accepted only by a
 * screen that has focus and no running block.
 */
#pragma once
// The screen stack's operations, for the one source file of each component base that instantiates them
// (`template class BasicUIScreen<Base>;` and its two companions).

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeCommon {

// --- screen

// The screen's look follows its last trigger: one set earlier in the same frame (a focus given back just before
// the screen closes) is dropped, or it would play after the close and leave the screen standing.
template <class Base>
void BasicUIScreen<Base>::Trigger(const char* name) {
    if (tivra::Animator* a = AnimCon.TryGet()) {
        for (const char* other : {kOpen, kUnFocus, kFocus, kClose, kReset}) {
            a->ResetTrigger(other);
        }
        a->SetTrigger(name);
    }
}

template <class Base>
void BasicUIScreen<Base>::OpenScreen(std::function<void()> onClosed) {
    // The callback waits in OnClosedOnce until the next PopScreen, which raises the list and then
    // empties it. Opening again before that adds to the list instead of replacing the earlier
    // callback.
    if (onClosed) {
        OnClosedOnce.Add(std::move(onClosed));
    }
    if (Stack* m = Manager()) {
        m->PushScreen(*this);
    } else {
        PushScreen();
    }
}

template <class Base>
void BasicUIScreen<Base>::CloseScreen() {
    if (!isOpen) {
        return;
    }
    Stack* m = Manager();
    // Popping through the stack also hands the focus to the screen underneath, which PopScreen
    // alone does not do.
    if (m && !m->screens.empty()) {
        m->PopTopScreen();
    } else {
        PopScreen();
    }
}

// A closed screen opens and takes the focus, an open one without focus regains it, and one that
// already has it keeps its look. In all three cases it is populated again, its sound plays and
// OnScreenOpened runs.
template <class Base>
void BasicUIScreen<Base>::PushScreen() {
    if (!isOpen) {
        this->Owner().SetActive(true);
        if (tivra::Animator* a = AnimCon.TryGet()) {
            a->Owner().SetActive(true);
        }
        Trigger(kOpen);
        isOpen = true;
        hasFocus = true;
    } else if (!hasFocus) {
        GainFocus();
    }
    Populate();
    if (!OpenSound.empty() && playSound) {
        playSound(OpenSound);
    }
    OnScreenOpened();
}

// The screen stays open; only its focus goes, which is enough for ShouldAcceptInput to refuse.
template <class Base>
void BasicUIScreen<Base>::LoseFocus() {
    if (!StayVisibleUnFocused) {
        Trigger(kUnFocus);
    }
    hasFocus = false;
}

template <class Base>
void BasicUIScreen<Base>::GainFocus() {
    this->Owner().SetActive(true);
    if (!StayVisibleUnFocused) {
        Trigger(kFocus);
    }
    hasFocus = true;
}

template <class Base>
void BasicUIScreen<Base>::PopScreen() {
    if (!isOpen) {
        return;
    }
    // A screen dimmed by UnFocus has no visible close to play, so it takes the other branch and is
    // switched off at once.
    if (hasFocus || StayVisibleUnFocused) {
        // The close clip switches the screen off with its last event.
        Trigger(kClose);
    } else {
        Trigger(kReset);
        this->Owner().SetActive(false);
    }
    // Cleared before the callbacks, so a listener sees the screen as closed and a CloseScreen from
    // inside one returns at once. AnimEvent_Closed also relies on this flag to tell a finished
    // close from a reopened screen.
    isOpen = false;
    hasFocus = false;
    if (!CloseSound.empty() && playSound) {
        playSound(CloseSound);
    }
    OnScreenClosed();
    OnClosed.Raise();
    OnClosedOnce.Raise();
    OnClosedOnce.Clear();
}

template <class Base>
void BasicUIScreen<Base>::AnimEvent_Closed() {
    // A screen opened again while its close clip ran stays.
    if (!isOpen) {
        this->Owner().SetActive(false);
    }
}

// Windows may overlap: each adds to the count, and the latest deadline holds. At time 10, windows
// of 0.5 and then 0.2 seconds leave the deadline at 10.5.
template <class Base>
void BasicUIScreen<Base>::OpenInputBlockWindow(float maxDuration) {
    inputBlockCounter += 1;
    inputBlockFallbackDuration = std::max(inputBlockFallbackDuration, tivra::Time::UnscaledNow() + maxDuration);
}

template <class Base>
void BasicUIScreen<Base>::CloseInputBlockWindow() {
    // Stops at 0, because a close arriving after the count was reset would otherwise make it
    // negative and cancel out the next window.
    inputBlockCounter = std::max(0, inputBlockCounter - 1);
}

template <class Base>
bool BasicUIScreen<Base>::ShouldAcceptInput() {
    // A block never closed lapses at its deadline; the count then starts again from nothing.
    const bool blocked = inputBlockCounter > 0 && tivra::Time::UnscaledNow() < inputBlockFallbackDuration;
    if (!hasFocus || blocked) {
        return false;
    }
    // A count above 0 here belongs to a lapsed block. Left standing, it would outlast the matching
    // close of the next window.
    inputBlockCounter = 0;
    return true;
}

// --- stack

template <class Base>
typename BasicScreenStack<Base>::Screen* BasicScreenStack<Base>::Top() const {
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (Screen* s = it->TryGet()) {
            return s;
        }
    }
    return nullptr;
}

template <class Base>
void BasicScreenStack<Base>::PushScreen(Screen& screen) {
    // Dead references go first, so that the entry next to the last is really the screen below when
    // it loses focus.
    std::erase_if(screens, [](const tivra::Ref<Screen>& s) { return !s.TryGet(); });
    auto found = std::find_if(screens.begin(), screens.end(),
                              [&](const tivra::Ref<Screen>& s) { return s.TryGet() == &screen; });
    if (found == screens.end()) {
        screens.push_back(tivra::Ref(&screen));
    } else {
        // A screen already in the stack is not added twice; those above it close instead. Pushing
        // A onto A, B, C closes C, then B, and A's own PushScreen below gives it the focus back.
        PopTo(int(found - screens.begin()));
    }
    if (screens.size() > 1) {
        if (Screen* below = screens[screens.size() - 2].TryGet()) {
            below->LoseFocus();
        }
    }
    screen.PushScreen();
}

// Keeps the entries up to and including index, so -1 empties the stack. It gives no focus to the
// screen left on top; that is up to the caller. Each entry leaves the list before its PopScreen,
// so close listeners find the stack without it.
template <class Base>
void BasicScreenStack<Base>::PopTo(int index) {
    while (int(screens.size()) > index + 1) {
        tivra::Ref<Screen> top = screens.back();
        screens.pop_back();
        if (Screen* s = top.TryGet()) {
            s->PopScreen();
        }
    }
}

template <class Base>
void BasicScreenStack<Base>::PopTopScreen() {
    if (screens.empty()) {
        return;
    }
    tivra::Ref<Screen> top = screens.back();
    screens.pop_back();
    if (Screen* s = top.TryGet()) {
        s->PopScreen();
    }
    // Dead screens and those that refuse focus leave the list here, so the focus goes to the
    // nearest screen that accepts it, or to none if the stack runs out. TryGet is tested first
    // because the second test uses the screen.
    while (!screens.empty() && (!screens.back().TryGet() || !screens.back()->AcceptsFocus())) {
        screens.pop_back();
    }
    if (Screen* s = Top()) {
        s->GainFocus();
    }
}

// --- clip events

template <class Base>
void BasicUIScreenAnimEvents<Base>::Init() {
    Base::Init();
    // The search starts at this very object, so a screen on the same object wins over one on a
    // parent.
    for (tivra::SceneObject* o = &this->Owner(); o; o = o->Parent()) {
        if (auto* s = o->template GetComponent<Screen>()) {
            screen = tivra::Ref(s);
            break;
        }
    }
    // The clips of the animator on this object call the screen by their events' names.
    if (auto* animator = this->Owner().template GetComponent<tivra::Animator>()) {
        animator->OnEvent(this, "AnimEvent_Closed", [this](const tivra::Value&) { AnimEvent_Closed(); });
        // An event without a number blocks input for at most half a second.
        animator->OnEvent(this, "AnimEvent_OpenInputBlockWindow",
                          [this](const tivra::Value& v) { AnimEvent_OpenInputBlockWindow(float(v.DoubleOr(0.5))); });
        animator->OnEvent(this, "AnimEvent_CloseInputBlockWindow",
                          [this](const tivra::Value&) { AnimEvent_CloseInputBlockWindow(); });
    }
}

template <class Base>
void BasicUIScreenAnimEvents<Base>::AnimEvent_OpenInputBlockWindow(float maxDuration) {
    if (Screen* s = screen.TryGet()) {
        s->OpenInputBlockWindow(maxDuration);
    }
}

template <class Base>
void BasicUIScreenAnimEvents<Base>::AnimEvent_CloseInputBlockWindow() {
    if (Screen* s = screen.TryGet()) {
        s->CloseInputBlockWindow();
    }
}

// With no screen found, or one since destroyed, the event does nothing. Otherwise the screen
// decides whether to switch off, as it may have been reopened in the meantime.
template <class Base>
void BasicUIScreenAnimEvents<Base>::AnimEvent_Closed() {
    if (Screen* s = screen.TryGet()) {
        s->AnimEvent_Closed();
    }
}

}  // namespace Tivra3PrimeCommon
