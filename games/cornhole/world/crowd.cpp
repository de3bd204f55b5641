/*
 * Moves the figures in the stands and picks the sound that answers a scored turn. A spectator's
 * update works out a shift and a lean for the frame from whichever motion is running and applies
 * them to the position it had at start, so errors don't build up. CrowdController fills its list
 * of spectators in Listen and passes each command to those active at that moment. The background
 * figures are not on that list: they draw a look at start and then keep swaying or dancing.
 */
#include "games/cornhole/world/crowd.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kFidgetLength = 0.8f, kCheerLength = 0.7f;

// Both ends included, as the stands' draws are.
float Between(float min, float max) {
    return min + (max - min) * tivra::UnseededRandom::Value();
}
}  // namespace

// Walks from the highest threshold down, so the first match is the strongest reaction reached;
// entries out of order would hide one another. With the shipped table 450 fails Heavy's 900 and
// stops at Medium's 300. The pointer leads into the vector and lasts only while that is left
// unchanged.
const CrowScoreReactionTuning* CrowdReactionTuning::For(int score) const {
    for (auto it = ScoreReactionTunings.rbegin(); it != ScoreReactionTunings.rend(); ++it) {
        if (it->ScoreThreshold <= score) {
            return &*it;
        }
    }
    return nullptr;
}

CrowdReactionTuning ShippedCrowdReactionTuning() {
    using L = ECrowReactionLevel;
    // The very low first threshold makes this the entry for zero and negative scores, since Soft
    // starts at 1.
    return {{{"Disappointed", L::Disappointed, -10000, "crowd_aww"},
             {"Soft", L::Soft, 1, "crowd_soft"},
             {"Medium", L::Medium, 300, "crowd_medium"},
             {"Heavy", L::Heavy, 900, "crowd_heavy"}}};
}

void CrowdAnimPlayer::OnStart() {
    rest = Owner().LocalPosition();
    idleLength = Between(2.5f, 5);
    // Starting at a random point of a random-length sway keeps neighbours from moving in step.
    idleTime = Between(0, idleLength);
}

// There is one slot for a delayed action: scheduling another replaces the one waiting, and its
// delay starts afresh.
void CrowdAnimPlayer::Schedule(EDelayed action, float delay) {
    delayed = action;
    delayLeft = delay;
}

void CrowdAnimPlayer::TriggerFidget() {
    delayed = EDelayed::None;
    if (tivra::UnseededRandom::Chance(randomDanceChance)) {
        TriggerDance();
        // Has to follow TriggerDance, which empties the slot; scheduled before it, the reset would
        // be lost and the dance would not end by itself.
        Schedule(EDelayed::Reset, Between(randomDanceTimeRange.x, randomDanceTimeRange.y));
        return;
    }
    // Gives 1, 2 or 3 with about equal chance: a draw of 2.7 becomes 2. The limit stays under 4
    // because Between can return its upper end.
    fidget = int(std::floor(Between(1, 3.999f)));
    fidgetTime = 0;
}

void CrowdAnimPlayer::TriggerDance() {
    delayed = EDelayed::None;
    offset = Between(0.25f, 0.75f);
    dancing = true;
    danceTime = 0;
}

void CrowdAnimPlayer::TriggerCheer() {
    delayed = EDelayed::None;
    // The short random wait spreads the jumps out, so the stands don't leap as one.
    Schedule(EDelayed::Cheer, Between(0, maxCheerDelay));
}

void CrowdAnimPlayer::TriggerReset() {
    delayed = EDelayed::None;
    dancing = false;
    cheerTime = -1;
    fidget = 0;
    idleTime = 0;
}

void CrowdAnimPlayer::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (delayed != EDelayed::None) {
        delayLeft -= dt;
        if (delayLeft <= 0) {
            const EDelayed action = delayed;
            delayed = EDelayed::None;
            if (action == EDelayed::Cheer) {
                cheerTime = 0;
            } else {
                TriggerReset();
            }
        }
    }
    tivra::Vec3 move(0);
    float lean = 0;
    // A cheer goes before a dance, a dance before a fidget, and idling comes last. Only the chosen
    // branch advances its timer, so a dance interrupted by a cheer resumes where it stopped.
    if (cheerTime >= 0) {
        cheerTime += dt;
        // Holding t at 1 makes the last frame of the jump land at rest however long that frame
        // was; the top, 22 up, comes halfway, at 0.35 seconds.
        const float t = std::min(cheerTime / kCheerLength, 1.0f);
        move.y = 22 * std::sin(kPi * t);
        if (t >= 1) {
            cheerTime = -1;
        }
    } else if (dancing) {
        danceTime += dt;
        // Two cycles a second: the absolute sine below turns them into four bounces, while the
        // lean, at half the phase, swings over and back once a second.
        const float phase = 2 * kPi * (danceTime * 2 + this->offset);
        move.y = 6 * std::fabs(std::sin(phase));
        lean = 10 * std::sin(phase / 2);
    } else if (fidget > 0) {
        fidgetTime += dt;
        const float t = std::min(fidgetTime / kFidgetLength, 1.0f);
        lean = (fidget == 2 ? -8.0f : 8.0f) * std::sin(kPi * t);
        move.y = fidget == 3 ? 4 * std::sin(kPi * t) : 0;
        if (t >= 1) {
            AnimEvent_FidgetEnding();
        }
    } else {
        idleTime += dt;
        move.y = 1.5f * std::sin(2 * kPi * idleTime / idleLength);
        if (idleTime >= idleLength) {
            // A full sine has just ended near zero, so the fidget takes over without a visible
            // jump, and the next sway starts from zero too.
            idleTime = 0;
            AnimEvent_IdleEnding();
        }
    }
    Owner().SetLocalPosition(rest + move);
    Owner().SetLocalRotation(tivra::EulerDegrees(tivra::Vec3(lean, 0, 0)));
}

