/*
 * Draws a level as a tree of scene objects and keeps it in step with the rules' state. BuildLevel
 * lays the sand, props and objects under one parent node; calls such as OpenProp, Highlight and
 * SetInBubble then start changes, and OnLateUpdate copies positions and visibility from the level
 * and runs the short countdowns. Picture lists share the level's indices, so an entry may be blank
 * but never moves to another index. Breathing, shine, sonar rings and bubbles run as components of
 * their own, the last two from pools under the parent, so Clear takes the whole tree down at once.
 */
#include "games/hiddenobject/world/level_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "framework/util/proto_utility.h"
#include "games/common/art/art_library.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/rules/content.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeCommon::ArtLibrary;

namespace {

// The sand sorts below the rooms' floors, standing pictures and their particles lie between, and a
// highlighted object sorts above those. Pings come over even a highlight.
constexpr int kFloorOrder = -100;
constexpr int kRoomGroundOrder = -90;
constexpr int kHighlightOrder = 500;
constexpr int kPingOrder = 520;
// Idle pings kept for the next miss; more are let go.
constexpr size_t kMaxIdlePings = 10;
// Taken from the bubble itself, so that the wait PopBubble sets on an object's shadow lasts as
// long as the bubble's fade.
constexpr float kPopSeconds = ObjectBubble::kPopSeconds;
// Idle bubbles kept for the next release.
constexpr int kMaxIdleBubbles = 10;
// A shadow sorts with what stands, by its distance along the camera's axis: over the prop its object rests on and
// under the object itself, which stands just in front of it.
constexpr int kShadowOrder = 0;
// An object this far above its resting place has left the floor: its shadow goes.
constexpr float kShadowLift = 0.45f;

constexpr float kBreathSeconds = 2.6f;  // one idle breath of a shut prop
// The height swings by 3 percent and the width by 1.2 percent the other way.
constexpr float kBreathDepth = 0.03f;
// Multiplies the breath rather than replacing it: a peeking prop at the top of its breath stands
// 1.08 * 1.03, about 1.11 times its height.
constexpr float kPeekGrowth = 1.08f;
}  // namespace

// Turns a picture about the x axis, in degrees. The level's tilt leans what stands; 90 turns the
// picture's up axis to +z and so lays it flat on the floor.
tivra::Quat Tilt(float degrees) {
    return tivra::AngleAxis(degrees, {1, 0, 0});
}

// Scales the node so that the sprite's own bounds come out at `size` world units: bounds of 2 by 4
// drawn at 1 by 1 give a scale of 0.5 by 0.25. Without a sprite or with empty bounds the scale
// stays as it was, but the renderer is still returned. The node's scale is overwritten, so a
// caller that needs an unscaled parent hangs the picture on a child.
tivra::SpriteRenderer* StandingPicture(tivra::SceneObject* object, const std::string& name, glm::vec2 size) {
    auto* r = object->AddComponent<tivra::SpriteRenderer>();
    r->sprite = ArtLibrary::World(name);
    tivra::RectF bounds;
    if (r->sprite && r->LocalBounds(bounds) && bounds.width > 0 && bounds.height > 0) {
        object->SetLocalScale({size.x / bounds.width, size.y / bounds.height, 1});
    }
    return r;
}

// A swimmer's body ripples from just behind its head to its tail: the picture's rows shift up and down in a wave
// that runs along it, `speed` radians a second on the game's shader clock. The wave keeps inside the picture's own
// part of its page (`rect`). The two shaders below differ only in where they read these from.
namespace {

// Sorting the rect's corners lets a mirrored picture work too, and the floor on its size avoids a
// division by zero. The lift is nothing over the first fifth of the length and may reach 6 percent
// of the picture's height at the far end. A row shifted past the rect is discarded, because the
// page may hold another picture there.
const char* const kRipple = R"(
uniform float _ElapsedTime;
void Ripple(float speed, vec4 rect) {
    vec2 lo = min(rect.xy, rect.zw);
    vec2 hi = max(rect.xy, rect.zw);
    vec2 size = max(hi - lo, vec2(1e-6));
    float along = (vUv.x - lo.x) / size.x;
    float lift = sin(along * 5.6 - _ElapsedTime * speed) * 0.06 * smoothstep(0.2, 1.0, along);
    vec2 uv = vec2(vUv.x, vUv.y + lift * size.y);
    if (uv.y < lo.y || uv.y > hi.y) discard;
    vec4 color = texture(uTexture, uv, uMipBias) * vColor;
    if (color.a <= uClip) discard;
    fragColor = color;
}
)";

}  // namespace

// A material of its own with `_WaveSpped` and `_UvRect` set.
const std::shared_ptr<tivra::Shader>& WaveShader() {
    // Created at the first call and shared afterwards. Whoever sets the uniforms must spell their
    // names exactly as the shader does.
    static const std::shared_ptr<tivra::Shader> kShader =
        tivra::Shader::Create("hiddenobject_fish_wave", std::string(kRipple) + R"(
uniform float _WaveSpped;
uniform vec4 _UvRect;
void main() {
    Ripple(_WaveSpped, _UvRect);
}
)");
    return kShader;
}

