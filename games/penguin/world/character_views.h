#pragma once
// The penguin as it is seen. The controllers decide; the views only play: `PenguinAnimDirector` runs the model's
// two animators (the whole penguin's squash, freeze and lift, and the model's own clips) and raises the clips'
// events through `PenguinAnimEvents`; `PlayerCharacterView` turns the model, rides a floating platform and passes
// each hop, slide, knock-back, death and cash-out on to its director. The player's own penguin carries the
// cash-out ring; a rival leaves a marker where it went down. The babies that follow use a director of their own.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/lit_material.h"

namespace tivra {
class AudioSource;
class SceneObject;
class Component;
class MeshRenderer;
}  // namespace tivra

namespace Tivra3PrimeGlaciby {

class PenguinAnimDirector;

// An animator of the penguin: the state it plays on its first layer, how long it has played there, and the
// parameters its transitions and clips read. The director's clip table says what each trigger starts.
struct PenguinAnimator {
    std::string state;
    // Seconds in the state, times the speed its clip reads.
    float time = 0;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;

    float GetFloat(const std::string& name, float fallback = 1) const;
    bool GetBool(const std::string& name) const;
    void Play(const std::string& name) {
        state = name;
        time = 0;
    }
};

// The clips' events, as the clips raise them: the end of an idle and of each death, and the cash-out's turn to
// the front.
class PenguinAnimEvents {
public:
    // The death in progress calls back through it once its clip is over.
    std::function<void()> OnDeathComplete;
    PenguinAnimDirector* animDir = nullptr;
    // Shown as the cash-out comes to the front; may be absent.
    tivra::SceneObject* victoryFlashObject = nullptr;

    void idleComplete();
    void ChangeSorting();
    // The death callback runs `delay` seconds later.
    void DeathComplete(float delay);
    void TriggerDeathComplete();
    // Runs a death callback that is due.
    void Step(float dt);

private:
    void RunDeathCallback();
    float deathCompleteIn = -1;
};

// What the clips make of the model at a moment, on top of where the character stands and faces.
struct PenguinPose {
    float rise = 0;
    tivra::Vec3 scale{1};
    // Forward tip of the model and a turn on top of its facing, degrees.
    float lean = 0;
    float yaw = 0;
    float flap = 8;
    // How far the ice has closed round a frozen penguin; below 0: no ice.
    float ice = -1;
};

class PenguinAnimDirector {
public:
    enum class PenguinAnims {
        idle0 = 0,
        idle1 = 1,
        idle2 = 2,
        idle3 = 3,
        idle4 = 4,
        hop = 5,
        slide = 6,
        endslide = 7,
        drown = 8,
        chasm = 9,
        smash = 10,
        freeze = 11,
        knockback = 12,
        cashingout = 13,
        cashedout = 14,
    };

    // The animator of the whole penguin (squash, freeze, air) and the model's.
    PenguinAnimator rootAnimCon;
    PenguinAnimator meshAnimCon;
    PenguinAnimEvents animEvents;
    tivra::Component* shadowRenderer = nullptr;
    // The model object the clips move; hidden by the feather burst.
    tivra::SceneObject* mesh = nullptr;
    // The body's own material, taken at start, which the drowning and the chasm fade.
    tivra::LitMaterialPtr penguinMaterial;
    tivra::Color waterColor{0.16f, 0.42f, 0.62f, 0.85f};
    tivra::Color chasmColor{0.05f, 0.06f, 0.12f, 0.9f};
    tivra::SceneObject* splashEffectGameObject = nullptr;
    tivra::SceneObject* featherBurstEffectGameObject = nullptr;

    PenguinAnimDirector();
    // Takes the body's renderer's material as the penguin's own, so that its fades touch no other penguin.
    void Start(tivra::SceneObject* body);

