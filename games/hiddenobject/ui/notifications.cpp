/*
 * Shows short callouts in a stack and takes them away again, one reusable panel for each kind.
 * Game events subscribed to in OnShow end in ShowMessage, which fills the panel, restarts its
 * timers and gives it a place. From then on Step does the work every frame: it ages each showing
 * callout, fades it out when its time is up, and eases the rest towards the places that Targets
 * works out from sibling order. A panel's active flag is the shared sign that it is showing, so a
 * callout that is fading still holds its room until the panel is switched off.
 */
#include "games/hiddenobject/ui/notifications.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/rules/timer.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/power_ups.h"

namespace Tivra3PrimeHiddenObject {

namespace {

// How a callout grows in: a regular one from 0.6 with a little overshoot, the countdown from 1.5 down to its size.
float EntranceScale(bool quick, float age) {
    // Eases out from 1.5 to 1 in 0.15 s, fastest at first: halfway, t is 0.5 and the scale is
    // already 1.5 - 0.5 * 0.75 = 1.125.
    if (quick) {
        const float t = std::clamp(age / 0.15f, 0.0f, 1.0f);
        return 1.5f - 0.5f * (1 - (1 - t) * (1 - t));
    }
    // t runs from -1 to 0 here, so `back` goes from 0 to 1 and the scale from 0.6 to 1. On the way
    // `back` peaks near 1.1, about 0.145 s in, which puts the scale at 1.04 before it settles.
    const float t = std::clamp(age / 0.25f, 0.0f, 1.0f) - 1;
    constexpr float kOvershoot = 1.70158f;
    const float back = 1 + t * t * ((kOvershoot + 1) * t + kOvershoot);
    return 0.6f + 0.4f * back;
}

}  // namespace

float UINotifications::Height(const UIMessage& c) const {
    // The picture adds height only while its object is active, so ShowMessage has to switch the
    // picture on or off before it asks for the height.
    const tivra::Image* p = c.spriteDisplay.TryGet();
    return c.textHeight + (p && p->Owner().ActiveSelf() ? c.pictureHeight : 0.0f);
}

// Walks the children rather than `messages`, because sibling order decides who stands higher. With
// two callouts of height 70 showing and a gap of 10, the first gets 0 and the second 80. Children
// that are no callout's panel are passed over.
std::vector<std::pair<const UIMessage*, float>> UINotifications::Targets() const {
    std::vector<std::pair<const UIMessage*, float>> places;
    float cursor = 0;
    const tivra::SceneObject& owner = Owner();
    for (size_t i = 0; i < owner.ChildCount(); ++i) {
        const tivra::SceneObject* child = owner.Child(i);
        for (const UIMessage* c : messages) {
            if (c->notification.TryGet() == child && child->ActiveSelf()) {
                places.push_back({c, cursor});
                cursor += Height(*c) + gap;
            }
        }
    }
    return places;
}

bool UIMessage::IsActive() const {
    const tivra::SceneObject* n = notification.TryGet();
    return n && n->ActiveSelf();
}

void UINotifications::ShowMessage(CalloutKind kind, const std::string& words, const std::string& sprite) {
    UIMessageData data;
    data.TextMessage = words;
    data.SpriteMessage = sprite;
    ShowMessage(Of(kind), data);
}

void UINotifications::ShowMessage(UIMessage& c, const UIMessageData& data) {
    const std::string& words = data.TextMessage;
    const std::string& sprite = data.SpriteMessage;
    tivra::SceneObject* panel = c.notification.TryGet();
    if (!panel) {
        return;
    }
    // Only a hidden panel is moved among its siblings; one that shows keeps its place while its
    // words change. With nothing else showing, `lowest` stays 4 and the panel goes to index 3.
    // With another showing at index 3 it goes to 2, just before it.
    if (!panel->ActiveSelf()) {
        // Just before the first callout showing, so that it takes the top of the stack and is drawn beneath them.
        int lowest = int(messages.size());
        for (const UIMessage* other : messages) {
            if (const tivra::SceneObject* o = other->notification.TryGet(); o && o->ActiveSelf()) {
                lowest = std::min(lowest, o->SiblingIndex());
            }
        }
        if (lowest != 0) {
            panel->SetSiblingIndex(lowest - 1);
        }
    }
    if (tivra::Label* t = c.textDisplay.TryGet()) {
        t->SetText(words);
    }
    if (tivra::Image* p = c.spriteDisplay.TryGet()) {
        if (!sprite.empty()) {
            p->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(sprite);
        }
        // With no sprite name the picture is switched off, so one left from an earlier callout
        // can't show again or add to the height.
        p->Owner().SetActive(!sprite.empty());
    }
    // Read before the panel is switched on, since afterwards a new callout and a refreshed one
    // look the same.
    const bool wasShowing = panel->ActiveSelf();
    panel->SetActive(true);
    // Zero age replays the entrance even for a callout that already shows, and -1 calls off a fade
    // that has begun, so new words get their full time.
    c.age = 0;
    c.leaving = -1;
    c.left = c.quickShow ? quickSeconds : showSeconds;
    if (auto* rt = panel->GetComponent<tivra::RectTransform>()) {
        rt->sizeDelta.y = Height(c);
    }
    // A new one takes its place at once; those below it make room.
    if (!wasShowing) {
        // Without this a returning callout would slide in from the `y` it had when it last showed.
        // One that already shows keeps its `y` and goes on easing.
        for (const auto& [callout, y] : Targets()) {
            if (callout == &c) {
                c.y = y;
            }
        }
    }
    // A step of no time puts the entrance scale, alpha and position in place now, so the panel
    // isn't drawn for a frame as its last showing left it. Age 0 also gives alpha 0, and the
    // fade-in starts with the next step.
    Step(0);
}

// Takes everything away at once, with no fade. The timers are reset too, so no half-finished leave
// carries over.
void UINotifications::HideAllNotifications() {
    for (UIMessage* c : messages) {
        if (tivra::SceneObject* p = c->notification.TryGet()) {
            p->SetActive(false);
        }
        c->leaving = -1;
        c->left = 0;
    }
}

bool UINotifications::IsActive(CalloutKind kind) const {
    // The kind's value is the index into `messages`, so the enum and the array must keep the same
    // order.
    return messages[size_t(kind)]->IsActive();
}

tivra::SceneObject* UINotifications::Panel(CalloutKind kind) const {
    return messages[size_t(kind)]->notification.TryGet();
}

void UINotifications::SubCallout(const std::string& text) {
    ShowMessage(CalloutKind::Sub, text);
    if (audioSO && audioConfig) {
        audioSO->Play(audioConfig->SoundSubCallout);
    }
}

void UINotifications::DisplayPerfectGameNotification() {
    SubCallout("Perfect Game!");
}

// "9" is one character and takes the quick callout, "10" takes the regular one; an empty text
// would count as quick as well.
void UINotifications::OnTimeWarning(const std::string& text, int) {
    // A single countdown digit punches in on its own callout.
    ShowMessage(text.size() < 2 ? CalloutKind::QuickText : CalloutKind::Text, text);
}

void UINotifications::OnPowerUpActivated(PowerUp* power, std::string sprite) {
    if (!power) {
        return;
    }
    const int multiplier = startRecordSO ? int(startRecordSO->GrogPointsMultiplier) : 1;
    ShowMessage(CalloutKind::PowerUp, PowerUpsSystem::DisplayDescription(power->Kind(), multiplier), sprite);
    if (audioSO && audioConfig) {
        audioSO->Play(audioConfig->SoundPopupMessage);
    }
}

// Rounds count from 1 and lower values are passed over. The last round's words win over its
// number, so a game of one round opens with "Last Round!".
void UINotifications::OnRoundChanged(int round) {
    if (round < 1 || !startRecordSO) {
        return;
    }
    SubCallout(round == startRecordSO->RoundCount() ? "Last Round!" : tivra::Format("Round {0}", round));
}

// A reason that matches none of the three leaves the text empty, and nothing is called out.
void UINotifications::OnEndReasonChanged(int reason) {
    const char* text = reason == int(EndReason::Timeout)  ? "Time's Up!"
                       : reason == int(EndReason::Abort)  ? "Abort!"
                       : reason == int(EndReason::Finish) ? "Game Complete!"
                                                          : "";
    if (*text) {
        SubCallout(text);
    }
}

// Each source is optional. OnHide takes the handlers off through the same pointers, so these must
// not be changed while the view shows, or the old source would keep its handlers.
void UINotifications::OnShow() {
    if (timerSO) {
        timerSO->StringTimeWarning.Add(this, &UINotifications::OnTimeWarning);
    }
    if (powerUpSO) {
        powerUpSO->PowerUpActivated.Add(this, &UINotifications::OnPowerUpActivated);
    }
    if (gameFlowSO) {
        gameFlowSO->CurrentRound.OnValueChanged.Add(this, &UINotifications::OnRoundChanged);
        gameFlowSO->EndReason.OnValueChanged.Add(this, &UINotifications::OnEndReasonChanged);
    }
}

void UINotifications::OnHide() {
    if (timerSO) {
        timerSO->StringTimeWarning.RemoveAll(this);
    }
    if (powerUpSO) {
        powerUpSO->PowerUpActivated.RemoveAll(this);
    }
    if (gameFlowSO) {
        gameFlowSO->CurrentRound.OnValueChanged.RemoveAll(this);
        gameFlowSO->EndReason.OnValueChanged.RemoveAll(this);
    }
    HideAllNotifications();
}

// Works from the settled places, not from the eased `y`, so the boxes don't move with the
// animation. Heights count up from the bottom here: in a column 1000 high with `top` 300, `inset`
// 0, place 80 and height 70, the box runs from 550 to 620.
std::vector<tivra::RectF> UINotifications::Boxes() const {
    std::vector<tivra::RectF> boxes;
    const auto* own = Owner().GetComponent<tivra::RectTransform>();
    if (!own) {
        return boxes;
    }
    const tivra::Vec2 size = own->Rect().Size();
    for (const auto& [c, y] : Targets()) {
        const auto* rt = c->notification->GetComponent<tivra::RectTransform>();
        const float w = rt ? rt->sizeDelta.x : 0;
        const float yTop = size.y - top - inset - y;
        boxes.push_back(
            tivra::RectF::MinMax({size.x * 0.5f - w * 0.5f, yTop - Height(*c)}, {size.x * 0.5f + w * 0.5f, yTop}));
    }
    return boxes;
}

void UINotifications::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

void UINotifications::Step(float dt) {
    for (UIMessage* message : messages) {
        UIMessage& c = *message;
        tivra::SceneObject* panel = c.notification.TryGet();
        if (!panel || !panel->ActiveSelf()) {
            continue;
        }
        c.age += dt;
        // A negative `leaving` means the callout is staying; from 0 up it counts the seconds of
        // its fade. The step that uses up `left` only sets it to 0, so the fade is first seen in
        // the next step.
        if (c.leaving < 0) {
            c.left -= dt;
            if (c.left <= 0) {
                c.leaving = 0;
            }
        } else {
            c.leaving += dt;
            if (c.leaving >= leaveSeconds) {
                // Switched off before Targets is asked below, so the room is free for the others
                // in this same step.
                panel->SetActive(false);
                c.leaving = -1;
                continue;
            }
        }
        // `out` goes from 0 to 1 over the fade. Halfway through, a fully grown callout stands at
        // scale 0.9 and half its alpha.
        const float out = c.leaving < 0 ? 0.0f : c.leaving / leaveSeconds;
        panel->SetLocalScale(EntranceScale(c.quickShow, c.age) * (1 - 0.2f * out));
        if (tivra::CanvasGroup* g = c.group.TryGet()) {
            g->alpha = std::min(1.0f, c.age / 0.12f) * (1 - out);
        }
    }
    // The stack settles: each callout eases to its place, so those below one that leaves move up into its room.
    const float follow = std::min(1.0f, dt * 14);
    // The factor is capped at 1, so a frame longer than 1/14 s lands a callout on its place
    // instead of carrying it past.
    for (const auto& [callout, y] : Targets()) {
        UIMessage& c = *const_cast<UIMessage*>(callout);
        c.y += (y - c.y) * follow;
        // Easing by a fraction gets ever closer without arriving, so the last half unit is closed
        // in one go.
        if (std::abs(y - c.y) < 0.5f) {
            c.y = y;
        }
        if (auto* rt = c.notification->GetComponent<tivra::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            // Centred on its place, so that it grows and shrinks about its middle.
            rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta.y = Height(c);
            // Measured down from the top edge to the callout's middle, hence the half height: with
            // `top` 300, `inset` 0, `y` 80 and height 70 it comes to -415.
            rt->anchoredPosition = {0, -(top + inset + c.y + rt->sizeDelta.y * 0.5f)};
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