// One material for many swimmers: each sprite gives its speed in its vertices' second coordinate (x) and its rect in
// their values, so that all the fish of a page go out in one draw call.
const std::shared_ptr<tivra::Material>& SwimmersMaterial() {
    // Every caller gets this same material, so a value set on it would reach all the swimmers;
    // what differs between them has to travel in their vertices.
    static const std::shared_ptr<tivra::Material> kMaterial =
        std::make_shared<tivra::Material>(tivra::Shader::Create("hiddenobject_swimmers_wave", std::string(kRipple) + R"(
void main() {
    Ripple(vUv1.x, vParams);
}
)"));
    return kMaterial;
}

namespace {

// A flashing object's shine: a soft band of light sweeps across the picture once a second about its middle
// (`_CenterShine`, in the world), over a glow that breathes with it. `_ShineReach` is half the picture's diagonal.
const std::shared_ptr<tivra::Shader>& ShineShader() {
    // Offsets are measured in reaches, so the picture lies within 1 of its centre while the band
    // runs from -1.5 to 1.5. At either end it is at least half a reach away and adds at most
    // exp(-6.25), about 0.002, which hides its jump back to the start. The glow swings between
    // 0.08 and 0.36, and the cap of 0.9 leaves a tenth of the picture's own colour.
    static const std::shared_ptr<tivra::Shader> kShader = tivra::Shader::Create("hiddenobject_shine", R"(
uniform vec4 _CenterShine;
uniform float _ShineReach;
uniform float _ElapsedTime;
void main() {
    vec4 color = texture(uTexture, vUv, uMipBias) * vColor;
    if (color.a <= uClip) discard;
    float reach = max(_ShineReach, 1e-3);
    vec2 offset = (vWorld.xy - _CenterShine.xy) / reach;
    float sweep = fract(_ElapsedTime) * 3.0 - 1.5;
    float across = dot(offset, vec2(0.8, 0.6));
    float band = exp(-pow((across - sweep) * 5.0, 2.0));
    float glow = 0.22 + 0.14 * sin(_ElapsedTime * 6.2831853);
    vec3 light = vec3(1.0, 0.96, 0.78);
    fragColor = vec4(mix(color.rgb, light, clamp(band * 0.85 + glow, 0.0, 0.9)), color.a);
}
)");
    return kShader;
}

}  // namespace

// Remembers the material the renderer has now as the one to go back to, so this must run before
// the first SetShining. The shine material is not shared, since its reach and centre belong to one
// picture.
void ShineController::Initialize(tivra::SpriteRenderer* renderer, float reach) {
    spriteRenderer = tivra::Ref(renderer);
    baseMat = renderer->material;
    shineMat = std::make_shared<tivra::Material>(ShineShader());
    shineMat->SetFloat("_ShineReach", reach);
}

// The component is enabled just while it shines, as it has nothing to follow otherwise. The direct
// call to OnUpdate sets the centre at once, so the first shining frame doesn't sweep about an
// unset point.
void ShineController::SetShining(bool on) {
    if (tivra::SpriteRenderer* r = spriteRenderer.TryGet()) {
        r->material = on ? shineMat : baseMat;
    }
    SetEnabled(on);
    if (on) {
        OnUpdate();
    }
}

// Answers from the material actually on the renderer, not from a flag, so a material replaced
// elsewhere counts as not shining.
bool ShineController::Shining() const {
    const tivra::SpriteRenderer* r = spriteRenderer.TryGet();
    return r && shineMat && r->material == shineMat;
}

// The centre is given in world space, so it has to be written again as the object moves, for
// instance while a bubble carries it.
void ShineController::OnUpdate() {
    if (tivra::SceneObject* c = centerShine.TryGet(); c && shineMat) {
        shineMat->SetVector("_CenterShine", glm::vec4(c->Position(), 0));
    }
}

// `phase` is a share of the cycle, not an angle: 0.25 starts a prop at the top of its breath,
// where an unpeeking one is 1.03 times as high and 0.988 times as wide. A time scale of 0 holds
// the pose where it is, because `idle` stops growing.
void PropBreath::OnUpdate() {
    idle += tivra::Time::DeltaTime() * timeScale;
    const float breath = std::sin(6.2831853f * (idle / kBreathSeconds + phase));
    Owner().SetLocalScale(baseScale *
                          glm::vec3(peek * (1 - kBreathDepth * 0.4f * breath), peek * (1 + kBreathDepth * breath), 1));
}

// Listen acts on whatever `watched` refers to, so the old renderer must be let go before the new
// one is stored. A stopper that is disabled at this moment stays silent until OnEnable.
void OnVisibleAnimStopper::Watch(tivra::Renderer* renderer, PropBreath* breath) {
    // Added components are enabled before they are given what to watch: listen from here.
    Listen(false);
    watched = tivra::Ref(renderer);
    anim = tivra::Ref(breath);
    Listen(IsActiveAndEnabled());
}

void OnVisibleAnimStopper::OnEnable() {
    Listen(true);
}

void OnVisibleAnimStopper::OnDisable() {
    Listen(false);
}

// Removing before adding makes repeated calls harmless: one subscription to each event remains
// however often listening is switched on. With no renderer to watch it does nothing.
void OnVisibleAnimStopper::Listen(bool on) {
    if (tivra::Renderer* r = watched.TryGet()) {
        r->becameVisible.RemoveAll(this);
        r->becameInvisible.RemoveAll(this);
        if (on) {
            r->becameVisible.Add(this, &OnVisibleAnimStopper::Seen);
            r->becameInvisible.Add(this, &OnVisibleAnimStopper::Unseen);
        }
    }
}

// The first sight keeps the phase that MakeProp drew from the prop's cell. Later sights restart
// the breath from a fresh random value, so a prop doesn't resume where it was paused.
void OnVisibleAnimStopper::Seen() {
    if (PropBreath* a = anim.TryGet()) {
        if (seenBefore) {
            a->Restart(tivra::UnseededRandom::Value());
        }
        a->SetEnabled(true);
    }
    seenBefore = true;
}

// A disabled breath gets no updates, so props out of view cost nothing here and their scale stays
// as it was last set.
void OnVisibleAnimStopper::Unseen() {
    if (PropBreath* a = anim.TryGet()) {
        a->SetEnabled(false);
    }
}

// A ring that widens and fades over a second about a goal the player missed, then goes back to its pool.
class SonarEffect : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    tivra::Ref<tivra::SpriteRenderer> ring;
    // Set by SpawnEffect for the object being pinged; the widening in OnUpdate multiplies it.
    float scale = 1;

    // A reused ring still has the age of at least 1 that ended its last run; without this reset it
    // would go back to the pool on its first update.
    void ObjectActivated() override { age = 0; }

protected:
    // The ring grows from 0.35 to 1.75 times `scale` while its alpha falls with the square of its
    // age, slowly at first: after half a second it is at 1.05 times with an alpha of 0.75. The
    // scale goes on the root, which leaves the fitted scale of the picture below it alone.
    void OnUpdate() override {
        age += tivra::Time::DeltaTime();
        const float t = std::clamp(age, 0.0f, 1.0f);
        Owner().SetLocalScale(glm::vec3(scale * (0.35f + 1.4f * t)));
        if (tivra::SpriteRenderer* r = ring.TryGet()) {
            r->color.a = 1 - t * t;
        }
        if (age >= 1) {
            ReturnToPool();
        }
    }

private:
    float age = 0;
};

