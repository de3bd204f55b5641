#pragma once
// Every celebration or notice over the cabinet (bonus banners, points over a locked cell, the clock's callouts,
// power-up pick-ups, the extra hand, the coin shower) is a pooled effect spawned into one of the cabinet's effect
// layers. Playing one also starts its exclamation sound, vibration, light pattern and cabinet glow; its end lets
// the glow fade.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/common/ui/callout_manager.h"
#include "games/slotsdice/rules/types.h"
#include "games/slotsdice/ui/glow_controller.h"
#include "games/slotsdice/world/view.h"
#include "sdk/api/services.h"

namespace tivra {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class CoinShowerScroll;
}

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class AnimMoveA2B;
class EffectCountUp;
class UIEffectsManager;
class UIParticles;
class ScoreUI;

class UIEffectBase : public Tivra3PrimeCommon::Callout {
public:
    std::string m_audioName;  // a sound of the game's catalogue, or empty
    PatternEffectType m_lightEffect = PatternEffectType::None;
    GlowType m_glowType = GlowType::None;
    Tivra3PrimeAPI::Tivra3VibrationType m_vibrationType = Tivra3PrimeAPI::Tivra3VibrationType::None;
    tivra::Ref<tivra::Label> title, value;
    // Counts a banner's points up on `value`; the points it was shown with (0 for none).
    tivra::Ref<EffectCountUp> countUp;
    int points = 0;
    // The rays of a lock's starburst, flying out from the cell as the points rise.
    std::vector<tivra::Ref<tivra::SceneObject>> starburst;
    tivra::Ref<Tivra3PrimeCommon::CoinShowerScroll> coins;
    // The object a lock's points ride out to the middle of the screen and back, or a bonus banner's points to the
    // card (none for other effects).
    tivra::Ref<AnimMoveA2B> move;
    // A five-of-a-kind banner's logo, which flies to the five-of-a-kind box's caption.
    tivra::Ref<AnimMoveA2B> logoMove;
    // A plate that lands tilted and swings level (the end of play's effects).
    tivra::Ref<tivra::SceneObject> swingObject;
    bool swing = false;
    float coinLoop = 1;  // seconds the coins scroll once they cover the cabinet

    // The steps an effect's animation takes at its marked moments: its end, the fade of the glow it lit, and
    // showing or hiding one of its parts by name.
    bool IsEffectComplete() const { return Complete(); }
    void EffectFinished() { Finish(); }
    void DeactiveGlowEffect();
    void EnableChild(const std::string& name);
    void DisableChild(const std::string& name);

protected:
    void Played() override;
    void Animate(float age) override;
    void OnDisable() override;
    // Once the manager has wired it and sounded it, each showing.
    virtual void Started() {}
    UIEffectsManager* Effects() const { return effects.TryGet(); }

private:
    friend class UIEffectsManager;
    tivra::Ref<UIEffectsManager> effects;
    tivra::Ref<GlowController> glow;  // the glow it switched on, faded out when it ends
};

// An effect's own animation: named states played one after another, each for its seconds, the last held. It
// starts at its first state; a state can also be played by its name or by its name's hash.
class EffectAnimation {
public:
    struct State {
        std::string name;
        float seconds = 0;
    };
    std::vector<State> states;

    void Play(const std::string& name);  // a name it lacks leaves it where it is
    void Play(int hash);
    void Update(float seconds);
    bool IsState(const std::string& name) const;
    const std::string& Current() const;
    // How far into the present state, 0 to 1 (1 for a state without a length).
    float Progress() const;
    static int StringToHash(const std::string& name);

private:
    size_t current = 0;
    float time = 0;
};

// An effect that runs its own animation and ends once that animation is in its "Complete" state. A state named
// "FadeOut" fades `fadeGroup` out over its time.
class UIAnimationEffect : public UIEffectBase {
public:
    EffectAnimation m_anim;
    tivra::Ref<tivra::CanvasGroup> fadeGroup;

protected:
    void Played() override;
    void Animate(float age) override;

private:
    void Restart();
    float animatedTo = 0;
};

// A callout that shows for its duration, then goes.
class UITimedEffect : public UIEffectBase {
public:
    float m_duration = 1;  // seconds

protected:
    void Played() override;
};

