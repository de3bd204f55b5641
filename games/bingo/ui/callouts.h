#pragma once
// The short words that pop up over the play: a daub's or skip's grade with its points under the called card, the
// game's moments (a power-up won, the freeze, the end) over the boards. The manager makes each from its kind's
// template into one of four regions, keeps a queue that lets one request through at a time once the last
// callout's block time has passed in real time, stacks the callouts of a region downwards so that they don't
// overlap, and keeps at most one grade on screen. Callouts are kept for use again once they have left.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/callout_tuning.h"
#include "games/bingo/rules/power_ups.h"
#include "games/bingo/rules/tuning.h"

namespace tivra {
class CanvasGroup;
class Image;
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class Callout;

// A request.
struct CalloutParams {
    ECalloutType Type = ECalloutType::_INVALID;
    std::string Text;           // empty: the template's
    std::string Text2;          // as a rule the points; empty hides it
    std::string Text3;          // as a rule a count; empty hides it
    std::optional<int> Scalar;  // when present the second text shows it instead
    // For the custom region: where it comes up, a point of the callouts' layer.
    tivra::Vec2 StartPosition{0, 0};
    // Once it is placed (to send its points off), as its enter ends, and as it starts to leave.
    std::function<void(Callout&)> OnFlyoff, OnSpawnComplete, OnDespawnComplete;
    // A power-up's callout: the power-up won and the slot it filled as they stood when it was won, since a queued
    // callout may come up after the next power-up is won; unset, the callout takes the last one won.
    PowerUpType powerUp = PowerUpType::_INVAlID;
    int powerUpSlot = -1;
    // The icon and plate colour of a moment shown with one (the freeze).
    std::string icon;
    uint32_t color = 0xffd54a;
};

struct CalloutSpec {
    CalloutTuning Tuning;
    CalloutParams Params;
};

class Callout : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _text, _text2, _text3;
    tivra::Ref<tivra::SceneObject> _text3Holder;
    tivra::Ref<tivra::SceneObject> FlyoffAttachTransform;
    tivra::Ref<tivra::CanvasGroup> group;
    tivra::Ref<tivra::CanvasGroup> text2Group;
    // A moment's: an icon and the plate behind it, in the colour the request gives.
    tivra::Ref<tivra::Image> icon;
    tivra::Ref<tivra::RoundedBox> plate;
    // The template's own look for the kind it shows this time (a grade's colour).
    std::function<void(Callout&)> restyle;

    void Initialize(const CalloutSpec& spec);
    // It comes in: its time on screen starts.
    virtual void OnSpawnStart();
    // Starts to leave (the exit plays, then it goes back to be used again); `OnDespawnStart` runs once.
    void Despawn();
    // One frame; a kind's own frame (`OnTick`) follows the callout's.
    void Tick(float dt);

    // Where its points fly off from, a point of the callouts' layer: where the attach point stands while the
    // callout shows, else where it last stood.
    tivra::Vec2 GetFlyoffAttachPos() const;
    // Its first and second texts' objects (a fly-off may start from the points); null without them.
    tivra::SceneObject* TextTransform() const;
    tivra::SceneObject* Text2Transform() const;
    float GetText2FontSize() const;
    void HideText2();
    void ResetTimeAccum() { _timeAccum = 0; }
    ECalloutLayout Layout() const { return _spec.Tuning.LayoutType; }
    ECalloutType Type() const { return _spec.Params.Type; }
    const CalloutSpec& Spec() const { return _spec; }
    bool IsLeaving() const { return leaving; }
    bool IsShowing() const { return showing; }
    float TimeAccum() const { return _timeAccum; }

protected:
    // It has begun to leave: the request hears of it.
    virtual void OnDespawnStart();
    virtual void OnTick(float dt) {}
    // Swells it and lets it settle back (lines joining a Buena).
    void Bump() { bump = 0; }

private:
    friend class CalloutManager;
    CalloutSpec _spec;
    float _timeAccum = 0;
    tivra::Vec2 _lastFlyoffAttachPosition{0, 0};
    // The attach point's place on the canvas now; false when it cannot be placed.
    bool AttachPosition(tivra::Vec2& at) const;
    float exitTime = 0;
    float bump = -1;  // seconds since it last bumped; negative: it did not
    static constexpr float kBumpSeconds = 0.3f;
    bool showing = false;
    bool leaving = false;
    bool entered = false;
    tivra::Vec2 basePosition{0, 0};
    std::function<void(Callout&)> gone;
};

// A Buena's callout: lines that join it add their count and points, and as it leaves all its points fly to the
// score together.
class BuenaCallout : public Callout {
public:
    // Sends the points off to the score from its attach point, its points text cleared.
    std::function<void(BuenaCallout&, int score)> flyPoints;

    // On screen and not yet leaving: lines may still join it.
    bool IsActive() const { return IsShowing() && !IsLeaving(); }
    // Its first lines and points, as it comes in (no bump).
    void SetBaseBuena(int lineCount, int score);
    // More lines join: the count and points add on, it bumps and its time on screen starts again.
    void UpdateBuena(int linesAmount, int score);
    int CurrentLineCount() const { return _currentLineCount; }
    int CurrentScore() const { return _currentScore; }

    void OnSpawnStart() override;

protected:
    void OnDespawnStart() override;

private:
    void ShowCounts();
    int _currentLineCount = 0;
    int _currentScore = 0;
};

