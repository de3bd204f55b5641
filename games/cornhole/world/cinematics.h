#pragma once
// The three animated scenes that frame a game: the opening as the title opens (Thokk raises his fist to the
// cheering stands), the camera shots behind the title, and the ending before the results (the stands dance). Each
// drives the triggers of its animator; the clips' events on a scene's rig call back into the game by name.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class Animator;
class ParticleSystem;
class TrailRenderer;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;
class CameraNode;
class CameraController;

class Cinematic : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    // The first animator among the scene's children, taken when the scene is validated.
    tivra::Ref<tivra::Animator> AnimatorComp;

    void OnValidate() override;
    virtual void PlayCinematic() {}
    virtual void EndCinematic() {}
};

class Cinematic_Opening : public Cinematic {
public:
    // Thokk's own animator: "Play" raises his fist to the stands.
    tivra::Ref<tivra::Animator> thokkAnimCon;
    void PlayCinematic() override;
    void EndCinematic() override;
};

class Cinematic_StartScreen : public Cinematic {
public:
    tivra::Ref<tivra::Animator> CinemaRig_AnimCon;
    int shotIndex = 0;

    void PlayCinematic() override;
    // The next shot: "Shot1", "Shot2" and so on; the shots' clips call it as they end.
    void PlayNext();

protected:
    void OnStart() override { PlayCinematic(); }
};

class Cinematic_EndGame : public Cinematic {
public:
    // The ending's own animators; they play as the scene is shown, not on a trigger.
    tivra::Ref<tivra::Animator> animCon, Golfer_animCon;

    // The index names an ending; there is one.
    void PlayEndGameCinematic(int animIndex);
};

// The receiver of a rig's clip events. While its scene is shown the scenes' camera stands at `camera_Object` (the
// rig's eye, a camera node), looking at `cameraLookAt`.
class Cinematic_AnimEvents : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::SceneObject> camera_Object, cameraLookAt;
    tivra::Ref<CameraNode> eye;
    tivra::Ref<CameraController> cinemaCamera;
    float cameraFieldOfView = 42;
    tivra::Ref<Cinematic> controller;
    // The results' opening, when the rig ends the ending scene.
    std::function<void()> controller_EndScreen;
    // The title's logo, for the rig that shows it.
    std::function<void()> showLogo;
    tivra::Ref<tivra::TrailRenderer> trail;
    tivra::Ref<tivra::SceneObject> strikeEffect;
    std::vector<tivra::Ref<tivra::ParticleSystem>> particleModules;

    // Registers the events on the rig's animator (on this object) and collects the effect's particle systems.
    void Listen();

    void AnimEvent_ShotStart();
    void AnimEvent_ShowLogo();
    void AnimEvent_EndCinematic();
    void AnimEvent_ShowStrikeEffect(float playbackSpeed);
    void AnimeEvent_EveryoneCheer();
    void AnimeEvent_EveryoneDance();
    void AnimEvent_OpenSpikeImpact();
    void AnimeEvent_ResultsDailyHighscore();
    void AnimeEvent_ResultsLifetimeHighscore();
    void AnimEvent_NewHighScore();

protected:
    void OnLateUpdate() override;

private:
    void Play(const char* key);
};

}  // namespace Tivra3PrimeCornhole
