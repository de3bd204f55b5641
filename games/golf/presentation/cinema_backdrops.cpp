// The start screen's backdrop, the avatar choice and the end of the round's reaction.

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "games/golf/course/hole.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/presentation/golfer.h"

namespace Tivra3PrimeGolf {
namespace {

// Sets up three camera rigs at the tee or the flag and turns their camera keys, written in rig
// space, into world poses through the rig's own transform. The start and end screens each play one
// clip: Build leaves them inactive, the play call switches them on and fires the trigger, Step
// moves the clip on, and Camera gives a pose while it plays. The avatar choice has no clip here;
// it eases one blend value between two fixed views. An empty pose means the rig has nothing to
// show, so the caller can try another.
CinemaCameraPose InWorld(const tivra::SceneObject& rig, const CinemaCameraKey& key) {
    return {rig.TransformPoint(key.position), rig.TransformPoint(key.target), key.fieldOfView};
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// Puts the rig's origin on the ball's point and turns it by the tee's yaw, so keys and golfers
// laid out round the origin fit whichever hole is current. A null hole leaves the rig where it
// stands.
void PlaceOnTee(tivra::SceneObject& rig, const Hole* hole) {
    if (hole) {
        const Tee& tee = hole->CurrentTee();
        rig.SetPosition(tee.ballPoint);
        rig.SetRotation(glm::quat(glm::radians(Vec3(0, tee.yawDegrees, 0))));
    }
}

}  // namespace

CinemaRig_StartScreen* CinemaRig_StartScreen::Build(tivra::SceneObject& parent) {
    tivra::SceneObject* object = parent.CreateChild("CinemaRig_StartScreen");
    auto* rig = object->AddComponent<CinemaRig_StartScreen>();
    // A slow drift across the tee and down the hole, back and forth, under the start panel.
    CinemaClip drift;
    drift.trigger = "Play";
    drift.length = 24;
    // The last key repeats the first, so the loop wraps at 24 seconds without a jump, and the key
    // at 12 is the turning point.
    drift.loop = true;
    // The golfer sits low on the screen, under the start panel.
    drift.camera = {{0, {-6, 1.3f, -9}, {-0.75f, 4.2f, 0}, 44},
                    {12, {-3, 1.2f, -10}, {-0.4f, 4.6f, 4}, 44},
                    {24, {-6, 1.3f, -9}, {-0.75f, 4.2f, 0}, 44}};
    rig->controller.name = "StartScreen";
    rig->controller.clips = {drift};
    // The controller is passed by address and is a member of the same rig, so the two share a
    // lifetime. Its clips are filled in first.
    rig->CinemaRig_AnimCon.SetController(&rig->controller);
    object->SetActive(false);
    return rig;
}

// With a null hole the drift still starts, from the rig's present place.
void CinemaRig_StartScreen::PlayCinematic(const Hole* hole) {
    Owner().SetActive(true);
    PlaceOnTee(Owner(), hole);
    CinemaRig_AnimCon.SetTrigger("Play");
}

void CinemaRig_StartScreen::Close() {
    Owner().SetActive(false);
}

void CinemaRig_StartScreen::Step(float deltaTime) {
    if (Playing()) {
        CinemaRig_AnimCon.Step(deltaTime);
    }
}

std::optional<CinemaCameraPose> CinemaRig_StartScreen::Camera() const {
    // The animator's key is optional as well, so an empty result covers both a stopped rig and an
    // animator without a camera.
    const std::optional<CinemaCameraKey> key = Playing() ? CinemaRig_AnimCon.Camera() : std::nullopt;
    return key ? std::optional(InWorld(Owner(), *key)) : std::nullopt;
}

CinemaRig_AvatarSelect* CinemaRig_AvatarSelect::Build(tivra::SceneObject& parent, ESkin skin) {
    tivra::SceneObject* object = parent.CreateChild("CinemaRig_AvatarSelect");
    auto* rig = object->AddComponent<CinemaRig_AvatarSelect>();
    rig->skin = skin;
    // The classic skin's one golfer addresses the ball beside the tee.
    tivra::SceneObject* single = MakeRigGolfer(*object, "ZW_Golfer", skin, 0, Golfer::EMode::StartScreen);
    single->SetLocalPosition({-0.75f, 0, 0});
    // A yaw of 90 degrees turns +z to +x, from the golfer's place at x = -0.75 towards the ball at
    // the origin.
    single->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 90, 0))));
    rig->ZW_Golfer = tivra::Ref(single);
    // The tropical skin's two stand apart behind the tee, facing the camera: avatar 0 on the screen's left (the
    // camera looks along +z, so to -x of it), 1 on the right, as the panel lists them.
    tivra::SceneObject* pair = object->CreateChild("PN_AvatarSelect");
    // The pair's parent exists for either skin but is filled for this one alone. Otherwise
    // LeftGolfer and RightGolfer stay empty, which is why their users go through TryGet.
    if (skin == ESkin::PN) {
        tivra::SceneObject* left = MakeRigGolfer(*pair, "LeftGolfer", skin, 0, Golfer::EMode::CharacterSelect);
        left->SetLocalPosition({-1.1f, 0, -1.5f});
        // 180 would face straight back along -z; 160 here and 200 for the other turn each golfer
        // 20 degrees in towards the middle.
        left->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 160, 0))));
        tivra::SceneObject* right = MakeRigGolfer(*pair, "RightGolfer", skin, 1, Golfer::EMode::CharacterSelect);
        right->SetLocalPosition({1.1f, 0, -1.5f});
        right->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 200, 0))));
        rig->LeftGolfer = tivra::Ref(left);
        rig->RightGolfer = tivra::Ref(right);
    }
    // Both sets start hidden, while the rig's own object is left active; PlayCinematic shows the
    // set that fits the skin.
    single->SetActive(false);
    pair->SetActive(false);
    rig->PN_AvatarSelect = tivra::Ref(pair);
    return rig;
}

