/*
 * Runs a burst of coins over a slate: the burst draws a direction, radii and a size for each coin
 * and spawns it from a pool, and from there the coin animates itself frame by frame. A coin goes
 * through phases 0 (slide out), 1 (spin in place) and 2 (fly to the target), then rests in 3 until
 * it is set up again. Positions are offsets from the slate's centre. The origin is fixed at
 * spawning, while the target is looked up only when the fly-in starts.
 */
#include "tournament/mode/coin_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pool_ref.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/fireworks.h"

namespace TivSuperTournament {

// ---- a coin ----

void SpinnyCoin::SetupCoin(float start, float end, float angle, float scale, std::function<tivra::Vec2()> target) {
    randStart = start;
    randEnd = end;
    newAngle = angle;
    coinScale = scale;
    endPointNow = std::move(target);
    spin = 0;
    // Phase 0 works out its slide from origin at once, so the caller must have set origin before
    // SetupCoin.
    BeginPhase(0);
}

// Starts a phase with a freshly drawn duration and takes the values that stay fixed during it.
// Phase 1 has none to take: the coin keeps its place and height.
void SpinnyCoin::BeginPhase(int next) {
    phase = next;
    elapsed = 0;
    duration = tivra::UnseededRandom::Range(0.4f, 0.6f);
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    if (next == 0) {
        endScale = coinScale;
        startScale = coinScale * tivra::UnseededRandom::Range(0.75f * coinScale, coinScale);
        // Angle 90 with radii 60 and 200, for instance, slides the coin along y from 60 to 200
        // points off the origin.
        const float a = newAngle * tivra::kDegToRad;
        const tivra::Vec2 d{std::cos(a), std::sin(a)};
        slideFrom = origin + d * randStart;
        slideTo = origin + d * randEnd;
        // Each coin's spin starts at a point of its own.
        spin = tivra::UnseededRandom::Value();
        if (rect) {
            rect->anchoredPosition = origin;
        }
    } else if (next == 2) {
        // The flight starts wherever the slide left the coin. Its size is read from the height,
        // because the spin squeezes only the width.
        flyFrom = rect ? rect->anchoredPosition : origin;
        endPoint = endPointNow ? endPointNow() : endPoint;
        flyScale = Owner().LocalScale().y;
    }
}

void SpinnyCoin::OnUpdate() {
    if (phase >= 3) {
        return;
    }
    elapsed += tivra::Time::DeltaTime();
    // The clamp makes the last step land exactly on the curves' end, however long the frame was; a
    // zero duration counts as finished.
    const float p = duration > 0 ? tivra::Clamp01(elapsed / duration) : 1;
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    float scale = Owner().LocalScale().y;
    switch (phase) {
        case 0:
            scale = startScale + (endScale - startScale) * tivra::Clamp01(scaleCurve.Evaluate(p));
            if (rect) {
                rect->anchoredPosition = slideFrom + (slideTo - slideFrom) * tivra::Clamp01(slideCurve.Evaluate(p));
            }
            spinSpeed = timeCurve1.Evaluate(p);
            break;
        case 1:
            spinSpeed = timeCurve2.Evaluate(p);
            break;
        case 2:
            if (rect) {
                rect->anchoredPosition = {flyFrom.x + (endPoint.x - flyFrom.x) * tivra::Clamp01(xCurve.Evaluate(p)),
                                          flyFrom.y + (endPoint.y - flyFrom.y) * tivra::Clamp01(yCurve.Evaluate(p))};
            }
            scale = flyScale * flyScaleCurve.Evaluate(p);
            break;
        default:
            break;
    }
    // The spin: the coin's width turns through its face and edge.
    spin += tivra::Time::DeltaTime() * spinSpeed;
    // spin counts turns: 0 and 0.5 show the full face, 0.25 the edge, where the width stops at
    // 0.15 of the height so that the coin does not vanish.
    const float face = std::abs(std::cos(spin * 2 * tivra::kPi));
    Owner().SetLocalScale(tivra::Vec3(scale * std::max(0.15f, face), scale, 1));
    if (p >= 1) {
        if (phase == 2) {
            phase = 3;
            // Landed: back to its pool (a coin that no pool spawned just goes).
            if (lifeCycle == TivProto::LifeCycle::inactive) {
                Owner().SetActive(false);
            } else {
                PoolDespawnStart();
            }
        } else {
            BeginPhase(phase + 1);
        }
    }
}

// ---- the burst ----

float SpinnyCoinBurst::Random(float lo, float hi) {
    return random ? random(lo, hi) : tivra::UnseededRandom::Range(lo, hi);
}

// k grows from 0 at scale 0.3 to almost 1 at scale 1, so the radii go from {60, 125, 125, 265} to
// about {125, 265, 345, 540}. The smallest end is never below the largest start, which keeps the
// slide outward.
tivra::Vec4 SpinnyCoinBurst::Radii(float tokenScaleX) {
    const float k = std::clamp((tokenScaleX - 0.3f) * 1.423f, 0.0f, 1.0f);
    return {60 + 65 * k, 125 + 140 * k, 125 + 220 * k, 265 + 275 * k};
}

float SpinnyCoinBurst::DrawAngle(const std::vector<float>& taken) {
    float angle = 0;
    // The draws are bounded because a full circle may have no free angle left: twelve coins spaced
    // 30 degrees apart already block practically all of it.
    for (int draw = 0; draw < 10; ++draw) {
        angle = Random(0, 360);
        const bool clear = std::none_of(taken.begin(), taken.end(), [&](float a) { return std::abs(a - angle) < 15; });
        if (clear) {
            break;
        }
    }
    return angle;
}

void SpinnyCoinBurst::SetSource(tivra::SceneObject* object) {
    _sourceTransform = object ? tivra::Ref<tivra::SceneObject>(object) : tivra::Ref<tivra::SceneObject>();
}

// The centre of the object on screen, as an offset from the slate's centre. Without a slate, an
// object or a RectTransform on either, the result is the slate's centre itself.
tivra::Vec2 SpinnyCoinBurst::SlatePoint(tivra::SceneObject* object) const {
    auto* frame = slate.TryGet() ? slate->GetComponent<tivra::RectTransform>() : nullptr;
    auto* rect = object ? object->GetComponent<tivra::RectTransform>() : nullptr;
    if (!frame || !rect) {
        return {0, 0};
    }
    return frame->ScreenToLocal(rect->ScreenRect().Center()) - frame->Rect().Center();
}

TivProto::PoolsManager* SpinnyCoinBurst::Pools() {
    if (!pools.TryGet()) {
        pools = tivra::Ref(Owner().CreateChild("CoinPools")->AddComponent<TivProto::PoolsManager>());
    }
    return pools.TryGet();
}

// Without a slate nothing happens; without makeCoin the sparks still play but no coins follow.
void SpinnyCoinBurst::SpawnBurst(tivra::Vec3 tokenScale, float numCoins, tivra::SceneObject* endPoint) {
    tivra::SceneObject* parent = slate.TryGet();
    if (!parent) {
        return;
    }
    if (tivra::SceneObject* fx = fx_Root.TryGet()) {
        fx->SetActive(true);
        if (auto* rect = fx->GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = SlatePoint(_sourceTransform.TryGet() ? _sourceTransform.TryGet() : &Owner());
        }
        fx->SetLocalScale(tokenScale);
        for (const auto& particles : _particles) {
            if (auto* p = particles.TryGet()) {
                p->Launch(1);
            }
        }
    }
    if (!makeCoin) {
        return;
    }
    // Built once and kept, with its own copy of makeCoin: setting another makeCoin after the first
    // burst does not change the coins.
    if (!prefab_Coin) {
        prefab_Coin = TivProto::MakePrefab("SpinnyCoin", [make = makeCoin](tivra::SceneObject* under) {
            SpinnyCoin* coin = under ? make(*under) : nullptr;
            return coin ? &coin->Owner() : nullptr;
        });
    }
    const tivra::Vec4 radii = Radii(tokenScale.x);
    const tivra::Vec2 origin = SlatePoint(_sourceTransform.TryGet() ? _sourceTransform.TryGet() : &Owner());
    tivra::Ref<tivra::SceneObject> target = endPoint ? tivra::Ref<tivra::SceneObject>(endPoint) : _sourceTransform;
    tivra::Ref<SpinnyCoinBurst> self(this);
    float smallest = Random(0.5f, 0.6f);
    std::vector<float> angles;
    // A fraction rounds up: 2.5 gives three coins, and zero or less gives none.
    for (int i = 0; static_cast<float>(i) < numCoins; ++i) {
        const float angle = DrawAngle(angles);
        angles.push_back(angle);
        // A running size, not a minimum: starting at 0.5 with steps of 0.1, the coins get 0.6,
        // 0.7, 0.8 and so on up to the cap of 1.
        smallest = std::clamp(smallest + Random(0.1f, 0.2f), 0.0f, 1.0f);
        const float start = Random(radii.x, radii.y);
        const float end = Random(radii.z, radii.w);
        // The pool hands out a coin of an earlier burst once it has landed.
        auto spawned = Pools()->Spawn<SpinnyCoin>(
            prefab_Coin,
            [&](SpinnyCoin* coin) {
                coin->origin = origin;
                // This inner function runs later, as the fly-in starts, so it holds its own
                // references instead of the locals; if the burst is gone by then, the coin flies
                // to the slate's centre.
                coin->SetupCoin(start, end, angle, smallest, [self, target] {
                    auto* burst = self.TryGet();
                    return burst ? burst->SlatePoint(target.TryGet()) : tivra::Vec2(0);
                });
            },
            parent);
        SpinnyCoin* coin = spawned.poolObject();
        if (!coin) {
            return;
        }
        // A reused coin is already listed, so it must not be added a second time.
        if (std::none_of(coins.begin(), coins.end(), [&](const tivra::Ref<SpinnyCoin>& c) { return c == coin; })) {
            coins.emplace_back(coin);
        }
    }
}

}  // namespace TivSuperTournament
