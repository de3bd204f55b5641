// The rigs through a launch: the opening at the start screen's first frame, then the backdrop and the avatar
// choice until the round begins, and the reaction once the end screen has chosen one.

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "games/golf/course/hole.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/presentation/cinema_rigs.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

// Runs the rigs from one per-frame update, which builds them once the world has a config, starts
// the opening when the start screen has a hole, and locks the avatar when the round begins. The
// rigs report back through callbacks that hold a checked handle to the wrapper. After stepping the
// rigs, the update sets what the course view hides and gives the golf camera the first pose on
// offer. characterLocked goes one way: past it the opening and avatar rigs are gone, and the end
// screen's remains for the reaction.
void CinemaRigWrapper::InitCinematics(ESkin skin, int avatarIndex) {
    // Once: the rigs the avatar choice ends stay gone.
    if (initialised) {
        return;
    }
    initialised = true;
    if (!CinemaRigOpening.TryGet()) {
        CinemaRigOpening = tivra::Ref(CinemaRig_Opening::Build(Owner(), skin));
        CinemaRigOpening->finishOpeningCinematic = [self = tivra::Ref(this)] {
            if (CinemaRigWrapper* w = self.TryGet()) {
                // Raised first, so listeners hear of the end while the opening's rig is still
                // active.
                w->openingFinished.Raise();
                // The start screen's logo and wipe follow the opening; the backdrop takes over.
                w->EndOpeningCinematic();
            }
        };
    }
    if (!CinemaRigStartScreen.TryGet()) {
        CinemaRigStartScreen = tivra::Ref(CinemaRig_StartScreen::Build(Owner()));
    }
    if (!CinemaRigAvatarSelect.TryGet()) {
        CinemaRigAvatarSelect = tivra::Ref(CinemaRig_AvatarSelect::Build(Owner(), skin));
        CinemaRigAvatarSelect->updateAvatarSelection = [self = tivra::Ref(this)] {
            if (CinemaRigWrapper* w = self.TryGet()) {
                w->UpdateAvatarSelection();
            }
        };
    }
    if (!CinemaRigEndScreen.TryGet()) {
        CinemaRigEndScreen = tivra::Ref(CinemaRig_EndScreen::Build(Owner(), skin, avatarIndex));
        CinemaRigEndScreen->endCinematic = [self = tivra::Ref(this)] {
            if (CinemaRigWrapper* w = self.TryGet()) {
                w->endCinematicFinished.Raise();
            }
        };
    }
}

void CinemaRigWrapper::EndOpeningCinematic() {
    if (CinemaRig_Opening* o = CinemaRigOpening.TryGet()) {
        // Close switches the rig off without destroying it, which matters because this can be
        // reached from the rig's own end event.
        o->Close();
    }
    if (characterLocked) {
        return;
    }
    const GWorld* w = world.TryGet();
    // Without a world or controller the hole is null, and the backdrop then plays wherever its rig
    // stands.
    const Hole* hole = w && w->controller ? w->controller->CurrentHole() : nullptr;
    if (CinemaRig_StartScreen* s = CinemaRigStartScreen.TryGet()) {
        s->PlayCinematic(hole);
    }
    if (playMusic) {
        playMusic("intro");
    }
}

// Acts only while the opening plays, so a late or repeated skip can't restart the backdrop. It
// goes straight to the handover, without raising openingFinished itself.
void CinemaRigWrapper::SkipOpeningCinematic() {
    if (CinemaRig_Opening* o = CinemaRigOpening.TryGet(); o && o->Playing()) {
        EndOpeningCinematic();
    }
}

