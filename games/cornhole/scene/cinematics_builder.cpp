/*
 * Builds three camera scenes under one "Cinematics" object and leaves them switched off, with
 * references to them in the world. Each scene pairs a Cinematic component with a rig from MakeRig,
 * where an animator plays clips from CameraClip that move an eye and a look-at point. The clips
 * also carry timed, named events, which set off the cheers, the confetti, the next shot and the
 * end of a scene. The places of the board and of Thokk are read once and baked into the keys, so
 * the field, the opponent's jig and the main camera have to be in the world first. In each scene
 * the references are filled before OnValidate and Listen run, and only then is the scene
 * deactivated.
 */
#include "games/cornhole/scene/cinematics_builder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/gfx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/scene/figure_builder.h"
#include "games/cornhole/world/camera_controller.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/cinematics.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole {

namespace {

using tivra::AnimatedProperty;
using tivra::AnimationClip;
using tivra::SceneObject;
using tivra::Vec3;

// One camera move: where the eye and the point it looks at stand at each key time.
struct CameraKey {
    // Times run from the clip's start and must ascend, because CameraClip takes the last key's
    // time as the clip's length.
    float time;
    // Nothing here moves the rig or its parents, so these are written in the field's own
    // coordinates.
    Vec3 eye, look;
};

// Turns (time, value) pairs into a curve; only those two members of a keyframe are set, the others
// keep their defaults.
tivra::AnimationCurve Keys(const std::vector<std::pair<float, float>>& keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({.time = t, .value = v});
    }
    return tivra::AnimationCurve(frames);
}

// A clip that moves the rig's "Camera" and "LookAt" through the keys.
std::shared_ptr<AnimationClip> CameraClip(const std::string& name, const std::vector<CameraKey>& keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // The list must hold at least one key, since back() on an empty vector is undefined. The
    // opening's last key at 3.4 makes a clip 3.4 long.
    clip->length = keys.back().time;
    const AnimatedProperty axes[] = {AnimatedProperty::PositionX, AnimatedProperty::PositionY,
                                     AnimatedProperty::PositionZ};
    // A curve carries one number, so both points are split by axis into six tracks. For the lane
    // shot, axis 2 gives the eye the keys (0, -520) and (7, 520), and the look-at point (0, -80)
    // and (7, 80).
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<std::pair<float, float>> eye, look;
        for (const CameraKey& k : keys) {
            eye.emplace_back(k.time, k.eye[axis]);
            look.emplace_back(k.time, k.look[axis]);
        }
        // The two track names have to match the children that MakeRig creates; rename one side and
        // the other must follow.
        clip->Track("Camera", axes[axis], Keys(eye));
        clip->Track("LookAt", axes[axis], Keys(look));
    }
    return clip;
}

// A scene's rig: an animator over the camera's eye and look-at point, and the receiver of its clips' events.
Cinematic_AnimEvents* MakeRig(SceneObject& scene, CHWorld& world, std::shared_ptr<tivra::AnimatorController> c) {
    // The animator and the event receiver share this object, so callers reach the animator through
    // the returned component's Owner(). The caller still has to set the controller, the strike
    // effect if the scene has one, and call Listen.
    SceneObject* rig = scene.CreateChild("CinemaRig");
    auto* animator = rig->AddComponent<tivra::Animator>();
    animator->controller = std::move(c);
    auto* events = rig->AddComponent<Cinematic_AnimEvents>();
    events->world = tivra::Ref(&world);
    SceneObject* eye = rig->CreateChild("Camera");
    events->camera_Object = tivra::Ref(eye);
    events->eye = tivra::Ref(eye->AddComponent<CameraNode>());
    // With no main camera in the world yet this stays an empty reference, which is why the camera
    // is built before the cinematics.
    events->cinemaCamera = world.mainCamera ? world.mainCamera->cinemaCamera : tivra::Ref<CameraController>();
    events->cameraLookAt = tivra::Ref(rig->CreateChild("LookAt"));
    return events;
}