// The sonar rings' pool. A ring stands over the middle of the object it pings, a little raised, sized by the
// object's own size within bounds.
class SonarFactory : public Tivra3PrimeCommon::ObjectPool<SonarEffect> {
public:
    // Two fifths of width plus height, held between 0.8 and 1.2: a box of 1.5 by 1 gives 1.0, and
    // one of 2 by 2 is cut from 1.6 to 1.2. The ring is placed once and doesn't follow the object.
    // When the pool yields no instance the ping is skipped.
    void SpawnEffect(const SpriteBox& box) {
        SonarEffect* ping = GetInstance();
        if (!ping) {
            return;
        }
        ping->scale = std::clamp((box.size.x + box.size.y) * 0.4f, 0.8f, 1.2f);
        ping->Owner().SetLocalPosition(box.Centre() + glm::vec3(0, 0.15f, 0));
        // The size of a ring of age 0, so that a reused one doesn't show its last, widest size
        // before its first update.
        ping->Owner().SetLocalScale(glm::vec3(ping->scale * 0.35f));
    }
};

// A prop's particles, run on the game's time: the clock-stop power-up and a hint that holds the game hold them too.
class PropEffect : public tivra::ParticleSystem {
public:
    // Written by OnLateUpdate each frame from the game's timer; 0 holds the particles where they
    // are.
    float timeScale = 1;

protected:
    void OnUpdate() override { Simulate(tivra::Time::DeltaTime() * timeScale); }
};

// Destroying the parent takes the pictures, rings and bubbles below it along, so the lists are
// emptied with it. The subscription to missed goals stays, as it belongs to the view and not to
// one level's tree.
void LevelView::Clear() {
    if (tivra::SceneObject* p = parent.TryGet()) {
        tivra::Destroy(p);
    }
    parent = {};
    objects.clear();
    props.clear();
    pings = {};
    highlightInstance = {};
    hintObject = -1;
}

// The flow may outlive this view, so its subscription is taken back here. If the world is already
// gone there is nothing to remove it from, and the token is just forgotten.
void LevelView::OnDestroy() {
    if (HiddenWorld* w = world.TryGet(); w && missedToken >= 0) {
        w->flow.GoalObjectMissed.Remove(missedToken);
    }
    missedToken = -1;
}

// An index outside the level, or a call before BuildLevel, is ignored.
void LevelView::Ping(int object) {
    HiddenWorld* w = world.TryGet();
    if (!w || !parent || object < 0 || object >= int(w->level.objects.size())) {
        return;
    }
    // The pool is made at the first ping and hangs under the level's parent. It goes with that
    // level, which is why its builder may keep the tilt as a copy.
    if (!pings.TryGet()) {
        tivra::SceneObject* holder = parent->CreateChild("Sonars");
        auto* pool = holder->AddComponent<SonarFactory>();
        pool->maxPoolSize = int(kMaxIdlePings);
        const float tilt = w->level.tilt;
        pool->build = [tilt](tivra::SceneObject* under) {
            tivra::SceneObject* root = under->CreateChild("Sonar");
            root->SetLocalRotation(Tilt(tilt));
            tivra::SceneObject* face = root->CreateChild("Ring");
            auto* ping = root->AddComponent<SonarEffect>();
            ping->ring = tivra::Ref(StandingPicture(face, "fx_sonar", {1, 1}));
            ping->ring->sortingOrder = kPingOrder;
            return ping;
        };
        pings = tivra::Ref(pool);
    }
    if (SonarFactory* pool = pings.TryGet()) {
        pool->SpawnEffect(w->level.objects[size_t(object)].Box(w->level.tilt));
    }
}

// One object at a time wears the hint's highlight. The earlier one is cleared before anything is
// read, so asking again for the same object records its ordinary sorting order and not the raised
// one.
void LevelView::SpawnHighlight(int object, bool positive) {
    ClearHintHighlight();
    HiddenWorld* w = world.TryGet();
    if (!w || object < 0 || object >= int(objects.size()) || !objects[size_t(object)].root) {
        return;
    }
    ObjectPicture& pic = objects[size_t(object)];
    tivra::SpriteRenderer* s = pic.sprite.TryGet();
    if (!s) {
        return;
    }
    const HiddenObject& o = w->level.objects[size_t(object)];
    const SpriteBox box = o.Box(w->level.tilt);
    tivra::SceneObject* glow = pic.root->CreateChild("HintGlow");
    glow->SetLocalPosition({0, box.size.y * 0.5f, -0.01f});
    // The glow is square, 1.8 times the longer side: an object of 0.5 by 1 gets 1.8 by 1.8. It
    // sorts one step below the raised object, so it shows around it.
    const float side = 1.8f * std::max(box.size.x, box.size.y);
    auto* ring = StandingPicture(glow, highlightSprites[positive ? 1 : 0], {side, side});
    ring->sortingOrder = kHighlightOrder - 1;
    previousSortingOrder = s->sortingOrder;
    s->sortingOrder = kHighlightOrder;
    highlightInstance = tivra::Ref(glow);
    hintObject = object;
}

// Gives the object its earlier sorting order back. Calling it with no highlight is harmless, since
// `hintObject` is then -1; the bounds check covers a list that has changed meanwhile.
void LevelView::ClearHintHighlight() {
    if (tivra::SceneObject* g = highlightInstance.TryGet()) {
        tivra::Destroy(g);
    }
    highlightInstance = {};
    if (hintObject >= 0 && hintObject < int(objects.size())) {
        if (tivra::SpriteRenderer* s = objects[size_t(hintObject)].sprite.TryGet()) {
            s->sortingOrder = previousSortingOrder;
        }
    }
    hintObject = -1;
}

// Idle rings stay in the tree as well, so children are counted by being active and not just by
// being there.
int LevelView::PingsShowing() const {
    const auto* pool = pings.TryGet();
    const tivra::SceneObject* holder = pool ? &pool->Owner() : nullptr;
    int showing = 0;
    for (size_t i = 0; holder && i < holder->ChildCount(); ++i) {
        const tivra::SceneObject* child = holder->Child(i);
        showing += child->ActiveSelf() && child->GetComponent<SonarEffect>() ? 1 : 0;
    }
    return showing;
}

