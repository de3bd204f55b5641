/*
 * Drives the start screen from three routines that step once a frame, Intro, Outro and ToolTipOut,
 * and from two popup calls that open and close the card-style choice. The routines share the
 * logo's scale and place and the alpha of the canvas groups, so Hide stops the intro before it
 * starts the outro. Flags carry state between calls: hiding tells OnDisable whether there is a
 * pose to restore, toolTipLeaving decides who scales the tip, and autoOpen makes closing the popup
 * start the game. The callbacks that the screens set are tested before each use, so the screen
 * also works with some of them unset.
 */
#include "games/klondike/ui/start_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/selection_set.h"
#include "games/klondike/world/game_analytics.h"
#include "games/klondike/world/game_proto_world.h"

namespace Tivra3PrimeKlondike {

namespace {

// Adds the canvas group the first time it is needed, so the scene needn't supply one. A null
// object is ignored, which lets callers pass TryGet() straight in.
void Fade(tivra::SceneObject* object, float alpha) {
    if (!object) {
        return;
    }
    auto* group = object->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = object->AddComponent<tivra::CanvasGroup>();
    }
    group->alpha = alpha;
}

// Works on the same group as Fade but leaves alpha alone: a faded object still takes touches until
// this is called with false.
void SetTouchable(tivra::SceneObject* object, bool touchable) {
    if (!object) {
        return;
    }
    auto* group = object->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = object->AddComponent<tivra::CanvasGroup>();
    }
    group->interactable = group->blocksRaycasts = touchable;
}

}  // namespace

// False until OpenCardSelect has stored the flag, true from then on; opening the popup is enough,
// no style has to be picked.
bool StartScreen::SelectedCardsFirstTime() {
    return Tivra3PrimeCommon::StoredSettings::GetFlag(PlayerSettings::kSelectedCards, 0);
}

void StartScreen::PlayIntro() {
    introDone = introSkipped = false;
    introSpeed = 1;
    // An intro still running would go on writing the same scale and alpha as the new one.
    intro.Stop();
    intro = Start(Intro());
}

tivra::Routine StartScreen::Intro() {
    tivra::SceneObject* l = logo.TryGet();
    tivra::SceneObject* b = buttons.TryGet();
    Fade(b, 0);
    if (Tivra3PrimeCommon::PlaySoundOnEnable* sound = introSound.TryGet()) {
        sound->PlayAttachedSound();
    }
    // The logo drops in with a little overshoot, then the buttons come up beneath it.
    float t = 0;
    // The scale runs from 0.55 to 1, passing 1 on the way because OutBack overshoots. Alpha is
    // full at t = 0.4, about 0.24 s in at normal speed.
    while (t < 1) {
        const float k = tivra::Evaluate(tivra::Ease::OutBack, t);
        if (l) {
            l->SetLocalScale(0.55f + 0.45f * k);
        }
        Fade(l, std::min(1.0f, t * 2.5f));
        co_await tivra::NextFrame();
        // Unscaled time keeps the intro moving whatever the game's time scale. The speed is read
        // again each frame, so a skip takes hold in the middle of a phase.
        t += tivra::Time::UnscaledDeltaTime() / 0.6f * introSpeed;
    }
    // The loop ends without drawing t = 1, so the resting pose is set outright. After a skip this
    // is what brings the logo from wherever it was to full size.
    if (l) {
        l->SetLocalScale(1);
    }
    Fade(l, 1);
    t = 0;
    while (t < 1) {
        Fade(b, tivra::Evaluate(tivra::Ease::OutQuad, t));
        co_await tivra::NextFrame();
        t += tivra::Time::UnscaledDeltaTime() / 0.35f * introSpeed;
    }
    Fade(b, 1);
    IntroComplete();
}

void StartScreen::Hide() {
    // A second call during the outro hides the screen at once instead of starting the outro again.
    if (hiding || !Owner().ActiveInHierarchy()) {
        Owner().SetActive(false);
        return;
    }
    hiding = true;
    intro.Stop();
    SetToolTipActive(false);
    // The buttons take no more touches as they go: a press meant for the table under them reaches it.
    SetTouchable(buttons.TryGet(), false);
    Start(Outro());
}