    void PlayAnimation(PenguinAnims anim);
    void PlayRandomIdle();
    void PlayHop(float duration);
    void PlayKnockback(float duration);
    void PlaySlide(float duration);
    void EndSlide();
    void PlaySmash(std::function<void()> callback);
    void PlayFreeze(std::function<void()> callback);
    void PlayDrown(std::function<void()> callback);
    void PlayChasmDeath(std::function<void()> callback);
    void PlayFeatherBurst(std::function<void()> callback);
    void SetSuspendedOnAir(bool isSuspendedOnAir);
    void SetCashingOut(bool isCashingOut);
    void PlayCashOut();
    // The cash-out comes to the front: drawn after the glacier's surfaces, and a little larger.
    void UpdateMaterialSorting();

    // One frame of both animators: clips run on, end and raise their events.
    void Step(float dt);
    PenguinPose Pose(float now) const;
    // The scale the sorting change gives the whole model.
    float SortingScale() const { return sortingScale; }
    bool CanPlayRandomIdle() const { return _canPlayRandomIdle; }
    int LastIdle() const { return lastRando; }
    // The colour a drowning or a chasm fades the body into; clear for none.
    tivra::Color FadeColor() const { return fadeColor; }
    // The idle chooser's draw, uniform over 0 to 4; the engine's unseeded generator unless a test sets its own.
    std::function<int()> randomIdle;

private:
    struct Clip {
        float length;
        // The float parameter its speed is read from; empty: 1.
        const char* speed;
        bool loop;
        // The state that follows it; empty: it holds its last pose.
        const char* next;
    };
    static const Clip* ClipOf(const std::string& state);
    void Trigger(PenguinAnimator& animator, const std::string& trigger);
    void ClipEnded(const std::string& state);

    bool _canPlayRandomIdle = true;
    bool _isCashingOut = false;
    int lastRando = 0;
    tivra::Color fadeColor{0, 0, 0, 0};
    tivra::Color baseColor{1, 1, 1, 1};
    tivra::MeshRenderer* bodyRenderer = nullptr;
    float sortingScale = 1;
    // The feather burst's own wait before its callback.
    float featherBurstIn = -1;
};

// Any penguin's view: the base the player's own and each rival's derive from.
class PlayerCharacterView {
public:
    PlayerCharacterView() = default;
    virtual ~PlayerCharacterView() = default;
    PlayerCharacterView(const PlayerCharacterView&) = delete;
    PlayerCharacterView& operator=(const PlayerCharacterView&) = delete;

    // The model's transform, which turns to face the way the penguin goes, and its body; the director drives them.
    virtual void Initialize(tivra::SceneObject* characterTransform, tivra::SceneObject* body, tivra::Component* shadow);
    // One frame: the end-of-slide wait, the director's clips, and riding the floating platform.
    virtual void Update(float dt);
    virtual void PlayJump(float jumpDuration, bool playDodgeSFX);
    virtual void PlaySlide(float slideDuration);
    virtual void EndSlide();
    virtual void PlayKnockback(float knockbackDuration);
    virtual void DisplayDeathMarker() {}
    virtual void PlayDrownDeath(std::function<void()> onAnimationComplete);
    virtual void PlayCarCollisionDeath(std::function<void()> onAnimationComplete);
    virtual void PlayChasmDeath(std::function<void()> onAnimationComplete);
    virtual void PlayTimeoutDeath(std::function<void()> onAnimationComplete);
    virtual void PlayFeatherBurstDeath(std::function<void()> onAnimationComplete);
    virtual void SetSuspendedOnAir(bool isSuspendedOnAir);
    virtual void SetCashingOut(bool isCashingOut);
    virtual void PlayCashOut();