// The returned sprites are dropped on purpose: asking for each picture now has it read during the
// load rather than when BuildLevel needs it. Names left empty in the content are skipped.
void ReadLevelPicturesAhead(const PrefabsConfig& content) {
    for (const std::vector<GridObject>* list :
         {&content.Specials, &content.Regulars, &content.SinglesStatic, &content.SinglesInteractive}) {
        for (const GridObject& t : *list) {
            for (const std::string* name : {&t.sprite, &t.groundSprite, &t.openSprite}) {
                if (!name->empty()) {
                    ArtLibrary::World(*name);
                }
            }
        }
    }
    ArtLibrary::World("ground_sand");
    // The swimmers' one material is first drawn with the level; the load's warm-up draws it on their pages.
    for (const MovingObjectInfo& fish : content.movingObjects) {
        // Tiny fish are passed over before their picture is asked for, so they neither read a
        // sprite nor add a page to the warm-up.
        tivra::SpritePtr sprite = fish.isTinyFish ? nullptr : ArtLibrary::World(fish.Sprite);
        if (sprite && sprite->texture) {
            tivra::Graphics::WarmUpAlso(SwimmersMaterial(), sprite->texture);
        }
    }
}

// May be called again for a new level, since it clears the old tree first. Without a world it
// leaves the view empty.
void LevelView::BuildLevel() {
    Clear();
    HiddenWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    tivra::SceneObject* root = Owner().CreateChild("parent");
    parent = tivra::Ref(root);
    // The subscription survives Clear, so it is made once; adding it for each level would ping a
    // missed goal several times.
    if (missedToken < 0) {
        missedToken = w->flow.GoalObjectMissed.Add(
            Tivra3PrimeCommon::WhileAlive(this, [](LevelView& v, int object) { v.Ping(object); }));
    }
    const Level& level = w->level;
    const float g = float(level.gridSize);
    // The sand, tiled under the whole grid and beyond it, as far as the round mode's first flight looks from the
    // open sea, so that the reef comes into view over sand rather than over nothing.
    constexpr float kMargin = 24;
    // A grid of 20 gives a square of 68 that runs from -24 to 44 on both axes. It lies 0.01 below
    // the floor plane, beneath the rooms' floors at height 0.
    tivra::SceneObject* floor = root->CreateChild("Ground");
    floor->SetLocalPosition({-kMargin, -0.01f, -kMargin});
    floor->SetLocalRotation(Tilt(90));
    auto* sand = floor->AddComponent<tivra::SpriteRenderer>();
    sand->sprite = ArtLibrary::World("ground_sand");
    sand->drawMode = tivra::SpriteDrawMode::Tiled;
    sand->size = {g + 2 * kMargin, g + 2 * kMargin};
    sand->sortingOrder = kFloorOrder;
    // Props already gone get no picture, but the later ones keep their own index because MakeProp
    // grows the list up to it.
    for (int p = 0; p < int(level.props.size()); ++p) {
        if (!level.props[size_t(p)].gone) {
            MakeProp(p);
        }
    }
    // Objects outside this list get their picture when ShowObject first asks for it.
    for (int object : level.HiddenObjects) {
        EnsureObject(object);
    }
}

// Needs the parent node and a valid index, neither of which it checks; BuildLevel makes the parent
// first. The prop's root keeps no tilt, so the flat floor and the leaning picture each turn on
// their own.
void LevelView::MakeProp(int prop) {
    HiddenWorld* w = world.TryGet();
    const PlacedTemplate& p = w->level.props[size_t(prop)];
    if (int(props.size()) <= prop) {
        props.resize(size_t(prop) + 1);
    }
    const GridObject& t = *p.grid;
    tivra::SceneObject* root = parent->CreateChild(t.name);
    root->SetLocalPosition(p.origin);
    props[size_t(prop)].root = tivra::Ref(root);
    if (!t.groundSprite.empty()) {
        tivra::SceneObject* ground = root->CreateChild("Floor");
        ground->SetLocalPosition({0, 0, 0});
        ground->SetLocalRotation(Tilt(90));
        auto* r = ground->AddComponent<tivra::SpriteRenderer>();
        r->sprite = ArtLibrary::World(t.groundSprite);
        r->drawMode = tivra::SpriteDrawMode::Sliced;
        r->size = t.size;
        r->sortingOrder = kRoomGroundOrder;
    }
    if (!t.sprite.empty()) {
        tivra::SceneObject* standing = root->CreateChild("Picture");
        standing->SetLocalPosition(t.spriteFoot);
        standing->SetLocalRotation(Tilt(w->level.tilt));
        props[size_t(prop)].sprite = tivra::Ref(StandingPicture(standing, t.sprite, t.spriteSize));
        // Read after StandingPicture has fitted the node. PropBreath multiplies this scale and
        // OpenProp returns to it, so neither distorts the picture's proportions for good.
        props[size_t(prop)].baseScale = standing->LocalScale();
        if (t.interactive) {
            auto* piece = standing->AddComponent<tivra::Inspectable>();
            piece->label = t.name;
            // Touches stay off until OnLateUpdate finds the prop on screen.
            piece->takesTouches = false;
        }
    }
    if (t.interactive && !t.sprite.empty()) {
        PropPicture& pic = props[size_t(prop)];
        // Every shut prop breathes from its own point of the cycle, drawn from its cell, so that the reef never
        // pulses in step and every player of a seed sees it alike.
        const uint32_t cell = uint32_t(int(p.origin.z) + w->level.gridSize * int(p.origin.x) + 1);
        // With a grid of 20, a prop at x = 3 and z = 5 draws from 5 + 20 * 3 + 1 = 66; the added 1
        // keeps the corner cell from giving 0.
        Tivra3PrimeAPI::Tivra3PrimeRandom phase(cell);
        if (tivra::SpriteRenderer* s = pic.sprite.TryGet()) {
            auto* breath = s->Owner().AddComponent<PropBreath>();
            breath->baseScale = pic.baseScale;
            breath->phase = TivProto::ProtoUtility::RandomFloat01(phase);
            breath->SetEnabled(false);  // until the view first reaches it
            pic.breath = tivra::Ref(breath);
            // The breath is switched off before the watching starts, so that a visibility event is
            // what first sets it going.
            auto* stopper = s->Owner().AddComponent<OnVisibleAnimStopper>();
            stopper->Watch(s, breath);
            pic.stopper = tivra::Ref(stopper);
        }
        // Its fizz rises from its lid, in the picture's plane.
        const float a = w->level.tilt * 0.017453292f;
        // The picture's own upward direction, worked out here because the prop's root is not
        // tilted. At a tilt of 30 and a picture 2 high, the fizz starts 1.2 along it: about 1.04
        // up and 0.6 back, less the 0.03 that brings it in front of the picture.
        const glm::vec3 up{0, std::cos(a), std::sin(a)};
        tivra::SceneObject* fizz = root->CreateChild("Fizz");
        fizz->SetLocalPosition(t.spriteFoot + up * (t.spriteSize.y * 0.6f) + glm::vec3(0, 0, -0.03f));
        fizz->SetLocalRotation(Tilt(w->level.tilt));
        auto* bubbles = fizz->AddComponent<PropEffect>();
        bubbles->sprite = ArtLibrary::World("fx_bubble");
        bubbles->worldSpace = false;
        // Kept sparse: 1.3 bubbles a second that live 2 seconds on average leave two or three of
        // them in view.
        bubbles->rate = 1.3f;
        bubbles->lifetime = {1.6f, 2.4f};
        bubbles->speed = {0.35f, 0.6f};
        bubbles->size = {0.09f, 0.18f};
        bubbles->direction = 90;
        bubbles->spread = 24;
        bubbles->emitRadius = t.spriteSize.x * 0.18f;
        bubbles->endAlpha = 0;
        bubbles->endSize = 1.3f;
        bubbles->sortingOrder = 20;
        bubbles->Play();
        pic.fizz = tivra::Ref(bubbles);
        tivra::SceneObject* burst = root->CreateChild("Sparkles");
        burst->SetLocalPosition(t.spriteFoot + up * (t.spriteSize.y * 0.45f) + glm::vec3(0, 0, -0.04f));
        burst->SetLocalRotation(Tilt(w->level.tilt));
        auto* sparkles = burst->AddComponent<PropEffect>();
        sparkles->sprite = ArtLibrary::World("fx_sparkle");
        sparkles->worldSpace = false;
        // With no loop and a rate of 0 this effect emits nothing by itself; OpenProp sends out its
        // one burst.
        sparkles->loop = false;
        sparkles->rate = 0;
        sparkles->lifetime = {0.5f, 0.9f};
        sparkles->speed = {0.8f, 1.6f};
        sparkles->size = {0.16f, 0.3f};
        sparkles->spin = {-180, 180};
        sparkles->direction = 90;
        sparkles->spread = 200;
        sparkles->gravity = {0, -1.2f};
        sparkles->damping = 1.5f;
        sparkles->palette = {tivra::Color::Hex(0xfff1a6), tivra::Color::Hex(0xffd54f), tivra::Color::White()};
        sparkles->endAlpha = 0;
        sparkles->endSize = 0.4f;
        sparkles->sortingOrder = 21;
        pic.sparkles = tivra::Ref(sparkles);
    }
}