// Confetti over the far board, world-sized in centimetres; hidden until a rig's event bursts it.
SceneObject* BuildStrikeEffect(SceneObject& scene, Vec3 at) {
    SceneObject* effect = scene.CreateChild("StrikeEffect");
    effect->SetPosition(at);
    const tivra::Color colours[] = {tivra::Color::Hex(0xfff1a6), tivra::Color::Hex(0xffa726),
                                    tivra::Color::Hex(0x6db3ff), tivra::Color::Hex(0x62d890)};
    // Two one-shot systems share the palette: the first throws 60 larger, faster, oblong pieces,
    // the second 30 small square ones.
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = effect->CreateChild(i == 0 ? "Burst" : "Sparks");
        auto* p = o->AddComponent<tivra::ParticleSystem>();
        p->loop = false;
        p->duration = 1.6f;
        // No steady flow: everything comes from the single burst at time 0. The duration of 1.6
        // outlasts the longest lifetime of 1.5.
        p->rate = 0;
        p->bursts = {{.time = 0, .count = i == 0 ? 60 : 30}};
        p->lifetime = {0.9f, 1.5f};
        p->speed = i == 0 ? tivra::ParticleSystem::Range{160, 320} : tivra::ParticleSystem::Range{80, 200};
        p->size = i == 0 ? tivra::ParticleSystem::Range{4, 7} : tivra::ParticleSystem::Range{2, 3};
        p->direction = 90;
        p->spread = 120;
        p->rotation = {0, 360};
        p->spin = {-360, 360};
        // Centimetres again: a piece thrown straight up at 320 would climb 320 * 320 / (2 * 380),
        // about 135, and damping makes it less.
        p->gravity = {0, -380};
        p->damping = 0.8f;
        p->palette.assign(std::begin(colours), std::end(colours));
        p->aspect = i == 0 ? tivra::Vec2(1.6f, 1) : tivra::Vec2(1, 1);
        p->endAlpha = 0;
        p->endSize = 0.6f;
        p->worldSpace = false;
    }
    effect->SetActive(false);
    return effect;
}

// Has no tracks and no events, so a controller resting in it moves nothing and fires nothing until
// another clip is triggered.
std::shared_ptr<AnimationClip> Idle() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Idle";
    clip->loop = true;
    return clip;
}

// Thokk as the title's scenes show him: a figure of his own in the scene, where the game's stands on the field
// as the title opens, turned the same way (the game's is put away until a game is played).
SceneObject* BuildTitleThokk(SceneObject& scene, const OpponentJig* thokk, Vec3 fallback) {
    SceneObject* stand = scene.CreateChild("Thokk");
    // The place is copied once, at build time. Without a jig, or when its TranslateRoot is gone,
    // the figure takes the fallback place and keeps its default rotation.
    const SceneObject* onField = thokk ? thokk->TranslateRoot.TryGet() : nullptr;
    stand->SetPosition(onField ? onField->Position() : fallback);
    if (onField) {
        stand->SetRotation(onField->Rotation());
    }
    SceneObject* model = stand->CreateChild("Model");
    BuildFigure(*model, false);
    // Returns the model, not the stand, since BuildThokkCheer looks up the limbs below it and puts
    // its animator there; the stand alone holds the place and turn.
    return model;
}

