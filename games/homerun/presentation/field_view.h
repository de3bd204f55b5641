#pragma once
// The field as the player sees it: every player of the play loop's field drawn as a jointed figure, the ball and
// its trail, the six billboards (their flip, spin, shake, rise and trim), the powerup offered on a board, the
// pigeons, the stadium's effects, the crowd's excitement, the camera with its cutscenes and shake, and the sky.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/component.h"
#include "games/common/appkit/camera_ui_offset.h"
#include "games/common/appkit/prefs_manager.h"
#include "games/common/appkit/rotation_lerp.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/ballpark.h"
#include "games/homerun/presentation/bat.h"
#include "games/homerun/presentation/crowd.h"
#include "games/homerun/presentation/figure.h"

namespace Tivra3PrimeBaseball {

class DerbyAnimationEvents;

class FieldView : public tivra::Component {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::CameraRig> rig;
    tivra::Ref<CrowdManager> crowd;
    Ballpark park;
    // Degrees a second the sky turns.
    float m_envDomeRotSpeed = -0.2f;
    float m_homeRunShakeTime = 0.4f, m_standardShakeTime = 0.2f;
    float m_homerunShakeRange = 0.02f * 12, m_normalShakeRange = 0.015f * 12;
    // Where the middle of the boards stands in the view of play: this share of the screen's height below its top,
    // whatever the screen's shape (the tilt of the camera that puts it there).
    static constexpr float kBoardsBelowTop = 0.436f;

    // Builds the ball, the boards, the pigeons' and the effects' pools under `parent`.
    void Build(tivra::Scene& scene);
    void PlayCutscene(const std::string& name);
    void StopCutscene();
    bool CutsceneFinished() const;
    void ShakeCamera(bool homeRun);
    void Effect(EffectEnum effect, std::optional<tivra::Vec3> at);
    // A fireworks show: its shells, each bursting a quarter second after the one before, and each buzzing then.
    static constexpr int kFireworkShells = 5;
    static float ShellStartDelay(int shell) { return 0.25f * float(shell); }
    const std::vector<tivra::Ref<Tivra3PrimeAppKit::VibrationTrigger>>& FireworkVibrations() const {
        return shellVibrations;
    }
    // The crowd's excitement: up over `in`, held, and down over `out` seconds.
    void Cheer(float target, float in, float hold, float out);
    void MainMenuCheer(bool on);
    // A batter who ran dropped the bat by the plate; it lies where it fell until the next one takes it up.
    bool DroppedBatShown() const { return bat && !bat->Held() && batCarrier != -1; }
    Bat* FieldBat() { return bat.TryGet(); }
    // The camera stands at the view of play: no cutscene runs and no blend is under way.
    bool InPlayView() const;
    // Where a world point stands on the canvas (points from the lower left), for the flyouts.
    tivra::Vec2 ToScreen(tivra::Vec3 world) const;
    // Player `actorId` has no figure yet, or the box round his figure standing at `feet` lies wholly outside the
    // camera's view.
    bool IsOffScreen(int actorId, tivra::Vec3 feet) const;
    // The tilt of the view of play, framing the boards at their height on the screen.
    Tivra3PrimeAppKit::CameraUIOffset* PlayFraming() { return playFraming.TryGet(); }
    // The cutscene camera's turn to the view of play over `seconds` (a clip event).
    void LerpToMainCamera(float seconds);
    Tivra3PrimeAppKit::RotationLerp* CutsceneLerp() { return cutsceneLerp.TryGet(); }
    static constexpr uint32_t kPigeonGrey = 0x8a8f99;
    // The drawn pigeon `index` and the material all its parts share (none past the pool).
    const tivra::SceneObject* PigeonShown(size_t index) const {
        return index < pigeons.size() ? pigeons[index].TryGet() : nullptr;
    }
    const tivra::LitMaterial* PigeonMaterial(size_t index) const {
        return index < pigeonMaterials.size() ? pigeonMaterials[index].get() : nullptr;
    }
    // The grand slam's trail glows shown now.
    int GrandSlamTrailShown() const;

protected:
    void OnLateUpdate() override;

private:
    struct Board {
        tivra::Ref<tivra::SceneObject> root, pivot;
        tivra::Ref<tivra::MeshRenderer> face, trim;
        tivra::Ref<tivra::WorldLabel> label;
        std::string shown = "?";
    };
    struct Burst {
        tivra::Ref<tivra::SceneObject> object;
        float age = 0, life = 1, grow = 1;
        std::shared_ptr<tivra::LitMaterial> material;
    };
    void SyncActors(PlayLoop& loop, float time);
    void SyncBall(PlayLoop& loop);
    void SyncBoards(PlayLoop& loop);
    void SyncPigeons(PlayLoop& loop, float time);
    void SyncPowerup(PlayLoop& loop);
    void StepBursts(float dt);
    void StepCamera(float dt);
    // The ball's ghost trail, the grand slam's trail and the fireworks' buzzes, under `parent`.
    void BuildTrails(tivra::SceneObject* parent);
    void CarryBat(const Actor& batter, Figure& figure, Ball* ball);
    void FitView();
    // Tilts the view of play for the screen's shape, once a shape, leaving the camera where the rig has it.
    void FramePlayView();

    // Before the figures, which wear them.
    SharedLooks sharedLooks;
    std::map<int, std::unique_ptr<Figure>> figures;
    tivra::Ref<tivra::SceneObject> ball;
    std::vector<tivra::Ref<tivra::SceneObject>> trail;
    std::vector<tivra::Vec3> trailPoints;
    static constexpr int kSlamTrailLength = 14;
    void TriggerFireworkVibrations();
    std::vector<tivra::Ref<Tivra3PrimeAppKit::VibrationTrigger>> shellVibrations;
    std::vector<tivra::Ref<tivra::SceneObject>> slamTrail;
    std::vector<tivra::Vec3> slamPoints;
    int slammer = -1;  // the actor whose grand slam the trail follows
    std::vector<Board> boards;
    std::vector<tivra::Ref<tivra::SceneObject>> pigeons;
    // Each pigeon's one material: a knocked-away pigeon fades out through its colour's alpha.
    std::vector<std::shared_ptr<tivra::LitMaterial>> pigeonMaterials;
    // Every part of the pigeon `index` takes the colour (1, 1, 1, alpha) over its own grey.
    void FadePigeon(size_t index, float alpha);
    tivra::Ref<tivra::SceneObject> powerup;
    tivra::Ref<tivra::WorldLabel> powerupLabel;
    std::shared_ptr<tivra::LitMaterial> powerupMaterial;
    std::vector<Burst> bursts;
    tivra::Ref<tivra::SceneObject> fx;
    std::string cutscene;
    float cutsceneTime = 0, cutsceneLength = 0;
    tivra::Ref<DerbyAnimationEvents> events;
    tivra::Ref<Bat> bat;
    BatIK batIK;
    int batCarrier = -1;
    bool batAligned = false, batReleased = false, batSwinging = false;
    float swingClipSeen = -1;
    tivra::Ref<Tivra3PrimeAppKit::CameraUIOffset> playFraming;
    // The cutscene camera's catch-up with the view of play's rotation, started by a clip's "LerpToMainCamera";
    // its target stands where the view of play looks.
    tivra::Ref<Tivra3PrimeAppKit::RotationLerp> cutsceneLerp;
    tivra::Ref<tivra::SceneObject> mainCameraRotation;
    tivra::Vec2 framedFor{0, 0};
    bool shaking = false;
    float shakeTimer = 0, shakeTime = 0;
};

}  // namespace Tivra3PrimeBaseball
