/*
 * Plays the board's short-lived effects as sprites borrowed from a pool. Spawners taking logical
 * cell coordinates turn them into world positions and pass them to `SpawnAt`, which gets a sprite
 * through `Take` and records it in `effects`. `OnUpdate` then ages each record, animates it by its
 * kind and gives the sprite back when its life ends. Rotations, the black hole's swirl and the
 * comet's flight are added after `SpawnAt` through `effects.back()`, so no other effect may be
 * taken in between. Fly-outs come from the same pools, but `effects` does not track them.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/material.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/art/art_library.h"
#include "games/match3/rules/model.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/score_flyout.h"
#include "games/match3/world/swirling_particles.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::SpriteRenderer;
using tivra::Vec2;
using tivra::Vec3;

namespace {

constexpr int kEffectOrder = 30;

// These travel as plain ints through `SpawnAt` and `Effect::kind`. The switch in `OnUpdate` has no
// default, so a value without a case there would leave the sprite unchanged until its life ends.
enum Kind { kGrowFade = 0, kBolt = 1, kSpin = 2, kFlight = 3, kFlame = 4 };

// Null when there is no world, no current game or no board. The delayed calls below look it up
// again when they run, so none of them keeps a board pointer across the wait.
GameBoardUI* Frame() {
    GameProtoWorld* w = GameProtoWorld::Find();
    return w && w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr;
}

}  // namespace

void SpawnFireGemAt(Vec3 world, Vec3 scale) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (BoardEffects* fx = w ? w->VFXManager.TryGet() : nullptr) {
        fx->SpawnAt("fx_fireball", world, scale * 0.8f, 0.6f, Color(1, 0.9f, 0.6f, 0.9f), kGrowFade);
    }
}

// Appends a live record and returns a reference into `effects`. The reference holds only until the
// next `Take`, which may reallocate the vector, or until the next `OnUpdate`, which erases
// finished records.
BoardEffects::Effect& BoardEffects::Take(const char* picture) {
    // Built once, at the first effect, and kept for the later ones. Every picture shares this
    // prefab, swirl included, so one pooled object can be a bolt now and a black hole later.
    if (!effectPrefab) {
        effectPrefab = TivProto::MakePrefab("BoardEffect", [](tivra::SceneObject* parent) {
            tivra::SceneObject* o = parent->CreateChild("Effect");
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sortingOrder = kEffectOrder;
            auto* effect = o->AddComponent<BoardEffect>();
            effect->sprite = tivra::Ref(r);
            // Specks of light that the black hole swirls in: born about its rim, they circle clockwise and fall in.
            tivra::SceneObject* swirlObject = o->CreateChild("Swirl");
            auto* specks = swirlObject->AddComponent<tivra::ParticleSystem>();
            specks->worldSpace = false;
            specks->rate = 70;
            specks->lifetime = {0.3f, 0.45f};
            specks->speed = {0, 0};
            specks->size = {0.03f, 0.06f};
            specks->endSize = 0.4f;
            specks->endAlpha = 0;
            specks->emitRadius = 0.5f;
            specks->palette = {Color::White(), Color::Hex(0xd8c8ff), Color::Hex(0x9fd4ff)};
            specks->maxParticles = 120;
            specks->sortingOrder = kEffectOrder + 1;
            auto* swirling = swirlObject->AddComponent<SwirlingParticles>();
            swirling->particleSystemComp = tivra::Ref(specks);
            swirling->swirlSpeed = 2.5f;
            swirling->inwardSpeed = 1.2f;
            // The swirl rests inactive in the prefab; only `SpawnBlackHole` wakes it.
            swirlObject->SetActive(false);
            effect->swirl = tivra::Ref(specks);
            return o;
        });
    }
    Effect e;
    // Under the pool's own object, which stands at the world's origin as the board does: placed in world
    // coordinates, it shows the same, and an effect still out when the scene goes leaves with its pool.
    if (TivProto::PoolsManager* manager = pools.TryGet()) {
        // The record keeps the pool's reference as well as the sprite: `OnUpdate` needs it to tell
        // a pooled effect from an object of its own when the life ends.
        e.ref = manager->Spawn<BoardEffect>(effectPrefab);
        if (BoardEffect* spawned = e.ref.poolObject()) {
            e.sprite = spawned->sprite;
            e.swirl = spawned->swirl;
        }
    }
    if (!e.sprite) {
        // Without the scene's pools (or once they have been reset) the effect is an object of its own.
        tivra::SceneObject* o = Owner().CreateChild("Effect");
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sortingOrder = kEffectOrder;
        e.sprite = tivra::Ref(r);
    }
    e.sprite->sprite = Tivra3PrimeCommon::ArtLibrary::World(picture);
    // Records start out free, and `OnUpdate` skips and then erases free ones, so without this the
    // effect would be dropped before its first step.
    e.free = false;
    effects.push_back(e);
    return effects.back();
}

// Sets everything an earlier use of the pooled sprite may have changed: flip, rotation, scale,
// colour and swirl. `world` is a world position, while `scale` is the full size that the
// animations multiply.
void BoardEffects::SpawnAt(const char* picture, Vec3 world, Vec3 scale, float life, Color color, int kind) {
    Effect& e = Take(picture);
    e.sprite->flipY = false;
    e.age = 0;
    e.life = life;
    e.kind = kind;
    e.scale = scale;
    e.color = color;
    SpriteRenderer* r = e.sprite.TryGet();
    r->Owner().SetActive(true);
    r->Owner().SetPosition(world);
    r->Owner().SetLocalScale(scale);
    // Clears the turn a column's bolt, a flame, a comet or a black hole may have left. A caller
    // that wants a turn must therefore set it after `SpawnAt`.
    r->Owner().SetLocalRotation(tivra::Quat(1, 0, 0, 0));
    r->color = color;
    if (tivra::ParticleSystem* swirl = e.swirl.TryGet()) {
        swirl->Stop(true);
        swirl->Owner().SetActive(false);
    }
}

void BoardEffects::SpawnScoreEffect(Vec3 position, int score, Color color, bool flyToHud, bool updateScoreOverTime,
                                    bool showBonusFX) {
    GameProtoWorld* w = GameProtoWorld::Find();
    TivProto::PoolsManager* manager = pools.TryGet();
    if (!w || !manager) {
        return;
    }
    // A score of 1 or more takes the positive template; 0 and anything below take the negative
    // one.
    const TivProto::PrefabPtr& flyout = score >= 1 ? w->skin.FlyoutPositiveTemplate : w->skin.FlyoutNegativeTemplate;
    auto display =
        w->presentation ? w->presentation->HudScoreDisplay() : Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay>();
    TivProto::PoolRef<ScoreFlyout> spawned = manager->Spawn<ScoreFlyout>(flyout, {}, flyoutLayer.TryGet());
    if (ScoreFlyout* f = spawned.poolObject()) {
        f->DisplayScore(position, score, display, color, flyToHud, updateScoreOverTime, showBonusFX);
        // Comes after `DisplayScore`, which receives the position, because the check compares the
        // fly-out's own box with the others.
        StandClear(*f);
    }
}

void BoardEffects::StandClear(ScoreFlyout& flyout) {
    // Matches scored together close by would print their points over each other, which reads as one number: a
    // fly-out that would cover one still standing there stands just above it. Each lift can only meet those above,
    // so a stack settles within a pass for each fly-out.
    tivra::SceneObject* layer = flyoutLayer.TryGet();
    if (!layer) {
        return;
    }
    constexpr float kGap = 2;
    // A lift can push the fly-out onto one already checked in this pass, so the passes repeat
    // until one moves nothing. The bound, one more than the number of children, ends the loop in
    // any case.
    for (size_t pass = 0; pass <= layer->ChildCount(); ++pass) {
        bool moved = false;
        for (size_t i = 0; i < layer->ChildCount(); ++i) {
            tivra::SceneObject* child = layer->Child(i);
            auto* other = child->ActiveSelf() ? child->GetComponent<ScoreFlyout>() : nullptr;
            if (!other || other == &flyout || !other->Standing()) {
                continue;
            }
            const tivra::RectF mine = flyout.CanvasBox(), theirs = other->CanvasBox();
            if (mine.Overlaps(theirs)) {
                // Puts the bottom edge `kGap` above the other's top. With the other's top at 130
                // and this bottom at 110, the lift is 130 + 2 - 110 = 22, which brings the bottom
                // to 132. The box is read again for each child, so the next comparison sees the
                // new place.
                flyout.Lift(theirs.YMax() + kGap - mine.y);
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
}

void BoardEffects::SpawnFlyout(Vec3 position, const std::string& message, Color color, float delay, bool flyToTarget,
                               tivra::Ref<tivra::SceneObject> target) {
    GameProtoWorld* w = GameProtoWorld::Find();
    TivProto::PoolsManager* manager = pools.TryGet();
    if (!w || !manager) {
        return;
    }
    TivProto::PoolRef<ScoreFlyout> spawned =
        manager->Spawn<ScoreFlyout>(w->skin.FlyoutPositiveTemplate, {}, flyoutLayer.TryGet());
    if (ScoreFlyout* f = spawned.poolObject()) {
        f->DisplayFlyout(position, message, color, delay, flyToTarget, target);
    }
}

void BoardEffects::SetShineEffectsEnabled(bool isEnabled) {
    tivra::Material::SetGlobalFloat(kEffectToggle, isEnabled ? 1.0f : 0.0f);
}

int BoardEffects::Live() const {
    // Counts comets and all other sprite effects, but not fly-outs.
    return int(std::count_if(effects.begin(), effects.end(), [](const Effect& e) { return !e.free; }));
}

void BoardEffects::SpawnLightningRow(float yPos, Color col, float durationInSeconds) {
    GameProtoWorld* w = GameProtoWorld::Find();
    const GameModelConstants* k = Model::GameModelConstants();
    if (!w || !k) {
        return;
    }
    const Vec3 side = w->CellSize();
    const Vec3 at{w->Layout().BoardCenter.x, w->CellToWorld(0, yPos).y, 0};
    // The picture is four cells long at a cell's scale, so a row of 8 columns stretches it by 8 /
    // 4 = 2. A life at the 0.3 second minimum is shorter than the bolt's half-second fade, so such
    // a bolt starts at 0.3 / 0.5 = 0.6 of its brightness.
    SpawnAt("fx_lightning", at, {side.x * float(k->BOARD_COLUMNS) / 4.0f, side.y, 1}, std::max(0.3f, durationInSeconds),
            w->IsSpace() ? Color::White() : col, kBolt);
}

void BoardEffects::SpawnLightningColumn(float xPos, Color col, float durationInSeconds) {
    GameProtoWorld* w = GameProtoWorld::Find();
    const GameModelConstants* k = Model::GameModelConstants();
    if (!w || !k) {
        return;
    }
    const Vec3 side = w->CellSize();
    const Vec3 at{w->CellToWorld(xPos, 0).x, w->Layout().BoardCenter.y, 0};
    // The picture lies along x until it is turned, so its x scale carries the column's length
    // (cell height times rows) and its y scale the bolt's thickness (cell width).
    SpawnAt("fx_lightning", at, {side.y * float(k->BOARD_ROWS) / 4.0f, side.x, 1}, std::max(0.3f, durationInSeconds),
            w->IsSpace() ? Color::White() : col, kBolt);
    effects.back().sprite->Owner().SetLocalRotation(tivra::AngleAxis(90, {0, 0, 1}));
}

void BoardEffects::SpawnDiagonalFlame(float xPos, float yPos, int direction, float durationInSeconds) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (!w) {
        return;
    }
    // The picture is four cells long at a cell's scale, as the lightning's is.
    const Vec3 side = w->CellSize();
    // A negative duration counts as zero, and a flame of zero duration goes at its first
    // `OnUpdate`.
    SpawnAt("fx_flame", w->CellToWorld(xPos, yPos), {side.x, side.y, 1}, std::max(0.0f, durationInSeconds),
            Color::White(), kFlame);
    // Direction 1 gives 45 degrees and 3 gives 135. As the bar runs through the cell's centre, 5
    // lies along the same line as 1.
    effects.back().sprite->Owner().SetLocalRotation(tivra::AngleAxis(float(direction) * 45.0f, {0, 0, 1}));
}

void BoardEffects::SpawnNebulaExplosion(Vec2 LogicalPos) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (w) {
        SpawnAt("fx_nebula", w->CellToWorld(LogicalPos.x, LogicalPos.y), w->CellSize() * 1.6f, 1.0f, Color::White(),
                kGrowFade);
    }
}

void BoardEffects::SpawnFireball(Vec2 LogicalPos, float radiusScale) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (!w) {
        return;
    }
    if (GameBoardUI* f = Frame()) {
        f->DarkenBoard(0.25f);
        tivra::DelayedCall(this, 0.5f, [] {
            if (GameBoardUI* frame = Frame()) {
                frame->ClearDarkening(0.25f);
            }
        });
    }
    SpawnAt("fx_fireball", w->CellToWorld(LogicalPos.x, LogicalPos.y), w->CellSize() * 3.0f * radiusScale, 1.0f,
            Color::White(), kGrowFade);
}

void BoardEffects::SpawnBasicExplosion(Vec2 LogicalPos, float radiusScale) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (w) {
        SpawnAt("fx_explosion", w->CellToWorld(LogicalPos.x, LogicalPos.y), w->CellSize() * 1.4f * radiusScale, 0.6f,
                Color::White(), kGrowFade);
    }
}

void BoardEffects::SpawnBlackHole(Vec2 LogicalPos) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (w) {
        SpawnAt("fx_blackhole", w->CellToWorld(LogicalPos.x, LogicalPos.y), w->CellSize() * 2.0f, 2.5f, Color::White(),
                kSpin);
        // Has to follow `SpawnAt`, which stops and hides the swirl. An effect made without the
        // pool has no swirl, hence the check.
        if (tivra::ParticleSystem* swirl = effects.back().swirl.TryGet()) {
            swirl->Owner().SetActive(true);
            swirl->Play();
        }
    }
}

void BoardEffects::SpawnComet(Vec2 LogicalPos, Vec2 LogicalTarget, float rotation) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (!w) {
        return;
    }
    if (GameBoardUI* f = Frame()) {
        f->DarkenBoard(0.5f);
    }
    // Counts cells along both axes, which is the true length for a flight along a row or a column.
    const float dist = std::abs(LogicalTarget.x - LogicalPos.x) + std::abs(LogicalTarget.y - LogicalPos.y);
    // Flight time plus a quarter of a second. Over 7 cells the comet flies for 0.7 seconds, begins
    // to fade at 0.6, is fully faded at 0.85, and its record ends at 0.95.
    const float life = std::max(0.3f, 0.1f * dist + 0.25f);
    SpawnAt("fx_comet", w->CellToWorld(LogicalPos.x, LogicalPos.y), w->CellSize(), life, Color::White(), kFlight);
    Effect& e = effects.back();
    tivra::SceneObject& o = e.sprite->Owner();
    o.SetLocalRotation(tivra::AngleAxis(rotation, {0, 0, 1}));
    // A pooled sprite that was a comet before still has this component, so it is reused rather
    // than added twice.
    FlyingComet* comet = o.GetComponent<FlyingComet>();
    if (!comet) {
        comet = o.AddComponent<FlyingComet>();
        comet->anim = e.sprite;
    }
    comet->FlyToTarget(w->CellToWorld(LogicalTarget.x, LogicalTarget.y), dist);
    // It starts LogicalTarget go a tenth of a second before it arrives, and is gone a quarter of a second after.
    tivra::DelayedCall(comet, std::max(0.1f, 0.1f * dist - 0.1f), [c = tivra::Ref(comet)] {
        if (FlyingComet* flying = c.TryGet()) {
            flying->PlayDespawnAnim();
        }
    });
    tivra::DelayedCall(this, life, [] {
        if (GameBoardUI* f = Frame()) {
            f->ClearDarkening(0.5f);
        }
    });
}

// Restarts a comet that may have flown before: the old flight and fade are stopped, the flag is
// cleared so that `PlayDespawnAnim` works again, and the colour returns from the zero alpha that
// `FadeOut` leaves.
void FlyingComet::FlyToTarget(Vec3 targetPos, float distance) {
    StopAllRoutines();
    despawning = false;
    if (SpriteRenderer* r = anim.TryGet()) {
        r->color = Color::White();
    }
    // With no distance the duration would be zero, and `Fly` divides by it.
    if (distance <= 0) {
        Owner().SetPosition(targetPos);
        return;
    }
    Start(Fly(targetPos, 0.1f * distance));
}

tivra::Routine FlyingComet::Fly(Vec3 targetPos, float duration) {
    const Vec3 start = Owner().Position();
    for (float t = 0; t < 1; t += tivra::Time::DeltaTime() / duration) {
        Owner().SetPosition(start + (targetPos - start) * std::clamp(t, 0.0f, 1.0f));
        co_await tivra::NextFrame();
    }
    // The loop ends once `t` reaches 1 without placing the comet there, so the exact end is set
    // here.
    Owner().SetPosition(targetPos);
}

// Does not stop `Fly`, so the comet keeps moving while it fades. The flag keeps a second call from
// starting another fade over the first.
void FlyingComet::PlayDespawnAnim() {
    if (anim && !despawning) {
        despawning = true;
        Start(FadeOut());
    }
}

tivra::Routine FlyingComet::FadeOut() {
    // Gone over the quarter of a second it has left.
    for (float u = 0; u < 1; u += tivra::Time::DeltaTime() / 0.25f) {
        if (SpriteRenderer* r = anim.TryGet()) {
            r->color = Color(1, 1, 1, 1 - u);
        }
        co_await tivra::NextFrame();
    }
    if (SpriteRenderer* r = anim.TryGet()) {
        r->color = Color(1, 1, 1, 0);
    }
}

// Ends any flight or fade, so neither goes on moving or colouring a sprite that is out of use.
void FlyingComet::OnDisable() {
    StopAllRoutines();
}

// Finished records are only marked in the loop and erased after it, so the vector does not shift
// while it is being walked.
void BoardEffects::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (Effect& e : effects) {
        if (e.free) {
            continue;
        }
        SpriteRenderer* r = e.sprite.TryGet();
        // The sprite's object has gone by other means, so there is nothing left to animate or give
        // back; only the record is dropped.
        if (!r) {
            e.free = true;
            continue;
        }
        e.age += dt;
        // The share of the life that has passed, from 0 to 1. The floor keeps a zero life from
        // dividing by zero.
        const float u = std::clamp(e.age / std::max(e.life, 0.001f), 0.0f, 1.0f);
        switch (e.kind) {
            case kGrowFade:
                // The square root makes the growth quick at first: a quarter of the way through,
                // the size is already 0.4 + 0.6 x 0.5 = 0.7 of full, while the alpha falls evenly.
                r->Owner().SetLocalScale(e.scale * (0.4f + 0.6f * std::sqrt(u)));
                r->color = e.color.WithAlpha(e.color.a * (1 - u));
                break;
            case kBolt: {
                // Flickers, then fades over its last half second.
                const float fade = std::clamp((e.life - e.age) / 0.5f, 0.0f, 1.0f);
                // Swings between 0.5 and 1. Together with the fade it replaces the colour's own
                // alpha, whereas `kGrowFade` multiplies it.
                const float flicker = 0.75f + 0.25f * std::sin(e.age * 60);
                r->color = e.color.WithAlpha(fade * flicker);
                // Mirrors the bolt every twentieth of a second: at age 0.12 the count is 2 and it
                // is flipped, at 0.07 it is 1 and it is not.
                r->flipY = int(e.age * 20) % 2 == 0;
                break;
            }
            case kFlame: {
                // Wavers as it burns, then burns down over its last half second.
                const float fade = std::clamp((e.life - e.age) / 0.5f, 0.0f, 1.0f);
                const float waver = 0.85f + 0.15f * std::sin(e.age * 23);
                r->color = e.color.WithAlpha(fade * waver);
                break;
            }
            case kSpin:
                r->Owner().SetLocalRotation(tivra::AngleAxis(-360 * e.age, {0, 0, 1}));
                // Opens to full size in the first quarter of a second and closes over the last
                // fifth of the life. For the black hole's 2.5 seconds the closing starts at 2.0,
                // and at 2.25 `u` is 0.9, which gives half size.
                r->Owner().SetLocalScale(e.scale * std::min(1.0f, e.age * 4) * (u > 0.8f ? (1 - u) * 5 : 1.0f));
                break;
            case kFlight:
                // The comet flies and fades by itself.
                break;
        }
        if (e.age >= e.life) {
            e.free = true;
            // Back to the pool (unless the pool took it back already); an object of its own goes.
            if (e.ref.poolsManager) {
                if (BoardEffect* pooled = e.ref.poolObject()) {
                    pooled->Despawn();
                }
            } else {
                tivra::Destroy(&r->Owner());
            }
        }
    }
    std::erase_if(effects, [](const Effect& e) { return e.free; });
}

}  // namespace Tivra3PrimeMatch3
