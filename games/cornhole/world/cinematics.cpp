/*
 * Starts the title, opening and ending scenes and turns the events of their animated rigs into
 * sounds, crowd reactions, effects and camera moves. Cinematic_AnimEvents hooks the rig in Listen,
 * which has to run before the rig's events have any effect, and passes the flow events on to its
 * controller scene. The opening reports its end to the interface's event hub, while the title's
 * shots are driven on by the rig itself. Missing references are passed over, so a scene runs with
 * the parts it has.
 */
#include "games/cornhole/world/cinematics.h"

#include "engine/anim/animator.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/world/camera_controller.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/crowd.h"
#include "games/cornhole/world/main_camera.h"
#include "games/cornhole/world/ui_delegates.h"

namespace Tivra3PrimeCornhole {

namespace {

// Null both when the world is gone and when it has no crowd, so callers need a single test.
CrowdController* Crowd(const tivra::Ref<CHWorld>& world) {
    CHWorld* w = world.TryGet();
    return w ? w->crowd.TryGet() : nullptr;
}

void Fire(const tivra::Ref<tivra::Animator>& animator, const std::string& trigger) {
    if (tivra::Animator* a = animator.TryGet()) {
        a->SetTrigger(trigger);
    }
}

}  // namespace

void Cinematic::OnValidate() {
    if (!AnimatorComp) {
        AnimatorComp = tivra::Ref(Owner().GetComponentInChildren<tivra::Animator>(true));
    }
}

void Cinematic_Opening::PlayCinematic() {
    // The scene is switched on before the triggers are set, so its objects are active when Play
    // arrives.
    Owner().SetActive(true);
    Fire(AnimatorComp, "Play");
    Fire(thokkAnimCon, "Play");
    if (CrowdController* crowd = Crowd(world)) {
        crowd->EveryoneCheer();
    }
}

// The scene isn't switched off here; only the interface's hub is told, and its listeners decide
// what follows.
void Cinematic_Opening::EndCinematic() {
    if (CHWorld* w = world.TryGet(); w && w->uiDelegates) {
        w->uiDelegates->EmitOpeningCinematicFinished();
    }
}

void Cinematic_StartScreen::PlayCinematic() {
    Fire(CinemaRig_AnimCon, "Play");
    // Back to 0, so the first PlayNext after a start fires Shot1, the next one Shot2.
    shotIndex = 0;
}

// The count has no upper end here. It starts again only through PlayCinematic, which the rig calls
// by its own event.
void Cinematic_StartScreen::PlayNext() {
    shotIndex += 1;
    Fire(CinemaRig_AnimCon, "Shot" + std::to_string(shotIndex));
}

// The number passed in has no effect, and no trigger is fired from here: the crowd's dance is all
// this starts.
void Cinematic_EndGame::PlayEndGameCinematic(int) {
    if (CrowdController* crowd = Crowd(world)) {
        crowd->EveryoneDance();
    }
}

void Cinematic_AnimEvents::Listen() {
    // Emptied first, so calling Listen again doesn't list the same particle systems twice. They
    // are gathered before the animator is looked for, so the strike effect works without a rig as
    // well.
    particleModules.clear();
    if (tivra::SceneObject* effect = strikeEffect.TryGet()) {
        for (tivra::ParticleSystem* p : effect->GetComponentsInChildren<tivra::ParticleSystem>(true)) {
            particleModules.push_back(tivra::Ref(p));
        }
    }
    tivra::Animator* rig = Owner().GetComponent<tivra::Animator>();
    if (!rig) {
        return;
    }
    using V = const tivra::Value&;
    // The names have to match the events in the rig's clips letter for letter, including the two
    // prefixes AnimEvent_ and AnimeEvent_; a name changed only here would no longer be heard.
    rig->OnEvent(this, "AnimEvent_ShotStart", [this](V) { AnimEvent_ShotStart(); });
    rig->OnEvent(this, "AnimEvent_ShowLogo", [this](V) { AnimEvent_ShowLogo(); });
    rig->OnEvent(this, "AnimEvent_EndCinematic", [this](V) { AnimEvent_EndCinematic(); });
    // The event's value is the playback speed, taken as 1 when it holds no number.
    rig->OnEvent(this, "AnimEvent_ShowStrikeEffect",
                 [this](V speed) { AnimEvent_ShowStrikeEffect(float(speed.DoubleOr(1))); });
    rig->OnEvent(this, "AnimeEvent_EveryoneCheer", [this](V) { AnimeEvent_EveryoneCheer(); });
    rig->OnEvent(this, "AnimeEvent_EveryoneDance", [this](V) { AnimeEvent_EveryoneDance(); });
    rig->OnEvent(this, "AnimEvent_OpenSpikeImpact", [this](V) { AnimEvent_OpenSpikeImpact(); });
    rig->OnEvent(this, "AnimeEvent_ResultsDailyHighscore", [this](V) { AnimeEvent_ResultsDailyHighscore(); });
    rig->OnEvent(this, "AnimeEvent_ResultsLifetimeHighscore", [this](V) { AnimeEvent_ResultsLifetimeHighscore(); });
    rig->OnEvent(this, "AnimEvent_NewHighScore", [this](V) { AnimEvent_NewHighScore(); });
    // The title's shots ask for the next one as each ends, and the last starts the round of shots again.
    rig->OnEvent(this, "PlayNext", [this](V) {
        // Only the start screen has a next shot, so with another kind of scene as controller the
        // event does nothing.
        if (auto* shots = dynamic_cast<Cinematic_StartScreen*>(controller.TryGet())) {
            shots->PlayNext();
        }
    });
    rig->OnEvent(this, "PlayCinematic", [this](V) {
        if (Cinematic* c = controller.TryGet()) {
            c->PlayCinematic();
        }
    });
}

// A strike effect left over from the shot before must not show in the new one.
void Cinematic_AnimEvents::AnimEvent_ShotStart() {
    if (tivra::SceneObject* effect = strikeEffect.TryGet()) {
        effect->SetActive(false);
    }
}

void Cinematic_AnimEvents::AnimEvent_ShowLogo() {
    if (showLogo) {
        showLogo();
    }
}

// The scene hears of the end first, then the end screen's callback; either may be unset.
void Cinematic_AnimEvents::AnimEvent_EndCinematic() {
    if (Cinematic* c = controller.TryGet()) {
        c->EndCinematic();
    }
    if (controller_EndScreen) {
        controller_EndScreen();
    }
}

// The old trail is cleared even when there is no strike effect to show.
void Cinematic_AnimEvents::AnimEvent_ShowStrikeEffect(float playbackSpeed) {
    if (tivra::TrailRenderer* t = trail.TryGet()) {
        t->Clear();
    }
    tivra::SceneObject* effect = strikeEffect.TryGet();
    if (!effect) {
        return;
    }
    // The effect is off while the speed is set, so no system shows a moment at the old speed. A
    // speed of 2 runs the burst twice as fast.
    effect->SetActive(false);
    for (const auto& module : particleModules) {
        if (tivra::ParticleSystem* p = module.TryGet()) {
            p->simulationSpeed = playbackSpeed;
        }
    }
    effect->SetActive(true);
    for (const auto& module : particleModules) {
        if (tivra::ParticleSystem* p = module.TryGet()) {
            // Stopped before it plays, so a second strike begins its burst anew instead of
            // carrying on the one still running.
            p->Stop(true);
            p->Play();
        }
    }
}

void Cinematic_AnimEvents::AnimeEvent_EveryoneCheer() {
    if (CrowdController* crowd = Crowd(world)) {
        crowd->EveryoneCheer();
    }
}

void Cinematic_AnimEvents::AnimeEvent_EveryoneDance() {
    if (CrowdController* crowd = Crowd(world)) {
        crowd->EveryoneDance();
    }
}

void Cinematic_AnimEvents::AnimEvent_OpenSpikeImpact() {
    Play("SoundIntroImpact");
}

void Cinematic_AnimEvents::AnimeEvent_ResultsDailyHighscore() {
    Play("SoundNewDailyHighScoreReached");
}

void Cinematic_AnimEvents::AnimeEvent_ResultsLifetimeHighscore() {
    Play("SoundNewLifetimeHighScoreReached");
}

void Cinematic_AnimEvents::AnimEvent_NewHighScore() {
    Play("SoundGenericHighScoreReached");
}

// The key is tested before the call because PlaySound takes a std::string, which must not be made
// from a null pointer.
void Cinematic_AnimEvents::Play(const char* key) {
    if (CHWorld* w = world.TryGet(); w && key && *key) {
        w->PlaySound(key);
    }
}

// The eye turns to the point it looks at, and the scenes' camera stands there.
void Cinematic_AnimEvents::OnLateUpdate() {
    // The eye, its target, the node and the camera are all needed; with one of them missing the
    // camera is left as it was.
    tivra::SceneObject* eyeObject = camera_Object.TryGet();
    const tivra::SceneObject* look = cameraLookAt.TryGet();
    CameraNode* node = eye.TryGet();
    CameraController* cam = cinemaCamera.TryGet();
    if (!eyeObject || !look || !node || !cam) {
        return;
    }
    eyeObject->SetRotation(
        MainCameraController::LookRotation(look->Position() - eyeObject->Position(), eyeObject->Rotation()));
    // Written before the camera takes the node, so a change of the field of view shows in the same
    // frame.
    node->fieldOfView = cameraFieldOfView;
    // SnapTo makes the node the camera's own the first time, or after another node had taken its
    // place; from then on copying it each frame is enough to follow the eye.
    if (cam->PrimaryCameraNode.TryGet() != node) {
        cam->SnapTo(node);
    } else {
        cam->CopyNode(*node);
    }
}

}  // namespace Tivra3PrimeCornhole
