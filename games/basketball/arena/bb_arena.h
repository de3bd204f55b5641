#pragma once
// The arena around the hoop: the lit wooden court with its lines, the hoop's post, board, ring and net, the stands
// and their crowd, the lamps, the shooter jointed from kit parts, a ball rack and the balls' looks. Its parts that
// move each frame are handed to the game's view.

#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/layout/cam_resize.h"

namespace Tivra3PrimeBasketball {

class BBHoopNet;

// The shooter's arms as the animator sees them: how far they are raised and the forearms bent, in degrees. The
// game's view sets the phase's pose, the animator lays the release layer over it by that layer's weight, and the
// view then turns the joints.
class BBShooterArms : public tivra::Component, public tivra::Animatable {
public:
    float raise = 0, bend = 0;
    bool SetAnimatedValue(std::string_view property, float value) override;
    bool GetAnimatedValue(std::string_view property, float& value) const override;
};

// The shooter's jointed figure: its hop root and the joints its pose turns; the animator of its layers (the phase's
// pose beneath, the release and its follow-through over it).
struct BBShooterFigure {
    tivra::Ref<tivra::SceneObject> root, hop, torso, head, armLeft, armRight, forearmLeft, forearmRight, legLeft,
        legRight, hand;
    tivra::Ref<tivra::Animator> animator;
    tivra::Ref<BBShooterArms> arms;
};

// The looks of one ball: plain, money, power.
struct BBBallLooks {
    tivra::Ref<tivra::SceneObject> regular, money, power, fire;
    // Warming on a streak short of fire: the leather glowing towards `hotEmissionColor` with the heat.
    tivra::Ref<tivra::SceneObject> heating;
    std::shared_ptr<tivra::LitMaterial> heatingMaterial;
    // The heating look's emission at full heat.
    tivra::Color hotEmissionColor{1.0f, 0.32f, 0.05f, 1.0f};
    // The glow round a warm ball (and a warm money or power ball), stronger with the heat.
    tivra::Ref<tivra::SceneObject> haloFX;
    std::shared_ptr<tivra::LitMaterial> haloMaterial;
    tivra::Color haloColor{1.0f, 0.55f, 0.15f, 1.0f};
};

struct BBArenaParts {
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::CameraRig> rig;
    // The framing is a 9:16 screen's: a narrower one sees the same width through a wider lens.
    tivra::Ref<Tivra3PrimeCommon::CamResize> camResize;
    BBShooterFigure shooter;
    // The figure posed on the start menu and at the end of the game, where the shooter stands.
    BBShooterFigure menuShooter;
    // The start menu's and the end's sequences stand their cameras here.
    tivra::Ref<tivra::SceneObject> startMenuStage, endGameStage;
    tivra::Ref<tivra::Camera> startMenuCamera, endGameCamera;
    tivra::Ref<tivra::SceneObject> rack;
    std::vector<BBBallLooks> rackBalls;
    std::vector<BBBallLooks> ballLooks;
    tivra::Ref<tivra::SceneObject> net;
    tivra::Ref<BBHoopNet> hoopNet;
    tivra::Ref<tivra::SceneObject> bonusDisplay;
    std::vector<tivra::Ref<tivra::Light>> flashLights;
    // The lamps over the court, and the camera flashes among the fans.
    std::vector<tivra::Ref<tivra::Light>> standLights;
    std::vector<tivra::Ref<tivra::SceneObject>> cameraFlashes;
    std::vector<tivra::Ref<tivra::SceneObject>> crowd;
    // The team's paint (the key, the post's pad, the banner, the jersey) and its second colour (the shorts), which
    // the skin sets.
    std::vector<std::shared_ptr<tivra::LitMaterial>> teamPaint, teamAccent;
    // In sight in one skin only: the partner brand's gold stars on the key and on the banner, the
    // maker's coral rings.
    std::vector<tivra::Ref<tivra::SceneObject>> zwObjects, pnObjects, zwBanner, pnBanner;
    // The rafter lamps over the far stands, whose glare the lens catches.
    std::vector<tivra::Vec3> flareSources;
};

// The brand's palette on the arena: the purple and gold home side, or "PN"'s teal and coral.
void ApplySkin(BBArenaParts& parts, bool pn);

// The camera, the lights and the surroundings.
void BuildArenaView(tivra::Scene& scene, BBArenaParts& parts);
// The court, hoop dressing, stands and crowd under `root`.
void BuildArenaCourt(tivra::SceneObject& root, BBArenaParts& parts);
// The shooter and the rack under `root`.
void BuildShooterAndRack(tivra::SceneObject& root, BBArenaParts& parts, int rackBalls);
// The looks of a physical ball, under the ball's object.
BBBallLooks DressBall(tivra::SceneObject& ball);

}  // namespace Tivra3PrimeBasketball