void CinemaRigWrapper::LockCharacter() {
    if (characterLocked) {
        return;
    }
    characterLocked = true;
    if (CinemaRig_Opening* o = CinemaRigOpening.TryGet()) {
        tivra::Destroy(&o->Owner());
    }
    if (CinemaRig_AvatarSelect* a = CinemaRigAvatarSelect.TryGet()) {
        tivra::Destroy(&a->Owner());
    }
    // Emptied at once, so the rest of this update finds no rig to step or ask for a pose.
    CinemaRigOpening = {};
    CinemaRigAvatarSelect = {};
    if (CinemaRig_StartScreen* s = CinemaRigStartScreen.TryGet()) {
        s->Close();
    }
    // The round's golfer and the end's are the one chosen.
    const int index = GolfLocalStorage::PlayerAvatarIndex();
    CourseView* v = view.TryGet();
    if (tivra::SceneObject* g = v ? v->golfer.TryGet() : nullptr) {
        if (Golfer* golfer = g->GetComponent<Golfer>()) {
            golfer->OnPlayerAvatarIndexChanged(index);
        }
    }
    // This golfer was built with the index stored at InitCinematics, which the player may have
    // changed since.
    if (CinemaRig_EndScreen* e = CinemaRigEndScreen.TryGet()) {
        if (Golfer* golfer = e->Golfer.TryGet() ? e->Golfer->GetComponent<Golfer>() : nullptr) {
            golfer->OnPlayerAvatarIndexChanged(index);
        }
    }
}

void CinemaRigWrapper::UpdateAvatarSelection() {
    CinemaRig_AvatarSelect* a = CinemaRigAvatarSelect.TryGet();
    const int index = GolfLocalStorage::PlayerAvatarIndex();
    // This is called every frame on the start screen, so the remembered index makes each change of
    // avatar react once. An index other than 0 or 1 is remembered but moves nothing.
    if (!a || index == prevPlayerAvatarIndex) {
        return;
    }
    prevPlayerAvatarIndex = index;
    if (index == 0) {
        a->SelectLeft();
    } else if (index == 1) {
        a->SelectRight();
    }
}

void CinemaRigWrapper::WatchGolferTaps() {
    Vec2 at(0);
    // A finger comes before the mouse, which is read only when no touch position was had.
    bool held = tivra::Input::FingerCount() > 0 && tivra::Input::FingerPosition(0, at);
    if (!held && tivra::Input::MousePresent() && tivra::Input::MouseButtonHeld(tivra::MouseButton::Left)) {
        held = true;
        at = tivra::Input::MousePosition();
    }
    if (held) {
        if (!pointerDown) {
            pointerStart = at;
        }
        pointerDown = true;
        // The last held position is kept because the release is noticed on a frame with no pointer
        // to read; the tap is judged from it.
        pointerLast = at;
        return;
    }
    if (!pointerDown) {
        return;
    }
    pointerDown = false;
    constexpr float kTapSlop = 16;  // pixels a tap may wander
    const CinemaRig_AvatarSelect* a = CinemaRigAvatarSelect.TryGet();
    const tivra::Camera* cam = tivra::Camera::Main();
    // Only the first and last points are compared: 10 pixels across and 10 down is about 14.1 and
    // counts as a tap, 12 and 12 is about 17 and doesn't. A hit from the event system's raycast
    // rules the tap out as well.
    if (!a || !cam || !golferTapped || glm::length(pointerLast - pointerStart) > kTapSlop ||
        tivra::EventSystem::Raycast(pointerLast)) {
        return;
    }
    if (const int index = a->GolferAt(*cam, pointerLast); index >= 0) {
        golferTapped(index);
    }
}

// The order is the priority: the end's reaction, the opening, the avatar choice, then the start
// screen's drift. Each rig gives way by returning no pose.
std::optional<CinemaCameraPose> CinemaRigWrapper::CameraNow() const {
    if (const CinemaRig_EndScreen* e = CinemaRigEndScreen.TryGet()) {
        if (std::optional<CinemaCameraPose> pose = e->Camera()) {
            return pose;
        }
    }
    if (const CinemaRig_Opening* o = CinemaRigOpening.TryGet()) {
        if (std::optional<CinemaCameraPose> pose = o->Camera()) {
            return pose;
        }
    }
    if (characterLocked) {
        return std::nullopt;
    }
    if (const CinemaRig_AvatarSelect* a = CinemaRigAvatarSelect.TryGet()) {
        if (std::optional<CinemaCameraPose> pose = a->Camera()) {
            return pose;
        }
    }
    if (const CinemaRig_StartScreen* s = CinemaRigStartScreen.TryGet()) {
        return s->Camera();
    }
    return std::nullopt;
}

