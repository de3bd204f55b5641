/*
 * Builds a thread, a tinted body and a back mark as child objects and poses them from one state
 * value. Build must come first, since OnUpdate does nothing while the body reference is empty.
 * Drop and Fall choose the state and set up its motion values; OnUpdate advances them and makes
 * the timed steps from dropping to idle and from falling to fallen. A celebration is not a state
 * but a countdown that only the idle branch uses up.
 */
#include "games/spider/hud/hero_spider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeSpider {

using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

tivra::SpriteRenderer* Sprite(tivra::SceneObject* parent, const char* name, const char* picture, float width,
                              int order) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    renderer->sprite = ArtLibrary::World(picture);
    renderer->sortingOrder = order;
    // Scales the picture to the wanted width: 0.5 over a sprite 2 units wide gives 0.25. A missing
    // or zero-width picture skips the division and keeps the object's scale.
    if (renderer->sprite && renderer->sprite->Size().x > 0) {
        object->SetLocalScale(width / renderer->sprite->Size().x);
    }
    return renderer;
}

// Runs from 0 to 1 but overshoots to about 1.1 near t = 0.58, so with a drop height of 1.6 the
// spider dips about 0.16 below its hanging point before it settles.
float EaseOutBack(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float c1 = 1.70158f, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

}  // namespace

void HeroSpider::Build(float spiderSize, int order) {
    size = spiderSize;
    sortingOrder = order;
    tivra::SceneObject* t = Owner().CreateChild("Thread");
    thread = tivra::Ref(t);
    auto* line = t->AddComponent<tivra::SpriteRenderer>();
    line->sprite = ArtLibrary::World("spider_thread");
    line->sortingOrder = order;
    threadRenderer = tivra::Ref(line);
    tivra::SceneObject* b = Owner().CreateChild("Spider");
    body = tivra::Ref(b);
    // Thread, body and mark take three sorting orders in a row, so spiders that must not
    // interleave need orders at least 3 apart.
    bodyRenderer = tivra::Ref(Sprite(b, "Body", "spider_body", size, order + 1));
    mark = tivra::Ref(Sprite(b, "Mark", "suit_spades_white", size * 0.26f, order + 2));
    mark->Owner().SetLocalPosition({0, size * 0.18f, 0});
    Owner().SetActive(false);
}

void HeroSpider::SetSuit(int suitNumber) {
    static const char* marks[] = {"suit_spades_white", "suit_hearts_white", "suit_diamonds_white", "suit_clubs_white"};
    static const uint32_t kColours[] = {0x9d7bff, 0xff5a6e, 0xffa53a, 0x3ccf7a};
    // A number outside 1 to 4 falls back to index 3, clubs.
    const int k = suitNumber >= 1 && suitNumber <= 4 ? suitNumber - 1 : 3;
    if (tivra::SpriteRenderer* renderer = bodyRenderer.TryGet()) {
        renderer->color = tivra::Color::Hex(kColours[k]);
    }
    if (tivra::SpriteRenderer* renderer = mark.TryGet()) {
        // Only the picture changes; the scale stays as Build worked it out from the spades mark,
        // so a mark of another width shows at another size.
        renderer->sprite = ArtLibrary::World(marks[k]);
    }
}

void HeroSpider::Drop(int suitNumber) {
    // Comes before the state check, so a spider already dropping or hanging still changes suit
    // without restarting its drop.
    SetSuit(suitNumber);
    if (state == State::Dropping || state == State::Idle) {
        return;
    }
    Owner().SetActive(true);
    state = State::Dropping;
    time = 0;
    RandomizeIdleAndFidget();
}

void HeroSpider::RandomizeIdleAndFidget() {
    idleSpeed = tivra::UnseededRandom::Range(0.25f, 1.0f);
    nextFidget = tivra::UnseededRandom::Range(1.5f, 4.5f);
}

// Random speed and phase keep several spiders out of step. Asked for during the drop, the
// celebration waits until the spider hangs.
void HeroSpider::Celebrate() {
    celebrateSpeed = tivra::UnseededRandom::Range(0.8f, 1.2f);
    celebrateOffset = tivra::UnseededRandom::Range(0.0f, 1.0f);
    celebrateLeft = 2.4f;
}