tivra::Routine StartScreen::Outro() {
    tivra::SceneObject* l = logo.TryGet();
    tivra::SceneObject* b = buttons.TryGet();
    // Kept in the member as well as the local, so that OnDisable can put the logo back when the
    // routine never reaches its end.
    logoHome = l ? l->LocalPosition() : tivra::Vec3(0);
    const tivra::Vec3 home = logoHome;
    float t = 0;
    while (t < 1) {
        // The buttons are gone after a third of the outro, 0.15 s of its 0.45 s.
        Fade(b, 1 - std::min(1.0f, t * 3));
        if (l) {
            // A quick swell, then away: the ease's overshoot carries the logo up before it shrinks.
            const float k = tivra::Evaluate(tivra::Ease::InBack, t);
            // The sine adds half a wave that peaks at 0.08 when t = 0.2 and is spent at t = 0.4.
            // InBack starts below zero, which adds to the swell; the max keeps the shrinking part
            // from turning the logo inside out.
            l->SetLocalScale(std::max(0.0f, 1 - k) + 0.08f * std::sin(std::min(1.0f, t * 2.5f) * 3.14159f));
            l->SetLocalPosition(home + tivra::Vec3(0, 120 * tivra::Evaluate(tivra::Ease::InQuad, t), 0));
            Fade(l, 1 - tivra::Evaluate(tivra::Ease::InQuad, t));
        }
        co_await tivra::NextFrame();
        t += tivra::Time::UnscaledDeltaTime() / 0.45f;
    }
    Owner().SetActive(false);
}

void StartScreen::OnDisable() {
    // An outro cut short by the screen hiding ends here too: the logo and buttons go back as built, for a start
    // screen shown again.
    if (!hiding) {
        return;
    }
    hiding = false;
    if (tivra::SceneObject* l = logo.TryGet()) {
        l->SetLocalScale(1);
        l->SetLocalPosition(logoHome);
        Fade(l, 1);
    }
    Fade(buttons.TryGet(), 1);
    SetTouchable(buttons.TryGet(), true);
}

// Speeds the intro up rather than stopping it, so Intro still passes through its final poses and
// IntroComplete, with the tool-tip check there, still runs.
void StartScreen::SkipIntro() {
    if (introSkipped) {
        return;
    }
    introSkipped = true;
    // A frame of 0.016 s now adds about 26,667 to t, so each remaining phase ends at its next
    // step.
    introSpeed = 999999;
}

void StartScreen::IntroComplete() {
    introDone = true;
    // A new player who has not looked at the settings yet is shown where they are.
    if (GameAnalytics::GamesPlayed() <= 1 &&
        !Tivra3PrimeCommon::StoredSettings::GetFlag(PlayerSettings::kOpenedSettings, 0)) {
        SetToolTipActive(true);
    }
}

// An unset gameRunning counts as no game running, and an unset isPN does not block the tip. Both
// showing and hiding are refused by the same test.
void StartScreen::SetToolTipActive(bool active) {
    tivra::SceneObject* tip = toolTip.TryGet();
    if (!tip || (gameRunning && gameRunning()) || (isPN && !isPN())) {
        return;
    }
    if (active) {
        // Cancels a departure under way: ToolTipOut sees the flag fall and stops, and OnUpdate
        // takes the scale over again. The age restarts only for a tip that was inactive, so one
        // called back does not pop in anew.
        toolTipLeaving = false;
        if (!tip->ActiveSelf()) {
            tip->SetActive(true);
            toolTipAge = 0;
        }
    } else if (tip->ActiveSelf() && !toolTipLeaving) {
        toolTipLeaving = true;
        Start(ToolTipOut());
    }
}

tivra::Routine StartScreen::ToolTipOut() {
    float t = 0;
    while (t < 1 && toolTipLeaving) {
        if (tivra::SceneObject* tip = toolTip.TryGet()) {
            tip->SetLocalScale(1 - tivra::Evaluate(tivra::Ease::InBack, t));
        }
        co_await tivra::NextFrame();
        t += tivra::Time::UnscaledDeltaTime() / 0.25f;
    }
    // Only a departure that was not called back may switch the tip off. The scale returns to 1 for
    // its next showing.
    if (tivra::SceneObject* tip = toolTip.TryGet(); tip && toolTipLeaving) {
        tip->SetActive(false);
        tip->SetLocalScale(1);
    }
    toolTipLeaving = false;
}