void CinemaRig_AvatarSelect::PlaceAt(const Hole* hole) {
    PlaceOnTee(Owner(), hole);
}

void CinemaRig_AvatarSelect::PlayCinematic() {
    const bool pn = skin == ESkin::PN;
    // Camera() reads this flag back: with the classic skin it is false, the rig offers no pose and
    // the start screen's drift stays in view.
    CinemaRig_AnimCon.SetBool("isAvatarSelect", pn);
    if (tivra::SceneObject* single = ZW_Golfer.TryGet()) {
        single->SetActive(!pn);
        FireOnCharacter(single, "Play");
    }
    if (tivra::SceneObject* pair = PN_AvatarSelect.TryGet()) {
        pair->SetActive(pn);
    }
}

// Does nothing until the golfer exists and has a character to react with, so the camera doesn't
// move to an empty place. Blend 1 is this golfer's view.
void CinemaRig_AvatarSelect::SelectLeft() {
    tivra::SceneObject* left = LeftGolfer.TryGet();
    const Golfer* golfer = left ? left->GetComponent<Golfer>() : nullptr;
    if (golfer && golfer->CurrentCharacter()) {
        FireOnCharacter(left, "Par");
        StartBlend(1);
    }
}

void CinemaRig_AvatarSelect::SelectRight() {
    tivra::SceneObject* right = RightGolfer.TryGet();
    const Golfer* golfer = right ? right->GetComponent<Golfer>() : nullptr;
    if (golfer && golfer->CurrentCharacter()) {
        FireOnCharacter(right, "Par");
        StartBlend(0);
    }
}