// Also false for a prop that has no fizz, such as one that can't be opened.
bool LevelView::PropFizzing(int prop) const {
    if (prop < 0 || prop >= int(props.size())) {
        return false;
    }
    const PropEffect* fizz = props[size_t(prop)].fizz.TryGet();
    return fizz && fizz->IsPlaying();
}

// Builds an object's picture at most once and returns its entry; with no parent the entry comes
// back blank. The reference points into `objects`, so a later call that grows the list makes it
// invalid. The index must be valid in the level.
LevelView::ObjectPicture& LevelView::EnsureObject(int object) {
    if (int(objects.size()) <= object) {
        objects.resize(size_t(object) + 1);
    }
    ObjectPicture& pic = objects[size_t(object)];
    if (pic.root || !parent) {
        return pic;
    }
    HiddenWorld* w = world.TryGet();
    const HiddenObject& o = w->level.objects[size_t(object)];
    tivra::SceneObject* root = parent->CreateChild(o.ObjectInfo.Name);
    root->SetLocalPosition(o.position);
    root->SetLocalRotation(Tilt(w->level.tilt));
    pic.root = tivra::Ref(root);
    // The root carries the place and tilt, and this child the fitted scale. The shake after a
    // wrong tap can then move the face alone, and glows, bubbles and the shine's centre hang from
    // an unscaled node.
    tivra::SceneObject* face = root->CreateChild("Face");
    pic.sprite = tivra::Ref(StandingPicture(face, o.ObjectInfo.Sprite, o.ObjectInfo.worldSize * o.scale));
    auto* piece = face->AddComponent<tivra::Inspectable>();
    piece->label = o.ObjectInfo.Name;
    {
        // The shine centres on the middle of the picture, which stands on its foot.
        const glm::vec2 drawn = o.ObjectInfo.worldSize * o.scale;
        tivra::SceneObject* middle = root->CreateChild("CenterShine");
        middle->SetLocalPosition({0, drawn.y * 0.5f, 0});
        auto* shine = face->AddComponent<ShineController>();
        shine->centerShine = tivra::Ref(middle);
        // Half the diagonal reaches the picture's corners from its middle: 0.6 by 0.8 gives 0.5.
        shine->Initialize(pic.sprite.TryGet(), 0.5f * std::sqrt(drawn.x * drawn.x + drawn.y * drawn.y));
        shine->SetEnabled(false);
        pic.shine = tivra::Ref(shine);
    }
    const bool shown = o.active && !o.enclosed;
    root->SetActive(shown);
    // Kept equal to the root's active state, because OnLateUpdate switches the root only when the
    // two answers differ.
    pic.shown = shown;
    // The shadow lies flat on the floor, as wide as the object. It stands a hair behind the foot, so that it sorts
    // under the object, and its picture reaches forward from there (its pivot is near its far edge).
    const glm::vec2 size = o.ObjectInfo.worldSize * o.scale;
    // A child of the level's parent and not of the object, so that it stays on the ground when the
    // object rises. Hiding the object's root therefore doesn't hide it; PlaceShadow has to.
    tivra::SceneObject* shade = parent->CreateChild("Shadow");
    shade->SetLocalRotation(Tilt(90));
    tivra::SpriteRenderer* shadow = StandingPicture(shade, "fx_shadow", {size.x, size.x * 0.45f});
    shadow->sortingOrder = kShadowOrder;
    pic.shadow = tivra::Ref(shadow);
    PlaceShadow(pic, o);
    return pic;
}