// A power-up won from points: its icon and colour from the power-up's tuning, and as it leaves the icon flies to
// the slot it filled.
class PowerUpUnlockedCallout : public Callout {
public:
    tivra::Ref<tivra::Image> _powerUpSprite;
    tivra::Ref<tivra::RoundedBox> _BgSprite, _GlowSprite;
    tivra::Ref<tivra::Label> TextColor1, TextColor2;
    PowerUpType _powerUpType = PowerUpType::_INVAlID;
    // The power-up last won, its tuning and its icon's picture, and the sound of the popup.
    std::function<PowerUpType()> lastPowerUpUnlocked;
    std::function<const PowerUpTuning*(PowerUpType)> powerUpTuning;
    std::function<std::string(PowerUpType)> powerUpIcon;
    std::function<void()> playPopupSound;
    // Sends the power-up's icon from `from` to the slot it filled (-1: the slot last filled).
    std::function<void(PowerUpType, int slot, const tivra::SceneObject& from)> flyToSlot;

    void OnSpawnStart() override;

protected:
    void OnDespawnStart() override;
};

// The time freeze's callout: a bar of the freeze's time, leaving once it is all but run out.
class TimeFreezeCallout : public Callout {
public:
    tivra::Ref<tivra::SceneObject> _timerImage;
    // The freeze's whole time at this board count, and its seconds left (negative once none runs).
    float _totalPowerTime = 0;
    std::function<float()> freezeTimeLeft;

    // The bar's length for `left` seconds of a freeze of `total`: the share left, 1 for a freeze without time.
    static float BarScale(float left, float total);

protected:
    void OnTick(float dt) override;
};

class CalloutManager : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> UpperRoot, MiddleRoot, LowerRoot, CustomRoot;
    // One of the shipped libraries, which live as long as the program.
    const CalloutTuningLibrary* library = nullptr;
    // The templates by name: each builds one callout under its parent.
    std::map<std::string, std::function<Callout*(tivra::Ui parent)>> templates;
    // How fast the callouts run (the rules' time scale), and what plays a sound.
    std::function<float()> timeScale;
    // Real seconds, for the queue's blocks; unset: the engine's unscaled time.
    std::function<double()> realTime;
    std::function<void(const std::string&)> playSound;
    // Run once for each callout a template makes, before its first use: the game wires a kind's own parts.
    std::function<void(Callout&)> onCreated;
    // Where the grades come up, and the word of each.
    std::function<tivra::Vec2()> gradePosition;
    std::function<std::string(ECalloutType)> gradeText;

    static constexpr float kPushDownOffset = 150;

    // Queued: one comes up each time the last one's block time has passed.
    void TriggerCallout(const CalloutParams& params);
    // At once; null for a kind without a tuning or template (logged).
    Callout* TriggerCalloutImmediate(const CalloutParams& params);
    // A daub's or skip's grade with its points, replacing the one on screen.
    Callout* TriggerDaubCallout(EDaubType daubType, int score, std::function<void(Callout&)> onFlyoff);
    Callout* TriggerSkipCallout(ESkipType skipType, int score, std::function<void(Callout&)> onFlyoff);
    // A Buena's word with its points and, from two lines on, its count, at once in place of the grade on screen;
    // `onDespawnComplete` as it starts to leave. Lines that join it later go through `UpdateBuena`.
    BuenaCallout* TriggerBuenaCallout(int lineCount, int score, std::function<void(Callout&)> onDespawnComplete);
    static ECalloutType GetDaubCallout(EDaubType type);
    static ECalloutType GetSkipCallout(ESkipType type);
    void DespawnCurrentSkipDaubCallout();
    // Sends away every callout of that kind on screen.
    void Despawn(ECalloutType type);
    tivra::SceneObject* GetLayout(ECalloutLayout layout) const;
    tivra::Vec2 GetValidOffset(const CalloutTuning& tuning) const;
    Callout* CurrentSkipDaubCallout() const { return _skipDaubCallout.TryGet(); }
    // The callouts on screen, oldest first.
    std::vector<Callout*> Live() const;
    size_t Pending() const { return pendingCallouts.size(); }
    // Every callout away at once and the queue emptied (the end screen).
    void Clear();
    // One frame: the queue lets a request through once the real time is past the last block, and the callouts
    // run on by `dt` seconds of the rules' time.
    void Step(float dt);

protected:
    void OnUpdate() override;

private:
    Callout* TriggerGrade(ECalloutType type, int score, std::function<void(Callout&)> onFlyoff);
    Callout* Take(const std::string& prefab, tivra::SceneObject* parent);
    void Release(Callout& callout);

    std::deque<CalloutParams> pendingCallouts;
    std::vector<tivra::Ref<Callout>> pushOffsetCallouts;
    std::vector<tivra::Ref<Callout>> live;
    std::map<std::string, std::vector<tivra::Ref<Callout>>> idle;
    double blockedUntilRealtime = -1;
    tivra::Ref<Callout> _skipDaubCallout;
};

// The game's templates: "Grade", "Word", "Buena" (a BuenaCallout), "BigWord" (the Buena's look for the other big
// moments), "PowerUpUnlocked" and "TimeFreeze".
void AddCalloutTemplates(CalloutManager& manager);

}  // namespace Tivra3PrimeLoteria