// Gives the avatar index of the golfer under a screen point, or -1 when the pair is hidden or the
// point misses both.
int CinemaRig_AvatarSelect::GolferAt(const tivra::Camera& camera, Vec2 screen) const {
    const tivra::SceneObject* pair = PN_AvatarSelect.TryGet();
    if (!pair || !pair->ActiveInHierarchy()) {
        return -1;
    }
    const Vec3 eye = camera.Owner().Position();
    const Vec3 forward = camera.Owner().Rotation() * Vec3(0, 0, 1);
    int best = -1;
    float bestOff = 1e30f;
    const tivra::Ref<tivra::SceneObject>* golfers[2] = {&LeftGolfer, &RightGolfer};
    for (int i = 0; i < 2; ++i) {
        const tivra::SceneObject* g = golfers[i]->TryGet();
        // A golfer level with or behind the eye is passed over, since its projection would not be
        // a usable place on the screen.
        if (!g || !g->ActiveInHierarchy() || Dot(g->Position() - eye, forward) <= 0) {
            continue;
        }
        // The figure's box on the screen, from its feet to the top of its cap, as wide as a third of its height.
        const Vec2 feet = camera.WorldToScreen(g->Position());
        const Vec2 head = camera.WorldToScreen(g->Position() + Vec3(0, 1.9f, 0));
        const float tall = std::fabs(head.y - feet.y);
        const float off = std::fabs(screen.x - (feet.x + head.x) * 0.5f);
        // With feet at y 200 and head at 400, the box runs from 190 to 410 and reaches just under
        // 60 to either side of the middle. Taking min and max makes it work whichever way screen y
        // grows.
        const float low = std::min(feet.y, head.y) - tall * 0.05f, high = std::max(feet.y, head.y) + tall * 0.05f;
        // Where the boxes overlap, the golfer whose middle is nearer wins; an exact tie stays with
        // the left one, tested first. A figure one pixel tall or less can't be hit.
        if (tall > 1 && off < tall * 0.3f && screen.y >= low && screen.y <= high && off < bestOff) {
            best = i;
            bestOff = off;
        }
    }
    return best;
}

void CinemaRig_AvatarSelect::StartBlend(float target) {
    // One blend at a time: a new one starts from wherever the last one got to.
    avatarCamCo = Blend{curBlend, target, 0, false};
}

void CinemaRig_AvatarSelect::Step(float deltaTime) {
    if (isPlayPending) {
        // Cleared before the calls below, so a request they make is kept for the next step. The
        // selection callback comes after PlayCinematic, and a blend it starts is already moved on
        // further down in this same step.
        isPlayPending = false;
        PlayCinematic();
        if (updateAvatarSelection) {
            updateAvatarSelection();
        }
    }
    if (avatarCamCo) {
        Blend& blend = *avatarCamCo;
        // The blend is dropped one step after it arrives, once its final value has been written.
        if (blend.reachedEnd) {
            avatarCamCo.reset();
        } else {
            blend.elapsed += std::max(deltaTime, 0.0f);
            const float p = blend.elapsed / kBlendSeconds;
            // The last step usually takes p past 1, so the curve's result is clamped. From 0.2 to
            // 1, a shaped value of 0.5 gives a blend of 0.6.
            const float shaped = std::clamp(AvatarCamCurve.Evaluate(p), 0.0f, 1.0f);
            curBlend = std::clamp(blend.from + (blend.to - blend.from) * shaped, 0.0f, 1.0f);
            CinemaRig_AnimCon.SetFloat("AvatarBlend", curBlend);
            blend.reachedEnd = p >= 1;
        }
    }
    StepRigGolfer(ZW_Golfer.TryGet(), deltaTime);
    StepRigGolfer(LeftGolfer.TryGet(), deltaTime);
    StepRigGolfer(RightGolfer.TryGet(), deltaTime);
}

std::optional<CinemaCameraPose> CinemaRig_AvatarSelect::Camera() const {
    if (!CinemaRig_AnimCon.GetBool("isAvatarSelect")) {
        return std::nullopt;
    }
    // Blend 1 frames the left golfer, 0 the right one.
    const float blend = CinemaRig_AnimCon.GetFloat("AvatarBlend");
    // Low on the screen, under the start panel, the chosen one nearer the middle.
    const CinemaCameraKey right{0, {1.2f, 1.2f, -9.5f}, {0.5f, 3.6f, -1.5f}, 40};
    const CinemaCameraKey left{0, {-1.2f, 1.2f, -9.5f}, {-0.5f, 3.6f, -1.5f}, 40};
    // The two views differ in x alone, so the camera slides sideways: at blend 0.5 both position
    // and target have x = 0, midway between the golfers.
    const CinemaCameraKey key{0, Lerp(right.position, left.position, blend), Lerp(right.target, left.target, blend),
                              40};
    return InWorld(Owner(), key);
}