// The height of the object's spawn point, which may be on top of a prop. An object without a valid
// one is taken to rest on the floor at 0.
float LevelView::RestHeight(const HiddenObject& o) const {
    const HiddenWorld* w = world.TryGet();
    if (!w || o.spawnPoint < 0 || o.spawnPoint >= int(w->level.spawnPoints.size())) {
        return 0;
    }
    return w->level.spawnPoints[size_t(o.spawnPoint)].position.y;
}

// Shows the shadow just while the object is visible, near its resting height, and neither in a
// bubble nor within the wait after a pop. With a rest of 0.5, an object at 0.9 keeps its shadow
// and one at 1.0 has lost it. State and place are written only on a change, as this runs for each
// picture every frame.
void LevelView::PlaceShadow(ObjectPicture& pic, const HiddenObject& o) {
    tivra::SpriteRenderer* shadow = pic.shadow.TryGet();
    if (!shadow) {
        return;
    }
    const float rest = RestHeight(o);
    const bool on = pic.shown && !o.IsInBubble && o.position.y - rest < kShadowLift && pic.popLeft <= 0;
    if (shadow->Owner().ActiveSelf() != on) {
        shadow->Owner().SetActive(on);
    }
    // Follows the object across the floor but keeps to the resting height, raised a hair so that
    // it doesn't coincide with the surface below.
    const glm::vec3 at{o.position.x, rest + 0.004f, o.position.z + 0.02f};
    if (on && shadow->Owner().LocalPosition() != at) {
        shadow->Owner().SetLocalPosition(at);
    }
}

bool LevelView::ShadowShown(int object) const {
    if (object < 0 || object >= int(objects.size())) {
        return false;
    }
    const tivra::SpriteRenderer* shadow = objects[size_t(object)].shadow.TryGet();
    return shadow && shadow->Owner().ActiveSelf();
}

// A flash is two things together: a sparkle behind the object and the shine on its picture. The
// sparkle is made the first time it is wanted and then just switched, so turning off a flash that
// never ran makes nothing.
void LevelView::EnableFlash(int object, bool on) {
    if (object < 0 || object >= int(objects.size()) || !objects[size_t(object)].root || !parent) {
        return;
    }
    ObjectPicture& pic = objects[size_t(object)];
    if (!pic.sparkle && on) {
        tivra::SceneObject* glow = pic.root->CreateChild("Sparkle");
        glow->SetLocalPosition({0, 0, 0.01f});
        HiddenWorld* w = world.TryGet();
        pic.sparkle = tivra::Ref(
            StandingPicture(glow, "fx_sparkle", w->level.objects[size_t(object)].ObjectInfo.worldSize * 1.6f));
    }
    if (tivra::SpriteRenderer* s = pic.sparkle.TryGet()) {
        s->Owner().SetActive(on);
    }
    if (ShineController* shine = pic.shine.TryGet()) {
        shine->SetShining(on);
    }
}

// Fits a pooled bubble to its new object. Hanging it on the object's root makes it travel along
// without any code of its own. Scale and alpha are set again because the last pop left the bubble
// enlarged and faded.
void ObjectBubble::Initialize(tivra::SceneObject* objectRoot, glm::vec2 objectSize, int object) {
    containedObject = object;
    Owner().SetParent(objectRoot);
    const float side = std::max(objectSize.x, objectSize.y) * SIZE_MODIFIER;
    // Object and bubble both stand on their foot, so their middles are brought together: an object
    // 1 high in a bubble 1.4 wide puts the bubble's foot at -0.2.
    Owner().SetLocalPosition({0, objectSize.y * 0.5f - side * 0.5f, -0.02f});
    Owner().SetLocalRotation(tivra::Quat(1, 0, 0, 0));
    Owner().SetLocalScale(glm::vec3(1));
    if (tivra::SpriteRenderer* r = bubbleRenderer.TryGet()) {
        tivra::SceneObject& face = r->Owner();
        face.SetLocalScale(glm::vec3(1));
        tivra::RectF bounds;
        if (r->LocalBounds(bounds) && bounds.width > 0 && bounds.height > 0) {
            face.SetLocalScale({side / bounds.width, side / bounds.height, 1});
        }
        // The fitted scale is kept as the pop's starting size, which OnUpdate multiplies.
        restScale = face.LocalScale();
        r->color.a = 1;
    }
}

// Clears what the last use left, so a reused bubble neither names its old object nor counts as
// popping.
void ObjectBubble::ObjectActivated() {
    containedObject = -1;
    popLeft = 0;
}

// A second call during a pop changes nothing, so the fade isn't started over.
void ObjectBubble::Pop() {
    if (popLeft <= 0) {
        popLeft = kPopSeconds;
    }
}

void ObjectBubble::OnUpdate() {
    if (popLeft <= 0) {
        return;
    }
    popLeft -= tivra::Time::DeltaTime();
    const float t = 1 - std::max(popLeft, 0.0f) / kPopSeconds;
    if (tivra::SpriteRenderer* r = bubbleRenderer.TryGet()) {
        r->color.a = 1 - t;
        r->Owner().SetLocalScale(glm::vec3(1 + 0.6f * t, 1 + 0.6f * t, 1) * restScale);
    }
    if (popLeft <= 0) {
        ReturnToPool();
    }
}

// Null when the pool yields no instance.
ObjectBubble* ObjectBubbleFactory::SpawnObjectBubble(int object, tivra::SceneObject* objectRoot, glm::vec2 objectSize) {
    ObjectBubble* bubble = GetInstance();
    if (bubble) {
        bubble->Initialize(objectRoot, objectSize, object);
    }
    return bubble;
}

// Calling it again with the same value is harmless. A popping bubble is left to finish and return
// itself; if the object needs a bubble meanwhile, it gets another.
void LevelView::SetInBubble(int object, bool on) {
    if (object < 0 || object >= int(objects.size()) || !objects[size_t(object)].root) {
        return;
    }
    ObjectPicture& pic = objects[size_t(object)];
    ObjectBubble* bubble = pic.bubble.TryGet();
    if (!on) {
        if (bubble && !bubble->Popping()) {
            bubble->ReturnToPool();
        }
        pic.bubble = {};
        return;
    }
    if (bubble && !bubble->Popping()) {
        return;
    }
    // Made for the first bubble of a level, under its parent, so that the holder goes when the
    // level is cleared.
    if (!bubbleFactory.TryGet() && parent) {
        tivra::SceneObject* holder = parent->CreateChild("Bubbles");
        auto* factory = holder->AddComponent<ObjectBubbleFactory>();
        factory->maxPoolSize = kMaxIdleBubbles;
        factory->build = [](tivra::SceneObject* under) {
            tivra::SceneObject* root = under->CreateChild("Bubble");
            tivra::SceneObject* face = root->CreateChild("Picture");
            auto* b = root->AddComponent<ObjectBubble>();
            b->bubbleRenderer = tivra::Ref(StandingPicture(face, "fx_bubble", {1, 1}));
            return b;
        };
        bubbleFactory = tivra::Ref(factory);
    }
    HiddenWorld* w = world.TryGet();
    ObjectBubbleFactory* factory = bubbleFactory.TryGet();
    if (!w || !factory) {
        return;
    }
    pic.popLeft = 0;
    pic.bubble = tivra::Ref(
        factory->SpawnObjectBubble(object, pic.root.Get(), w->level.objects[size_t(object)].ObjectInfo.worldSize));
}

