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
    // The power-up of a power-up's callout: its icon and colour.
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
    // A power-up's: its icon and the plate behind it, in its colour.
    tivra::Ref<tivra::Image> icon;
    tivra::Ref<tivra::RoundedBox> plate;
    // The freeze's bar of time left.
    tivra::Ref<tivra::SceneObject> timerBar;
    std::function<float()> freezeLeft;  // the share of the freeze left, 1 to 0; negative once none runs
    // The template's own look for the kind it shows this time (a grade's colour).
    std::function<void(Callout&)> restyle;

    void Initialize(const CalloutSpec& spec);
    void OnSpawnStart();
    // Starts to leave (the exit plays, then it goes back to be used again).
    void Despawn();
    void Tick(float dt);

    // Where its points fly off from, a point of the callouts' layer.
    tivra::Vec2 GetFlyoffAttachPos() const;
    float GetText2FontSize() const;
    void HideText2();
    void ResetTimeAccum() { _timeAccum = 0; }
    // A Buena's: more lines join the one on screen, adding to its count and its points; it bumps and its time on
    // screen starts again.
    void UpdateBuena(int linesAmount, int score);
    // A Buena's first lines and points, as it comes in (no bump).
    void SetBaseBuena(int lineCount, int score);
    int BuenaLines() const { return buenaLines; }
    int BuenaScore() const { return buenaScore; }
    ECalloutLayout Layout() const { return _spec.Tuning.LayoutType; }
    ECalloutType Type() const { return _spec.Params.Type; }
    const CalloutSpec& Spec() const { return _spec; }
    bool IsLeaving() const { return leaving; }
    bool IsShowing() const { return showing; }
    float TimeAccum() const { return _timeAccum; }

private:
    friend class CalloutManager;
    CalloutSpec _spec;
    float _timeAccum = 0;
    float exitTime = 0;
    int buenaLines = 0;
    int buenaScore = 0;
    float bump = -1;  // seconds since lines last joined; negative: none did
    static constexpr float kBumpSeconds = 0.3f;
    bool showing = false;
    bool leaving = false;
    bool entered = false;
    tivra::Vec2 basePosition{0, 0};
    std::function<void(Callout&)> gone;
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
    Callout* TriggerBuenaCallout(int lineCount, int score, std::function<void(Callout&)> onDespawnComplete);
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

// The game's templates: "Grade", "Word", "Buena", "PowerUpUnlocked" and "TimeFreeze".
void AddCalloutTemplates(CalloutManager& manager);

}  // namespace Tivra3PrimeLoteria