// Thokk's fist to the stands: his other arm goes up twice and his head bobs, then all rests as before.
void BuildThokkCheer(SceneObject& figure, Cinematic_Opening& opening) {
    SceneObject* arm = figure.FindDeep("OtherArm");
    SceneObject* head = figure.FindDeep("Head");
    // If either part is missing, no animator is added and thokkAnimCon stays as it was, so the
    // opening has no cheer to play.
    if (!arm || !head) {
        return;
    }
    auto play = std::make_shared<AnimationClip>();
    play->name = "Play";
    play->length = 2.6f;
    const float restZ = 8, up = 80;
    // The arm goes from 8 to 80 by 1.0, dips to 55 at 1.3, is up again at 1.6, holds until 2.2 and
    // is back at 8 when the clip ends at 2.6.
    play->Track("OtherArm", AnimatedProperty::RotationZ,
                Keys({{0, restZ}, {0.7f, restZ}, {1.0f, up}, {1.3f, up - 25}, {1.6f, up}, {2.2f, up}, {2.6f, restZ}}));
    // The track sets the head's position outright instead of adding to it, so the figure's own
    // height is the base of each key.
    const float headY = head->LocalPosition().y;
    play->Track("Head", AnimatedProperty::PositionY,
                Keys({{0, headY}, {1.0f, headY}, {1.2f, headY + 5}, {1.4f, headY}, {1.6f, headY + 5}, {1.8f, headY}}));
    auto* animator = figure.AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered({Idle(), play}, "Idle");
    opening.thokkAnimCon = tivra::Ref(animator);
}

}  // namespace