CinemaRig_EndScreen* CinemaRig_EndScreen::Build(tivra::SceneObject& parent, ESkin skin, int avatarIndex) {
    tivra::SceneObject* object = parent.CreateChild("CinemaRig_EndScreen");
    auto* rig = object->AddComponent<CinemaRig_EndScreen>();
    // The golfer beside the flag, facing the camera, which eases in on the reaction.
    tivra::SceneObject* golfer = MakeRigGolfer(*object, "Golfer", skin, avatarIndex, Golfer::EMode::EndScreen);
    golfer->SetLocalPosition({0.9f, 0, 0.4f});
    golfer->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 180, 0))));
    rig->Golfer = tivra::Ref(golfer);
    CinemaClip reaction;
    reaction.trigger = "Reaction";
    reaction.length = CinemaCharacterAnim::kReactionLength;
    reaction.camera = {{0, {1.6f, 1.9f, -6.5f}, {0.6f, 1.2f, 0}, 42},
                       {CinemaCharacterAnim::kReactionLength, {1.2f, 1.5f, -4.2f}, {0.8f, 1.15f, 0.4f}, 38}};
    // Timed at the clip's end, this event is what leads to endCinematic, through the relay set up
    // below.
    reaction.events = {{CinemaCharacterAnim::kReactionLength, "AnimEvent_CinemaEnd", 1}};
    rig->controller.name = "EndScreen";
    rig->controller.clips = {reaction};
    rig->CinemaRig_AnimCon.SetController(&rig->controller);
    auto* events = object->AddComponent<CinemaRig_AnimEvents>();
    events->controller_EndScreen = [r = tivra::Ref(rig)] {
        // endCinematic is looked up when the event arrives, so it may be assigned after Build
        // returns. The handle is tested first in case the rig has gone.
        if (CinemaRig_EndScreen* self = r.TryGet(); self && self->endCinematic) {
            self->endCinematic();
        }
    };
    rig->CinemaRig_AnimCon.onEvent = [e = tivra::Ref(events)](const CinemaEvent& event) {
        if (CinemaRig_AnimEvents* relay = e.TryGet()) {
            relay->Dispatch(event);
        }
    };
    object->SetActive(false);
    return rig;
}

void CinemaRig_EndScreen::PlaceAt(Vec3 flag, Vec3 from) {
    // Square to the way the round came in, so the fairway lies behind the golfer.
    Vec3 toward = from - flag;
    toward.y = 0;
    // The angle comes from the ground plane alone and is turned from radians to degrees: a start
    // 10 units along +x from the flag gives 90. Points closer than a centimetre or so have no
    // useful direction and give 0.
    const float heading = LengthXZ(toward) > 0.01f ? std::atan2(toward.x, toward.z) * 57.29578f : 0.0f;
    Owner().SetPosition(flag);
    Owner().SetRotation(glm::quat(glm::radians(Vec3(0, heading + 180, 0))));
}

void CinemaRig_EndScreen::PlayEndGameCinematic(int animIndex) {
    static const char* const kReactions[] = {"UnderPar", "Par", "OverPar", "Fail"};
    Owner().SetActive(true);
    CinemaRig_AnimCon.SetTrigger("Reaction");
    // The index picks from kReactions, 0 for "UnderPar" up to 3 for "Fail". Any other value skips
    // the golfer's reaction, but the camera clip has been triggered already and its end event
    // still follows.
    if (animIndex >= 0 && animIndex < 4) {
        FireOnCharacter(Golfer.TryGet(), kReactions[animIndex]);
    }
}

void CinemaRig_EndScreen::Step(float deltaTime) {
    if (Playing()) {
        CinemaRig_AnimCon.Step(deltaTime);
        // The golfer moves by the same time as the camera clip, whose length is the reaction's
        // own, so the two finish together.
        StepRigGolfer(Golfer.TryGet(), deltaTime);
    }
}

std::optional<CinemaCameraPose> CinemaRig_EndScreen::Camera() const {
    const std::optional<CinemaCameraKey> key = Playing() ? CinemaRig_AnimCon.Camera() : std::nullopt;
    return key ? std::optional(InWorld(Owner(), *key)) : std::nullopt;
}

}  // namespace Tivra3PrimeGolf