void HeroSpider::JumpAndCelebrate() {
    celebrateSpeed = 1;
    celebrateOffset = 0;
    celebrateLeft = 3;
}

void HeroSpider::Fall() {
    if (state == State::Hidden || state == State::Falling || state == State::Fallen) {
        return;
    }
    state = State::Falling;
    fallOffset = {0, 0};
    fallVelocity = {tivra::UnseededRandom::Range(-0.8f, 0.8f), 2.2f};
    fallSpin = tivra::UnseededRandom::Range(-420.0f, 420.0f);
    fallAngle = 0;
}

void HeroSpider::Pose(tivra::Vec2 offset, float angle, float squash) {
    body->SetLocalPosition({offset.x, offset.y, 0});
    body->SetLocalRotation(tivra::AngleAxis(angle, Vec3(0, 0, 1)));
    body->SetLocalScale(Vec3(1 + squash, 1 - squash, 1));
    // The thread runs from above the drop height down to the spider's back.
    const float top = dropHeight + 2;
    // With size 0.5 and offset 0, top is 3.6 and the length 3.475, which centres the thread at
    // 1.8625. The clamp keeps the length from going negative if the spider rises past the top.
    const float length = std::max(0.0f, top - offset.y - size * 0.25f);
    if (tivra::SpriteRenderer* line = threadRenderer.TryGet(); line && line->sprite && line->sprite->Size().y > 0) {
        thread->SetLocalPosition({offset.x * 0.5f, top - length / 2, 0});
        thread->SetLocalScale(Vec3(0.02f / line->sprite->Size().x, length / line->sprite->Size().y, 1));
    }
}

void HeroSpider::OnUpdate() {
    if (state == State::Hidden || state == State::Fallen || !body) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    time += dt;
    if (state == State::Dropping) {
        const float t = std::min(1.0f, time / 0.55f);
        Pose({0, dropHeight * (1 - EaseOutBack(t))}, 0, 0);
        if (t >= 1) {
            state = State::Idle;
            // Restarts the idle sines at zero, so the sway begins in the upright pose where the
            // drop ended.
            time = 0;
        }
        return;
    }
    if (state == State::Falling) {
        // The starting speed of 2.2 upwards gives a hop of about 0.17 before the spider falls; it
        // passes -10 after roughly 1.4 seconds.
        fallVelocity.y -= 14 * dt;
        fallOffset += fallVelocity * dt;
        fallAngle += fallSpin * dt;
        body->SetLocalPosition({fallOffset.x, fallOffset.y, 0});
        body->SetLocalRotation(tivra::AngleAxis(fallAngle, Vec3(0, 0, 1)));
        thread->SetActive(false);
        if (fallOffset.y < -10) {
            state = State::Fallen;
            Owner().SetActive(false);
        }
        return;
    }
    // Idle: a slow sway on the thread, now and then a fidget of the legs (a quick squash) or a celebration.
    float sway = std::sin(time * 2.2f * idleSpeed) * 6;
    float bob = std::sin(time * 1.7f * idleSpeed) * 0.03f;
    float squash = 0;
    nextFidget -= dt;
    if (nextFidget <= 0) {
        fidgetLeft = 0.4f;
        RandomizeIdleAndFidget();
    }
    if (fidgetLeft > 0) {
        fidgetLeft -= dt;
        squash = std::sin(fidgetLeft * 40) * 0.08f;
    }
    if (celebrateLeft > 0) {
        celebrateLeft -= dt;
        // At speed 1 the phase gains 9 a second and the absolute sine makes one hop per pi, about
        // 0.35 seconds. The hop adds to the idle bob, while sway and squash replace the idle
        // values.
        const float phase = (time * celebrateSpeed + celebrateOffset) * 9;
        bob += std::abs(std::sin(phase)) * 0.22f;
        sway = std::sin(phase * 0.5f) * 18;
        squash = -std::cos(phase) * 0.06f;
    }
    Pose({0, bob}, sway, squash);
}

}  // namespace Tivra3PrimeSpider
