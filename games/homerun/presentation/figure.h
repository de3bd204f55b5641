#pragma once
// A player drawn from the mesh kit: hips, a torso, a head with a cap, arms and legs in two parts each, a glove or
// a bat. `Pose` sets the joints from what the player is doing (standing, the batting stance, the swing at its
// clip time, a pitch, running, sliding, crouching behind the plate) and the fade.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/homerun/field/actors.h"
#include "games/homerun/presentation/limb_ik.h"

namespace Tivra3PrimeBaseball {

struct FigureLook {
    tivra::Color shirt, trousers, cap, skin, hair;
    int facialHair = -1;      // none, else the piece: 0 a moustache, 1 a beard
    bool leftHanded = false;  // a left-handed batter: the bat in his left hand and every pose mirrored
    bool catcherGear = false;
    // The player's hand, which decides where a pitcher's, catcher's or fielder's glove goes.
    Handedness handed = Handedness::Right;
};

// The two glove templates a fielding player chooses from by his hand; a missing one leaves him without a glove.
struct GloveTemplates {
    tivra::MeshPtr m_fieldGloveLeft, m_fieldGloveRight;
    // The kit's leather glove as both.
    static GloveTemplates Kit();
};

// What the field's players share: a material for each colour and finish, and the shin with its shoe in each
// trousers' colour. Players who wear the same draw each part of all of them in one call.
class SharedLooks {
public:
    tivra::LitMaterialPtr Material(tivra::Color colour, float roughness);
    tivra::MeshPtr Shin(tivra::Color trousers);

private:
    std::map<std::array<float, 5>, tivra::LitMaterialPtr> materials;
    std::map<std::array<float, 4>, tivra::MeshPtr> shins;
};

class Figure {
public:
    // Builds the figure under `parent`; `kind` decides its kit (the batter carries a bat, the rest a glove).
    // A pitcher, catcher or fielder takes his glove from `gloves`, and with `shared` his materials and shins from
    // there; the batter, who fades in and out, always wears his own.
    Figure(tivra::SceneObject* parent, ActorKind kind, const FigureLook& look, int id,
           const GloveTemplates& gloves = GloveTemplates::Kit(), SharedLooks* shared = nullptr);
    // Takes the figure off the field (a player gone home, a batter out); the scene's end takes the rest.
    void Remove();

    void Pose(const Actor& actor, float time);
    // Collects every renderer of the figure again and notes the first one's material; a batter then shows the
    // alpha of his running fade, or none when no fade runs (a batter whose look was changed under him stays hidden
    // until his next fade).
    void UpdateMaterialList(const Actor& actor);
    // The bat's shape, shared with the bat a batter drops when he runs.
    static tivra::MeshPtr BatMesh();
    tivra::SceneObject* Root() const { return root.TryGet(); }
    // Where the batting hand holds the bat, and the bat's turn there; none for a player without one.
    tivra::SceneObject* BatGrip() const { return bat.TryGet(); }
    // The field's one bat is carried in place of the figure's own (which stays as the rig's grip).
    void ShowOwnBat(bool shown);
    // A pitcher takes the glove made for his other hand onto it (the ball stays in his own); a catcher or fielder
    // the glove of his hand onto that hand. The glove is made once: a later change of hand leaves it where it is. A
    // missing template is logged and leaves him without one.
    void ApplyHandedness(ActorKind kind, Handedness handed, const GloveTemplates& gloves);
    tivra::SceneObject* GloveInstance() const { return m_fieldGloveInstance.TryGet(); }
    const int id;

private:
    tivra::SceneObject* Part(tivra::SceneObject* parent, const char* name, tivra::Vec3 at);
    tivra::MeshRenderer* Solid(tivra::SceneObject* on, tivra::MeshPtr mesh, const tivra::LitMaterialPtr& material,
                               tivra::Vec3 at = tivra::Vec3(0));
    void SetFade(float alpha);
    void Joints(float hipTurn, float lean, tivra::Vec3 leftArm, tivra::Vec3 leftElbow, tivra::Vec3 rightArm,
                tivra::Vec3 rightElbow, float leftLeg, float leftKnee, float rightLeg, float rightKnee);

    tivra::Ref<tivra::SceneObject> root;
    tivra::Ref<tivra::SceneObject> hips, torso, head;
    tivra::Ref<tivra::SceneObject> shoulderL, elbowL, shoulderR, elbowR;
    tivra::Ref<tivra::SceneObject> hipL, kneeL, hipR, kneeR;
    tivra::Ref<tivra::SceneObject> bat;
    tivra::Ref<tivra::SceneObject> handL, handR;
    tivra::Ref<tivra::SceneObject> m_fieldGloveInstance;
    tivra::LitMaterialPtr leather;
    tivra::Ref<tivra::MeshRenderer> ownBat;
    // The arm without the bat, which reaches for it while the player bats.
    LimbIK freeArm;
    bool mirrored = false;
    // Every renderer of the figure and its children, with the first one's material when the list was built: a
    // batter whose first renderer wears another material has his list built again.
    std::vector<tivra::Ref<tivra::MeshRenderer>> renderers;
    tivra::LitMaterialPtr probeMat;
    float shownAlpha = -1;
    // The actor's fade alpha last applied: the figure takes it up again only when it moves.
    float seenFadeAlpha = -1;
    void CollectRenderers();
    tivra::LitMaterial* FirstMaterial() const;
};

}  // namespace Tivra3PrimeBaseball