// Sparks: it plays its particles and ends once the last has gone.
class UIParticleEffect : public UIEffectBase {
public:
    tivra::Ref<UIParticles> m_particles;

protected:
    void Played() override;
    void Animate(float age) override;
    void OnDisable() override;

private:
    bool playing = false;
};

// A combination effect: its own animation of `length` seconds, with marked moments that raise a named event or
// start one of its child effects under it; it ends once its animation is over and no child still shows. What an
// event does is registered by whoever spawned it, for that one showing.
class UICombinationEffect : public UIEffectBase {
public:
    struct Mark {
        float at = 0;
        std::string event;     // raised with AnimEvent
        int startEffect = -1;  // or the child effect started
    };
    struct EffectPrefab {
        std::string m_prefab;  // a template of UIEffectsManager::Template
        int m_siblingOrder = 0;
    };
    float length = 0;
    std::vector<Mark> marks;
    std::vector<EffectPrefab> m_effectPrefabs;
    void RegisterAnimEvent(const std::string& eventName, int siblingOrder, std::function<void()> action);
    // Every action registered for that event, in registration order; none for an event nobody registered.
    void AnimEvent(const std::string& eventName);
    UIEffectBase* StartEffect(int index);
    bool ChildrenAlive() const;
    // Its own animation: "Start" for `length` seconds, then "Complete". Played into "Complete" early, the effect
    // ends as soon as no child still shows.
    EffectAnimation m_startAnim;
    bool IsState(const std::string& name) const { return m_startAnim.IsState(name); }
    void SetState(const std::string& name);
    void SetStateInt(int id);

protected:
    void Played() override;
    void Animate(float age) override;
    void OnDisable() override;

private:
    struct AnimEventMapping {
        std::string m_eventName;
        std::function<void()> m_function;
        int m_siblingOrder = 0;
    };
    std::vector<AnimEventMapping> m_animEvents;
    std::vector<tivra::Ref<UIEffectBase>> m_activeEffects;  // the child effects it started
    bool marksArmed = false;
    float marksAge = -1;  // marks at or before this age have been raised this showing
    float startAnimAge = 0;
    void EndIfComplete();
};

// The time bonus's banner: it holds the score's count from its start, until the clock it pulses lets it go on.
class UITimeBonusEffect : public UICombinationEffect {
protected:
    void Started() override;
};

// The points of a cell's callout: the value kept for its box, or the bonus it stands for.
class UICalloutScore : public tivra::Component {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<tivra::Label> label;
    ScoreType m_scoreType = ScoreType::Ones;
    bool m_displayBonus = false;
    BonusScoreType m_bonusType = BonusScoreType::Powerup;
    int Shown() const;
    void UpdateCallout();
};

// An extra hand's callout: the seconds it added ("+{0}s"), or no time line below a second.
class UICalloutBonusHand : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _timeTMP;
    std::vector<tivra::Ref<tivra::SceneObject>> _timeGOs;
    void SetExtraTime(int seconds);
};

// A lock's points: out to the middle of the screen, then back into the cell.
inline constexpr float kCellScoreOut = 0.5f;
inline constexpr float kCellScoreBack = 0.35f;
// A five-of-a-kind banner's points and logo leave for their box this far into the banner, and take this long.
inline constexpr float kBonusScoreMoveAt = 0.55f;
inline constexpr float kBonusScoreMoveTime = 0.35f;
// A time bonus's banner pulses the clock this far in.
inline constexpr float kTimeBonusPulseAt = 0.1f;

// How long the end of play's effects show: the time out's, and that of a card played to its last hand.
inline constexpr float kTimeOutEffectTime = 2.6f;
inline constexpr float kHandsEffectTime = 2.3f;

class UIEffectsManager : public tivra::Component {
public:
    // The cabinet's layers, back to front: 0 to 2 the effects' own, 3 the cells' callouts, 4 the celebrations
    // (the tutorial lifts it over its shade), 5 the clock's callouts, 6 the end banner.
    enum ParentLayerType { First = 0, Second = 1, Third = 2, Cells = 3, Celebration = 4, Clock = 5, Banner = 6 };
    static constexpr size_t kLayers = 7;