    // Faces a grid direction: forward 0 degrees, right 90, back 180, left -90.
    void LookAt(tivra::Vec2 direction);
    // The floating ice block, log or orca the penguin stands on, or none.
    void SetFloatingPlatform(tivra::SceneObject* platform);
    tivra::SceneObject* FloatingPlatform() const { return _targetStandingPlatform; }
    // The view's offset from where the character stands: the platform's bob while it rides one.
    tivra::Vec3 LocalPosition() const { return localPosition; }
    tivra::Vec3 CharacterForward() const;
    float Yaw() const { return yaw; }
    PenguinAnimDirector& Director() { return _characterAnimator; }
    const PenguinAnimDirector& Director() const { return _characterAnimator; }
    bool EndSlidePending() const { return EndSlideCoroutine >= 0; }
    // The movement's length that the end-of-slide wait adds 0.05 s to.
    float characterMovementDuration = 0.14f;
    // The floating piece at a cell, which a penguin landing there stands on; set by whoever draws the rows.
    std::function<tivra::SceneObject*(int column, int row)> platformAt;

protected:
    tivra::SceneObject* _characterTransform = nullptr;
    PenguinAnimDirector _characterAnimator;
    tivra::SceneObject* _targetStandingPlatform = nullptr;
    // Seconds left of the end-of-slide wait; below 0: none pending.
    float EndSlideCoroutine = -1;
    float yaw = 0;
    tivra::Vec3 localPosition{0};
};

// The player's own penguin: its shadow, the cash-out ring over it, and the turn to the side as it cashes out.
class LocalPlayerCharacterView : public PlayerCharacterView {
public:
    tivra::Component* _shadowGO = nullptr;
    tivra::SceneObject* _extractionRingGO = nullptr;
    tivra::Color _extractionRingRedColor{0.93f, 0.26f, 0.24f, 1};
    tivra::Color _extractionRingBackingEndColor{0.45f, 0.12f, 0.12f, 1};
    // The ring as the world draws it: its fill (how far round, in which colour), its backing track and the group's
    // opacity.
    struct RingImage {
        float fillAmount = 0;
        tivra::Color color;
    };
    RingImage _extractionRingBackingImage{1, {0.2f, 0.24f, 0.32f, 1}};
    RingImage _extractionRingFillImage{0, {1, 0.84f, 0.25f, 1}};
    struct RingGroup {
        float alpha = 0;
    };
    RingGroup _extractionCanvasGroup;

    void Initialize(tivra::SceneObject* characterTransform, tivra::SceneObject* body,
                    tivra::Component* shadow) override;
    void Update(float dt) override;
    void PlayJump(float jumpDuration, bool playDodgeSFX) override;
    void PlayDrownDeath(std::function<void()> onAnimationComplete) override;
    void PlayCarCollisionDeath(std::function<void()> onAnimationComplete) override;
    void PlayChasmDeath(std::function<void()> onAnimationComplete) override;
    void PlayTimeoutDeath(std::function<void()> onAnimationComplete) override;
    void PlayFeatherBurstDeath(std::function<void()> onAnimationComplete) override;
    void SetSuspendedOnAir(bool isSuspendedOnAir) override;
    void SetCashingOut(bool isCashingOut) override;
    void PlayCashOut() override;

    // The ring's fill, which fades in over the first third of the hold.
    void SetExtractionRingFillAmount(float amount);
    // The penguin fell while cashing out: the ring turns red.
    void SetExtractionRingFillToRed();
    bool RingShown() const { return ringShown; }
    float RingFill() const { return _extractionRingFillImage.fillAmount; }
    float RingOpacity() const { return _extractionCanvasGroup.alpha; }
    bool RingRed() const { return ringRed; }
    tivra::Color RingFillColor() const { return _extractionRingFillImage.color; }
    tivra::Color RingBackingColor() const { return _extractionRingBackingImage.color; }
    bool ShadowShown() const;
    // Where the world's materials find the player's penguin, set every frame and after every hop.
    void SetWorldPosition(tivra::Vec3 position);

private:
    void SetShadow(bool shown);
    bool ringShown = false, ringRed = false;
    // The cash-out's turn to the side: seconds since it began (below 0: none) and the yaw it turns from.
    float cashOutFor = -1;
    float cashOutFrom = 0;
    tivra::Vec3 worldPosition{0};
};

// A rival's penguin: a marker stays where it went down.
class RemoteCharacterView : public PlayerCharacterView {
public:
    tivra::SceneObject* _deathMarker = nullptr;