// The entry lets go of the bubble at once. Otherwise OnLateUpdate, on finding the object no longer
// in a bubble, would return it to the pool and cut the pop short. The bubble finishes by itself,
// while `popLeft` keeps the shadow away for the same time.
void LevelView::PopBubble(int object) {
    if (object < 0 || object >= int(objects.size())) {
        return;
    }
    ObjectPicture& pic = objects[size_t(object)];
    if (ObjectBubble* bubble = pic.bubble.TryGet()) {
        bubble->Pop();
        pic.popLeft = kPopSeconds;
    }
    pic.bubble = {};
}

void LevelView::Wrong(int object) {
    if (object >= 0 && object < int(objects.size())) {
        // OnLateUpdate plays this out as a shake and a red tint; another wrong tap starts the 0.4
        // seconds over.
        objects[size_t(object)].wrongLeft = 0.4f;
    }
}

// Shows the object for 1.6 seconds, over the other pictures and flashing, even when the level no
// longer counts it as visible. OnLateUpdate runs the time down and hides it at the end.
void LevelView::Highlight(int object) {
    if (object >= 0 && object < int(objects.size()) && objects[size_t(object)].root) {
        ObjectPicture& pic = objects[size_t(object)];
        pic.highlightLeft = 1.6f;
        if (tivra::SpriteRenderer* s = pic.sprite.TryGet()) {
            s->sortingOrder = kHighlightOrder;
        }
        EnableFlash(object, true);
    }
}

void LevelView::OpenProp(int prop) {
    HiddenWorld* w = world.TryGet();
    if (!w || prop < 0 || prop >= int(props.size())) {
        return;
    }
    const GridObject& t = *w->level.props[size_t(prop)].grid;
    // An opened prop no longer peeks, shines, breathes nor fizzes; it sparkles once as it opens.
    PropPicture& pic = props[size_t(prop)];
    if (tivra::SpriteRenderer* shine = pic.shine.TryGet()) {
        shine->Owner().SetActive(false);
    }
    pic.peeking = false;
    // The stopper goes first: still listening, it would enable the breath again the next time the
    // prop came into view.
    if (OnVisibleAnimStopper* stopper = pic.stopper.TryGet()) {
        stopper->SetEnabled(false);
    }
    if (PropBreath* breath = pic.breath.TryGet()) {
        breath->SetEnabled(false);
    }
    if (tivra::SpriteRenderer* s = pic.sprite.TryGet()) {
        // The breath stops at any point of its cycle, perhaps enlarged by a peek, so the resting
        // scale is put back.
        s->Owner().SetLocalScale(pic.baseScale);
    }
    if (PropEffect* fizz = pic.fizz.TryGet()) {
        fizz->Stop();
    }
    if (PropEffect* sparkles = pic.sparkles.TryGet()) {
        sparkles->Emit(14);
    }
    if (tivra::SpriteRenderer* s = props[size_t(prop)].sprite.TryGet()) {
        if (!t.openSprite.empty()) {
            // The node's scale isn't fitted again, so the open picture is drawn with the factors
            // worked out for the shut one.
            s->sprite = ArtLibrary::World(t.openSprite);
        }
        if (auto* piece = s->Owner().GetComponent<tivra::Inspectable>()) {
            piece->takesTouches = false;
        }
    }
}

// A prop already interacted with takes no hint, and neither does one without a standing picture.
void LevelView::PropHint(int prop, bool on) {
    HiddenWorld* w = world.TryGet();
    if (!w || prop < 0 || prop >= int(props.size()) || w->level.props[size_t(prop)].Interacted) {
        return;
    }
    PropPicture& pic = props[size_t(prop)];
    tivra::SpriteRenderer* s = pic.sprite.TryGet();
    if (!s) {
        return;
    }
    // Made at the first hint and kept for later ones. It sorts one above the prop's picture, which
    // keeps it in front whatever the distance.
    if (on && !pic.shine && pic.root) {
        // The shine stands over the prop's picture, a little in front of it.
        const GridObject& t = *w->level.props[size_t(prop)].grid;
        tivra::SceneObject* glow = pic.root->CreateChild("Shine");
        glow->SetLocalPosition(t.spriteFoot + glm::vec3(0, -0.02f, 0));
        glow->SetLocalRotation(Tilt(w->level.tilt));
        tivra::SpriteRenderer* shine = StandingPicture(glow, "fx_sparkle", t.spriteSize * 1.1f);
        shine->sortingOrder = s->sortingOrder + 1;
        pic.shine = tivra::Ref(shine);
    }
    if (tivra::SpriteRenderer* shine = pic.shine.TryGet(); shine && on) {
        shine->Owner().SetActive(true);
    }
    // The peek's growth is applied with the breathing, each frame.
    if (pic.shine) {
        pic.peeking = on;
    }
}

float LevelView::PropPhase(int prop) const {
    const PropBreath* breath = prop >= 0 && prop < int(props.size()) ? props[size_t(prop)].breath.TryGet() : nullptr;
    return breath ? breath->phase : 0;
}

bool LevelView::PropBreathing(int prop) const {
    const PropBreath* breath = prop >= 0 && prop < int(props.size()) ? props[size_t(prop)].breath.TryGet() : nullptr;
    return breath && breath->IsActiveAndEnabled();
}

bool LevelView::PropShining(int prop) const {
    if (prop < 0 || prop >= int(props.size())) {
        return false;
    }
    const tivra::SpriteRenderer* shine = props[size_t(prop)].shine.TryGet();
    return shine && shine->Owner().ActiveSelf();
}