    struct BonusEffectMapping {
        BonusScoreType m_bonusType;
        std::string m_effectPrefab;  // a template of Templates()
    };

    tivra::Ref<SystemManager> root;
    tivra::Ref<Tivra3PrimeCommon::CalloutManager> callouts;
    tivra::Ref<GlowController> glowController;
    // The heads-up score that the time bonus holds while its banner shows.
    tivra::Ref<ScoreUI> scoreUI;
    // A layer's object, and which layer it is.
    struct ParentLayer {
        tivra::Ref<tivra::SceneObject> m_transform;
        ParentLayerType m_parentLayer = First;
    };
    std::array<ParentLayer, kLayers> parentLayer;
    std::vector<BonusEffectMapping> m_bonusEffects;
    // Where a five-of-a-kind bonus's points land: the five-of-a-kind cell's value.
    tivra::Ref<tivra::RectTransform> bonusCellLabel;
    // Where a line of text stands: over the reels, in either shape of the cabinet.
    tivra::Ref<tivra::RectTransform> wordsOver;

    // The template name of the first mapping of a bonus type; empty when it has none (nothing is spawned).
    std::string GetBonusEffect(BonusScoreType type) const;
    // A bonus's banner with its value (0 shows none), and the coins for the big ones.
    UICombinationEffect* ShowBonus(BonusScoreType type, int value);
    // A line of text: the clock's callouts, the extra hands.
    UIEffectBase* ShowText(const std::string& text, ParentLayerType layer);
    // A power-up into the tray: its own exclamation for its kind.
    UIEffectBase* ShowPowerup(PowerupType type, const std::string& title);
    // Puts a text effect's words over `wordsOver`.
    void PlaceWords(UIEffectBase& effect, size_t layer);
    // "+1 HAND" with the time it added: "+{0}s" for a second or more, nothing below.
    UIEffectBase* ShowExtraHand(int seconds);
    // A lock's effect at its cell: its points fly out to the middle of the screen and back into the cell's value
    // (`lockedLabel`, or the cell), with a starburst at the cell; a lock of nothing puffs a grey "0" instead. A cell
    // may name its own template for either ("CellScore", "CellZero" unless it does).
    // The points are the value kept for the cell's box.
    UIEffectBase* ShowCellScore(tivra::SceneObject* cell, ScoreType type,
                                PatternEffectType lights = PatternEffectType::None, tivra::Label* lockedLabel = nullptr,
                                const std::string& templateName = "");
    // Spawns, lets `configure` say what it shows and sounds, then plays it; `setAsFirstSibling` draws it behind what
    // its layer shows already.
    UIEffectBase* Spawn(const std::string& name, ParentLayerType layer,
                        const std::function<void(UIEffectBase&)>& configure = {}, bool setAsFirstSibling = false);
    // Under a parent of its own, behind the parent's other children, or at `siblingOrder` among them.
    UIEffectBase* SpawnUnder(const std::string& name, tivra::SceneObject* parent, int siblingOrder = 0);
    // The end of play's effect on its banner, in front of the banner's shade, its coins and its mound.
    UIEffectBase* SpawnEnd(const std::string& name, tivra::SceneObject* banner, const std::string& sound,
                           GlowType glow);
    // Its sound, vibration, lights and glow.
    void Play(UIEffectBase* effect);
    void AuthorBonusEffects();
    bool IsAnyEffectActive() const;
    // Whether an effect is still on screen: in play and not yet done.
    static bool IsShowing(const tivra::Ref<UIEffectBase>& effect);
    // The last lock's points, which the bonuses wait for.
    tivra::Ref<UIEffectBase> m_currentActiveCallout;
    void Clear();

    // Builds the layers over the cabinet column and the manager on the screens' object.
    static UIEffectsManager* Build(tivra::Ui column, tivra::SceneObject& host, SystemManager* root);
    static const Tivra3PrimeCommon::CalloutManager::Template& Template(const std::string& name);
    // The exclamation of a power-up's arrival in the tray, by its kind.
    static GameAudioExclaim PowerupExclaim(PowerupType type);
};

}  // namespace Tivra3PrimeSlotsDice