    void Initialize(tivra::SceneObject* characterTransform, tivra::SceneObject* body,
                    tivra::Component* shadow) override;
    void DisplayDeathMarker() override;
    void SetAsGhost() {}
    bool DeathMarkerShown() const { return deathMarkerShown; }

private:
    bool deathMarkerShown = false;
};

// A baby behind its leader, as it is seen: it idles and hops through a director of its own, wears a boy's or a
// girl's feathers, hops into a nest, rises and turns with its leader at a cash-out, and bursts into feathers of its
// colour as it falls.
class FollowerView {
public:
    // The body types' looks, by the type's value: what `SetMeshMaterialType` puts on the model.
    std::vector<std::function<void()>> _availableMaterials;
    tivra::SceneObject* _characterTransform = nullptr;
    PenguinAnimDirector _characterAnimator;
    tivra::SceneObject* _featherBurstEffectGameObject = nullptr;
    tivra::SceneObject* _featherBurstEffectBlueGameObject = nullptr;
    tivra::SceneObject* _featherBurstEffectPinkGameObject = nullptr;
    tivra::SceneObject* _characterGO = nullptr;

    // The body type's look and its feathers (blue for a boy or one of no type, pink for a girl).
    void SetMeshMaterialType(int bodyType);
    // The baby shown, no feathers.
    void Clear();
    void PlayDeath();
    void PlayJump(float duration);
    void PlayRescue(float duration);
    void PlayCashout();
    void LookAt(tivra::Vec2 direction);
    void SetSuspendedOnAir(bool isSuspendedOnAir);
    // One frame of its clips and of the cash-out's turn and rise.
    void Update(float dt);

    float Yaw() const { return yaw; }
    // How high the cash-out has lifted it.
    float Rise() const { return rise; }
    bool Dead() const { return dead; }
    PenguinAnimDirector& Director() { return _characterAnimator; }
    const PenguinAnimDirector& Director() const { return _characterAnimator; }
    // The cash-out's rise, in the playground's units.
    static constexpr float kCashOutRise = 0.3f;

private:
    float yaw = 0, rise = 0;
    float cashOutFor = -1, cashOutFrom = 0;
    bool dead = false;
};

// The start line's row as it is seen: a stop line until the run starts, a go line after.
class StartLineView {
public:
    tivra::SceneObject* _stopLineGO = nullptr;
    tivra::SceneObject* _goLineGO = nullptr;
    void SetGoLineVisible(bool visible);
    void SetStopLineVisible(bool visible);
};

// A crossing's light: red while a train comes and passes, green otherwise.
class TrafficLightView {
public:
    // Within this many units of the light, the penguin hears its warning as it turns red.
    static constexpr float kWarningHearingDistance = 11;
    enum class EState { Red = 0, Green = 1 };
    tivra::SceneObject* _redLightGO = nullptr;
    tivra::SceneObject* _greenLightGO = nullptr;
    // Neither at first, so that the first state set always shows.
    int _currentState = 2;
    // The warning loop while it plays; what starts it (the source it plays on, or null), and how far the local
    // penguin stands from the light.
    tivra::Ref<tivra::AudioSource> _audioLoop;
    std::function<tivra::AudioSource*()> startLoop;
    std::function<float()> distanceToLocal;
    // Shows the lamp of the state; turning red near the penguin starts the warning loop, any other change stops it.
    void SetState(EState state);
    // The light goes out of use with its row: the loop stops.
    void StopLoop();
};

}  // namespace Tivra3PrimeGlaciby