// Builds the picture if need be and shows it at once. The next OnLateUpdate decides again from the
// level, so the object must also be active and not enclosed there, or it vanishes.
void LevelView::ShowObject(int object) {
    ObjectPicture& pic = EnsureObject(object);
    if (tivra::SceneObject* r = pic.root.TryGet()) {
        r->SetActive(true);
        pic.shown = true;
    }
}

// Takes effect before the next OnLateUpdate, which hides the object too once the level says so.
// The flag changes with the node so that the two stay equal.
void LevelView::HideObject(int object) {
    if (object >= 0 && object < int(objects.size())) {
        if (tivra::SceneObject* r = objects[size_t(object)].root.TryGet()) {
            r->SetActive(false);
            objects[size_t(object)].shown = false;
        }
    }
}

// The entry stays in the list, so the indices of the other props hold.
void LevelView::HideProp(int prop) {
    if (prop >= 0 && prop < int(props.size())) {
        if (tivra::SceneObject* r = props[size_t(prop)].root.TryGet()) {
            r->SetActive(false);
        }
    }
}

// A global value, so one call moves the swimmers' ripple and the flashing objects' shine together;
// giving the same time again holds them still.
void LevelView::SetShaderTime(double t) {
    shaderTime = t;
    tivra::Material::SetGlobalFloat("_ElapsedTime", float(t));
}

// Runs late in the frame, so the pictures take the positions that this frame's updates left in the
// level.
void LevelView::OnLateUpdate() {
    HiddenWorld* w = world.TryGet();
    if (!w || !parent) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    pulse += dt;
    Level& level = w->level;
    for (int i = 0; i < int(objects.size()); ++i) {
        ObjectPicture& pic = objects[size_t(i)];
        tivra::SceneObject* r = pic.root.TryGet();
        // The list is grown by index, so it can hold entries whose picture was never built.
        if (!r) {
            continue;
        }
        const HiddenObject& o = level.objects[size_t(i)];
        bool shown = o.active && !o.enclosed;
        if (pic.highlightLeft > 0) {
            // While this runs the object is shown whatever the level says, which lets an object be
            // pointed out after it has left play.
            pic.highlightLeft -= dt;
            shown = true;
            if (pic.highlightLeft <= 0) {
                shown = false;
            }
        } else if (pic.highlightLeft <= 0 && pic.highlightLeft > -1) {
            // A finished countdown stays just at or below zero, as 0.01 less a frame of 0.016
            // leaves -0.006, and that keeps the object hidden from then on. An entry never
            // highlighted must therefore hold -1 or less.
            shown = false;
        }
        if (shown != pic.shown) {
            r->SetActive(shown);
            pic.shown = shown;
        }
        // Stands before the jump for hidden objects, because a shadow has to go when its object
        // does; the bubble's return below is placed here for the same reason.
        PlaceShadow(pic, o);
        // A bubble whose object was found, removed or let go goes back to its pool at once.
        if (ObjectBubble* b = pic.bubble.TryGet(); b && (!o.IsInBubble || !o.active)) {
            b->ReturnToPool();
            pic.bubble = {};
        }
        if (!shown) {
            continue;
        }
        if (r->LocalPosition() != o.position) {
            r->SetLocalPosition(o.position);
        }
        // A piece takes touches while the play area shows it and its collider is in the level.
        if (tivra::SpriteRenderer* s = pic.sprite.TryGet()) {
            if (auto* piece = s->Owner().GetComponent<tivra::Inspectable>()) {
                piece->takesTouches = o.colliderEnabled && !o.enclosed &&
                                      IsObjectOnScreen(o.Box(level.tilt), w->camera, w->tuning->areas.DetectionBounds,
                                                       w->tuning->defaultVisibilityThreshold);
            }
        }
        if (tivra::SpriteRenderer* s = pic.sprite.TryGet()) {
            // The shake swings the face up to 0.04 either way inside its root, so the position
            // taken from the level isn't touched. The step that ends the countdown also sets the
            // colour back to white.
            if (pic.wrongLeft > 0) {
                pic.wrongLeft -= dt;
                const float shake = std::sin(pic.wrongLeft * 60) * 0.04f;
                s->Owner().SetLocalPosition({shake, 0, 0});
                s->color = pic.wrongLeft > 0 ? tivra::Color(1, 0.55f, 0.55f, 1) : tivra::Color::White();
            }
        }
        if (tivra::SpriteRenderer* sp = pic.sparkle.TryGet(); sp && sp->Owner().ActiveSelf()) {
            // The alpha swings between 0.1 and 1, a little under once a second.
            sp->color = tivra::Color(1, 1, 1, 0.55f + 0.45f * std::sin(pulse * 6.0f));
        }
        if (pic.popLeft > 0) {
            pic.popLeft -= dt;
        }
    }
    // Breathing and particles follow the game's own time scale, while the countdowns above run on
    // the plain frame time and go on when the game is slowed.
    const float gameScale = float(w->timer.Scale());
    for (int p = 0; p < int(props.size()); ++p) {
        PropPicture& pic = props[size_t(p)];
        tivra::SpriteRenderer* s = pic.sprite.TryGet();
        const PlacedTemplate& placed = level.props[size_t(p)];
        // Props that can't be opened have no breath, fizz or touches to keep up.
        if (!s || !placed.grid->interactive) {
            continue;
        }
        for (PropEffect* effect : {pic.fizz.TryGet(), pic.sparkles.TryGet()}) {
            if (effect) {
                effect->timeScale = gameScale;
            }
        }
        // An opened prop is left out, so the resting scale that OpenProp gave it stands.
        if (PropBreath* breath = pic.breath.TryGet(); breath && !placed.Interacted && !placed.gone) {
            breath->timeScale = gameScale;
            breath->peek = pic.peeking ? kPeekGrowth : 1.0f;
        }
        if (auto* piece = s->Owner().GetComponent<tivra::Inspectable>()) {
            // Decided afresh each frame, since the camera moves: a shut prop takes touches only
            // while enough of it is inside the detection bounds.
            piece->takesTouches = !placed.Interacted && !placed.gone &&
                                  IsObjectOnScreen(placed.Box(level.tilt), w->camera, w->tuning->areas.DetectionBounds,
                                                   w->tuning->defaultVisibilityThreshold);
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