void BGC_Modifier::OnStart() {
    rest = Owner().LocalPosition();
    speed = animSpeed;
    if (justDance) {
        offset = Between(0, 1);
        dancing = true;
    }
    // The small deduction keeps the index inside the list: four materials draw up to 3.999, so 0
    // to 3. An empty list gives 0 or -1, and SetVariant ignores both.
    const int matIndex = int(std::floor(Between(0, float(mats.size()) - 0.001f)));
    const int hatIndex = int(std::floor(Between(0, float(hats.size()) - 0.001f)));
    const bool wearGlasses = std::floor(Between(0, 1.999f)) > 0;
    const bool flipY = std::floor(Between(0, 1.999f)) > 0;
    SetVariant(matIndex, hatIndex, wearGlasses, flipY, Between(0.9f, 1.3f));
}

namespace {

// A piece of a look worn at its size, or shrunk away; a piece shrunk away is not drawn either, nor casts a shadow
// (its whole mesh would still go through the view and the shadow map for a speck).
void Wear(tivra::SceneObject& piece, bool worn) {
    piece.SetLocalScale(worn ? 1.0f : 0.01f);
    if (auto* r = piece.GetComponent<tivra::MeshRenderer>()) {
        r->SetEnabled(worn);
    }
}

}  // namespace

// A hat index that matches no hat takes them all off, while a material index out of range leaves
// the body as it was.
void BGC_Modifier::SetVariant(int matIndex, int hatIndex, bool wearGlasses, bool flipY, float altSpeed) {
    if (tivra::MeshRenderer* b = body.TryGet(); b && matIndex >= 0 && matIndex < int(mats.size())) {
        b->material = mats[size_t(matIndex)];
    }
    for (int i = 0; i < int(hats.size()); ++i) {
        if (tivra::SceneObject* hat = hats[size_t(i)].TryGet()) {
            Wear(*hat, i == hatIndex);
        }
    }
    if (tivra::SceneObject* g = glasses.TryGet()) {
        Wear(*g, wearGlasses);
    }
    // The mirroring is along x, whatever the parameter's name suggests.
    Owner().SetLocalScale(tivra::Vec3(flipY ? -1.0f : 1.0f, 1, 1));
    speed = altSpeed;
}

void BGC_Modifier::OnUpdate() {
    time += tivra::Time::DeltaTime() * speed;
    // At a speed of 1 a dancer makes two cycles a second and a swaying figure one in 2.5 seconds.
    const float phase = 2 * kPi * (time * (dancing ? 2.0f : 0.4f) + offset);
    tivra::Vec3 move(0);
    float lean = 0;
    if (dancing) {
        move.y = 7 * std::fabs(std::sin(phase));
        lean = 9 * std::sin(phase / 2);
    } else {
        lean = 3 * std::sin(phase);
    }
    Owner().SetLocalPosition(rest + move);
    if (tivra::SceneObject* figure = body ? &body->Owner() : nullptr) {
        figure->SetLocalRotation(tivra::EulerDegrees(tivra::Vec3(0, 0, lean)));
    }
}

void CrowdController::Listen() {
    crowders.clear();
    for (CrowdAnimPlayer* p : Owner().GetComponentsInChildren<CrowdAnimPlayer>(true)) {
        crowders.emplace_back(p);
    }
    if (CHWorld* w = world.TryGet()) {
        w->Delegates().GameControllerStateChanged.Add(this, [this](EState s) {
            // Brings the spectators back to idling for a new game, whatever dance or cheer was
            // still running.
            if (s == EState::BeforeFirstRound) {
                EveryoneReset();
            }
        });
    }
}

void CrowdController::EveryoneReset() {
    for (const auto& r : crowders) {
        if (CrowdAnimPlayer* p = r.TryGet(); p && p->Owner().ActiveInHierarchy()) {
            p->TriggerReset();
        }
    }
}

void CrowdController::EveryoneCheer() {
    for (const auto& r : crowders) {
        if (CrowdAnimPlayer* p = r.TryGet(); p && p->Owner().ActiveInHierarchy()) {
            p->TriggerCheer();
        }
    }
}

void CrowdController::EveryoneDance() {
    for (const auto& r : crowders) {
        if (CrowdAnimPlayer* p = r.TryGet(); p && p->Owner().ActiveInHierarchy()) {
            p->TriggerDance();
        }
    }
}

// Answers with sound alone and leaves the spectators' motion as it is. The accumulated score picks
// the entry; no entry or an empty key means silence.
void CrowdController::EveryoneReact(const TurnScoreBlob& scoreBlob) {
    const CrowScoreReactionTuning* reaction = tuning.For(scoreBlob.scoreAccum);
    CHWorld* w = world.TryGet();
    if (reaction && w && !reaction->Sound2dKey.empty()) {
        w->PlaySound(reaction->Sound2dKey);
    }
}

}  // namespace Tivra3PrimeCornhole
