/*
 * Shows a shot's notifications as framed lines that drop in large, shrink into a short list and
 * fade out. Notifications arrive by two routes: an immediate queue, where each line waits for the
 * one before it to reach the list, and a held queue released at timed intervals once the balls
 * have stopped. Both routes end in Spawn, which takes a pooled line, makes room in the list and
 * sets the line's targets before filling it in. OnUpdate then drives each live line's phases,
 * restacks the settled ones and returns finished lines to the pool. The list order is the order of
 * arrival, and eviction and placement both depend on it.
 */
#include "games/pool/ui/shot_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/ui/flyouts.h"

namespace Tivra3PrimePool {

using tivra::Color;

namespace {

// Width at scale 1. Half of it, times the scale, is the distance from a line's middle to its right
// edge, so the placing sums in DropX and Step must use the same value as the box built here.
constexpr float kLineWidth = 340;
// A line comes in from this far above the spot it drops to.
constexpr float kDropHeight = 30;

// Picks the red frame only. A Penalty gets it too, yet it is not kept until the balls rest as Foul
// and LoseLife are; SetUpMessage decides that separately.
bool Bad(NotificationType t) {
    return t == NotificationType::LoseLife || t == NotificationType::Penalty || t == NotificationType::Foul;
}

// A rich-text colour: six hexadecimal digits.
std::string Hex(Color c) {
    // Clamping first keeps each channel within two digits, so the six digits and the terminator
    // fit the buffer. For example (1, 0.5, 0) gives "ff8000", as 127.5 rounds to 128.
    auto byte = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char out[8];
    std::snprintf(out, sizeof out, "%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

// The first entry of the type wins. The result points into the caller's vector, so it must not
// outlive a change to it; null means white points and no rim.
const NotificationColours* ColoursOf(NotificationType type, const std::vector<NotificationColours>& colours) {
    for (const NotificationColours& c : colours) {
        if (c.type == type) {
            return &c;
        }
    }
    return nullptr;
}

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5, and input outside 0 to 1 is held at the
// ends.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

// Creates the whole line once, with the heart hidden; SetUpMessage fills in what differs between
// notifications, so an instance can be used again. The component keeps references to the parts it
// changes later.
ShotSummaryMessage* ShotSummaryMessage::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("Line");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {kLineWidth, 40};
    o->AddComponent<tivra::CanvasGroup>();
    auto* box = o->AddComponent<tivra::RoundedBox>();
    box->raycastTarget = false;
    // The pocketed ball's colour at the left.
    tivra::SceneObject* b = o->CreateChild("Ball");
    auto* br = b->AddComponent<tivra::RectTransform>();
    br->anchorMin = br->anchorMax = {0, 0.5f};
    br->anchoredPosition = {26, 0};
    br->sizeDelta = {26, 26};
    auto* ballBox = b->AddComponent<tivra::RoundedBox>();
    ballBox->raycastTarget = false;
    tivra::SceneObject* t = o->CreateChild("Text");
    auto* tr = t->AddComponent<tivra::RectTransform>();
    tr->Stretch(44, 0, 14, 0);
    auto* label = t->AddComponent<tivra::Label>();
    label->style.size = 19;
    label->style.weight = tivra::FontWeight::Bold;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = false;
    label->style.autoSize = true;
    label->style.minSize = 15;
    label->style.color = Color::White();
    label->color = Color::White();
    label->raycastTarget = false;
    // The heart of a lost life at the right.
    tivra::SceneObject* h = o->CreateChild("LoseLife");
    auto* hr = h->AddComponent<tivra::RectTransform>();
    hr->anchorMin = hr->anchorMax = {1, 0.5f};
    hr->anchoredPosition = {-24, 0};
    hr->sizeDelta = {28, 26};
    auto* heart = h->AddComponent<tivra::Image>();
    heart->sprite = tivra::Sprite::FromTexture(HeartTexture());
    heart->preserveAspect = true;
    heart->raycastTarget = false;
    h->SetActive(false);
    auto* m = o->AddComponent<ShotSummaryMessage>();
    m->loseLifeElement = tivra::Ref(h);
    m->messageText = tivra::Ref(label);
    m->frame = tivra::Ref(box);
    m->ball = tivra::Ref(ballBox);
    return m;
}

// Must undo whatever the pooled line showed last, so heart, ball, frame, phase and timer are all
// set again. The drop target and the list's right edge have to be set before this call, because
// the closing Place reads them.
void ShotSummaryMessage::SetUpMessage(const GameNotification& line, bool withHeart,
                                      const std::vector<NotificationColours>& colours) {
    type = line.notificationType;
    const NotificationColours* c = ColoursOf(type, colours);
    const std::string points = Hex(c ? c->points : Color::White());
    text = line.message;
    // Two scores share one line here, each with its plus sign written in the format: "A" with 50
    // and "B" with 20 reads "A+50  B +20".
    if (type == NotificationType::GoodDoublePoints) {
        text = tivra::Format("{0}<color=#{1}>+{2}</color>  {3}<color=#{4}> +{5}</color>", line.message, points,
                             line.points, line.message2, points, line.points2);
    } else if (line.points != 0) {
        // A space is added only if the message doesn't end in one. "Foul" with -100 reads "Foul
        // -100", the minus coming from the number itself; zero points leave the message as it is.
        const bool spaced = !text.empty() && text.back() == ' ';
        text += tivra::Format(line.points > 0 ? "{0}<color=#{1}>+{2}</color>" : "{0}<color=#{1}>{2}</color>",
                              spaced ? "" : " ", points, line.points);
    }
    const bool heart = withHeart && line.showHeart && type == NotificationType::LoseLife;
    if (tivra::SceneObject* h = loseLifeElement.TryGet()) {
        h->SetActive(heart);
    }
    if (tivra::Label* l = messageText.TryGet()) {
        l->SetText(text);
        // The words keep clear of the heart.
        if (auto* r = l->Owner().GetComponent<tivra::RectTransform>()) {
            r->Stretch(44, 0, heart ? 44 : 14, 0);
        }
    }
    const bool bad = Bad(type);
    const bool rim = c && c->outlineShown;
    if (tivra::RoundedBox* box = frame.TryGet()) {
        box->look = {.top = bad ? Color::Hex(0x5a1830, 0.92f) : Color::Hex(0x1d1640, 0.92f),
                     .bottom = bad ? Color::Hex(0x3a0f20, 0.92f) : Color::Hex(0x120d2c, 0.92f),
                     .radius = 20,
                     .borderWidth = rim ? 1.5f : 0.0f,
                     .border = rim ? c->outline : Color::Clear()};
    }
    if (tivra::RoundedBox* b = ball.TryGet()) {
        b->Owner().SetActive(line.ballID > 0);
        if (line.ballID > 0) {
            const Color bc = BallColor(line.ballID);
            // Balls above 8 get a pale face with a thick rim in their own colour; the others are
            // filled with it, darkened to 70% at the bottom. The radius of 13 is half the 26 box,
            // which makes it round.
            const bool stripe = line.ballID > 8;
            b->look = {.top = stripe ? Color::Hex(0xf7f4ea) : bc,
                       .bottom = stripe ? Color::Hex(0xcfc9ba) : Color(bc.r * 0.7f, bc.g * 0.7f, bc.b * 0.7f, 1),
                       .radius = 13,
                       .borderWidth = stripe ? 6.0f : 1.0f,
                       .border = stripe ? bc : Color(1, 1, 1, 0.3f)};
        }
    }
    // Fouls and lost lives stay until the balls rest.
    hideAfterAnimation = type != NotificationType::Foul && type != NotificationType::LoseLife;
    // Restarts the phases and places the line at once, fully transparent, so a reused one doesn't
    // appear at its old spot before its first Step.
    phase = Phase::Drop;
    elapsed = 0;
    done = false;
    Place(DropX(), dropY - kDropHeight, maxScale, 0);
}

// Large, it stands at the middle, moved left as far as it takes to keep its right edge inside the list's.
float ShotSummaryMessage::DropX() const {
    // With listRight 200 and maxScale 1.5 the half width is 255, so x is -55 and the right edge
    // lands on 200. With listRight 300 the sum is 45, and the line stays in the middle.
    return std::min(0.0f, listRight - kLineWidth * maxScale / 2);
}

// Only lifts the hold; the line still waits out lifeTime before fading. The timer restarts if the
// line is already in the list, since it may hold time from before; a line still on its way has its
// timer zeroed on entering Shown.
void ShotSummaryMessage::StartHidingMessage() {
    hideAfterAnimation = true;
    if (phase == Phase::Shown) {
        elapsed = 0;
    }
}

// Takes y as a distance down from the top, while the anchored position grows upwards, hence the
// sign change. Code reading the position back must reverse it, as the Shown phase does.
void ShotSummaryMessage::Place(float x, float y, float scale, float alpha) {
    if (auto* rect = GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = {x, -y};
    }
    Owner().SetLocalScale({scale, scale, 1});
    if (auto* group = GetComponent<tivra::CanvasGroup>()) {
        group->alpha = alpha;
    }
}

// Moves through Drop, Hold, Transfer, Shown and Fade, changing phase at most once a call and
// starting each timed phase from zero. The speed shortens only the two travelling phases and can't
// slow them below normal, so the time for reading stays the same. A duration of zero completes its
// phase at once instead of dividing by zero.
void ShotSummaryMessage::Step(float dt, float speed) {
    const float fast = dt * std::max(speed, 1.0f);
    const float inList = listRight - kLineWidth / 2;
    switch (phase) {
        case Phase::Drop: {
            // In from above, fading up, large.
            elapsed += fast;
            const float t = goesToDownAnchorTime > 0 ? std::min(elapsed / goesToDownAnchorTime, 1.0f) : 1.0f;
            Place(DropX(), dropY - kDropHeight * (1 - Smooth(t)), maxScale, t);
            if (t >= 1) {
                phase = Phase::Hold;
                elapsed = 0;
            }
            break;
        }
        case Phase::Hold:
            elapsed += dt;
            if (elapsed >= maxSizeLifeTime) {
                phase = Phase::Transfer;
                elapsed = 0;
                // The start is fixed here so that the move blends between two known points,
                // whatever the position was last set to.
                startX = DropX();
                startY = dropY;
            }
            break;
        case Phase::Transfer: {
            // Shrinks into its place in the list, its right edge on the list's.
            elapsed += fast;
            const float t = scaleUpTime > 0 ? std::min(elapsed / scaleUpTime, 1.0f) : 1.0f;
            const float k = Smooth(t);
            Place(startX + (inList - startX) * k, startY + (listY - startY) * k, maxScale + (1 - maxScale) * k, 1);
            if (t >= 1) {
                phase = Phase::Shown;
                elapsed = 0;
            }
            break;
        }
        case Phase::Shown: {
            // Older lines that go make room: the rest move up.
            float y = listY;
            if (auto* rect = GetComponent<tivra::RectTransform>()) {
                const float at = -rect->anchoredPosition.y;
                // Closes a share of the gap each step: from 100 towards 50 with dt 0.02 it moves a
                // fifth of the way, to 90. The cap at 1 stops a long frame from overshooting.
                y = at + (listY - at) * std::min(1.0f, dt * 10);
            }
            Place(inList, y, 1, 1);
            // A kept line doesn't count its time here until StartHidingMessage sets the flag.
            if (hideAfterAnimation) {
                elapsed += dt;
                if (elapsed >= lifeTime) {
                    phase = Phase::Fade;
                    elapsed = 0;
                }
            }
            break;
        }
        // Changes only the alpha, so a fading line stays where it is even if its list target
        // moves. Once it reaches zero, OnUpdate can hand the line back.
        case Phase::Fade: {
            elapsed += dt;
            const float alpha = disappearTime > 0 ? std::clamp(1 - elapsed / disappearTime, 0.0f, 1.0f) : 0.0f;
            if (auto* group = GetComponent<tivra::CanvasGroup>()) {
                group->alpha = alpha;
            }
            done = alpha <= 0;
            break;
        }
    }
}

// Only one line shown at once travels at a time; messageActive marks that, and later notifications
// wait in the queue. The new one counts towards the speed, which then holds while the queue
// drains, until the next call or Clear.
void ShotSummary::ShowNotificationImmediately(const GameNotification& notification) {
    immediate.push_back(notification);
    // Many waiting: they come quicker, by the step of the largest threshold passed.
    const int waiting = int(immediate.size());
    if (waiting < 3) {
        speed = 1;
    } else {
        // The last match wins, so the thresholds must be in ascending order. With 2 giving 1.5 and
        // 4 giving 2, three waiting run at 1.5 and five at 2.
        for (const SpeedUp& s : animationSpeedUpThresholds) {
            if (s.aboveCountInList < waiting) {
                speed = s.speedUpValue;
            }
        }
    }
    if (!messageActive) {
        // Set before Spawn, which clears it again if it gets no line; the other order would leave
        // the flag stuck on.
        messageActive = true;
        const GameNotification first = immediate.front();
        immediate.pop_front();
        Spawn(first, true);
    }
}

// Held here until OnBallStopped moves it on; nothing is shown yet.
void ShotSummary::AddNotification(const GameNotification& notification) {
    queued.push_back(notification);
}

void ShotSummary::OnBallStopped() {
    for (const auto& ref : alive) {
        if (ShotSummaryMessage* m = ref.TryGet(); m && m->KeptUntilRest()) {
            m->StartHidingMessage();
        }
    }
    // The kept lines come in now, a second apart; what was still coming of an earlier batch gives way.
    letIn.assign(queued.begin(), queued.end());
    queued.clear();
    // Starting with the full wait already counted lets the first line in on the next update.
    sinceLetIn = waitBeforeSpawnNextMessage;
}

// Drops everything waiting and returns the live lines to the pool without a fade. The arrival
// state is reset too, so the next immediate notification spawns straight away.
void ShotSummary::Clear() {
    immediate.clear();
    queued.clear();
    letIn.clear();
    for (const auto& ref : alive) {
        if (ShotSummaryMessage* m = ref.TryGet()) {
            m->ReturnToPool();
        }
    }
    alive.clear();
    arriving = {};
    messageActive = false;
    speed = 1;
}

// Oldest first, leaving out references whose line is gone. The pointers are borrowed from the live
// lines.
std::vector<const ShotSummaryMessage*> ShotSummary::Alive() const {
    std::vector<const ShotSummaryMessage*> out;
    for (const auto& ref : alive) {
        if (const ShotSummaryMessage* m = ref.TryGet()) {
            out.push_back(m);
        }
    }
    return out;
}

// Call it after the new line joins the list, as it counts the others. With three lines, a top of
// 60 and a spacing of 50, the slot is 2 and the result 160. The guards keep the unsigned
// subtractions from wrapping when the list is empty or maxLines is zero.
float ShotSummary::NextListPosition() const {
    const size_t before = alive.empty() ? 0 : alive.size() - 1;
    const size_t slot = std::min(before, maxLines > 0 ? maxLines - 1 : 0);
    return listTop + distanceBetweenTwoMessages * float(slot);
}

void ShotSummary::Spawn(const GameNotification& notification, bool shownAtOnce) {
    Tivra3PrimeCommon::ObjectPool<ShotSummaryMessage>* pool = messages.TryGet();
    ShotSummaryMessage* m = pool ? pool->GetInstance() : nullptr;
    if (!m) {
        // Without a line the notification is dropped, and the immediate route is released so that
        // it doesn't wait for an arrival that can't come.
        if (shownAtOnce) {
            messageActive = false;
        }
        return;
    }
    m->Owner().SetSiblingIndex(int(m->Owner().Parent() ? m->Owner().Parent()->ChildCount() : 0) - 1);
    // The list keeps the newest lines, and a foul or a lost life over a line that only reports points: the player
    // must see why a life went.
    while (alive.size() >= maxLines && !alive.empty()) {
        // Takes the oldest line that is gone, or is settled and not kept; failing that, the oldest
        // of all. The loop may run more than once, because the screen layout can lower maxLines
        // from 4 to 3: with four lines showing, two go before the new one comes in.
        auto drop = std::find_if(alive.begin(), alive.end(), [](const tivra::Ref<ShotSummaryMessage>& ref) {
            const ShotSummaryMessage* line = ref.TryGet();
            return !line || (!line->KeptUntilRest() && line->Settled());
        });
        if (drop == alive.end()) {
            drop = alive.begin();
        }
        if (ShotSummaryMessage* old = drop->TryGet()) {
            // The evicted line goes back to the pool and may be reused, so a reference to it must
            // not stay as the awaited arrival. OnUpdate takes the empty reference as leave to
            // bring the next one.
            if (arriving.TryGet() == old) {
                arriving = {};
            }
            old->ReturnToPool();
        }
        alive.erase(drop);
    }
    alive.push_back(tivra::Ref(m));
    m->SetDropTarget(dropTo);
    m->SetListRight(listRight);
    m->SetListTarget(NextListPosition());
    m->SetUpMessage(notification, showHearts, colours);
    if (shownAtOnce) {
        arriving = tivra::Ref(m);
    }
}

// Lines move on scaled time, with a negative scale counted as zero, so they stand still when the
// scale is zero. The held lines are still let in then, at most one per update.
void ShotSummary::OnUpdate() {
    const double scale = timeScale ? timeScale() : 1.0;
    const float dt = float(double(tivra::Time::DeltaTime()) * std::max(0.0, scale));
    // The kept lines count the engine's own time between them.
    if (!letIn.empty()) {
        sinceLetIn += tivra::Time::DeltaTime();
        if (sinceLetIn >= waitBeforeSpawnNextMessage) {
            sinceLetIn = 0;
            const GameNotification next = letIn.front();
            letIn.pop_front();
            Spawn(next, false);
        }
    }
    // Erasing moves the next line into the same index, so i advances only when the line stays.
    bool arrived = false;
    size_t settledAbove = 0;
    for (size_t i = 0; i < alive.size();) {
        ShotSummaryMessage* m = alive[i].TryGet();
        if (!m) {
            alive.erase(alive.begin() + long(i));
            continue;
        }
        // Read before Step, so that the moment of settling is seen exactly once, in the update
        // where it happens.
        const bool wasSettled = m->Settled();
        // Settled lines stand in the list in the order they came, oldest at the top.
        if (wasSettled) {
            m->SetListTarget(listTop + distanceBetweenTwoMessages * float(settledAbove));
        }
        m->Step(dt, speed);
        // Counted after the step, so a line that has just settled already takes a slot above the
        // later ones. With two settled above, a top of 60 and a spacing of 50, the next stands at
        // 160.
        if (m->Settled()) {
            ++settledAbove;
        }
        arrived = arrived || (!wasSettled && m->Settled() && arriving.TryGet() == m);
        if (m->Done()) {
            m->ReturnToPool();
            alive.erase(alive.begin() + long(i));
            continue;
        }
        ++i;
    }
    if (arrived || (messageActive && !arriving.TryGet())) {
        // In its place (or gone): the next line shown at once may come.
        arriving = {};
        // The next line takes over in the same update and makes its first step in the following
        // one. With nothing waiting the flag clears, and the next immediate notification spawns
        // from its own call.
        if (!immediate.empty()) {
            const GameNotification next = immediate.front();
            immediate.pop_front();
            Spawn(next, true);
        } else {
            messageActive = false;
        }
    }
}

}  // namespace Tivra3PrimePool