void BuildCinematics(tivra::Scene& scene, CHWorld& world) {
    // Taken unscaled as the z of the far board, and negated for Thokk's fallback place at the
    // opposite end of the lane.
    const float far = world.Tuning().BoardPositionMeters;
    const Vec3 thokk = world.opponentJig ? world.opponentJig->Owner().Position() : Vec3(95, 0, -far);
    const Vec3 board(0, 25, far);
    const Vec3 stands(-700, 110, 0);
    SceneObject* root = scene.CreateObject("Cinematics");

    // The opening: from high over the far board down the lane to Thokk, who raises his fist as the stands cheer.
    SceneObject* openingScene = root->CreateChild("Cinematic_Opening");
    auto* opening = openingScene->AddComponent<Cinematic_Opening>();
    opening->world = tivra::Ref(&world);
    // Offsets are from the board or from Thokk: the first eye is (120, 545, far + 420), beyond the
    // board, and by 1.1 it has come down to (60, 165, far - 260) on the lane's side of it.
    auto openingClip = CameraClip("Play", {{0, board + Vec3(120, 520, 420), board},
                                           {1.1f, board + Vec3(60, 140, -260), board},
                                           {2.4f, thokk + Vec3(190, 190, 330), thokk + Vec3(0, 120, 0)},
                                           {3.4f, thokk + Vec3(130, 165, 250), thokk + Vec3(0, 125, 0)}});
    // Events are matched by plain strings that the compiler can't check, and both prefixes,
    // "AnimeEvent" and "AnimEvent", are in use. The end event at 3.4 repeats the last key's time
    // by hand, so a change to one needs the same change to the other.
    openingClip->Event(0.2f, "AnimeEvent_EveryoneCheer")
        .Event(1.0f, "AnimEvent_OpenSpikeImpact")
        .Event(1.0f, "AnimEvent_ShowStrikeEffect", tivra::Value(2.0))
        .Event(2.6f, "AnimEvent_ShowLogo")
        .Event(3.4f, "AnimEvent_EndCinematic");
    Cinematic_AnimEvents* openingRig =
        MakeRig(*openingScene, world, tivra::AnimatorController::Triggered({Idle(), openingClip}, "Idle"));
    openingRig->controller = tivra::Ref<Cinematic>(opening);
    openingRig->strikeEffect = tivra::Ref(BuildStrikeEffect(*openingScene, board));
    // The inner call must come first, as the cheer is built on the model it returns.
    BuildThokkCheer(*BuildTitleThokk(*openingScene, world.opponentJig.TryGet(), thokk), *opening);
    opening->OnValidate();
    openingRig->Listen();
    openingScene->SetActive(false);
    world.openingCinematic = tivra::Ref(opening);

    // Behind the title: along the lane, low over the far board, across the stands, and on Thokk, then round again.
    SceneObject* loopScene = root->CreateChild("Cinematic_StartScreen");
    auto* shots = loopScene->AddComponent<Cinematic_StartScreen>();
    shots->world = tivra::Ref(&world);
    // The eye slides along the lane from the side, at x 900, while its target moves only 160 to
    // the eye's 1040, so the view turns as it travels.
    auto lane = CameraClip("Play", {{0, {900, 360, -520}, {0, 0, -80}}, {7, {900, 360, 520}, {0, 0, 80}}});
    auto low = CameraClip("Shot1", {{0, board + Vec3(-160, 90, -420), board}, {6, board + Vec3(160, 70, -300), board}});
    auto crowd = CameraClip(
        "Shot2", {{0, {40, 240, -420}, stands + Vec3(0, 0, -200)}, {6, {40, 240, 420}, stands + Vec3(0, 0, 200)}});
    auto onThokk = CameraClip("Shot3", {{0, thokk + Vec3(260, 200, 380), thokk + Vec3(0, 110, 0)},
                                        {6, thokk + Vec3(120, 170, 260), thokk + Vec3(0, 120, 0)}});
    // Placed at the clip's own length, these events follow when a shot is made longer or shorter.
    // The first three ask for the next shot, the last for the whole round again.
    lane->Event(lane->length, "PlayNext");
    low->Event(low->length, "PlayNext");
    crowd->Event(crowd->length, "PlayNext");
    onThokk->Event(onThokk->length, "PlayCinematic");
    Cinematic_AnimEvents* loopRig =
        MakeRig(*loopScene, world, tivra::AnimatorController::Triggered({lane, low, crowd, onThokk}, "Play"));
    loopRig->controller = tivra::Ref<Cinematic>(shots);
    shots->CinemaRig_AnimCon = tivra::Ref(loopRig->Owner().GetComponent<tivra::Animator>());
    // The returned model is left unused, so this Thokk gets no cheer animator.
    BuildTitleThokk(*loopScene, world.opponentJig.TryGet(), thokk);
    shots->OnValidate();
    loopRig->Listen();
    loopScene->SetActive(false);
    world.startScreenCinematic = tivra::Ref(shots);

    // The ending: round the far board and its bags as the stands dance, confetti over it, then the results.
    SceneObject* endScene = root->CreateChild("Cinematic_EndGame");
    auto* ending = endScene->AddComponent<Cinematic_EndGame>();
    ending->world = tivra::Ref(&world);
    // The eye swings from x 330 through 0 to -300, staying on the lane's side of the board, while
    // its target rises by 10 at the end.
    auto endClip = CameraClip("Play", {{0, board + Vec3(330, 260, -330), board},
                                       {2.0f, board + Vec3(0, 200, -360), board},
                                       {3.6f, board + Vec3(-300, 240, -280), board + Vec3(0, 10, 0)}});
    endClip->Event(0.2f, "AnimeEvent_EveryoneDance")
        .Event(0.9f, "AnimEvent_ShowStrikeEffect", tivra::Value(1.0))
        .Event(3.6f, "AnimEvent_EndCinematic");
    Cinematic_AnimEvents* endRig = MakeRig(*endScene, world, tivra::AnimatorController::Triggered({endClip}, "Play"));
    endRig->controller = tivra::Ref<Cinematic>(ending);
    endRig->strikeEffect = tivra::Ref(BuildStrikeEffect(*endScene, board));
    ending->animCon = tivra::Ref(endRig->Owner().GetComponent<tivra::Animator>());
    ending->OnValidate();
    endRig->Listen();
    endScene->SetActive(false);
    world.endGameCinematic = tivra::Ref(ending);
    // The receivers of the ending and the opening are kept in the world as well; the title loop's
    // is not.
    world.endGameCinematicEvents = tivra::Ref(endRig);
    world.openingCinematicEvents = tivra::Ref(openingRig);
}

}  // namespace Tivra3PrimeCornhole