void StartScreen::OnUpdate() {
    tivra::SceneObject* tip = toolTip.TryGet();
    if (tip && tip->ActiveSelf() && !toolTipLeaving) {
        // Pops in, then bobs gently towards the button it points at.
        toolTipAge += tivra::Time::UnscaledDeltaTime();
        const float pop = std::min(1.0f, toolTipAge / 0.35f);
        tip->SetLocalScale(tivra::Evaluate(tivra::Ease::OutBack, pop));
        auto position = tip->LocalPosition();
        // Swings 6 units either side of y = 0, one full bob in just under two seconds; whatever y
        // the tip was placed at is replaced.
        position.y = 6 * std::sin(toolTipAge * 3.2f);
        tip->SetLocalPosition(position);
    }
}

void StartScreen::ShowDemoCards(bool shown) {
    for (auto& card : demoCards) {
        if (tivra::SceneObject* c = card.TryGet()) {
            c->SetActive(shown);
        }
    }
}

void StartScreen::OpenCardSelect(bool automatic) {
    tivra::SceneObject* popup = cardPopup.TryGet();
    if (!popup || cardPopupOpen) {
        return;
    }
    // Opened outside a game, the popup counts as having seen the settings, so IntroComplete no
    // longer offers the tip.
    if (!(gameRunning && gameRunning())) {
        Tivra3PrimeCommon::StoredSettings::SetFlag(PlayerSettings::kOpenedSettings, true);
    }
    if (playSound) {
        playSound("SoundSettingsMenuOpen");
    }
    // Remembered for CloseCardSelect, which starts the game only for a popup that opened by
    // itself.
    autoOpen = automatic;
    if (tivra::Button* b = cardPopupClose.TryGet()) {
        if (tivra::Label* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->SetText(automatic ? "Start Game" : "Close");
        }
    }
    SetToolTipActive(false);
    Tivra3PrimeCommon::StoredSettings::SetFlag(PlayerSettings::kSelectedCards, true);
    if (Tivra3PrimeCommon::SelectionSet* selector = cardSelector.TryGet()) {
        selector->Select(cardType ? cardType() : 0, false);
    }
    ShowDemoCards(true);
    if (focus) {
        focus(false);
    }
    if (!cardPopupStarted) {
        cardPopupStarted = true;
        if (cardsMipBias) {
            cardsMipBias();
        }
    }
    popup->SetActive(true);
    cardPopupOpen = true;
}

void StartScreen::CloseCardSelect() {
    if (!cardPopupOpen) {
        return;
    }
    if (playSound) {
        playSound("SoundSettingsMenuClose");
    }
    ShowDemoCards(false);
    if (tivra::SceneObject* popup = cardPopup.TryGet()) {
        popup->SetActive(false);
    }
    cardPopupOpen = false;
    // The automatic form goes on to the game, so focus is not handed back to the start screen. The
    // flag is cleared first, leaving the next popup an ordinary one unless it is opened
    // automatically again.
    if (autoOpen) {
        autoOpen = false;
        if (startGame) {
            startGame();
        }
    } else if (focus) {
        focus(true);
    }
}

void StartScreen::SetCardStyle(int style) {
    const int current = cardType ? cardType() : 0;
    if (style == current) {
        return;
    }
    style = std::clamp(style, 0, PlayerSettings::kCardStyles - 1);
    // Compared with the style read before storing. Styles that draw from one atlas need no new
    // bias.
    const bool atlasChanges =
        SkinManager::CardConfigFor(current).cardAtlas != SkinManager::CardConfigFor(style).cardAtlas;
    if (storeCardType) {
        storeCardType(style);
    }
    if (atlasChanges && cardsMipBias) {
        // Stored first, so that the atlas being chosen, which the cards draw from next, is the one biased.
        cardsMipBias();
    }
    if (Tivra3PrimeCommon::SelectionSet* selector = cardSelector.TryGet()) {
        selector->Select(style, false);
    }
    if (playSound) {
        playSound("ThemeSelect");
    }
}

}  // namespace Tivra3PrimeKlondike