void CinemaRigWrapper::OnUpdate() {
    GWorld* w = world.TryGet();
    if (!w || !w->config) {
        return;
    }
    // Called every frame, but it does its work on the first; it comes before the controller check,
    // so the rigs can exist before there is a controller.
    InitCinematics(w->config->Skin(), GolfLocalStorage::PlayerAvatarIndex());
    GameController* c = w->controller.get();
    if (!c) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    const EState state = c->State();
    const Hole* hole = c->CurrentHole();
    // The hole is needed to place the rigs, so the opening waits for the first start screen frame
    // that has one.
    if (state == EState::StartScreen && hole && !characterLocked) {
        if (!hasPlayedOpeningCinematic) {
            hasPlayedOpeningCinematic = true;
            if (CinemaRig_Opening* o = CinemaRigOpening.TryGet()) {
                o->PlayCinematic(hole);
            }
            // The intro music comes in with the opening.
            if (playMusic) {
                playMusic("intro");
            }
            if (CinemaRig_AvatarSelect* a = CinemaRigAvatarSelect.TryGet()) {
                // Placed now, under the opening, so the golfers are at the tee when the backdrop
                // takes over.
                a->PlaceAt(hole);
                a->OnLoadScreenHide();
            }
        }
        UpdateAvatarSelection();
        WatchGolferTaps();
    } else if (int(state) >= int(EState::LoadingHole) && !characterLocked) {
        // The test compares the states as numbers, so it relies on their order in EState: whatever
        // is listed from LoadingHole on counts as the round begun.
        LockCharacter();
    }
    if (endReaction && !endPlayed) {
        // Asked each frame until it has a value, then not again. The music follows even when there
        // is no hole or rig to play the reaction with.
        if (const std::optional<int> reaction = endReaction()) {
            endPlayed = true;
            if (CinemaRig_EndScreen* e = CinemaRigEndScreen.TryGet(); e && hole) {
                e->PlaceAt(hole->CurrentFlag().position, hole->CurrentTee().ballPoint);
                e->PlayEndGameCinematic(*reaction);
            }
            if (playMusic) {
                playMusic("results");
            }
        }
    }
    if (CinemaRig_Opening* o = CinemaRigOpening.TryGet()) {
        o->Step(dt);
    }
    if (CinemaRig_StartScreen* s = CinemaRigStartScreen.TryGet()) {
        s->Step(dt);
    }
    if (CinemaRig_AvatarSelect* a = CinemaRigAvatarSelect.TryGet()) {
        a->Step(dt);
    }
    if (CinemaRig_EndScreen* e = CinemaRigEndScreen.TryGet()) {
        e->Step(dt);
    }
    // Read after the steps, since a step can end the opening; the flags below then fit the camera
    // chosen in this same frame.
    const bool opening = CinemaRigOpening.TryGet() && CinemaRigOpening->Playing();
    const bool ending = CinemaRigEndScreen.TryGet() && CinemaRigEndScreen->Playing();
    // The avatar choice's golfers stand at the tee for the backdrop, not over the opening's golfer.
    if (CinemaRig_AvatarSelect* a = CinemaRigAvatarSelect.TryGet()) {
        a->Owner().SetActive(!opening);
    }
    if (CourseView* v = view.TryGet()) {
        // Before the round the rigs' golfers stand in for the round's.
        v->hideGolfer = !characterLocked || ending;
        v->hideBall = opening || ending;
        v->hideFlag = ending;
    }
    if (GolfCamera* cam = camera.TryGet()) {
        // Held is tested so that the camera is released once, on the first frame without a pose,
        // and otherwise left alone.
        if (const std::optional<CinemaCameraPose> pose = CameraNow()) {
            cam->Hold(pose->position, pose->target, pose->fieldOfView);
        } else if (cam->Held()) {
            cam->Release();
        }
    }
}

}  // namespace Tivra3PrimeGolf
