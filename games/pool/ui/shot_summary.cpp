#include "games/pool/ui/shot_summary.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/pool/table/ball_texture.h"

namespace Tivra3PrimePool {

using tivra::Color;

namespace {

bool Bad(NotificationType t) {
    return t == NotificationType::LoseLife || t == NotificationType::Penalty || t == NotificationType::Foul;
}

}  // namespace

ShotSummaryMessage* ShotSummaryMessage::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("Line");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {440, 40};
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
    label->style.color = Color::White();
    label->color = Color::White();
    label->raycastTarget = false;
    auto* m = o->AddComponent<ShotSummaryMessage>();
    m->messageText = tivra::Ref(label);
    m->frame = tivra::Ref(box);
    m->ball = tivra::Ref(ballBox);
    return m;
}

void ShotSummaryMessage::SetUpMessage(const GameNotification& line, bool withHeart) {
    type = line.notificationType;
    text = line.message;
    if (type == NotificationType::GoodDoublePoints) {
        text += tivra::Format(" <color=#ffd34d>+{0}</color>   {1} <color=#ffd34d>+{2}</color>", line.points,
                              line.message2, line.points2);
    } else if (line.points != 0) {
        text += tivra::Format(line.points > 0 ? " <color=#ffd34d>+{0}</color>" : " <color=#ff8a9a>{0}</color>",
                              line.points);
    }
    if (withHeart && line.showHeart && type == NotificationType::LoseLife) {
        text += "  <color=#ff5a72>-1 LIFE</color>";
    }
    if (tivra::Label* l = messageText.TryGet()) {
        l->SetText(text);
    }
    const bool bad = Bad(type);
    if (tivra::RoundedBox* box = frame.TryGet()) {
        box->look = {.top = bad ? Color::Hex(0x5a1830, 0.92f) : Color::Hex(0x1d1640, 0.92f),
                     .bottom = bad ? Color::Hex(0x3a0f20, 0.92f) : Color::Hex(0x120d2c, 0.92f),
                     .radius = 20,
                     .borderWidth = 1.5f,
                     .border = bad ? Color::Hex(0xff5a72, 0.8f) : Color::Hex(0x3ff0ff, 0.6f)};
    }
    if (tivra::RoundedBox* b = ball.TryGet()) {
        b->Owner().SetActive(line.ballID > 0);
        if (line.ballID > 0) {
            const Color c = BallColor(line.ballID);
            const bool stripe = line.ballID > 8;
            b->look = {.top = stripe ? Color::Hex(0xf7f4ea) : c,
                       .bottom = stripe ? Color::Hex(0xcfc9ba) : Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1),
                       .radius = 13,
                       .borderWidth = stripe ? 6.0f : 1.0f,
                       .border = stripe ? c : Color(1, 1, 1, 0.3f)};
        }
    }
    // Fouls and lost lives stay until the balls rest.
    keep = bad;
    hiding = false;
    done = false;
    age = 0;
    fade = 1;
    // It drops in from just above its place, so it never crosses the older lines moving down.
    y = target - 30;
    Step(0);
}

// A kept line is let go: it shows for its life from now (or from when it settles, if it is still coming in), then
// fades, as every other line does.
void ShotSummaryMessage::StartHidingMessage() {
    if (!keep) {
        return;
    }
    keep = false;
    age = std::min(age, scaleUpTime + goesToDownAnchorTime);
}

void ShotSummaryMessage::Step(float dt) {
    age += dt;
    // In: it grows to more than its size, then settles as it drops into its place at the top of the list.
    const float grow = scaleUpTime > 0 ? std::clamp(age / scaleUpTime, 0.0f, 1.0f) : 1.0f;
    const float settle =
        goesToDownAnchorTime > 0 ? std::clamp((age - scaleUpTime) / goesToDownAnchorTime, 0.0f, 1.0f) : 1.0f;
    const float eased = settle * settle * (3 - 2 * settle);
    float scale = 0.6f + (maxScale - 0.6f) * (1 - (1 - grow) * (1 - grow));
    scale += (1 - maxScale) * eased;
    const float follow = std::min(1.0f, dt * 14);
    y += (target - 30 * (1 - eased) - y) * (dt > 0 ? follow : 1.0f);
    const float shownFor = age - scaleUpTime - goesToDownAnchorTime;
    if (!keep && shownFor > lifeTime) {
        hiding = true;
        fade = disappearTime > 0 ? std::clamp(1 - (shownFor - lifeTime) / disappearTime, 0.0f, 1.0f) : 0.0f;
        done = fade <= 0;
    }
    if (auto* rect = GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = {0, -y};
    }
    Owner().SetLocalScale({scale, scale, 1});
    if (auto* group = GetComponent<tivra::CanvasGroup>()) {
        group->alpha = fade;
    }
}

void ShotSummary::AddNotification(const GameNotification& notification) {
    queued.push_back(notification);
}

void ShotSummary::OnBallStopped() {
    for (const auto& ref : alive) {
        if (ShotSummaryMessage* m = ref.TryGet(); m && m->KeptUntilRest()) {
            m->StartHidingMessage();
        }
    }
}

void ShotSummary::Clear() {
    queued.clear();
    for (const auto& ref : alive) {
        if (ShotSummaryMessage* m = ref.TryGet()) {
            m->ReturnToPool();
        }
    }
    alive.clear();
}

std::vector<const ShotSummaryMessage*> ShotSummary::Alive() const {
    std::vector<const ShotSummaryMessage*> out;
    for (const auto& ref : alive) {
        if (const ShotSummaryMessage* m = ref.TryGet()) {
            out.push_back(m);
        }
    }
    return out;
}

void ShotSummary::Spawn(const GameNotification& notification) {
    Tivra3PrimeCommon::ObjectPool<ShotSummaryMessage>* pool = messages.TryGet();
    ShotSummaryMessage* m = pool ? pool->GetInstance() : nullptr;
    if (!m) {
        return;
    }
    m->Owner().SetSiblingIndex(int(m->Owner().Parent() ? m->Owner().Parent()->ChildCount() : 0) - 1);
    m->SetTarget(listTop);
    m->SetUpMessage(notification, showHearts);
    alive.push_back(tivra::Ref(m));
    // The list keeps the newest four, and a foul or a lost life over a newer line that only reports points: the
    // player must see why a life went.
    while (alive.size() > 4) {
        auto drop = std::find_if(alive.begin(), alive.end() - 1, [](const tivra::Ref<ShotSummaryMessage>& ref) {
            const ShotSummaryMessage* line = ref.TryGet();
            return !line || !line->KeptUntilRest();
        });
        if (drop == alive.end() - 1) {
            drop = alive.begin();
        }
        if (ShotSummaryMessage* old = drop->TryGet()) {
            old->ReturnToPool();
        }
        alive.erase(drop);
    }
}

void ShotSummary::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    sinceSpawn += dt;
    if (!queued.empty() && sinceSpawn >= waitBeforeSpawnNextMessage) {
        Spawn(queued.front());
        queued.pop_front();
        sinceSpawn = 0;
    }
    for (size_t i = 0; i < alive.size();) {
        ShotSummaryMessage* m = alive[i].TryGet();
        if (!m) {
            alive.erase(alive.begin() + long(i));
            continue;
        }
        // Newest on top; each older one a place further down.
        m->SetTarget(listTop + distanceBetweenTwoMessages * float(alive.size() - 1 - i));
        m->Step(dt);
        if (m->Done()) {
            m->ReturnToPool();
            alive.erase(alive.begin() + long(i));
            continue;
        }
        ++i;
    }
}

}  // namespace Tivra3PrimePool
